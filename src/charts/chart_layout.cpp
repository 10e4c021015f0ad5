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
  layout.markLength = std::max(16, side / 14);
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

OrientationMarks MarksFor(bool northUp, bool eastOnRight) {
  OrientationMarks marks;
  marks.north = PageDirection{0, northUp ? -1 : 1};
  marks.east = PageDirection{eastOnRight ? 1 : -1, 0};
  return marks;
}

}  // namespace cratera
