#include "windows/qt/clear_view_window.h"

#include "catalogue/display_filter.h"
#include "mapview/magnifier.h"
#include "mapview/qt/map_tools_qt.h"
#include "mapview/qt/map_view.h"
#include "shell/color.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"

namespace cratera {
namespace {

constexpr Color kSky = RgbColor(0, 0, 0);
constexpr Color kCrossHair = MakeColor(0xFF00, 0, 0);

}  // namespace

ClearViewWindow::ClearViewWindow(Program& program, MapView& map, const MapTools& tools)
    : program_(program), map_(map), tools_(tools) {
  KindRoutes& routes = program_.core.routes(kClearViewKind);
  routes.paint = [this](KindWindow& window) { Paint(window); };
  routes.refresh = [this] { Refresh(); };
}

ClearViewWindow::~ClearViewWindow() {
  KindRoutes& routes = program_.core.routes(kClearViewKind);
  routes.paint = nullptr;
  routes.refresh = nullptr;
}

void ClearViewWindow::Refresh() {
  if (KindWindow* window = program_.core.windowOfKind(kClearViewKind))
    program_.port.RefreshWindow(window);
}

void ClearViewWindow::Paint(KindWindow& window) {
  Port& port = program_.port;
  const DisplayOptions& options = program_.core.displayOptions();
  const Rect client = port.PortRect(&window);
  const Point centre = RectMidpoint(client);
  const Color pen = port.ForeColor();

  if (options.showMoonPhoto == 0) {
    port.EraseRect(client);
  } else {
    // The feature the user chose, else where live identification last looked.
    const DisplayFilter& filter = map_.filter();
    MapGeometry& geometry = map_.geometry();
    Point p = tools_.state().lastIdentifyPoint;
    if (filter.selected() != nullptr && filter.userSelection())
      p = geometry.ProjectFeature(*filter.selected());
    const int m = MagnifierMagnification(geometry.zoom(), options.liveIdentification != 0);
    const Rect& base = geometry.discBaseRect();
    const Rect disc = MagnifiedDisc(p, options.mapFrame, geometry.zoom(), m, RectWidth(base),
                                    RectHeight(base), centre);
    // The sky round the photograph; the photograph covers the rest.
    port.SetForeColor(kSky);
    port.PaintRect(client);
    // At its own size: the map's scaled copy of the photograph stays the map's.
    map_.photo().Draw(port, disc, false);
  }

  port.SetForeColor(kCrossHair);
  for (const Tick& tick : CrossHairTicks(client, centre)) {
    port.MoveTo(tick.from.x, tick.from.y);
    port.LineTo(tick.to.x, tick.to.y);
  }
  port.SetForeColor(pen);
}

}  // namespace cratera
