// The Favorites window in a started program: the shipped presets listed with the user's own, a
// row loading its subset and refiltering the map, Add and File/Save As through the Save Favorite
// dialog, Delete, and the keys.

#include "windows/qt/favorites_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_parse.h"
#include "catalogue/display_filter.h"
#include "shell/beep.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "support/filter_fixtures.h"
#include "support/modal_dialogs.h"
#include "support/shell_recorders.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using test_support::RecordingPresenter;
using test_support::WhenShown;

// Types `name` into the Save Favorite dialog and presses OK.
void Submit(QDialog* dialog, const char* name) {
  qobject_cast<QLineEdit*>(DialogItem(dialog, kFavoriteNameItem))->setText(name);
  qobject_cast<QPushButton*>(DialogItem(dialog, kOkItem))->click();
}

class FavoritesWindowTest : public ::testing::Test {
 protected:
  FavoritesWindowTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-favorites-window-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(test_support::TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "Presets");
    // A crater of 20 km: hidden by the 40 km limit of the default subset, shown by the open one.
    WriteShipped("Big craters", DefaultUserSubset(false));
    WriteShipped("Everything", test_support::OpenSubset());
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    filter_ = std::make_unique<DisplayFilter>(program_->catalogue, program_->settings.userSubset,
                                              program_->settings.displayOptions);
    favorites_ = std::make_unique<FavoritesWindow>(*program_, *filter_, folder_ / "Presets",
                                                   folder_ / "data" / "Presets");
    program_->core.AppStartup(StartupOptions{false, false});
    program_->settings.displayOptions.longitudeAutomatic = 0;
    EXPECT_EQ(ReadCatalogueText(program_->catalogue, "Crater 10 N 5E 20 0 1 0 5 0 0 0 0 0\n"), 0);
    filter_->Reset();
  }
  ~FavoritesWindowTest() override {
    favorites_.reset();
    filter_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  void WriteShipped(const std::string& name, const UserSubset& subset) {
    std::ofstream(folder_ / "Presets" / (name + ".LES"), std::ios::binary)
        .write(reinterpret_cast<const char*>(&subset), sizeof subset);
  }

  KindWindow& Open() {
    program_->core.OpenKindWindow(kFavoritesKind, true);
    KindWindow* window = program_->core.windowOfKind(kFavoritesKind);
    EXPECT_NE(window, nullptr);
    QApplication::processEvents();
    return *window;
  }

  // The 1-based row of the favorite shown as `name`, or 0.
  int RowOf(const std::string& name) const {
    const auto& entries = favorites_->favorites().entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (FavoriteDisplayName(entries[i]) == name) return static_cast<int>(i) + 1;
    return 0;
  }

  void Press(KindWindow& window, int tag) { program_->core.ControlCommand(window, tag); }

  std::filesystem::path folder_;
  FixedClock clock_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<DisplayFilter> filter_;
  std::unique_ptr<FavoritesWindow> favorites_;
};

TEST_F(FavoritesWindowTest, AddRefusesAUsedNameAndAcceptsOneDifferingInCase) {
  KindWindow& window = Open();
  ASSERT_EQ(favorites_->favorites().count(), 2);
  RecordingPresenter alerts;
  const ScopedAlertPresenter presenter(&alerts);
  CountingBeeps beeps;
  const ScopedBeepSink sink(&beeps);

  WhenShown([](QDialog* dialog) {
    auto* field = qobject_cast<QLineEdit*>(DialogItem(dialog, kFavoriteNameItem));
    EXPECT_EQ(field->text().toStdString(), "Favorite name");
    EXPECT_EQ(field->selectedText(), field->text());
    Submit(dialog, "Everything");  // a shipped preset's name
    Submit(dialog, "");
    EXPECT_TRUE(dialog->isVisible());
    Submit(dialog, "everything");
  });
  Press(window, kFavoritesAddTag);
  EXPECT_EQ(alerts.shown, (std::vector<std::string>(
                              2, "Error|Name cannot be used. Choose another.")));
  EXPECT_EQ(beeps.count, 2);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "data" / "Presets" / "everything.LES"));

  // File/Save As does the same.
  WhenShown([](QDialog* dialog) { Submit(dialog, "Mine"); });
  program_->core.DispatchMenuCommand(kSaveAsCommand);
  EXPECT_EQ(favorites_->favorites().count(), 4);
  EXPECT_GT(RowOf("Mine"), 0);
}

TEST_F(FavoritesWindowTest, ARowLoadsItsSubsetAndDeleteKeepsThePresets) {
  KindWindow& window = Open();
  RecordingPresenter alerts;
  const ScopedAlertPresenter presenter(&alerts);

  favorites_->Select(RowOf("Everything"));
  EXPECT_EQ(filter_->displayed().size(), 1u);
  favorites_->Select(RowOf("Big craters"));
  EXPECT_EQ(filter_->displayed().size(), 0u);
  EXPECT_EQ(program_->settings.userSubset.sizeAbove, 40);

  // A shipped preset is explained, not deleted.
  Press(window, kFavoritesDeleteTag);
  ASSERT_EQ(alerts.texts.size(), 1u);
  EXPECT_NE(alerts.texts[0].find("cannot be deleted"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder_ / "Presets" / "Big craters.LES"));

  WhenShown([](QDialog* dialog) { Submit(dialog, "Mine"); });
  Press(window, kFavoritesAddTag);
  favorites_->Select(RowOf("Mine"));
  Press(window, kFavoritesDeleteTag);  // answered OK
  EXPECT_EQ(alerts.shown.back(), "Mine|Are you sure you want to delete this favorite?");
  EXPECT_EQ(RowOf("Mine"), 0);
  EXPECT_EQ(favorites_->selectedRow(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "data" / "Presets" / "Mine.LES"));

  Press(window, kFavoritesDeleteTag);
  EXPECT_EQ(alerts.shown.back(), "Nothing Selected.|Select a favorite to delete.");
}

TEST_F(FavoritesWindowTest, PageUpFromRowTwoIsIgnoredAndHomeGoesToRowOne) {
  KindWindow& window = Open();
  favorites_->Select(2);
  program_->core.keyDown(window, kVkPrior);
  EXPECT_EQ(favorites_->selectedRow(), 2);
  program_->core.keyDown(window, kVkHome);
  EXPECT_EQ(favorites_->selectedRow(), 1);
  program_->core.keyDown(window, kVkDown);
  EXPECT_EQ(favorites_->selectedRow(), 2);
}

}  // namespace
}  // namespace cratera
