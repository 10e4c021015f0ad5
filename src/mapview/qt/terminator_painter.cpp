#include "mapview/qt/terminator_painter.h"

#include "astronomy/colongitude.h"
#include "mapview/curves.h"
#include "mapview/terminator.h"
#include "shell/color.h"
#include "shell/qt/port.h"

namespace cratera {
namespace {

constexpr Color kNightColor = MakeColor(0x1000, 0x1000, 0x1000);
constexpr Color kTerminatorColor = MakeColor(0xDD00, 0, 0);
constexpr int kTerminatorPenSize = 2;

// Records the closed outline as the port's current path.
void PathOf(Port& port, std::span<const Point> points) {
  if (points.empty()) return;
  port.BeginPath();
  port.MoveTo(points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) port.LineTo(points[i].x, points[i].y);
  port.CloseFigure();
  port.EndPath();
}

}  // namespace

void DrawTerminator(Port& port, const Projection& projection, double colongitudeDeg,
                    double ageDays, bool printing) {
  const TerminatorPlace place = TerminatorFromColongitude(colongitudeDeg);
  if (!printing) {
    // The half-tone band: the map multiplied by dark grey through the checker, white gaps leave
    // the map. A multiply darkens every channel by the same factor, so a photograph keeps its
    // hue; a bitwise AND with the grey would keep or drop bits of each channel on its own and
    // turn the near-greys of a photograph into blue and yellow speckles.
    const Lune band = NightLune(projection, place.nightLimbDeg, place.longitudeDeg);
    PathOf(port, band.view());
    port.SetCheckerFill(shellDarkGray);
    port.SetRasterOp(RasterOp::Multiply);
    port.FillCurrentPath();
    port.SetRasterOp(RasterOp::Copy);

    const double edge = NightEdgeLongitude(place.longitudeDeg, ageDays);
    const Lune night = NightLune(projection, place.nightLimbDeg, edge);
    PathOf(port, night.view());
    port.SetForeColor(kNightColor);
    port.FillCurrentPath();
  }

  const GridLine line = Meridian(projection, place.longitudeDeg, false, true);
  const std::span<const Point> points = line.line.view();
  if (!points.empty()) {
    port.SetPenSize(kTerminatorPenSize);
    port.SetForeColor(kTerminatorColor);
    port.BeginPath();
    port.MoveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) port.LineTo(points[i].x, points[i].y);
    port.EndPath();
    port.StrokeCurrentPath();
  }
  port.SetPenSize(1);
  port.SetForeColor(kTerminatorColor);
}

}  // namespace cratera
