#pragma once

// The Telescope Info dialog (dialog 133, Options "&Your Telescope..." Ctrl+Y, command 40010):
// the telescope and eyepiece of the ScopeData record, the calculator's two result texts and the
// switch of the eyepiece field on the map. "Calculate" and OK store the fields in the record at
// once (a field that is not a usable number is refused with a message and the dialog stays
// open); OK then stores the switch and the true field in the display options, refusing a field
// wider than the Moon. Cancel undoes nothing an earlier "Calculate" stored. The menu command
// repaints the map afterwards, which draws the eyepiece circle from the display options.

#include "shell/qt/dialog_items.h"
#include "tools/display_options.h"
#include "tools/scope_data.h"
#include "tools/telescope.h"

namespace cratera {

struct Program;

inline constexpr int kTelescopeDialog = 133;
inline constexpr int kYourTelescopeCommand = 40010;

// Control ids of the Telescope Info dialog.
enum TelescopeItem : int {
  kScopeCalculateButton = 1089,
  kScopeMetricBox = 1090,
  kScopeFocalRatioRadio = 1091,
  kScopeFocalLengthRadio = 1092,
  kScopeDiameterField = 1093,
  kScopeFocalLengthField = 1094,
  kScopeFocalRatioField = 1095,
  kEyepieceFieldField = 1096,
  kEyepieceFocalLengthField = 1097,
  kScopeBarlowBox = 1098,
  kScopeBarlowFactorField = 1099,
  kShowEyepieceFovBox = 1100,
  kScopeFirstResultText = 1101,
  kScopeSecondResultText = 1102,
};

class TelescopeDialog {
 public:
  TelescopeDialog(ScopeData& scope, DisplayOptions& options) : scope_(scope), options_(options) {}

  // The dialog's handlers.
  void Initialise(DialogItems& items);
  bool Command(DialogItems& items, int controlId, int notification);

  // The true field of the last calculation, in degrees.
  float lastTrueField() const { return lastTrueField_; }

 private:
  // Reads the fields into the record; false (after the message) when one is refused.
  bool ReadControls(DialogItems& items);
  void ShowFocalValues(DialogItems& items);
  void Calculate(DialogItems& items);

  ScopeData& scope_;
  DisplayOptions& options_;
  float lastTrueField_ = 0;
};

// Attaches the dialog to a program: its handlers and the menu command. Lives shorter than the
// program.
class TelescopeUi {
 public:
  explicit TelescopeUi(Program& program);
  ~TelescopeUi();
  TelescopeUi(const TelescopeUi&) = delete;
  TelescopeUi& operator=(const TelescopeUi&) = delete;

  // The menu command: runs the dialog; 1 for OK.
  int YourTelescope();
  TelescopeDialog& dialog() { return dialog_; }

 private:
  Program& program_;
  TelescopeDialog dialog_;
};

}  // namespace cratera
