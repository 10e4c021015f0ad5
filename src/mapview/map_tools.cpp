#include "mapview/map_tools.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "catalogue/feature_values.h"
#include "mapview/map_geometry.h"
#include "shell/format.h"
#include "tools/display_options.h"
#include "tools/user_subset.h"

namespace cratera {
namespace {

// The "shown" test of picking over the displayed list: within the filter's longitude range.
bool WithinFilterLongitudes(const FeatureRecord& record, const void* filter) {
  return static_cast<const DisplayFilter*>(filter)->InLongitudeRange(record);
}

}  // namespace

std::string MeasureLine(const FeatureRecord& start, const FeatureRecord& end, double distance,
                        bool metric) {
  std::string line(NameText(start));
  line += " to ";
  line += NameText(end);
  line += ": ";
  line += FormatThousands(distance, true);
  line += " ";
  line += metric ? " km " : " miles ";
  return line;
}

bool InsideDisc(Point point, const Rect& rect) {
  const double a = RectWidth(rect) / 2.0;
  const double b = RectHeight(rect) / 2.0;
  if (a <= 0 || b <= 0) return false;
  const double dx = (point.x - (rect.left + a)) / a;
  const double dy = (point.y - (rect.top + b)) / b;
  return dx * dx + dy * dy <= 1.0;
}

MapToolActions::MapToolActions(const Catalogue& catalogue, MapGeometry& geometry,
                               DisplayFilter& filter, DisplayOptions& options)
    : catalogue_(catalogue), geometry_(geometry), filter_(filter), options_(options) {}

void MapToolActions::ForgetFeatures() {
  const MapTool tool = state_.tool;
  state_ = MapToolState{};
  state_.tool = tool;
}

void MapToolActions::SetTool(MapTool tool) {
  state_.tool = tool;
  ShowInFeatureInfo(filter_.selected(), false);
}

const FeatureRecord* MapToolActions::NearestInCatalogue(Point pixel) {
  return geometry_.NearestFeatureAt(pixel, catalogue_.records());
}

const FeatureRecord* MapToolActions::NearestInDisplayedList(Point pixel) {
  return geometry_.NearestFeatureAt(pixel, filter_.displayed(), catalogue_.records(),
                                    &WithinFilterLongitudes, &filter_);
}

void MapToolActions::ShowInFeatureInfo(const FeatureRecord* feature, bool open) {
  if (hooks_.featureInfo) hooks_.featureInfo(feature, open);
}

const FeatureRecord* MapToolActions::SelectAt(Point pixel, bool wholeCatalogue) {
  if (blink_.stop) blink_.stop();
  const FeatureRecord* found =
      wholeCatalogue ? NearestInCatalogue(pixel) : NearestInDisplayedList(pixel);

  if (found == nullptr || found == filter_.selected()) {
    // Clicking the selected feature again, or nowhere near one, leaves nothing selected.
    filter_.ClearSelection();
  } else {
    filter_.SetSelected(found, true);
    if (hooks_.closeup) hooks_.closeup(*found);
    // The name is spoken once as it becomes the identified feature, not at every click on it.
    if (found != state_.lastIdentified && options_.pronounceFeatures && hooks_.pronounce)
      hooks_.pronounce(*found);
    ShowInFeatureInfo(found, false);
    if (blink_.start) blink_.start();
    filter_.findBox().text = NameText(*found);
    state_.lastIdentified = found;
    if (hooks_.history) hooks_.history(*found);
  }
  if (hooks_.clearView) hooks_.clearView();
  return filter_.selected();
}

IdentifyOutcome MapToolActions::IdentifyAt(Point pixel, const Rect& mapArea) {
  if (!options_.liveIdentification || filter_.userSelection()) return IdentifyOutcome::notRun;
  const bool inMapArea = pixel.x >= mapArea.left && pixel.x < mapArea.right &&
                         pixel.y >= mapArea.top && pixel.y < mapArea.bottom;
  if (!inMapArea || !InsideDisc(pixel, options_.mapFrame)) return IdentifyOutcome::notRun;
  if (state_.identifiedOnce && state_.lastIdentifyPoint == pixel) return IdentifyOutcome::notRun;
  state_.identifiedOnce = true;
  state_.lastIdentifyPoint = pixel;

  const FeatureRecord* found = NearestInCatalogue(pixel);
  if (found == nullptr || found == filter_.selected()) return IdentifyOutcome::nothing;

  if (blink_.stop) blink_.stop();
  IdentifyOutcome outcome = IdentifyOutcome::sameFeature;
  if (found != state_.lastHovered) {
    state_.lastHovered = found;
    // Feature Information and the close-up show the selected feature: the hovered one is
    // selected while they look, not by the user, and the selection is emptied again.
    filter_.SetSelected(found, false);
    ShowInFeatureInfo(found, false);
    if (hooks_.closeup) hooks_.closeup(*found);
    outcome = IdentifyOutcome::shown;
  }
  filter_.ClearSelection();
  return outcome;
}

const FeatureRecord* MapToolActions::StartMeasure(Point pixel) {
  // A new measurement: its end is found while dragging.
  state_.measureEnd = nullptr;
  state_.measureStart = NearestInCatalogue(pixel);
  return state_.measureStart;
}

bool MapToolActions::MeasureTo(Point pixel) {
  const FeatureRecord* end = NearestInCatalogue(pixel);
  const FeatureRecord* start = state_.measureStart;
  if (end == nullptr || end == start) return false;
  // A drag that began away from every feature has no start: nothing to measure from.
  if (start == nullptr) return false;
  // Still over the same end: the distance is shown already.
  if (end == state_.measureEnd) return true;
  const bool metric = options_.metric != 0;
  state_.measureText = MeasureLine(*start, *end, FeatureDistance(*start, *end, metric), metric);
  state_.measureEnd = end;
  // The marker of the feature selected until now returns to its colours; the end blinks.
  if (blink_.stop) blink_.stop();
  filter_.SetSelected(end, filter_.userSelection());
  if (blink_.start) blink_.start();
  ShowInFeatureInfo(end, false);
  return true;
}

bool MapToolActions::DoubleClickAt(Point pixel) {
  const FeatureRecord* found = NearestInCatalogue(pixel);
  filter_.SetSelected(found, true);
  const bool shownBefore = state_.lastIdentified != nullptr || state_.lastHovered != nullptr;
  if (found == nullptr && !shownBefore) return false;
  ShowInFeatureInfo(found, true);
  if (found != nullptr) {
    UserSubset& subset = filter_.subset();
    const std::size_t type = found->featureType;
    if (type < static_cast<std::size_t>(kTypeAttributesCount)) {
      TypeAttributes& attributes = subset.typeAttributes[type];
      if (!TypeShowsSomething(attributes)) attributes.showLabel = 1;
    }
  }
  return true;
}

bool MapToolActions::PronounceSelection() {
  const FeatureRecord* selected = filter_.selected();
  if (selected == nullptr) return false;
  if (hooks_.pronounce) hooks_.pronounce(*selected);
  return true;
}

}  // namespace cratera
