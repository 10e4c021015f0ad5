#include "windows/qt/globe_window.h"

#include "mapview/qt/map_view.h"
#include "shell/color.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/text_style.h"
#include "shell/window_kinds.h"

namespace cratera {
namespace {

// Given as 16-bit channels, of which only the high bytes count: the lines come out black.
constexpr Color kWireColor = MakeColor(0, 100, 255);

}  // namespace

GlobeWindow::GlobeWindow(Program& program, MapView& map) : program_(program), map_(map) {
  KindRoutes& routes = program_.core.routes(kGlobeKind);
  routes.paint = [this](KindWindow& window) { Paint(window); };
  routes.click = [this](KindWindow& window, Point point) { PointerAt(window, point); };
}

GlobeWindow::~GlobeWindow() {
  KindRoutes& routes = program_.core.routes(kGlobeKind);
  routes.paint = nullptr;
  routes.click = nullptr;
}

void GlobeWindow::PointerAt(KindWindow& window, Point point) {
  if (turn_.MoveTo(point)) program_.port.RefreshWindow(&window);
}

void GlobeWindow::Paint(KindWindow& window) {
  Port& port = program_.port;
  const Rect client = port.PortRect(&window);
  port.EraseRect(client);

  TextStyle style{};
  DefaultTextStyle(style);
  port.ApplyTextStyle(style);
  const Color pen = port.ForeColor();
  port.SetForeColor(kWireColor);

  // A projection of the Globe's own: the map's stays as it is.
  const Projection projection(
      GlobeProjectionParams(map_.geometry().projection().params(), client, turn_));
  for (const Polyline& line : GlobeLines(projection)) {
    const auto points = line.view();
    if (points.size() < 2) continue;
    port.BeginPath();
    port.MoveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) port.LineTo(points[i].x, points[i].y);
    port.EndPath();
    port.StrokeCurrentPath();
  }
  port.SetForeColor(pen);
  port.ReleaseTextStyleFont(style);
}

}  // namespace cratera
