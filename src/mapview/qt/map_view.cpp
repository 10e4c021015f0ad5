#include "mapview/qt/map_view.h"

#include <algorithm>
#include <cmath>

#include "catalogue/display_filter.h"
#include "shell/beep.h"
#include "shell/command_map.h"
#include "shell/qt/menu_bar.h"
#include "shell/qt/print_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"

namespace cratera {
namespace {

// Options menu item "Show Moon &Photo".
constexpr int kShowPhotoItem = 6;

MapScene SceneOf(Program& program, MapGeometry& geometry, DisplayFilter& filter) {
  return MapScene{program.port,      program.settings.displayOptions,
                  program.settings.userSubset, program.catalogue,
                  geometry,          filter,
                  program.astronomy};
}

}  // namespace

MapView::MapView(Program& program)
    : program_(program),
      ownFilter_(std::make_unique<DisplayFilter>(program.catalogue, program.settings.userSubset,
                                                 program.settings.displayOptions)),
      filter_(ownFilter_.get()),
      geometry_(filter_->visibleSide()),
      painter_(SceneOf(program, geometry_, *filter_)),
      photo_(".") {
  Attach();
}

MapView::MapView(Program& program, DisplayFilter& filter)
    : program_(program),
      filter_(&filter),
      geometry_(filter.visibleSide()),
      painter_(SceneOf(program, geometry_, filter)),
      photo_(".") {
  Attach();
}

MapView::~MapView() { Detach(); }

void MapView::Attach() {
  AppCore& core = program_.core;
  painter_.SetFovAlertReady([&core] { return core.fovAlertReady(); });
  painter_.SetPhotoPainter(
      [this](Port& port, const Rect& disc) { return photoInUse_ && photo_.Draw(port, disc); });

  KindRoutes& routes = core.routes(kMainMapKind);
  routes.paint = [this](KindWindow&) {
    PaintMap(forceNewBuffer_);
    forceNewBuffer_ = false;
  };
  // The core has recomputed the geometry; the next paint makes a bitmap of the new size.
  routes.relayout = [this](KindWindow&) { forceNewBuffer_ = true; };

  MapHooks& hooks = core.mapHooks();
  hooks.setupMap = [this] { SetupMap(); };
  hooks.recomputeGeometry = [this] { RecomputeGeometry(); };
  hooks.rebuildLabelFonts = [this] { RebuildLabelFonts(); };
  hooks.applyOrientation = [this] { ApplyOrientation(); };
  hooks.hasSelection = [this] { return filter_->selected() != nullptr; };
  hooks.blinkTick = [this] { BlinkTick(); };
  hooks.centreOnSelection = [this] { (void)CentreOnSelection(); };
  hooks.goToSelection = [this](bool centre) { GoToSelection(centre); };
  hooks.pan = [this](int dx, int dy) { Pan(dx, dy); };
  hooks.zoomIn = [this] { (void)Zoom(ZoomCommand::zoomIn); };
  hooks.zoomOut = [this] { (void)Zoom(ZoomCommand::zoomOut); };
  hooks.fullSize = [this] { (void)Zoom(ZoomCommand::fullSize); };
  hooks.fitWholeDisc = [this] { FitWholeDisc(); };

  // The pipeline: the terminator moves the automatic longitude range; the filter follows it,
  // unless the filter's owner already refilters with the pipeline.
  RecomputeHooks& pipeline = program_.recomputeHooks;
  pipeline.terminatorGeometry = [this](const AstronomyState& sky) {
    filter_->ApplyAutomaticLongitudeRange(sky.colongitude);
  };
  if (!pipeline.displayFilter) pipeline.displayFilter = FilterStep{this};
  pipeline.reorientMap = [this](const AstronomyState&) { ApplyOrientation(); };
  pipeline.repaintMap = [this](const AstronomyState&) { RepaintMap(); };

  // The filter's list changes show in the status line; whoever listened before still does.
  previousListChanged_ = filter_->messages().listChanged;
  filter_->messages().listChanged = [this] {
    painter_.SetHasDisplayedList(true);
    painter_.UpdateStatusLine();
    if (previousListChanged_) previousListChanged_();
  };

  program_.settings.SetLabelFontHooks(LabelFontHooks{
      [this](UserSubset& subset) { painter_.fonts().ReleaseTypeFonts(program_.port, subset); },
      [this] { RebuildLabelFonts(); }});

  registerPagePainter(kPrintMap, [this](Port&, const Rect& pageSquare) {
    // The window's own size: while printing the port's rectangle is the page.
    KindWindow* main = program_.core.mainWindow();
    const Rect client = main ? Rect{0, 0, main->width(), main->height()} : pageSquare;
    painter_.PaintPage(pageSquare, client);
  });
}

void MapView::Detach() {
  AppCore& core = program_.core;
  core.routes(kMainMapKind).paint = nullptr;
  core.routes(kMainMapKind).relayout = nullptr;
  MapHooks& hooks = core.mapHooks();
  for (auto* hook : {&hooks.setupMap, &hooks.recomputeGeometry, &hooks.rebuildLabelFonts,
                     &hooks.applyOrientation, &hooks.blinkTick, &hooks.centreOnSelection,
                     &hooks.zoomIn, &hooks.zoomOut, &hooks.fullSize, &hooks.fitWholeDisc})
    *hook = nullptr;
  hooks.hasSelection = nullptr;
  hooks.goToSelection = nullptr;
  hooks.pan = nullptr;
  RecomputeHooks& pipeline = program_.recomputeHooks;
  pipeline.terminatorGeometry = nullptr;
  // Only our own step: the filter's owner may have put its own in since.
  const FilterStep* step = pipeline.displayFilter.target<FilterStep>();
  if (step != nullptr && step->view == this) pipeline.displayFilter = nullptr;
  pipeline.reorientMap = nullptr;
  pipeline.repaintMap = nullptr;
  filter_->messages().listChanged = previousListChanged_;
  program_.settings.SetLabelFontHooks({});
  registerPagePainter(kPrintMap, {});
  painter_.ReleaseTypeFonts();
}

Rect MapView::ClientRect() const {
  KindWindow* main = program_.core.mainWindow();
  return main ? program_.port.PortRect(main) : Rect{0, 0, 0, 0};
}

void MapView::RefilterForTerminator(const AstronomyState& sky) {
  filter_->Refilter(sky.colongitude);
  painter_.SetHasDisplayedList(true);
  painter_.UpdateStatusLine();
}

void MapView::CatalogueReloaded() {
  painter_.fonts().ForgetLabels();
  geometry_.ForgetFeatures();
  geometry_.InvalidateFeaturePixels();
  blinking_ = nullptr;
}

void MapView::SetupMap() {
  DisplayOptions& o = program_.settings.displayOptions;
  const AstronomyState& sky = program_.astronomy;
  const bool northUp = o.northUp != 0;
  const bool eastOnRight = o.eastOnRight != 0;
  geometry_.SetRotationAngle(sky.moonArcAngle);

  bool relayout = false;
  if (o.showMoonPhoto) {
    PhotoRequest request;
    request.moonMap = o.moonMap;
    request.northUp = northUp;
    request.eastOnRight = eastOnRight;
    request.rotationDeg = geometry_.rotationAngle();
    request.ageDays = sky.moonPhaseInfo.ageDays;
    bool changed = false;
    if (photo_.Ensure(request, changed)) {
      if (changed || !photoInUse_) {
        // The drawn map shows the near side; a set of the other side beeps.
        if (photo_.nearSide() != geometry_.nearSide()) beep();
        const PhotoImageInfo& image = photo_.image();
        // The disc keeps its size on the screen: the frame's width, wherever the map was
        // dragged (its right edge would change the zoom with every turn of a dragged map).
        geometry_.UsePhoto(photo_.disc(), image.tiltXDeg, image.tiltYDeg,
                           image.longitudeShiftDeg, photo_.nearSide(), RectWidth(o.mapFrame));
        relayout = true;
      }
      photoInUse_ = true;
    } else {
      // No photograph: the drawn map.
      o.showMoonPhoto = 0;
      if (program_.core.mainWindow() != nullptr)
        program_.core.menus().SetMenuItemCheck(kOptionsMenu, kShowPhotoItem, false);
    }
  }
  if (!o.showMoonPhoto) {
    if (photoInUse_) {
      photo_.Release();
      geometry_.UseDrawnMap();
      photoInUse_ = false;
      relayout = true;
    }
    geometry_.InitialiseDrawnMap(o.mapFrame, northUp, eastOnRight);
  }
  program_.port.setPhotoShown(o.showMoonPhoto != 0);
  if (relayout && mapModeSet_) {
    (void)Zoom(ZoomCommand::relayout);
  } else if (relayout) {
    // The first setup: rescale the frame without recentring on anything.
    const float zoom = geometry_.zoom();
    const Rect& base = geometry_.discBaseRect();
    o.mapFrame = Rect{ScaleEdge(base.left, zoom), ScaleEdge(base.top, zoom),
                      ScaleEdge(base.right, zoom), ScaleEdge(base.bottom, zoom)};
    painter_.ReleaseTypeFonts();
  }
  mapModeSet_ = true;
  geometry_.SetupProjection(o.mapFrame, northUp, eastOnRight);
  program_.port.setMapZoom(geometry_.zoom());
  painter_.UpdateStatusLine();
}

void MapView::ApplyOrientation() {
  SetupMap();
  painter_.ReleaseTypeFonts();
  forceNewBuffer_ = true;
}

void MapView::RecomputeGeometry() {
  const DisplayOptions& o = program_.settings.displayOptions;
  geometry_.SetupProjection(o.mapFrame, o.northUp != 0, o.eastOnRight != 0);
  painter_.UpdateStatusLine();
}

void MapView::RebuildLabelFonts() { painter_.ReleaseTypeFonts(); }

bool MapView::Zoom(ZoomCommand command) {
  DisplayOptions& o = program_.settings.displayOptions;
  const Rect client = ClientRect();
  const Point centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  const ZoomResult result =
      geometry_.SetZoom(command, o.mapFrame, o.northUp != 0, o.eastOnRight != 0,
                        program_.catalogue.records(), centre, filter_->selected(), client);
  program_.port.setMapZoom(geometry_.zoom());
  if (result.relaidOut) painter_.ReleaseTypeFonts();
  painter_.UpdateStatusLine();
  return result.ok;
}

void MapView::FitWholeDisc() {
  DisplayOptions& o = program_.settings.displayOptions;
  const Rect client = ClientRect();
  const int side = std::min(RectWidth(client), RectHeight(client));
  if (side <= 0) return;
  // The largest zoom step whose disc fits the shorter side of the window.
  const Rect& base = geometry_.discBaseRect();
  const auto discWidth = [&base](float zoom) {
    return ScaleEdge(base.right, zoom) - ScaleEdge(base.left, zoom);
  };
  int steps = static_cast<int>(std::lround(kMaxZoom / kZoomStep));
  while (steps > 1 && discWidth(static_cast<float>(steps) * kZoomStep) > side) --steps;
  (void)Zoom(ZoomCommand::fullSize);
  const int fullSizeSteps = static_cast<int>(std::lround(1.0f / kZoomStep));
  for (int step = fullSizeSteps; step < steps; ++step) (void)Zoom(ZoomCommand::zoomIn);
  for (int step = fullSizeSteps; step > steps; --step) (void)Zoom(ZoomCommand::zoomOut);
  // The disc's centre on the window's centre.
  const int dx = (client.left + client.right) / 2 - (o.mapFrame.left + o.mapFrame.right) / 2;
  const int dy = (client.top + client.bottom) / 2 - (o.mapFrame.top + o.mapFrame.bottom) / 2;
  Pan(dx, dy);
}

void MapView::Pan(int dx, int dy) {
  DisplayOptions& o = program_.settings.displayOptions;
  geometry_.ScrollMap(dx, dy, o.mapFrame, o.northUp != 0, o.eastOnRight != 0);
}

bool MapView::CentreOnSelection() {
  DisplayOptions& o = program_.settings.displayOptions;
  return geometry_.CentreOnSelection(filter_->selected(), o.mapFrame, ClientRect(),
                                     o.northUp != 0, o.eastOnRight != 0);
}

void MapView::GoToSelection(bool centre) {
  if (filter_->selected() == nullptr) return;
  SelectionChanged(filter_->userSelection());
  if (centre) (void)CentreOnSelection();
}

void MapView::RepaintMap() {
  if (KindWindow* main = program_.core.mainWindow()) program_.port.RefreshWindow(main);
}

void MapView::PaintMap(bool forceNewBuffer) { painter_.PaintMap(forceNewBuffer); }

void MapView::SelectionChanged(bool byClick) {
  blinking_ = filter_->selected();
  ticksPerPhase_ = byClick ? 1 : 2;
  blinkTicks_ = 0;
  blinkStopped_ = false;
  painter_.SetBlinkOn(blinking_ != nullptr);
}

bool MapView::DrawingOnMainWindow() const {
  KindWindow* main = program_.core.mainWindow();
  return main != nullptr && program_.port.CurrentWindow() == main && !program_.port.Printing();
}

void MapView::StartSelectionBlink() {
  SelectionChanged(filter_->userSelection());
  if (DrawingOnMainWindow()) {
    painter_.RestorePaintedMap();
    painter_.DrawSelectedFeature();
  }
}

void MapView::StopSelectionBlink() {
  const bool wasOn = painter_.blinkOn();
  painter_.SetBlinkOn(false);
  blinking_ = filter_->selected();
  blinkTicks_ = 0;
  blinkStopped_ = true;
  if (wasOn && DrawingOnMainWindow() && !painter_.RestorePaintedMap())
    painter_.DrawSelectedFeature();
}

void MapView::BlinkTick() {
  const FeatureRecord* selected = filter_->selected();
  if (selected == nullptr) {
    painter_.SetBlinkOn(false);
    blinking_ = nullptr;
    return;
  }
  if (selected != blinking_) {
    // A selection made elsewhere: it blinks from now, at the pace of how it was made.
    SelectionChanged(filter_->userSelection());
    painter_.DrawSelectedFeature();
    return;
  }
  if (blinkStopped_) return;
  if (++blinkTicks_ < ticksPerPhase_) return;
  blinkTicks_ = 0;
  painter_.SetBlinkOn(!painter_.blinkOn());
  painter_.DrawSelectedFeature();
}

}  // namespace cratera
