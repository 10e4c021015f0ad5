// The Preferences dialog in a started program: it shows the record, OK stores the edited values
// (brought into range) and moves the current moment to the picked one, Cancel changes nothing.

#include "tools/qt/preferences_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shell/qt/date_time_pickers.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/program.h"
#include "support/modal_dialogs.h"
#include "support/shell_recorders.h"

namespace cratera {
namespace {

using test_support::WhenShown;

void Click(QDialog* dialog, int id) {
  qobject_cast<QPushButton*>(DialogItem(dialog, id))->click();
}

// Edits every kind of control: spacing 1, terminator off, another day, the calendar form.
void EditEverything(QDialog* dialog) {
  DialogItems items(dialog);
  items.SetItemInt(kPrefsGridSpacingEdit, 1);
  items.SetCheck(kPrefsTerminatorBox, 0);
  items.SetCheck(kPrefsDetailedCalendarBox, items.GetCheck(kPrefsDetailedCalendarBox) ? 0 : 1);
  items.SetCheck(kPrefsGridlinesBox, items.GetCheck(kPrefsGridlinesBox) ? 0 : 1);
  items.SetCheck(kPrefsAvoidOverlapBox, items.GetCheck(kPrefsAvoidOverlapBox) ? 0 : 1);
  ASSERT_NE(DatePicker(), nullptr);
  DatePicker()->setDate(DatePicker()->date().addDays(3));
}

class PreferencesDialogTest : public ::testing::Test {
 protected:
  PreferencesDialogTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-preferences-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(test_support::TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    preferences_ = std::make_unique<PreferencesDialog>(*program_);
    program_->core.AppStartup(StartupOptions{false, false});
    DisplayOptions& o = program_->settings.displayOptions;
    o.gridSpacing = 15;
    o.hideTerminator = 0;
    o.terminatorUpdateSeconds = 300;
    o.autoSaveOnQuit = 1;
  }
  ~PreferencesDialogTest() override {
    preferences_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  FixedClock clock_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<PreferencesDialog> preferences_;
};

TEST_F(PreferencesDialogTest, OkStoresTheEditedValues) {
  const DisplayOptions before = program_->settings.displayOptions;
  const MomentRecord shown = program_->astronomy.localMoment;
  WhenShown([](QDialog* dialog) {
    DialogItems items(dialog);
    EXPECT_EQ(items.GetItemInt(kPrefsGridSpacingEdit), 15);
    EXPECT_EQ(items.GetCheck(kPrefsTerminatorBox), 1);
    EXPECT_EQ(items.GetItemInt(kPrefsTerminatorEdit), 5);
    EditEverything(dialog);
    Click(dialog, kOkItem);
  });
  program_->core.DispatchMenuCommand(kPreferencesCommand);

  const DisplayOptions& o = program_->settings.displayOptions;
  EXPECT_EQ(o.gridSpacing, 2);
  EXPECT_EQ(o.hideTerminator, 1);
  EXPECT_EQ(o.terminatorUpdateSeconds, 7200);
  EXPECT_NE(o.detailedCalendar, before.detailedCalendar);
  EXPECT_NE(o.showGridlines, before.showGridlines);
  EXPECT_NE(o.avoidLabelOverlap, before.avoidLabelOverlap);
  EXPECT_EQ(o.autoSaveOnQuit, 1);
  EXPECT_TRUE(program_->core.fovAlertReady());
  const MomentRecord& now = program_->astronomy.localMoment;
  EXPECT_EQ(now.year * 10000 + now.month * 100 + now.day,
            QDate(shown.year, shown.month, shown.day).addDays(3).toString("yyyyMMdd").toInt());
  EXPECT_EQ(now.hour, shown.hour);
  EXPECT_EQ(now.minute, shown.minute);
}

TEST_F(PreferencesDialogTest, TheTypedAngleTurnsTheMapAndRotateOffClearsIt) {
  program_->settings.displayOptions.rotateToSky = 0;
  program_->astronomy.rotateToSky = false;
  WhenShown([](QDialog* dialog) {
    DialogItems items(dialog);
    items.SetItemText(kPrefsAngleEdit, "12.5");
    auto* rotate = qobject_cast<QAbstractButton*>(items.item(kPrefsRotateToSkyBox));
    ASSERT_NE(rotate, nullptr);
    rotate->click();  // on: the typed angle stays
    EXPECT_EQ(items.GetItemText(kPrefsAngleEdit), "12.5");
    rotate->click();  // off again: the angle is cleared
    EXPECT_EQ(items.GetItemText(kPrefsAngleEdit), "0.0");
    items.SetItemText(kPrefsAngleEdit, "-20.5");
    Click(dialog, kOkItem);
  });
  program_->core.DispatchMenuCommand(kPreferencesCommand);
  EXPECT_EQ(program_->settings.displayOptions.rotateToSky, 0);
  EXPECT_FALSE(program_->astronomy.rotateToSky);
  EXPECT_FLOAT_EQ(program_->astronomy.moonArcAngle, -20.5f);
}

TEST_F(PreferencesDialogTest, CancelChangesNothing) {
  const DisplayOptions before = program_->settings.displayOptions;
  const MomentRecord moment = program_->astronomy.currentMoment;
  WhenShown([](QDialog* dialog) {
    EditEverything(dialog);
    DialogItems(dialog).SetCheck(kPrefsAutoSaveBox, 0);
    Click(dialog, kCancelItem);
  });
  program_->core.DispatchMenuCommand(kPreferencesCommand);

  EXPECT_EQ(std::memcmp(&before, &program_->settings.displayOptions, sizeof before), 0);
  EXPECT_EQ(std::memcmp(&moment, &program_->astronomy.currentMoment, sizeof moment), 0);
}

}  // namespace
}  // namespace cratera
