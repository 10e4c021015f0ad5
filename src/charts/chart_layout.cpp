#include "charts/chart_layout.h"

#include <algorithm>
#include <cmath>

namespace cratera {

ChartLayout LayoutChart(int side) {
  ChartLayout layout;
  layout.square = Rect{0, 0, side, side};
  const int inset = side * 8 / 100;
  layout.disc = Rect{inset, inset, side - inset, side - inset};
  layout.margin = std::max(4, side / 50);
  layout.textSize = std::max(8, side / 60);
  layout.markLength = std::max(12, side / 20);
  return layout;
}

ScaleBar ChooseScaleBar(double discDiameterPx, double pageSidePx) {
  if (!(discDiameterPx > 0) || !(pageSidePx > 0)) return {};
  const double kmPerPixel = kMoonDiameterKm / discDiameterPx;
  const double limitKm = std::min(discDiameterPx, pageSidePx) / 5.0 * kmPerPixel;
  if (limitKm < 1) return {};
  int km = 1;
  for (double decade = 1; decade <= limitKm; decade *= 10) {
    for (const int step : {1, 2, 5}) {
      const double candidate = step * decade;
      if (candidate <= limitKm) km = static_cast<int>(candidate);
    }
  }
  return ScaleBar{km, static_cast<int>(std::lround(km / kmPerPixel))};
}

OrientationMarks MarksFor(bool northUp, bool eastOnRight, float rotationDeg) {
  ProjectionParams params;
  params.northUp = northUp;
  params.eastOnRight = eastOnRight;
  params.rotationDeg = rotationDeg;
  const Projection projection(params);
  const Point centre = projection.ProjectPixel(0, 0);
  const auto towards = [&centre](Point p) {
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    const double length = std::hypot(dx, dy);
    return length > 0 ? PageDirection{dx / length, dy / length} : PageDirection{};
  };
  // Half a radius from the centre along the central meridian and the equator.
  return OrientationMarks{towards(projection.ProjectPixel(30, 0)),
                          towards(projection.ProjectPixel(0, 30))};
}

}  // namespace cratera
