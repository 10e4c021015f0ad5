#include "tools/qt/telescope_dialog.h"

#include <algorithm>
#include <string>

#include "shell/qt/alert_boxes.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"

namespace cratera {
namespace {

constexpr const char* kLengthFormat = "%.2f";
constexpr const char* kEyepieceFormat = "%.1f";
constexpr const char* kWiderThanMoonMessage =
    "Eyepiece Field of View  is larger than the Moon, all the Moon can be seen, so the Field of "
    "View Shown on Moon is disabled.";

int ControlOf(ScopeField field) {
  switch (field) {
    case ScopeField::Diameter: return kScopeDiameterField;
    case ScopeField::FocalLength: return kScopeFocalLengthField;
    case ScopeField::FocalRatio: return kScopeFocalRatioField;
    case ScopeField::ApparentField: return kEyepieceFieldField;
    case ScopeField::EyepieceFocalLength: return kEyepieceFocalLengthField;
    case ScopeField::BarlowFactor: return kScopeBarlowFactorField;
  }
  return kScopeDiameterField;
}

// A result text shown in its label: its line break ("\r") as the label's.
std::string Shown(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

}  // namespace

void TelescopeDialog::Initialise(DialogItems& items) {
  DeriveFocalValues(scope_);
  items.SetItemReal(kScopeDiameterField, scope_.objectiveDiameter, kLengthFormat);
  items.SetCheck(kScopeMetricBox, scope_.scopeMetric != 0);
  ShowFocalValues(items);
  items.SetItemReal(kEyepieceFieldField, scope_.eyepieceApparentField, kEyepieceFormat);
  items.SetItemReal(kEyepieceFocalLengthField, scope_.eyepieceFocalLength, kEyepieceFormat);
  items.SetCheck(kScopeBarlowBox, scope_.barlowInUse != 0);
  items.SetItemReal(kScopeBarlowFactorField, scope_.barlowFactor, kEyepieceFormat);
  items.SetCheck(kShowEyepieceFovBox, options_.showEyepieceFov != 0);
  items.CheckRadio(kScopeFocalRatioRadio, kScopeFocalLengthRadio,
                   scope_.focalLengthGiven ? kScopeFocalLengthRadio : kScopeFocalRatioRadio);
  items.FocusItem(kScopeDiameterField);
  items.SelectItemText(kScopeDiameterField);
  Calculate(items);
}

void TelescopeDialog::ShowFocalValues(DialogItems& items) {
  items.SetItemReal(kScopeFocalLengthField, scope_.focalLength, kLengthFormat);
  items.SetItemReal(kScopeFocalRatioField, scope_.focalRatio, kLengthFormat);
}

bool TelescopeDialog::ReadControls(DialogItems& items) {
  ScopeFields fields;
  fields.metric = items.GetCheck(kScopeMetricBox) != 0;
  fields.focalLengthGiven = items.GetCheck(kScopeFocalLengthRadio) != 0;
  fields.barlowInUse = items.GetCheck(kScopeBarlowBox) != 0;
  fields.diameter = items.GetItemText(kScopeDiameterField);
  fields.focalLength = items.GetItemText(kScopeFocalLengthField);
  fields.focalRatio = items.GetItemText(kScopeFocalRatioField);
  fields.apparentField = items.GetItemText(kEyepieceFieldField);
  fields.eyepieceFocalLength = items.GetItemText(kEyepieceFocalLengthField);
  fields.barlowFactor = items.GetItemText(kScopeBarlowFactorField);
  if (const auto fault = ReadScopeFields(fields, scope_)) {
    ShowNamedAlert(fault->message, {});
    items.FocusItem(ControlOf(fault->field));
    items.SelectItemText(ControlOf(fault->field));
    return false;
  }
  // The derived one of focal length and ratio, written back.
  if (scope_.focalLengthGiven)
    items.SetItemReal(kScopeFocalRatioField, scope_.focalRatio, kLengthFormat);
  else
    items.SetItemReal(kScopeFocalLengthField, scope_.focalLength, kLengthFormat);
  return true;
}

void TelescopeDialog::Calculate(DialogItems& items) {
  const ScopeResults results = CalculateScope(scope_);
  items.SetItemText(kScopeFirstResultText, Shown(MagnificationText(scope_, results)));
  items.SetItemText(kScopeSecondResultText, Shown(ResolutionText(results, options_.metric != 0)));
  lastTrueField_ = results.trueField;
}

bool TelescopeDialog::Command(DialogItems& items, int controlId, int notification) {
  switch (controlId) {
    case kScopeCalculateButton:
      if (notification != kNotifyClicked) return false;
      if (ReadControls(items)) Calculate(items);
      return true;
    case kOkItem: {
      if (notification != kNotifyClicked) return false;
      if (!ReadControls(items)) return true;  // stays open on the refused field
      Calculate(items);
      Flag show = items.GetCheck(kShowEyepieceFovBox) ? 1 : 0;
      if (show && FieldWiderThanMoon(lastTrueField_)) {
        ShowNamedAlert(kWiderThanMoonMessage, {});
        show = 0;
        items.SetCheck(kShowEyepieceFovBox, 0);
      }
      options_.showEyepieceFov = show;
      options_.eyepieceFieldDegrees = lastTrueField_;
      return false;
    }
    default:
      return false;
  }
}

TelescopeUi::TelescopeUi(Program& program)
    : program_(program),
      dialog_(program.settings.scopeData, program.settings.displayOptions) {
  registerDialogHandlers(
      kTelescopeDialog, [this](DialogItems& items) { dialog_.Initialise(items); },
      [this](DialogItems& items, int id, int notification) {
        return dialog_.Command(items, id, notification);
      });
  program_.core.registerCommand(kYourTelescopeCommand, [this] { (void)YourTelescope(); });
}

TelescopeUi::~TelescopeUi() {
  program_.core.registerCommand(kYourTelescopeCommand, {});
  registerDialogHandlers(kTelescopeDialog, DialogHandlers{});
}

int TelescopeUi::YourTelescope() {
  const int answer = RunDialog(kTelescopeDialog, true);
  // The map follows the eyepiece field (the Options menu repaints it after every item; this
  // covers a run from elsewhere too, and a second paint offers no second alert).
  if (KindWindow* map = program_.core.mainWindow()) program_.port.RefreshWindow(map);
  return answer;
}

}  // namespace cratera
