#pragma once

// The Terminator List (kind 137) and History (kind 139) windows: one column of feature names
// under a count and a rule, scrolled by the scroll bar, with a selection band. A click on a row
// selects its feature on the map and in Feature Information. The Terminator List holds the
// features within 1° of the terminator, rebuilt at every recompute; its "L"/"A" button sorts by
// latitude or by name. The History holds the features gone to (at most 200, each once); its
// "E"/"A" button shows them in the order of entry or by name.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/geometry.h"
#include "shell/qt/control_item.h"
#include "windows/feature_lists.h"

namespace cratera {

struct AstronomyState;
class DisplayFilter;
class FeatureInfoWindow;
class KindWindow;
struct Program;

// The tag of each window's order button (the core reports its click at x = −tag).
inline constexpr int kListOrderTag = 1;

class FeatureListWindows {
 public:
  // Registers the routes of kinds 137 and 139, the recompute's rebuild of the Terminator List
  // and Feature Information's link to the History; all are removed when the object goes.
  FeatureListWindows(Program& program, DisplayFilter& filter, FeatureInfoWindow& featureInfo);
  ~FeatureListWindows();
  FeatureListWindows(const FeatureListWindows&) = delete;
  FeatureListWindows& operator=(const FeatureListWindows&) = delete;

  // The features within 1° of the terminator at the current moment, in the button's order.
  void RebuildTerminatorList();
  // Records the feature shown in Feature Information unless recording is suspended.
  void AddToHistory(const FeatureRecord& feature);
  // Selects 1-based `row` of the window of `kind` as a click on it does.
  void SelectRow(int kind, int row);
  // The catalogue forgets its records: both lists are emptied.
  void ForgetFeatures();

  // ---- State, for tests ----
  const std::vector<const FeatureRecord*>& terminatorEntries() const { return terminator_; }
  const FeatureHistory& history() const { return history_; }
  int selectedRow(int kind) const { return state(kind).selected; }
  bool byName(int kind) const { return state(kind).byName; }
  ListLayout layout(int kind) const;

 private:
  struct ListState {
    int kind = 0;
    int selected = 0;
    int scrollOffset = 0;
    bool byName = false;
    std::optional<ControlItem> button;
    KindWindow* buttonParent = nullptr;
  };
  ListState& state(int kind) { return kind == terminatorState_.kind ? terminatorState_ : historyState_; }
  const ListState& state(int kind) const {
    return kind == terminatorState_.kind ? terminatorState_ : historyState_;
  }
  const std::vector<const FeatureRecord*>& entries(int kind) const;
  std::string_view ShownName(const FeatureRecord& feature) const;
  void Register(int kind);
  void Open(int kind, bool bringToFront);
  void Close(KindWindow& window);
  void Paint(KindWindow& window);
  void Click(KindWindow& window, Point point);
  void Key(KindWindow& window, int key);
  void Relayout(KindWindow& window);
  void ScrollTo(KindWindow& window, int offset);
  void EnsureButton(KindWindow& window);
  void ToggleOrder(int kind);
  void Show(const FeatureRecord* feature);
  void Repaint(int kind);

  Program& program_;
  DisplayFilter& filter_;
  FeatureInfoWindow& featureInfo_;
  std::vector<const FeatureRecord*> terminator_;
  FeatureHistory history_;
  bool recordingSuspended_ = false;
  std::function<void(const AstronomyState&)> previousRepaint_;
  ListState terminatorState_;
  ListState historyState_;
};

}  // namespace cratera
