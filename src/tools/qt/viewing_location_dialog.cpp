#include "tools/qt/viewing_location_dialog.h"

#include <QListWidget>

#include "astronomy/pipeline.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/list_binding.h"
#include "shell/qt/program.h"
#include "tools/viewing_location.h"

namespace cratera {
namespace {

constexpr const char* kDegreesFormat = "%.3f";
constexpr const char* kDialogTitle = "Set Your Viewing Location";

int FieldOf(LocationField field) {
  switch (field) {
    case LocationField::Latitude:
      return kLocationLatitudeField;
    case LocationField::Longitude:
      return kLocationLongitudeField;
    default:
      return kLocationZoneField;
  }
}

}  // namespace

std::function<void(double, double, int16_t)> MoveToPlace(Program& program) {
  return [&program](double latitude, double longitude, int16_t zoneHoursWest) {
    // One full recompute for now at the new place: rise and set are those of the new place for
    // today.
    (void)setViewingLocation(program.astronomy, program.clock, program.recomputeHooks, latitude,
                             longitude, zoneHoursWest);
  };
}

ViewingLocationDialog::ViewingLocationDialog(DisplayOptions& options, ViewingLocationHooks hooks)
    : options_(options), hooks_(std::move(hooks)) {}

void ViewingLocationDialog::ShowLocation(DialogItems& items, float latitude, float longitude,
                                         int zoneHoursWest) {
  items.SetItemReal(kLocationLatitudeField, latitude, kDegreesFormat);
  items.SetItemReal(kLocationLongitudeField, longitude, kDegreesFormat);
  items.SetItemInt(kLocationZoneField, zoneHoursWest);
}

void ViewingLocationDialog::Initialise(DialogItems& items) {
  pickedThisOpening_ = -1;
  ShowLocation(items, options_.latitude, options_.longitude, options_.zoneHoursWest);
  // A missing file lists no places; the fields can still be typed.
  (void)LoadCities(hooks_.citiesFile, cities_);

  // Filling the list and selecting the stored place are quiet: they are not picks.
  const ListBinding list = BindList(items.dialog(), kLocationCityList);
  for (const CityRecord& city : cities_) ListAddCellText(list, CityRowText(city));
  if (options_.cityIndex < cities_.size()) {
    ListSetSelection(list, true, options_.cityIndex);
    if (auto* box = qobject_cast<QListWidget*>(list.control))
      box->scrollToItem(box->currentItem(), QAbstractItemView::PositionAtCenter);
  }
}

void ViewingLocationDialog::Pick(DialogItems& items) {
  // The list's current row: a click makes the row current before it selects it, and reports the
  // change in between.
  const auto* box = qobject_cast<const QListWidget*>(items.item(kLocationCityList));
  const int row = box ? box->currentRow() : -1;
  if (row < 0) return;
  pickedThisOpening_ = row;
  // Picking again the place picked last keeps what has been typed since.
  if (row == lastPickedRow_) return;
  lastPickedRow_ = row;
  if (static_cast<size_t>(row) >= cities_.size()) return;
  const CityRecord& city = cities_[static_cast<size_t>(row)];
  ShowLocation(items, city.latitude, city.longitude, city.zone);
}

bool ViewingLocationDialog::Confirm(DialogItems& items) {
  const TypedLocation typed = ReadTypedLocation(items.GetItemText(kLocationLatitudeField),
                                                items.GetItemText(kLocationLongitudeField),
                                                items.GetItemText(kLocationZoneField));
  if (typed.badField != LocationField::None) {
    ShowNamedAlert(kDialogTitle, typed.message);
    items.FocusItem(FieldOf(typed.badField));
    items.SelectItemText(FieldOf(typed.badField));
    return false;
  }
  options_.latitude = typed.latitude;
  options_.longitude = typed.longitude;
  options_.zoneHoursWest = typed.zoneHoursWest;
  if (pickedThisOpening_ >= 0) options_.cityIndex = static_cast<uint16_t>(pickedThisOpening_);
  if (hooks_.moveTo) hooks_.moveTo(typed.latitude, typed.longitude, typed.zoneHoursWest);
  cities_.clear();
  return true;
}

bool ViewingLocationDialog::Command(DialogItems& items, int controlId, int notification) {
  switch (controlId) {
    case kLocationCityList:
      if (notification == kNotifyDoubleClicked) {
        // A double click confirms, as OK does.
        SendDialogCommand(items.dialog(), kOkItem, kNotifyClicked);
      } else {
        Pick(items);
      }
      return true;
    case kOkItem:
      if (notification != kNotifyClicked) return false;
      return !Confirm(items);  // a refused value keeps the dialog open
    case kCancelItem:
      cities_.clear();
      return false;
    default:
      return false;
  }
}

ViewingLocationUi::ViewingLocationUi(Program& program)
    : program_(program),
      dialog_(program.settings.displayOptions,
              // Relative to the working folder, which is the data folder.
              ViewingLocationHooks{CitiesFilePath({}), MoveToPlace(program)}) {
  registerDialogHandlers(
      kViewingLocationDialog, [this](DialogItems& items) { dialog_.Initialise(items); },
      [this](DialogItems& items, int id, int notification) {
        return dialog_.Command(items, id, notification);
      });
  program_.core.registerCommand(kViewingLocationCommand, [this] { SetViewingLocation(); });
}

ViewingLocationUi::~ViewingLocationUi() {
  program_.core.registerCommand(kViewingLocationCommand, {});
  registerDialogHandlers(kViewingLocationDialog, DialogHandlers{});
}

int ViewingLocationUi::SetViewingLocation() {
  return RunDialog(kViewingLocationDialog, true);
}

}  // namespace cratera
