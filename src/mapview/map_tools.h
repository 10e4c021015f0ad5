#pragma once

// What the pointer does on the Moon map: select a feature by clicking, identify features live as
// the pointer moves, measure the distance between two features by dragging, and the double click
// that selects and shows a feature. Plain C++: the window layer (mapview/qt) routes the events
// here and supplies the side effects through hooks, so that the windows that show a selection
// (Feature Information, close-up, History, Clear View) and the pronunciation can attach later
// without this code knowing them.

#include <functional>
#include <string>

#include "catalogue/feature_record.h"
#include "shell/geometry.h"

namespace cratera {

class Catalogue;
class DisplayFilter;
class MapGeometry;
struct DisplayOptions;

// The tool the left button works with. The Toolbar's zoom and close-up buttons act at once and
// do not change it.
enum class MapTool { identify, measure };

// Height of the status line along the bottom of the main window's client area; the map area is
// the rest.
inline constexpr int kStatusLineHeight = 15;

// The windows and sounds that follow a selection. Each member may be empty (nothing happens).
struct SelectionHooks {
  // Feature Information shows `feature` (nullptr: the selection is empty); with `open` the
  // window is opened when closed and brought to the front, otherwise a closed window stays
  // closed. The filter's selected feature is `feature` while this runs.
  std::function<void(const FeatureRecord* feature, bool open)> featureInfo;
  // The close-up view is pointed at the feature and titled with it, and refreshed when open.
  std::function<void(const FeatureRecord& feature)> closeup;
  // The History list records the feature.
  std::function<void(const FeatureRecord& feature)> history;
  // Clear View is refreshed (it shows the selection).
  std::function<void()> clearView;
  // The feature's recorded name is played now (the caller has checked "Pronounce Features").
  std::function<void(const FeatureRecord& feature)> pronounce;
};

// What the tools ask of the map's renderer: the selected feature's blink.
struct SelectionBlinkHooks {
  // Stops the blink and redraws the selected feature in its normal colours.
  std::function<void()> stop;
  // Starts blinking the selected feature (its phase length follows the user-selection flag).
  std::function<void()> start;
};

// The tools' state that other windows read (Feature Information shows the measure line while the
// Measure tool is active).
struct MapToolState {
  MapTool tool = MapTool::identify;
  const FeatureRecord* lastIdentified = nullptr;  // last shown in Feature Information by a click
  const FeatureRecord* lastHovered = nullptr;     // last met by live identification
  const FeatureRecord* measureStart = nullptr;
  const FeatureRecord* measureEnd = nullptr;
  std::string measureText;  // Windows-1252; empty until a measurement
  // Where live identification last looked (it only looks again after the pointer moved).
  bool identifiedOnce = false;
  Point lastIdentifyPoint{0, 0};
};

// What one live-identification step did.
enum class IdentifyOutcome {
  notRun,       // live identification off, a user selection in force, outside the disc, not moved
  nothing,      // no feature near, or the selected one
  sameFeature,  // the feature was already shown: only the blink stopped
  shown,        // a new feature went to Feature Information (and the close-up)
};

// The measure line: start name, " to ", end name, ": ", the distance, " ", then " km " or
// " miles ". The distance has one decimal and thousands separators.
std::string MeasureLine(const FeatureRecord& start, const FeatureRecord& end, double distance,
                        bool metric);

// True when `point` lies inside the ellipse inscribed in `rect` (the disc of the map frame).
bool InsideDisc(Point point, const Rect& rect);

class MapToolActions {
 public:
  // All four must outlive the object. The catalogue's records are read at each use, so that it
  // may be loaded after the tools are made.
  MapToolActions(const Catalogue& catalogue, MapGeometry& geometry, DisplayFilter& filter,
                 DisplayOptions& options);

  SelectionHooks& hooks() { return hooks_; }
  SelectionBlinkHooks& blink() { return blink_; }
  const MapToolState& state() const { return state_; }

  // Forgets every record pointer (before the catalogue is loaded again).
  void ForgetFeatures();

  // The tool in force; choosing one shows the change in Feature Information.
  MapTool tool() const { return state_.tool; }
  void SetTool(MapTool tool);

  // SelectAt: the click selection. The nearest feature of the whole catalogue, or of the
  // displayed list (only records within the filter's longitude range) when `wholeCatalogue` is
  // false, becomes the selected feature by the user; clicking the selected feature again, or
  // nowhere near one, clears the selection. Returns the selected feature afterwards.
  const FeatureRecord* SelectAt(Point pixel, bool wholeCatalogue);

  // IdentifyAt: live identification at the pointer. `mapArea` is the client area less the
  // status line; the disc is the map frame's ellipse.
  IdentifyOutcome IdentifyAt(Point pixel, const Rect& mapArea);

  // The Measure tool's button-down: the measure start is the feature nearest the pointer (whole
  // catalogue) and a new measurement begins. Returns it (nullptr: none).
  const FeatureRecord* StartMeasure(Point pixel);
  // MeasureTo: the feature nearest the pointer becomes the measure end and the selected
  // feature (the blink moves to it), and Feature Information shows the distance. False when
  // there is no feature near, or it is the measure start (nothing changes); over the end already
  // measured it changes nothing either.
  bool MeasureTo(Point pixel);

  // The double click: the nearest feature of the whole catalogue becomes the selected feature by
  // the user. When there is one, or a feature was shown before, Feature Information is opened on
  // it and the feature's type is made visible (its label switched on when the type shows
  // nothing); the result is then true. False: nothing to show (the caller beeps).
  bool DoubleClickAt(Point pixel);

  // The selected feature's pronunciation with "Pronounce Features" forced on (Edit menu
  // "Pronounce (Say)", the "S" key). False without a selection.
  bool PronounceSelection();

 private:
  const FeatureRecord* NearestInCatalogue(Point pixel);
  const FeatureRecord* NearestInDisplayedList(Point pixel);
  void ShowInFeatureInfo(const FeatureRecord* feature, bool open);

  const Catalogue& catalogue_;
  MapGeometry& geometry_;
  DisplayFilter& filter_;
  DisplayOptions& options_;
  SelectionHooks hooks_;
  SelectionBlinkHooks blink_;
  MapToolState state_;
};

}  // namespace cratera
