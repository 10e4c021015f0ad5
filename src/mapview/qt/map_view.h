#pragma once

// The main map window (kind 128) attached to the program: its geometry, the display filter it
// draws from, its painter and its photograph, registered with the application core (paint and
// relayout of kind 128, the map hooks of start-up, keys, menus and the blink timer), with the
// recompute pipeline (the terminator and filter steps, the map's reorientation and repaint), with
// the settings (the label fonts) and with printing (the map page).
//
// One MapView lives from just after the program is made until just before it goes; it removes
// its registrations when it goes.

#include <functional>
#include <memory>

#include "mapview/map_geometry.h"
#include "mapview/qt/map_painter.h"
#include "mapview/qt/map_photo.h"

namespace cratera {

struct Program;
struct AstronomyState;
class DisplayFilter;
class KindWindow;

class MapView {
 public:
  // Attaches the map to `program` with a display filter of its own.
  explicit MapView(Program& program);
  // Attaches the map with a display filter that another part owns (it must outlive the map).
  MapView(Program& program, DisplayFilter& filter);
  ~MapView();
  MapView(const MapView&) = delete;
  MapView& operator=(const MapView&) = delete;

  MapGeometry& geometry() { return geometry_; }
  DisplayFilter& filter() { return *filter_; }
  MapPainter& painter() { return painter_; }
  MapPhoto& photo() { return photo_; }

  // ---- The map's operations (the core reaches them through its map hooks) ----

  // The map mode: the photograph of the chosen set when "Show Moon Photo" is on (switched off
  // when none can be loaded), else the drawn disc; the rotation angle; the projection.
  void SetupMap();
  // After the orientation, the photo choice or the rotation changed: the map mode again, the
  // type fonts released, the status line.
  void ApplyOrientation();
  // After start-up and resizing: the projection from the current frame, the status line.
  void RecomputeGeometry();
  // The label fonts are made again at the next paint.
  void RebuildLabelFonts();
  // Zoom In, Zoom Out, Full Size and the other zoom commands; false when refused (beeped).
  bool Zoom(ZoomCommand command);
  // The largest zoom step that shows the whole disc in the main window, the disc centred (the
  // first view of a first start).
  void FitWholeDisc();
  // The map moves by (dx, dy) pixels.
  void Pan(int dx, int dy);
  // The selected feature (or the last zoom's) to the window centre; false without one.
  bool CentreOnSelection();
  // The map goes to the selected feature: its marker shows steadily from now, centred when asked.
  void GoToSelection(bool centre);
  // Paints the main window now.
  void RepaintMap();
  // PaintMap into the current port (the main window's paint routine).
  void PaintMap(bool forceNewBuffer = false);

  // The catalogue was loaded again: forget every pointer into the old table (laid-out labels,
  // the zoom's remembered feature, the blinking one). The display filter is reset by its owner.
  void CatalogueReloaded();

  // ---- The selection's blink ----

  // A new selection: its marker starts in the "on" phase. `byClick` selections change phase at
  // every blink tick, others at every second one.
  void SelectionChanged(bool byClick);
  // The map tools' blink hooks. Start: the selected feature blinks from its "on" phase, at the
  // pace its selection flag asks for, and shows so at once in the main window. Stop: no blink;
  // the map shows the feature in its normal colours.
  void StartSelectionBlink();
  void StopSelectionBlink();
  // One tick of the blink timer: toggles the phase when due and redraws the feature alone.
  void BlinkTick();
  bool blinkOn() const { return painter_.blinkOn(); }

 private:
  void Attach();
  void Detach();
  Rect ClientRect() const;
  void RefilterForTerminator(const AstronomyState& sky);
  // True when drawing now goes to the main window.
  bool DrawingOnMainWindow() const;

  Program& program_;
  std::unique_ptr<DisplayFilter> ownFilter_;
  DisplayFilter* filter_;
  MapGeometry geometry_;
  MapPainter painter_;
  MapPhoto photo_;
  bool photoInUse_ = false;
  bool mapModeSet_ = false;
  bool forceNewBuffer_ = false;
  // The blink: ticks counted in the current phase, and how many make a phase.
  int blinkTicks_ = 0;
  int ticksPerPhase_ = 1;
  const FeatureRecord* blinking_ = nullptr;
  bool blinkStopped_ = false;
  // The pipeline's filter step, when nobody had registered one.
  struct FilterStep {
    MapView* view;
    void operator()(const AstronomyState& sky) const { view->RefilterForTerminator(sky); }
  };
  std::function<void()> previousListChanged_;
};

}  // namespace cratera
