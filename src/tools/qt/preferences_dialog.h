#pragma once

// The Preferences dialog (dialog 130, Options "Preferences..." Ctrl+.): the gridlines, the angle
// format, the naming, the calendar form, live identification, auto-save, pronunciation, the Moon
// map, the current date and time, the terminator and the map's rotation. Confirming applies the
// values through ApplyPreferences and repaints the map. Made once the program exists; lives as
// long as it.

#include <functional>
#include <string>
#include <vector>

#include "shell/color.h"
#include "shell/qt/dialog_items.h"
#include "tools/preferences.h"

namespace cratera {

struct Program;

inline constexpr int kPreferencesDialog = 130;
inline constexpr int kPreferencesCommand = 40005;

// Control ids of the Preferences dialog.
enum PreferencesItem : int {
  kPrefsDateLabel = 1020,
  kPrefsPronounceBox = 1026,
  kPrefsGridlinesBox = 1030,
  kPrefsGridColorButton = 1031,
  kPrefsDmsBox = 1032,
  kPrefsGridSpacingEdit = 1033,
  kPrefsLabelGridBox = 1035,
  kPrefsAutoSaveBox = 1037,
  kPrefsLiveIdBox = 1039,
  kPrefsModernNamingBox = 1040,
  kPrefsTerminatorBox = 1041,
  kPrefsTerminatorEdit = 1042,
  kPrefsVoiceChoicesLabel = 1044,
  kPrefsMoonMapList = 1045,
  kPrefsDateTimePlace = 1047,
  kPrefsAvoidOverlapBox = 1048,
  kPrefsDetailedCalendarBox = 1111,
  kPrefsRotateToSkyBox = 1142,
  kPrefsAngleEdit = 1143,
};

class PreferencesDialog {
 public:
  // Registers the dialog's handlers and the menu command. `moonMapNames` gives the "Moon Map:"
  // choices (the "Maps" listing), known to the map's owner.
  explicit PreferencesDialog(Program& program,
                             std::function<std::vector<std::string>()> moonMapNames = {});
  ~PreferencesDialog();
  PreferencesDialog(const PreferencesDialog&) = delete;
  PreferencesDialog& operator=(const PreferencesDialog&) = delete;

  // The colour dialog run by "Color..."; true when a colour was chosen.
  void SetChooseColor(std::function<bool(Color&)> choose) { chooseColor_ = std::move(choose); }

  // The menu command: runs the dialog.
  void Run();

  void Initialise(DialogItems& items);
  bool Command(DialogItems& items, int controlId, int notification);

 private:
  void Apply(DialogItems& items);
  PreferencesActions Actions();

  Program& program_;
  Color pendingColor_ = 0;
  std::function<std::vector<std::string>()> moonMapNames_;
  std::function<bool(Color&)> chooseColor_;
};

}  // namespace cratera
