#include "mapview/qt/map_tools_qt.h"

#include "mapview/qt/map_view.h"
#include "shell/beep.h"
#include "shell/qt/app_core.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"

namespace cratera {

MapTools::MapTools(Program& program, MapView& view)
    : MapTools(program, view.geometry(), view.filter(),
               SelectionBlinkHooks{[&view] { view.StopSelectionBlink(); },
                                   [&view] { view.StartSelectionBlink(); }}) {}

MapTools::MapTools(Program& program, MapGeometry& geometry, DisplayFilter& filter,
                   SelectionBlinkHooks blink)
    : program_(program),
      actions_(program.catalogue, geometry, filter, program.settings.displayOptions) {
  actions_.blink() = std::move(blink);

  // The tools' side effects go to whichever window has registered for them at the time.
  SelectionHooks& forward = actions_.hooks();
  forward.featureInfo = [this](const FeatureRecord* feature, bool open) {
    ShowInFeatureInfo(feature, open);
  };
  forward.closeup = [this](const FeatureRecord& feature) {
    if (hooks_.closeup)
      hooks_.closeup(feature);
    else
      RefreshOpenWindow(kCloseupKind);
  };
  forward.history = [this](const FeatureRecord& feature) {
    if (hooks_.history) hooks_.history(feature);
  };
  forward.clearView = [this] {
    if (hooks_.clearView)
      hooks_.clearView();
    else
      RefreshOpenWindow(kClearViewKind);
  };
  forward.pronounce = [this](const FeatureRecord& feature) {
    if (hooks_.pronounce) hooks_.pronounce(feature);
  };

  AppCore& core = program_.core;
  KindRoutes& routes = core.routes(kMainMapKind);
  routes.click = [this](KindWindow&, Point point) {
    // The release that ends a double click would otherwise deselect what it just selected.
    if (releaseOfDoubleClick_) {
      releaseOfDoubleClick_ = false;
      return;
    }
    actions_.SelectAt(point, true);
  };
  routes.rightClick = [this](KindWindow&, Point point) { actions_.SelectAt(point, false); };
  routes.doubleClick = [this](KindWindow&, Point point, bool) { DoubleClick(point); };

  MapHooks& map = core.mapHooks();
  map.hover = [this](Point point) {
    // The pointer moves with the button up: the double click's release has passed.
    releaseOfDoubleClick_ = false;
    // Clear View follows the pointer while features are identified live.
    if (actions_.IdentifyAt(point, MapArea()) != IdentifyOutcome::notRun) {
      if (const auto& clearView = actions_.hooks().clearView) clearView();
    }
  };
  map.toolActive = [this] { return actions_.tool() == MapTool::measure; };
  map.toolStart = [this](Point point) {
    actions_.StartMeasure(point);
    return point;
  };
  map.toolDrag = [this](Point, Point point) { actions_.MeasureTo(point); };
  map.pronounceSelection = [this] { actions_.PronounceSelection(); };
}

MapTools::~MapTools() {
  AppCore& core = program_.core;
  KindRoutes& routes = core.routes(kMainMapKind);
  routes.click = {};
  routes.rightClick = {};
  routes.doubleClick = {};
  MapHooks& map = core.mapHooks();
  map.hover = {};
  map.toolActive = {};
  map.toolStart = {};
  map.toolDrag = {};
  map.pronounceSelection = {};
}

Rect MapTools::MapArea() const {
  KindWindow* main = program_.core.mainWindow();
  if (main == nullptr) return Rect{0, 0, 0, 0};
  Rect area = program_.port.PortRect(main);
  area.bottom -= kStatusLineHeight;
  return area;
}

void MapTools::ShowInFeatureInfo(const FeatureRecord* feature, bool open) {
  if (hooks_.featureInfo) {
    hooks_.featureInfo(feature, open);
    return;
  }
  AppCore& core = program_.core;
  if (open)
    core.OpenKindWindow(kFeatureInfoKind, true);
  else
    RefreshOpenWindow(kFeatureInfoKind);
}

void MapTools::RefreshOpenWindow(int kind) {
  AppCore& core = program_.core;
  if (core.windowOfKind(kind) == nullptr) return;
  if (const auto& refresh = core.routes(kind).refresh)
    refresh();
  else
    program_.port.RefreshWindow(core.windowOfKind(kind));
}

void MapTools::DoubleClick(Point point) {
  releaseOfDoubleClick_ = true;
  if (!actions_.DoubleClickAt(point)) {
    beep();
    return;
  }
  // Feature Information came to the front; the map goes back over it.
  if (KindWindow* main = program_.core.mainWindow()) {
    QWidget* frame = main->window();
    frame->raise();
    frame->activateWindow();
  }
}

}  // namespace cratera
