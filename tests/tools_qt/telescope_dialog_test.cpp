// The Telescope Info dialog in a started program, run by its menu command: the fields and results
// of the stored telescope, "Calculate" storing what was typed and rewriting the derived focal
// value, OK storing the eyepiece field switch and the true field, a field wider than the Moon
// refused, and fields that are not usable numbers refused with the dialog left open.

#include "tools/qt/telescope_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shell/qt/dialog_framework.h"
#include "shell/qt/program.h"
#include "support/modal_dialogs.h"
#include "support/shell_recorders.h"

namespace cratera {
namespace {

using test_support::RecordingPresenter;
using test_support::WhenShown;

void Click(QDialog* dialog, int id) {
  auto* button = qobject_cast<QAbstractButton*>(DialogItem(dialog, id));
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

class TelescopeDialogTest : public ::testing::Test {
 protected:
  TelescopeDialogTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-telescope-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(test_support::TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    telescope_ = std::make_unique<TelescopeUi>(*program_);
    program_->core.AppStartup(StartupOptions{false, false});
    program_->settings.displayOptions.metric = 0;
  }
  ~TelescopeDialogTest() override {
    telescope_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  void RunCommand() { program_->core.DispatchMenuCommand(kYourTelescopeCommand); }
  ScopeData& scope() { return program_->settings.scopeData; }
  DisplayOptions& options() { return program_->settings.displayOptions; }

  std::filesystem::path folder_;
  FixedClock clock_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<TelescopeUi> telescope_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter presenting_{&presenter_};
};

TEST_F(TelescopeDialogTest, CalculateAndOkStoreTheTelescopeAndTheEyepieceField) {
  ASSERT_EQ(scope().objectiveDiameter, 6.0f) << "the default telescope";
  WhenShown([](QDialog* dialog) {
    DialogItems items(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Telescope Info");
    EXPECT_EQ(items.GetItemText(kScopeDiameterField), "6.00");
    EXPECT_EQ(items.GetItemText(kScopeFocalLengthField), "48.00");
    EXPECT_EQ(items.GetItemText(kScopeFocalRatioField), "8.00");
    EXPECT_EQ(items.GetItemText(kEyepieceFieldField), "35.0");
    EXPECT_EQ(items.GetItemText(kEyepieceFocalLengthField), "25.0");
    EXPECT_EQ(items.GetItemText(kScopeBarlowFactorField), "1.0");
    EXPECT_EQ(items.GetCheck(kScopeFocalRatioRadio), 1);
    EXPECT_EQ(items.GetCheck(kScopeFocalLengthRadio), 0);
    EXPECT_EQ(items.GetItemText(kScopeFirstResultText),
              "Magnification: 48.8      \t\t(8x per inch)\nTrue FOV: 0.72 degrees (43.1 min)");
    EXPECT_EQ(items.GetItemText(kScopeSecondResultText),
              "Airy disk: 0.76 \" (arc sec)\nSmallest feature: 0.91  miles ");

    // A 150 mm telescope of 1200 mm focal length: the focal ratio follows on "Calculate".
    items.SetCheck(kScopeMetricBox, 1);
    Click(dialog, kScopeFocalLengthRadio);
    items.SetItemText(kScopeDiameterField, "150");
    items.SetItemText(kScopeFocalLengthField, "1200");
    items.SetItemText(kScopeFocalRatioField, "99");  // not read: it is derived
    Click(dialog, kScopeCalculateButton);
    EXPECT_EQ(items.GetItemText(kScopeFocalRatioField), "8.00");
    EXPECT_EQ(items.GetItemText(kScopeFirstResultText),
              "Magnification: 48.0      \t\t(8x per inch)\nTrue FOV: 0.73 degrees (43.8 min)");

    // A 10 mm eyepiece with a Barlow of 2: a field well inside the Moon, shown on it.
    items.SetItemText(kEyepieceFocalLengthField, "10");
    items.SetCheck(kScopeBarlowBox, 1);
    items.SetItemText(kScopeBarlowFactorField, "2");
    items.SetCheck(kShowEyepieceFovBox, 1);
    Click(dialog, kOkItem);
  });
  RunCommand();
  EXPECT_TRUE(presenter_.shown.empty());
  EXPECT_EQ(scope().scopeMetric, 1);
  EXPECT_EQ(scope().focalLengthGiven, 1);
  EXPECT_FLOAT_EQ(scope().objectiveDiameter, 150);
  EXPECT_FLOAT_EQ(scope().focalLength, 1200);
  EXPECT_FLOAT_EQ(scope().focalRatio, 8);
  EXPECT_FLOAT_EQ(scope().eyepieceFocalLength, 10);
  EXPECT_EQ(scope().barlowInUse, 1);
  EXPECT_FLOAT_EQ(scope().barlowFactor, 2);
  EXPECT_EQ(options().showEyepieceFov, 1);
  EXPECT_NEAR(options().eyepieceFieldDegrees, 35.0 / 240.0, 1e-5);

  // Switching to the focal ratio rewrites the focal length; Cancel keeps what "Calculate" stored.
  WhenShown([](QDialog* dialog) {
    DialogItems items(dialog);
    EXPECT_EQ(items.GetCheck(kScopeFocalLengthRadio), 1);
    Click(dialog, kScopeFocalRatioRadio);
    items.SetItemText(kScopeFocalRatioField, "10");
    Click(dialog, kScopeCalculateButton);
    EXPECT_EQ(items.GetItemText(kScopeFocalLengthField), "1500.00");
    dialog->reject();
  });
  RunCommand();
  EXPECT_EQ(scope().focalLengthGiven, 0);
  EXPECT_FLOAT_EQ(scope().focalLength, 1500);
}

TEST_F(TelescopeDialogTest, AFieldWiderThanTheMoonIsNotShownOnIt) {
  options().metric = 1;
  WhenShown([](QDialog* dialog) {
    DialogItems items(dialog);
    EXPECT_EQ(items.GetItemText(kScopeSecondResultText),
              "Airy disk: 0.76 \" (arc sec)\nSmallest feature: 1.47  km ");
    items.SetCheck(kShowEyepieceFovBox, 1);
    Click(dialog, kOkItem);
  });
  RunCommand();
  ASSERT_EQ(presenter_.shown.size(), 1u);
  EXPECT_EQ(presenter_.shown[0],
            "Attention|Eyepiece Field of View  is larger than the Moon, all the Moon can be seen, "
            "so the Field of View Shown on Moon is disabled.");
  EXPECT_EQ(options().showEyepieceFov, 0);
  EXPECT_NEAR(options().eyepieceFieldDegrees, 0.7177, 0.0005);
}

TEST_F(TelescopeDialogTest, FieldsThatAreNotUsableNumbersAreRefusedAndTheDialogStaysOpen) {
  const ScopeData before = scope();
  WhenShown([this](QDialog* dialog) {
    DialogItems items(dialog);
    items.SetItemText(kScopeDiameterField, "0");
    Click(dialog, kScopeCalculateButton);
    items.SetItemText(kScopeDiameterField, "8");
    items.SetItemText(kEyepieceFocalLengthField, "wide");
    Click(dialog, kOkItem);
    EXPECT_TRUE(dialog->isVisible()) << "OK with a refused field keeps the dialog open";
    EXPECT_EQ(presenter_.texts.size(), 2u);
    dialog->reject();
  });
  RunCommand();
  ASSERT_EQ(presenter_.texts.size(), 2u);
  EXPECT_EQ(presenter_.texts[0], "The Diameter must be greater than zero.");
  EXPECT_EQ(presenter_.texts[1], "The eyepiece's Focal Length must be a number: \"wide\" is not one.");
  EXPECT_EQ(scope().objectiveDiameter, before.objectiveDiameter);
  EXPECT_EQ(scope().eyepieceFocalLength, before.eyepieceFocalLength);
}

}  // namespace
}  // namespace cratera
