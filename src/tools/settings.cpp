#include "tools/settings.h"

#include <string>

#include "shell/pstring.h"
#include "tools/settings_alerts.h"

namespace cratera {

Settings::Settings(SettingsStore& store, MeasurementSystem measurementSystem)
    : store_(store), measurementSystem_(measurementSystem) {}

void Settings::LoadAllSettings() {
  displayOptions = DisplayOptions{};
  scopeData = ScopeData{};
  bool read = store_.RegistryRead(kDisplayOptionsValueName, &displayOptions, sizeof displayOptions);
  if (read) read = store_.RegistryRead(kScopeDataValueName, &scopeData, sizeof scopeData);
  if (!read || displayOptions.version != kDisplayOptionsVersion) {
    displayOptions = DefaultDisplayOptions(measurementSystem_);
    scopeData = DefaultScopeData();
  }
  SanitizeLoaded(displayOptions);
  SanitizeLoaded(scopeData);
  displayOptions.subsetName = MakePString(kUserSubsetName);

  if (labelFontHooks_.releaseTypeFonts) labelFontHooks_.releaseTypeFonts(userSubset);
  read = store_.RegistryRead(kUserSubsetValueName, &userSubset, sizeof userSubset);
  ClearTypeFontHandles(userSubset);
  SanitizeLoaded(userSubset);
  if (labelFontHooks_.rebuildLabelFonts) labelFontHooks_.rebuildLabelFonts();
  // A block of another version is refused like a missing one.
  if (!read || userSubset.subsetVersion != kUserSubsetVersion) ResetUserSubset();
}

void Settings::SaveAllSettings() {
  displayOptions.subsetName = MakePString(kUserSubsetName);

  // Copies without live font handles, so that the files hold nothing of this run's font cache.
  UserSubset storedSubset = userSubset;
  ClearTypeFontHandles(storedSubset);
  const int subsetStatus =
      store_.RegistryWrite(kUserSubsetValueName, &storedSubset, sizeof storedSubset);
  if (subsetStatus != SettingsStore::kOk) {
    std::string text = "FSMakeFSSpec: ";
    text += std::to_string(subsetStatus);
    text += PStringText(displayOptions.subsetName);
    RaiseProblemAlert(kFileErrorProblem, text);
  }

  DisplayOptions storedOptions = displayOptions;
  for (TextStyle DisplayOptions::*style : kDisplayOptionsTextStyles) {
    (storedOptions.*style).fontHandle = 0;
  }
  // A failure here is not reported.
  (void)store_.RegistryWrite(kDisplayOptionsValueName, &storedOptions, sizeof storedOptions);

  if (store_.RegistryWrite(kScopeDataValueName, &scopeData, sizeof scopeData) !=
      SettingsStore::kOk) {
    RaiseProblemAlert(kFileErrorProblem);
  }
}

void Settings::ResetUserSubset() {
  displayOptions.autoScaleText = 0;
  if (labelFontHooks_.releaseTypeFonts) labelFontHooks_.releaseTypeFonts(userSubset);
  userSubset = DefaultUserSubset(false);
}

}  // namespace cratera
