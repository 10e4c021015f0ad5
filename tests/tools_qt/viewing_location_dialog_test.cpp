// The viewing-location dialog: the list of places with the stored one selected, picking a place
// (and picking the last one again), OK storing the typed place and moving rise and set, a bad
// value refused with the dialog left open, a double click confirming, and Cancel; at the first
// start of a program, the dialog run by its command and the start-up going on after it.

#include "tools/qt/viewing_location_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QListWidget>
#include <QTest>
#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <memory>

#include "astronomy/clock.h"
#include "astronomy/pipeline.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/list_binding.h"
#include "shell/qt/program.h"
#include "support/moments.h"
#include "support/shell_recorders.h"

namespace cratera {
namespace {

constexpr const char* kCitiesText =
    "// name, region, latitude, longitude, hours west\n"
    "Boston\tMA\t42.36\t-71.06\t5\n"
    "New\xA0York\tNY\t40.71\t-74.01\t5\n"
    "\n"
    "Kolkata\tIndia\t22.5333\t88.3667\t-6\n";

class ViewingLocationDialogTest : public ::testing::Test {
 protected:
  ViewingLocationDialogTest()
      : clock_(test_support::MomentAt(2010, 3, 10, 21, 45)),
        dialog_(options_, Hooks()) {
    std::ofstream(citiesPath()) << kCitiesText;
    options_.latitude = 51.5f;  // London
    options_.longitude = -0.1f;
    options_.zoneHoursWest = 0;
    options_.cityIndex = 3;
    (void)setViewingLocation(sky_, clock_, recomputeHooks_, options_.latitude, options_.longitude,
                             options_.zoneHoursWest);
    registerDialogHandlers(kViewingLocationDialog,
                           [this](DialogItems& items) { dialog_.Initialise(items); },
                           [this](DialogItems& items, int id, int notification) {
                             return dialog_.Command(items, id, notification);
                           });
  }
  ~ViewingLocationDialogTest() override {
    registerDialogHandlers(kViewingLocationDialog, DialogHandlers{});
  }

  std::filesystem::path citiesPath() const {
    return std::filesystem::path(folder_.path().toStdString()) / "cities.txt";
  }

  ViewingLocationHooks Hooks() {
    ViewingLocationHooks hooks;
    hooks.citiesFile = citiesPath();
    hooks.moveTo = [this](double latitude, double longitude, int16_t zone) {
      ++moves_;
      (void)setViewingLocation(sky_, clock_, recomputeHooks_, latitude, longitude, zone);
    };
    return hooks;
  }

  // Builds the dialog afresh and initialises it, as an opening does.
  void Open() {
    built_ = BuildDialog(kViewingLocationDialog, nullptr);
    ASSERT_TRUE(built_);
    items_ = std::make_unique<DialogItems>(built_.get());
    dialog_.Initialise(*items_);
  }
  void Send(int controlId, int notification = kNotifyClicked) {
    SendDialogCommand(built_.get(), controlId, notification);
  }
  // The user clicks a row of the list.
  void PickRow(int row) {
    auto* list = qobject_cast<QListWidget*>(items_->item(kLocationCityList));
    ASSERT_TRUE(list);
    built_->show();
    const QRect place = list->visualItemRect(list->item(row));
    ASSERT_FALSE(place.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
  }
  std::string Field(int id) const { return items_->GetItemText(id); }
  void Type(int id, const char* text) { items_->SetItemText(id, text); }

  QTemporaryDir folder_;
  FixedClock clock_;
  RecomputeHooks recomputeHooks_;
  AstronomyState sky_;
  DisplayOptions options_{};
  ViewingLocationDialog dialog_;
  std::unique_ptr<QDialog> built_;
  std::unique_ptr<DialogItems> items_;
  test_support::RecordingPresenter alerts_;
  ScopedAlertPresenter presenter_{&alerts_};
  int moves_ = 0;
};

TEST_F(ViewingLocationDialogTest, OpensWithTheStoredPlaceAndTheListedPlaces) {
  Open();
  EXPECT_EQ(Field(kLocationLatitudeField), "51.500");
  EXPECT_EQ(Field(kLocationLongitudeField), "-0.100");
  EXPECT_EQ(Field(kLocationZoneField), "0");
  const ListBinding list = BindList(built_.get(), kLocationCityList);
  // The comment adds no row; the empty line adds an empty one; 0xA0 reads as a space.
  const char* rows[] = {"Boston MA", "New York NY", " ", "Kolkata India"};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(ListGetCellText(list, row), rows[row]) << row;
  EXPECT_EQ(ListGetCellText(list, 4), "");
  // The stored place is selected without being taken as a pick: the fields keep London.
  int selected = -1;
  ASSERT_TRUE(ListGetSelection(list, selected));
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(dialog_.lastPickedRow(), -1);
}

TEST_F(ViewingLocationDialogTest, MissingFileListsNothingAndKeepsTheFields) {
  std::filesystem::remove(citiesPath());
  Open();
  EXPECT_EQ(ListGetCellText(BindList(built_.get(), kLocationCityList), 0), "");
  EXPECT_EQ(Field(kLocationLatitudeField), "51.500");
}

TEST_F(ViewingLocationDialogTest, PickingAPlaceFillsTheFieldsOnceUntilAnotherIsPicked) {
  Open();
  PickRow(0);
  EXPECT_EQ(Field(kLocationLatitudeField), "42.360");
  EXPECT_EQ(Field(kLocationLongitudeField), "-71.060");
  EXPECT_EQ(Field(kLocationZoneField), "5");
  EXPECT_EQ(dialog_.lastPickedRow(), 0);

  // Typed over, then the same place picked again (here in a later opening): the typing stays.
  Send(kCancelItem);
  Open();
  Type(kLocationLatitudeField, "42.5");
  PickRow(0);
  EXPECT_EQ(Field(kLocationLatitudeField), "42.5");
  PickRow(3);
  EXPECT_EQ(Field(kLocationLatitudeField), "22.533");
  EXPECT_EQ(Field(kLocationLongitudeField), "88.367");
  EXPECT_EQ(Field(kLocationZoneField), "-6");
}

TEST_F(ViewingLocationDialogTest, OkStoresThePickedPlaceAndMovesRiseAndSet) {
  const MoonriseRecord inLondon = sky_.moonriseRecord;
  clock_.set(test_support::MomentAt(2010, 3, 11, 3, 10));  // time has passed while it was open
  Open();
  PickRow(0);
  Send(kOkItem);
  EXPECT_EQ(built_->result(), 1);
  EXPECT_FLOAT_EQ(options_.latitude, 42.36f);
  EXPECT_FLOAT_EQ(options_.longitude, -71.06f);
  EXPECT_EQ(options_.zoneHoursWest, 5);
  EXPECT_EQ(options_.cityIndex, 0);
  EXPECT_EQ(moves_, 1);
  EXPECT_FLOAT_EQ(static_cast<float>(sky_.observerLatitude), 42.36f);
  EXPECT_FLOAT_EQ(static_cast<float>(sky_.observerLongitude), -71.06f);
  EXPECT_EQ(sky_.zoneHoursWest, 5);
  // Now, in Boston's zone time, and the Moon's rise there.
  EXPECT_EQ(sky_.localMoment.day, 10);
  EXPECT_EQ(sky_.localMoment.hour, 22);
  EXPECT_EQ(sky_.localMoment.minute, 10);
  EXPECT_TRUE(sky_.moonriseRecord.riseHour != inLondon.riseHour ||
              sky_.moonriseRecord.riseMinute != inLondon.riseMinute);
  EXPECT_TRUE(dialog_.cities().empty());
}

TEST_F(ViewingLocationDialogTest, TypedPlaceKeepsTheStoredIndex) {
  Open();
  Type(kLocationLatitudeField, "-33.87");
  Type(kLocationLongitudeField, "151.21");
  Type(kLocationZoneField, "-10");
  Send(kOkItem);
  EXPECT_EQ(built_->result(), 1);
  EXPECT_FLOAT_EQ(options_.latitude, -33.87f);
  EXPECT_FLOAT_EQ(options_.longitude, 151.21f);
  EXPECT_EQ(options_.zoneHoursWest, -10);
  EXPECT_EQ(options_.cityIndex, 3);
}

TEST_F(ViewingLocationDialogTest, BadValueIsRefusedAndTheDialogStaysOpen) {
  const DisplayOptions before = options_;
  Open();
  built_->show();
  Type(kLocationZoneField, "EST");
  Send(kOkItem);
  ASSERT_EQ(alerts_.texts.size(), 1u);
  EXPECT_NE(alerts_.texts[0].find("time zone"), std::string::npos) << alerts_.texts[0];
  EXPECT_TRUE(built_->isVisible());
  EXPECT_EQ(moves_, 0);
  EXPECT_EQ(std::memcmp(&before, &options_, sizeof before), 0);
}

TEST_F(ViewingLocationDialogTest, DoubleClickConfirms) {
  Open();
  PickRow(1);
  Send(kLocationCityList, kNotifyDoubleClicked);
  EXPECT_EQ(built_->result(), 1);
  EXPECT_FLOAT_EQ(options_.latitude, 40.71f);
  EXPECT_EQ(options_.cityIndex, 1);
}

TEST_F(ViewingLocationDialogTest, CancelChangesNothing) {
  const DisplayOptions before = options_;
  const double riseAzimuth = sky_.moonriseRecord.riseAzimuth;
  Open();
  PickRow(0);
  Type(kLocationZoneField, "7");
  Send(kCancelItem);
  EXPECT_EQ(built_->result(), 0);
  EXPECT_EQ(moves_, 0);
  EXPECT_EQ(std::memcmp(&before, &options_, sizeof before), 0);
  EXPECT_DOUBLE_EQ(sky_.observerLatitude, 51.5f);
  EXPECT_DOUBLE_EQ(sky_.moonriseRecord.riseAzimuth, riseAzimuth);
  EXPECT_TRUE(dialog_.cities().empty());
}

// A program started with no place stored asks for one; Cancel leaves it unset, OK stores it.
TEST(ViewingLocationAtStartup, AsksForThePlaceAndGoesOn) {
  struct Case {
    const char* name;
    bool confirm;
    float latitude, longitude;
    int zone;
  };
  const Case cases[] = {{"cancelled", false, 0, 0, 0}, {"confirmed", true, -33.87f, 151.21f, -10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    FixedClock clock(test_support::MomentAt(2010, 3, 10, 21, 45));
    Program program(std::filesystem::path(folder.path().toStdString()), clock);
    ViewingLocationUi ui(program);
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      shown = true;
      DialogItems items(dialog);
      EXPECT_EQ(dialog->windowTitle(), "Set Your Viewing Location");
      if (!c.confirm) {
        dialog->reject();
        return;
      }
      items.SetItemText(kLocationLatitudeField, "-33.87");
      items.SetItemText(kLocationLongitudeField, "151.21");
      items.SetItemText(kLocationZoneField, "-10");
      SendDialogCommand(dialog, kOkItem, kNotifyClicked);
    });
    program.core.AppStartup(StartupOptions{false, true});
    EXPECT_TRUE(shown);
    const DisplayOptions& options = program.settings.displayOptions;
    EXPECT_FLOAT_EQ(options.latitude, c.latitude);
    EXPECT_FLOAT_EQ(options.longitude, c.longitude);
    EXPECT_EQ(options.zoneHoursWest, c.zone);
    // The start-up went on at the place: the astronomy is there, the main window shown.
    EXPECT_FLOAT_EQ(static_cast<float>(program.astronomy.observerLatitude), c.latitude);
    EXPECT_EQ(program.astronomy.zoneHoursWest, c.zone);
    EXPECT_EQ(program.astronomy.localMoment.hour, (21 + 24 - c.zone) % 24);
    ASSERT_NE(program.core.mainWindow(), nullptr);
    EXPECT_TRUE(program.core.mainWindow()->window()->isVisible());
  }
}

}  // namespace
}  // namespace cratera
