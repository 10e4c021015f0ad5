#pragma once

// Applying the Preferences dialog: the values read from its controls go into DisplayOptions in a
// fixed order, with the grid spacing and the terminator interval brought into range, and the
// windows, the pipeline and the map are told what changed. Free of any window code: what the
// program does around the record arrives as actions.

#include <cstdint>
#include <functional>

#include "shell/color.h"
#include "tools/display_options.h"

namespace cratera {

// Spacings above this many degrees become kWideGridSpacing; below kMinGridSpacing become it.
inline constexpr int kMinGridSpacing = 2;
inline constexpr int kMaxGridSpacing = 45;
inline constexpr int kWideGridSpacing = 90;
// The terminator's update interval: minutes below 1 mean kDefaultTerminatorMinutes; the
// interval never exceeds kMaxTerminatorSeconds, which is also the one kept while it is hidden.
inline constexpr int kDefaultTerminatorMinutes = 10;
inline constexpr int kMaxTerminatorSeconds = 7200;

// What the dialog's controls hold when it is confirmed.
struct PreferencesValues {
  Color gridColor{};
  bool showGridlines = false;
  int gridSpacing = 10;  // degrees, as typed
  bool labelGridlines = false;
  bool dmsFormat = false;
  bool modernNaming = false;
  bool detailedCalendar = false;
  bool liveIdentification = false;
  bool avoidLabelOverlap = false;
  bool autoSaveOnQuit = false;
  bool pronounceFeatures = false;
  int moonMap = 1;  // from 1 in the "Maps" listing
  bool showTerminator = true;
  int terminatorMinutes = 10;  // as typed
  bool rotateToSky = false;
  float manualAngle = 0;  // degrees, as typed; read when rotateToSky is off
};

// What applying does beyond the record. Every action is optional.
struct PreferencesActions {
  std::function<void(bool ready)> setFovAlertReady;
  std::function<void()> repaintFormattedWindows;  // the angle format changed
  std::function<void()> adjustCalendar;           // the calendar form changed
  std::function<bool()> pickedMomentDiffers;      // the pickers hold another moment
  // Recomputes the astronomy; with `takePickedMoment` the picked moment becomes the current one.
  std::function<void(bool takePickedMoment)> recompute;
  std::function<void()> refreshPhaseDetails;
  std::function<void()> updateTitle;
  std::function<void()> rotateFromSky;                 // the picture follows the sky
  std::function<void(float degrees)> setManualAngle;  // the picture turned by a typed angle
  std::function<void()> reapplyOrientation;
  std::function<void()> saveAllSettings;
};

// The stored grid spacing for a typed one.
[[nodiscard]] int16_t ClampGridSpacing(int typed);
// The stored terminator interval in seconds for the typed minutes and the "Show Terminator" box.
[[nodiscard]] int16_t TerminatorSeconds(bool showTerminator, int typedMinutes);
// The minutes the dialog shows for a stored interval.
[[nodiscard]] int TerminatorMinutesShown(int storedSeconds);

// Stores `values` into `options` and runs the actions of what changed. `manualAngle` is the
// map's current typed rotation (not stored in the record).
void ApplyPreferences(const PreferencesValues& values, DisplayOptions& options,
                      float manualAngle, const PreferencesActions& actions);

}  // namespace cratera
