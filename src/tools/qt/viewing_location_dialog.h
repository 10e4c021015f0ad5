#pragma once

// The "Set Your Viewing Location" dialog (dialog 139, Options "&Viewing Location", and at
// start-up while no place is stored): a list of places from "Datafiles/cities.txt" beside the
// latitude, longitude and time zone fields. Picking a place fills the fields; OK stores what they
// hold in the display options and recomputes the astronomy for the new place, for now.

#include <filesystem>
#include <functional>
#include <vector>

#include "shell/qt/dialog_items.h"
#include "tools/cities.h"
#include "tools/display_options.h"

namespace cratera {

struct Program;

inline constexpr int kViewingLocationDialog = 139;
inline constexpr int kViewingLocationCommand = 40020;

// Control ids of the viewing-location dialog.
enum ViewingLocationItem : int {
  kLocationLatitudeField = 1122,
  kLocationLongitudeField = 1123,
  kLocationCityList = 1124,
  kLocationZoneField = 1126,
};

// What the dialog needs from the rest of the program.
struct ViewingLocationHooks {
  std::filesystem::path citiesFile;  // the list of places; a missing file lists none
  // Moves the astronomy to the confirmed place (degrees north and east, hours west).
  std::function<void(double latitude, double longitude, int16_t zoneHoursWest)> moveTo;
};

// The program's move to a confirmed place: the current moment set to now and the astronomy
// recomputed in full at the place.
std::function<void(double latitude, double longitude, int16_t zoneHoursWest)> MoveToPlace(
    Program& program);

class ViewingLocationDialog {
 public:
  ViewingLocationDialog(DisplayOptions& options, ViewingLocationHooks hooks);

  // The dialog's handlers.
  void Initialise(DialogItems& items);
  bool Command(DialogItems& items, int controlId, int notification);

  // The list row the user picked last, over every opening (−1 before the first pick).
  int lastPickedRow() const { return lastPickedRow_; }
  // The places of the open dialog (empty once it has closed).
  const std::vector<CityRecord>& cities() const { return cities_; }

 private:
  void Pick(DialogItems& items);
  bool Confirm(DialogItems& items);
  void ShowLocation(DialogItems& items, float latitude, float longitude, int zoneHoursWest);

  DisplayOptions& options_;
  ViewingLocationHooks hooks_;
  std::vector<CityRecord> cities_;  // the table, for as long as the dialog is open
  int lastPickedRow_ = -1;
  int pickedThisOpening_ = -1;
};

// Registers the dialog and Options "&Viewing Location" with the program; both are removed when
// the object goes. `program` must outlive it.
class ViewingLocationUi {
 public:
  explicit ViewingLocationUi(Program& program);
  ~ViewingLocationUi();
  ViewingLocationUi(const ViewingLocationUi&) = delete;
  ViewingLocationUi& operator=(const ViewingLocationUi&) = delete;

  // Runs the dialog; 1 for OK.
  int SetViewingLocation();
  ViewingLocationDialog& dialog() { return dialog_; }

 private:
  Program& program_;
  ViewingLocationDialog dialog_;
};

}  // namespace cratera
