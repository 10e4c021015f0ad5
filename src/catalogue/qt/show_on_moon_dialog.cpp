#include "catalogue/qt/show_on_moon_dialog.h"

#include <QLabel>
#include <algorithm>
#include <cstring>
#include <string>

#include "catalogue/display_filter.h"
#include "catalogue/feature_names.h"
#include "catalogue/feature_types.h"
#include "catalogue/qt/mark_picker.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/port.h"
#include "shell/units.h"

namespace cratera {
namespace {

constexpr const char* kSizeFormat = "%.1f";
constexpr const char* kAngleFormat = "%.1f";

// The fields of the upper group's controls.
enum TouchedField : unsigned {
  kTouchedShowSize = 1u << 0,
  kTouchedShowLabel = 1u << 1,
  kTouchedLimit = 1u << 2,
  kTouchedPosition = 1u << 3,
  kTouchedMark = 1u << 4,
  kTouchedWrap = 1u << 5,
  kTouchedLeaderLine = 1u << 6,
  kTouchedShadow = 1u << 7,
  kTouchedAll = (1u << 8) - 1,
};

// Copies the controlled fields named in `fields` (the type's own font and colour are not among
// them).
void CopyControlledFields(const TypeAttributes& from, TypeAttributes& to, unsigned fields) {
  if (fields & kTouchedShowSize) to.showSize = from.showSize;
  if (fields & kTouchedShowLabel) to.showLabel = from.showLabel;
  if (fields & kTouchedLimit) to.labelLimit = from.labelLimit;
  if (fields & kTouchedPosition) to.labelPosition = from.labelPosition;
  if (fields & kTouchedMark) to.markKind = from.markKind;
  if (fields & kTouchedWrap) to.wrapLabel = from.wrapLabel;
  if (fields & kTouchedLeaderLine) to.leaderLine = from.leaderLine;
  if (fields & kTouchedShadow) to.labelStyle.labelShadow = from.labelStyle.labelShadow;
}

// The field a click or an edit of the control changes (0 for other controls).
unsigned FieldOfControl(int controlId) {
  switch (controlId) {
    case kShowSizeBox:
      return kTouchedShowSize;
    case kLabelBox:
      return kTouchedShowLabel;
    case kLabelLimitField:
      return kTouchedLimit;
    case kMarkCenterBox:
      return kTouchedMark;
    case kWrapTextBox:
      return kTouchedWrap;
    case kLeaderLineBox:
      return kTouchedLeaderLine;
    case kShadowBox:
      return kTouchedShadow;
    default:
      return controlId >= kFirstPositionRadio && controlId <= kLastPositionRadio
                 ? kTouchedPosition | kTouchedShowLabel
                 : 0;
  }
}

std::string BoundText(const unsigned char (&bound)[kNameBoundSize]) {
  const std::size_t length = std::min<std::size_t>(bound[0], kNameBoundSize - 1);
  return std::string(reinterpret_cast<const char*>(bound + 1), length);
}

// Stores the typed bound with its first letter in capitals (only the first letter filters).
void SetBound(unsigned char (&bound)[kNameBoundSize], std::string text) {
  if (text.size() > kNameBoundSize - 1) text.resize(kNameBoundSize - 1);
  if (!text.empty())
    text[0] = static_cast<char>(CapitalLetter(static_cast<unsigned char>(text[0])));
  std::memset(bound, 0, kNameBoundSize);
  bound[0] = static_cast<unsigned char>(text.size());
  std::memcpy(bound + 1, text.data(), text.size());
}

int PositionShown(int stored) {
  return std::clamp(stored, 0, 8);
}

bool Contains(const QWidget* widget, Point point) {
  return widget != nullptr && widget->geometry().contains(point.x, point.y);
}

}  // namespace

ShowOnMoonDialog::ShowOnMoonDialog(DisplayFilter& filter, Port& port, ShowOnMoonHooks hooks)
    : filter_(filter), port_(port), hooks_(std::move(hooks)) {}

void ShowOnMoonDialog::Initialise(DialogItems& items) {
  const DisplayOptions& options = filter_.options();
  opened_ = filter_.subset();
  openedAutoScale_ = options.autoScaleText;
  openedLongitudeAutomatic_ = options.longitudeAutomatic;
  shownPosition_ = 0;

  items.FillComboFromStrings(kTypeList, FeatureTypeMenuString(0),
                             FeatureTypeMenuString(kFeatureTypeCount));
  if (auto* picker = qobject_cast<QLabel*>(items.item(kMarkPicker)))
    picker->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  items.SetCheck(kUseDefaultsBox, 0);
  FillType(items);
  FillFilter(items);
}

// ---- The upper group: one type's attributes ----

void ShowOnMoonDialog::FillType(DialogItems& items) {
  const uint8_t code = FeatureTypeFromMenuPosition(shownPosition_);
  working_ = filter_.subset().typeAttributes[code];
  styleChosen_ = false;
  touched_ = 0;
  items.SetComboSelection(kTypeList, shownPosition_ + 1);
  items.SetCheck(kShowSizeBox, working_.showSize != 0);
  items.SetCheck(kLabelBox, working_.showLabel != 0);
  if (working_.labelLimit == 0)
    items.SetItemText(kLabelLimitField, "");
  else
    items.SetItemInt(kLabelLimitField, working_.labelLimit);
  items.SetCheck(kWrapTextBox, working_.wrapLabel != 0);
  items.SetCheck(kShadowBox, working_.labelStyle.labelShadow != 0);
  items.SetCheck(kLeaderLineBox, working_.leaderLine != 0);
  items.CheckRadio(kFirstPositionRadio, kLastPositionRadio,
                   kFirstPositionRadio + PositionShown(working_.labelPosition));
  items.SetCheck(kMarkCenterBox, working_.markKind != 0);
  items.SetCheck(kAutoScaleBox, filter_.options().autoScaleText != 0);
  ShowPicker(items);
  ShowSwatch(items);
}

void ShowOnMoonDialog::StoreType(DialogItems& items) {
  working_.showSize = items.GetCheck(kShowSizeBox);
  working_.showLabel = items.GetCheck(kLabelBox);
  const int limit = items.GetItemInt(kLabelLimitField);
  working_.labelLimit = static_cast<int16_t>(limit < 0 || limit > kMaxLabelLimit ? 0 : limit);
  working_.wrapLabel = static_cast<uint8_t>(items.GetCheck(kWrapTextBox));
  working_.labelStyle.labelShadow = items.GetCheck(kShadowBox);
  working_.leaderLine = static_cast<uint8_t>(items.GetCheck(kLeaderLineBox));
  const int radio = items.FirstCheckedRadio(kFirstPositionRadio, kLastPositionRadio);
  if (radio <= kLastPositionRadio)
    working_.labelPosition = static_cast<int16_t>(radio - kFirstPositionRadio);
  if (!items.GetCheck(kMarkCenterBox)) working_.markKind = 0;

  UserSubset& subset = filter_.subset();
  const uint8_t code = FeatureTypeFromMenuPosition(shownPosition_);
  const auto store = [&](TypeAttributes& type) {
    if (styleChosen_) {
      // A new font or colour: the type's old font goes, the next drawing makes the new one.
      port_.ReleaseTextStyleFont(type.labelStyle);
      type.labelStyle = working_.labelStyle;
      type.labelStyle.fontHandle = 0;
    }
    CopyControlledFields(working_, type, shownPosition_ == 0 ? touched_ : kTouchedAll);
  };
  if (shownPosition_ == 0) {
    for (TypeAttributes& type : subset.typeAttributes) store(type);
  } else {
    store(subset.typeAttributes[code]);
  }
  working_.labelStyle.fontHandle = subset.typeAttributes[code].labelStyle.fontHandle;
  styleChosen_ = false;
  touched_ = 0;
}

void ShowOnMoonDialog::ShowPicker(DialogItems& items) {
  ShowMarkPicker(port_, qobject_cast<QLabel*>(items.item(kMarkPicker)), working_.markKind);
}

void ShowOnMoonDialog::ShowSwatch(DialogItems& items) {
  ShowColorSwatch(port_, qobject_cast<QLabel*>(items.item(kColorSwatch)),
                  working_.labelStyle.color);
}

void ShowOnMoonDialog::ChooseColor(DialogItems& items) {
  Color color = working_.labelStyle.color;
  if (!hooks_.chooseColor || !hooks_.chooseColor(color)) return;
  working_.labelStyle.color = color;
  styleChosen_ = true;
  ShowSwatch(items);
}

void ShowOnMoonDialog::ChooseFont() {
  // The chooser works on a copy without a font, so that it releases nothing still in use.
  TextStyle style = working_.labelStyle;
  style.fontHandle = 0;
  if (!hooks_.chooseFont || !hooks_.chooseFont(style)) return;
  working_.labelStyle = style;
  styleChosen_ = true;
}

// ---- The lower group: the filter ----

void ShowOnMoonDialog::FillFilter(DialogItems& items) {
  const UserSubset& subset = filter_.subset();
  const DisplayOptions& options = filter_.options();
  const bool metric = options.metric != 0;
  const auto size = [metric](float km) {
    return metric ? km : static_cast<float>(MilesFromKm(km));
  };
  const char* units = metric ? "Km Dia" : "Miles Dia";

  items.SetCheck(kSizeAboveBox, subset.sizeAboveOn != 0);
  items.SetItemReal(kSizeAboveField, size(subset.sizeAbove), kSizeFormat);
  items.SetItemText(kSizeAboveUnits, units);
  items.SetCheck(kSizeBelowBox, subset.sizeBelowOn != 0);
  items.SetItemReal(kSizeBelowField, size(subset.sizeBelow), kSizeFormat);
  items.SetItemText(kSizeBelowUnits, units);
  items.SetCheck(kNameRangeBox, subset.nameRangeOn != 0);
  items.SetItemText(kNameFromField, BoundText(subset.nameFrom));
  items.SetItemText(kNameToField, BoundText(subset.nameTo));
  items.SetCheck(kLatitudeRangeBox, subset.latitudeRangeOn != 0);
  items.SetItemReal(kLatitudeMinField, subset.latitudeMin, kAngleFormat);
  items.SetItemReal(kLatitudeMaxField, subset.latitudeMax, kAngleFormat);
  items.SetCheck(kLongitudeAutomaticBox, options.longitudeAutomatic != 0);
  items.SetItemReal(kLongitudeMinField, subset.longitudeMin, kAngleFormat);
  items.SetItemReal(kLongitudeMaxField, subset.longitudeMax, kAngleFormat);
}

void ShowOnMoonDialog::ApplyControls(DialogItems& items) {
  StoreType(items);
  UserSubset& subset = filter_.subset();
  DisplayOptions& options = filter_.options();

  const Flag autoScale = items.GetCheck(kAutoScaleBox);
  options.autoScaleText = autoScale;
  for (TypeAttributes& type : subset.typeAttributes) {
    if (type.labelStyle.scalesWithZoom == autoScale) continue;
    port_.ReleaseTextStyleFont(type.labelStyle);  // its size changes with the choice
    type.labelStyle.scalesWithZoom = autoScale;
  }

  subset.sizeAboveOn = items.GetCheck(kSizeAboveBox);
  subset.sizeBelowOn = items.GetCheck(kSizeBelowBox);
  subset.nameRangeOn = items.GetCheck(kNameRangeBox);
  subset.latitudeRangeOn = items.GetCheck(kLatitudeRangeBox);

  if (subset.latitudeRangeOn) {
    subset.latitudeMin = static_cast<float>(items.GetItemReal(kLatitudeMinField));
    subset.latitudeMax = static_cast<float>(items.GetItemReal(kLatitudeMaxField));
  } else {
    subset.latitudeMin = -90;
    subset.latitudeMax = 90;
  }

  bool automatic = items.GetCheck(kLongitudeAutomaticBox) != 0;
  if (!automatic) {
    const auto min = static_cast<float>(items.GetItemReal(kLongitudeMinField));
    const auto max = static_cast<float>(items.GetItemReal(kLongitudeMaxField));
    if (min < max) {
      subset.longitudeMin = min;
      subset.longitudeMax = max;
    } else {
      automatic = true;
      items.SetCheck(kLongitudeAutomaticBox, 1);
      ShowNamedAlert("The longitude range is empty: its first value must be below the second.",
                     "Longitude Automatic");
    }
  }
  options.longitudeAutomatic = automatic ? 1 : 0;
  if (automatic)
    filter_.ApplyAutomaticLongitudeRange(hooks_.colongitude ? hooks_.colongitude() : 0);

  const bool metric = options.metric != 0;
  const auto km = [metric](double shown) {
    return static_cast<float>(metric ? shown : KmFromMiles(static_cast<float>(shown)));
  };
  subset.sizeAbove = km(items.GetItemReal(kSizeAboveField));
  subset.sizeBelow = km(items.GetItemReal(kSizeBelowField));
  SetBound(subset.nameFrom, items.GetItemText(kNameFromField));
  SetBound(subset.nameTo, items.GetItemText(kNameToField));

  if (hooks_.rebuildLabelFonts) hooks_.rebuildLabelFonts();
  // "Use Defaults" drops the user subset with the rest of the old choices.
  (void)filter_.RebuildDisplayList(items.GetCheck(kUseDefaultsBox) ? kDropUserSubset
                                                                   : kKeepUserSubset);
}

void ShowOnMoonDialog::ReplaceSubset(const UserSubset& with) {
  UserSubset& subset = filter_.subset();
  if (hooks_.releaseTypeFonts) {
    hooks_.releaseTypeFonts(subset);
  } else {
    for (TypeAttributes& type : subset.typeAttributes) port_.ReleaseTextStyleFont(type.labelStyle);
  }
  subset = with;
  // The copy's handles may name fonts released since it was taken.
  ClearTypeFontHandles(subset);
}

// ---- Events ----

bool ShowOnMoonDialog::Command(DialogItems& items, int controlId, int notification) {
  DisplayOptions& options = filter_.options();
  touched_ |= FieldOfControl(controlId);
  switch (controlId) {
    case kTypeList:
      if (notification != kNotifySelectionChanged) return false;
      StoreType(items);
      shownPosition_ = std::clamp(items.GetComboSelection(kTypeList) - 1, 0, kFeatureTypeCount);
      FillType(items);
      return true;
    case kMarkCenterBox:
      if (!items.GetCheck(kMarkCenterBox)) {
        working_.markKind = 0;
        ShowPicker(items);
      }
      return true;
    case kSetColorButton:
      ChooseColor(items);
      return true;
    case kSetFontButton:
      ChooseFont();
      return true;
    case kLongitudeAutomaticBox:
      if (!items.GetCheck(kLongitudeAutomaticBox)) {
        items.SetItemReal(kLongitudeMinField, -90, kAngleFormat);
        items.SetItemReal(kLongitudeMaxField, 90, kAngleFormat);
      }
      return true;
    case kUseDefaultsBox:
      if (items.GetCheck(kUseDefaultsBox)) {
        ReplaceSubset(DefaultUserSubset(false));
        options.autoScaleText = 0;
      } else {
        ReplaceSubset(opened_);
        options.autoScaleText = openedAutoScale_;
      }
      FillType(items);
      FillFilter(items);
      return true;
    case kApplyButton:
      ApplyControls(items);
      if (hooks_.repaintMap) hooks_.repaintMap();
      return true;
    case kOkItem:
      if (notification != kNotifyClicked) return false;
      ApplyControls(items);
      return false;
    case kCancelItem:
      if (notification != kNotifyClicked) return false;
      ReplaceSubset(opened_);
      options.autoScaleText = openedAutoScale_;
      options.longitudeAutomatic = openedLongitudeAutomatic_;
      (void)filter_.RebuildDisplayList(kKeepUserSubset);
      if (hooks_.rebuildLabelFonts) hooks_.rebuildLabelFonts();
      if (hooks_.repaintMap) hooks_.repaintMap();
      return false;
    default:
      if (controlId >= kFirstPositionRadio && controlId <= kLastPositionRadio) {
        items.SetCheck(kLabelBox, 1);  // a place for the label means a label
        return true;
      }
      return false;
  }
}

void ShowOnMoonDialog::LeftButtonDown(DialogItems& items, Point point) {
  if (const QWidget* picker = items.item(kMarkPicker); Contains(picker, point)) {
    const QPoint origin = picker->geometry().topLeft();
    working_.markKind =
        static_cast<uint8_t>(MarkKindAt(Point{point.x - origin.x(), point.y - origin.y()}));
    touched_ |= kTouchedMark;
    items.SetCheck(kMarkCenterBox, working_.markKind != 0);
    ShowPicker(items);
  } else if (Contains(items.item(kColorSwatch), point)) {
    ChooseColor(items);
  }
}

}  // namespace cratera
