#include "tools/preferences.h"

#include <algorithm>

namespace cratera {
namespace {

template <typename... Args>
void Run(const std::function<void(Args...)>& action, Args... args) {
  if (action) action(args...);
}

Flag AsFlag(bool value) { return value ? 1 : 0; }

}  // namespace

int16_t ClampGridSpacing(int typed) {
  if (typed < kMinGridSpacing) return kMinGridSpacing;
  if (typed > kMaxGridSpacing) return kWideGridSpacing;
  return static_cast<int16_t>(typed);
}

int16_t TerminatorSeconds(bool showTerminator, int typedMinutes) {
  if (!showTerminator) return kMaxTerminatorSeconds;
  const long long minutes = typedMinutes < 1 ? kDefaultTerminatorMinutes : typedMinutes;
  return static_cast<int16_t>(std::min<long long>(minutes * 60, kMaxTerminatorSeconds));
}

int TerminatorMinutesShown(int storedSeconds) {
  if (storedSeconds < 1 || storedSeconds > kMaxTerminatorSeconds) return kDefaultTerminatorMinutes;
  return storedSeconds / 60;
}

void ApplyPreferences(const PreferencesValues& values, DisplayOptions& options,
                      float manualAngle, const PreferencesActions& actions) {
  // No eyepiece field alert while the map is set up again below.
  Run(actions.setFovAlertReady, false);
  options.gridColor = values.gridColor;

  options.gridSpacing = ClampGridSpacing(values.gridSpacing);

  const Flag dms = AsFlag(values.dmsFormat);
  const bool dmsChanged = dms != options.dmsFormat;
  options.dmsFormat = dms;
  if (dmsChanged) Run(actions.repaintFormattedWindows);

  options.showGridlines = AsFlag(values.showGridlines);
  options.labelGridlines = AsFlag(values.labelGridlines);
  options.pronounceFeatures = AsFlag(values.pronounceFeatures);
  options.liveIdentification = AsFlag(values.liveIdentification);
  options.avoidLabelOverlap = values.avoidLabelOverlap ? 1 : 0;
  options.modernNaming = AsFlag(values.modernNaming);
  options.startupSound = 0;

  const Flag detailed = AsFlag(values.detailedCalendar);
  const bool calendarChanged = detailed != options.detailedCalendar;
  options.detailedCalendar = detailed;
  if (calendarChanged) Run(actions.adjustCalendar);

  options.terminatorUpdateSeconds = TerminatorSeconds(values.showTerminator,
                                                      values.terminatorMinutes);
  const Flag hide = AsFlag(!values.showTerminator);
  const bool terminatorChanged = hide != options.hideTerminator;
  options.hideTerminator = hide;

  const bool momentChanged = actions.pickedMomentDiffers && actions.pickedMomentDiffers();
  if (terminatorChanged || momentChanged) {
    Run(actions.recompute, momentChanged);
    Run(actions.refreshPhaseDetails);
    Run(actions.updateTitle);
  }

  options.rotateToSky = AsFlag(values.rotateToSky);
  const bool angleChanged = !values.rotateToSky && values.manualAngle != manualAngle;
  if (values.rotateToSky)
    Run(actions.rotateFromSky);
  else
    Run(actions.setManualAngle, values.manualAngle);

  const int map = std::clamp(values.moonMap, 0, 255);
  const bool mapChanged = map != options.moonMap;
  options.moonMap = static_cast<uint8_t>(map);
  if (mapChanged || angleChanged || values.rotateToSky) Run(actions.reapplyOrientation);

  const Flag autoSave = AsFlag(values.autoSaveOnQuit);
  const bool autoSaveTurnedOff = options.autoSaveOnQuit != 0 && autoSave == 0;
  options.autoSaveOnQuit = autoSave;
  if (autoSaveTurnedOff) Run(actions.saveAllSettings);

  Run(actions.setFovAlertReady, true);
}

}  // namespace cratera
