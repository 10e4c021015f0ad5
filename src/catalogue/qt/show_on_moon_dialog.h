#pragma once

// The Show On Moon dialog (dialog 136, Options "&Modify Showings..."): above, how the chosen
// feature type is drawn (outline, centre mark, label and its place, font and colour); below, the
// filter (size, name, latitude and longitude bounds) and "Use Defaults". It works on the live
// UserSubset; the copy taken when it opens is what Cancel and an unticked "Use Defaults" return
// to. Apply and OK store the controls and rebuild the displayed list.

#include <functional>

#include "shell/color.h"
#include "shell/geometry.h"
#include "shell/qt/dialog_items.h"
#include "tools/display_options.h"
#include "tools/user_subset.h"

namespace cratera {

class DisplayFilter;
class Port;

inline constexpr int kShowOnMoonDialog = 136;

// Control ids of the Show On Moon dialog.
enum ShowOnMoonItem : int {
  kApplyButton = 1048,
  kTypeList = 1049,
  kShowSizeBox = 1051,
  kMarkCenterBox = 1052,
  kMarkPicker = 1053,
  kLabelBox = 1054,
  kLabelLimitField = 1055,
  kFirstPositionRadio = 1056,  // 1056..1064: positions 0..8, a 3 × 3 grid
  kLastPositionRadio = 1064,
  kAutoScaleBox = 1065,
  kSetColorButton = 1066,
  kSetFontButton = 1067,
  kColorSwatch = 1068,
  kWrapTextBox = 1071,
  kSizeAboveBox = 1073,
  kSizeAboveField = 1074,
  kSizeBelowBox = 1075,
  kSizeBelowField = 1076,
  kNameRangeBox = 1077,
  kNameFromField = 1078,
  kNameToField = 1079,
  kLatitudeRangeBox = 1080,
  kLatitudeMinField = 1081,
  kLatitudeMaxField = 1082,
  kLongitudeAutomaticBox = 1083,
  kLongitudeMinField = 1084,
  kLongitudeMaxField = 1085,
  kUseDefaultsBox = 1087,
  kSizeAboveUnits = 1095,
  kSizeBelowUnits = 1096,
  kShadowBox = 1109,
  kLeaderLineBox = 1110,
};

// A label limit outside 0..kMaxLabelLimit is stored as 0 (no limit).
inline constexpr int kMaxLabelLimit = 50;

// What the dialog needs from the rest of the program. Each may be empty.
struct ShowOnMoonHooks {
  std::function<double()> colongitude;                // for the automatic longitude range
  std::function<void(UserSubset&)> releaseTypeFonts;  // before the subset is replaced
  std::function<void()> rebuildLabelFonts;            // after the type styles changed
  std::function<void()> repaintMap;                   // Apply and Cancel show the result at once
  // "Set Font..." and "Set Color...": true when the user confirmed a choice.
  std::function<bool(TextStyle&)> chooseFont;
  std::function<bool(Color&)> chooseColor;
};

class ShowOnMoonDialog {
 public:
  ShowOnMoonDialog(DisplayFilter& filter, Port& port, ShowOnMoonHooks hooks);

  // The dialog's handlers (registered by DisplayFilterUi).
  void Initialise(DialogItems& items);
  bool Command(DialogItems& items, int controlId, int notification);
  void LeftButtonDown(DialogItems& items, Point point);

  ShowOnMoonHooks& hooks() { return hooks_; }
  // The type-menu position whose attributes the controls show (0 = "All Features").
  int shownPosition() const { return shownPosition_; }

 private:
  void FillType(DialogItems& items);
  void StoreType(DialogItems& items);
  void FillFilter(DialogItems& items);
  void ApplyControls(DialogItems& items);
  void ReplaceSubset(const UserSubset& with);
  void ChooseColor(DialogItems& items);
  void ChooseFont();
  void ShowPicker(DialogItems& items);
  void ShowSwatch(DialogItems& items);

  DisplayFilter& filter_;
  Port& port_;
  ShowOnMoonHooks hooks_;

  UserSubset opened_{};  // the subset as it was when the dialog opened
  Flag openedAutoScale_ = 0;
  Flag openedLongitudeAutomatic_ = 0;

  int shownPosition_ = 0;
  TypeAttributes working_{};  // the shown type, with the picker's mark and the chosen style
  bool styleChosen_ = false;  // "Set Font..." or "Set Color..." confirmed for the shown type
  // The fields the user changed since the type was shown (TouchedField bits): for "All
  // Features" only these go into the fourteen types, so that looking at it changes nothing.
  unsigned touched_ = 0;
};

}  // namespace cratera
