#include "catalogue/qt/find_dialog.h"

#include <QComboBox>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "catalogue/feature_types.h"
#include "catalogue/feature_values.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/list_binding.h"

namespace cratera {
namespace {

constexpr std::size_t kMaxFindText = 255;

// A name as the drop-down list shows it: cut to kFindListNameLength characters.
std::string_view ListName(const FeatureRecord& record) {
  return NameText(record).substr(0, kFindListNameLength);
}

}  // namespace

int FindDialog::TypePosition(const DialogItems& items) const {
  const int position = items.GetComboSelection(kFindTypeList) - 1;
  return std::clamp(position, 0, kFeatureTypeCount);
}

void FindDialog::Initialise(DialogItems& items) {
  found_ = nullptr;
  // Enter in the name box means Find, not "add what was typed to the list".
  if (auto* box = qobject_cast<QComboBox*>(items.item(kFindNameBox)))
    box->setInsertPolicy(QComboBox::NoInsert);
  const DisplayOptions& options = filter_.options();
  items.FillComboFromStrings(kFindTypeList, FeatureTypeMenuString(0),
                             FeatureTypeMenuString(kFeatureTypeCount));
  items.SetComboSelection(kFindTypeList,
                          std::clamp(filter_.findBox().typePosition, 0, kFeatureTypeCount) + 1);
  items.SetCheck(kFindExactMatchBox, options.findExactMatch != 0);
  items.SetCheck(kFindEntireCatalogBox, options.findEntireCatalog != 0);
  items.SetCheck(kFindZoomInBox, options.findZoomIn != 0);
  items.SetCheck(kFindCenterBox, options.findCenter != 0);
  FillNames(items);
  items.SetItemText(kFindNameBox, filter_.findBox().text);
  items.SelectItemText(kFindNameBox);
  items.FocusItem(kFindNameBox);
}

// The names the search can reach: the visible-side records of the displayed list, or of the
// whole catalogue, of the chosen type, sorted as bytes.
void FindDialog::FillNames(DialogItems& items) {
  const std::string typed = items.GetItemText(kFindNameBox);
  const int position = TypePosition(items);
  const uint8_t type = FeatureTypeFromMenuPosition(position);
  std::vector<std::string_view> names;
  const auto take = [&](const FeatureRecord& record) {
    if (!filter_.IsOnVisibleSide(record)) return;
    if (position != 0 && record.featureType != type) return;
    names.push_back(ListName(record));
  };
  if (items.GetCheck(kFindEntireCatalogBox)) {
    for (const FeatureRecord& record : filter_.catalogue().records()) take(record);
  } else {
    for (const FeatureRecord* record : filter_.displayed()) take(*record);
  }
  std::sort(names.begin(), names.end());

  ListBinding list = BindList(items.dialog(), kFindNameBox);
  LDelRow(list, 0);
  for (const std::string_view name : names) ListAddCellText(list, name);
  items.SetItemInt(kFindItemsShown, static_cast<int>(names.size()));
  items.SetItemText(kFindNameBox, typed);
}

void FindDialog::StoreOptions(const DialogItems& items) {
  DisplayOptions& options = filter_.options();
  options.findExactMatch = items.GetCheck(kFindExactMatchBox);
  options.findEntireCatalog = items.GetCheck(kFindEntireCatalogBox);
  options.findZoomIn = items.GetCheck(kFindZoomInBox);
  options.findCenter = items.GetCheck(kFindCenterBox);
  options.findOption5 = 0;
}

bool FindDialog::Command(DialogItems& items, int controlId, int notification) {
  if ((controlId == kFindTypeList && notification == kNotifySelectionChanged) ||
      (controlId == kFindEntireCatalogBox && notification == kNotifyClicked)) {
    FillNames(items);
    return true;
  }
  if (controlId == kCancelItem) {
    found_ = nullptr;
    return false;
  }
  if (controlId != kOkItem || notification != kNotifyClicked) return false;

  StoreOptions(items);
  std::string text = items.GetItemText(kFindNameBox);
  if (text.size() > kMaxFindText) text.resize(kMaxFindText);
  const int position = TypePosition(items);
  filter_.findBox().text = text;
  filter_.findBox().typePosition = position;

  const int mode = items.GetCheck(kFindExactMatchBox) ? kFindExactMatch : kFindOrdinary;
  const FeatureRecord* hit =
      filter_.FindFeature(text, mode, FeatureTypeFromMenuPosition(position), position != 0, true);
  if (hit == nullptr) {
    beep();
    ShowNamedAlert("Not Found", text);
    return true;  // the dialog stays open for another try
  }
  found_ = hit;
  filter_.SetSelected(hit, true);
  filter_.AddToDisplayList(hit);
  return false;
}

}  // namespace cratera
