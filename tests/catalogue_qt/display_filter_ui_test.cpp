// The display filter's commands on a started program: File/New, the add-to-list command, Find
// Nearest, Find with its zoom and centring, Modify Showings, and the filter's messages as alerts.

#include "catalogue/qt/display_filter_ui.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/display_filter.h"
#include "catalogue_qt/filter_dialog_test_support.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "support/modal_dialogs.h"

namespace cratera {
namespace {

using namespace cratera::testing;

MomentRecord AMoment() {
  MomentRecord m;
  m.year = 2010;
  m.month = 3;
  m.day = 10;
  m.weekday = 4;
  m.hour = 21;
  m.minute = 45;
  return m;
}

using test_support::WhenShown;

void ClickButton(QDialog* dialog, int id) {
  auto* button = qobject_cast<QPushButton*>(DialogItem(dialog, id));
  ASSERT_NE(button, nullptr);
  button->click();
}

class DisplayFilterUiTest : public ::testing::Test {
 protected:
  DisplayFilterUiTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-filter-ui-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(AMoment()) {
    std::filesystem::remove_all(folder_);
    program_ = std::make_unique<Program>(folder_, clock_);
    program_->core.AppStartup(StartupOptions{false, false});
    FillCatalogue(program_->catalogue, {{"Clavius", -58, -14, 225},
                                        {"Plato", 51, -9, 101},
                                        {"Tycho", -43, -11, 85},
                                        {"Plato A", 52, -8, 12},
                                        {"Mons Piton", 41, -1, 25, kMons}});
    filter_ = std::make_unique<DisplayFilter>(program_->catalogue, program_->settings.userSubset,
                                              program_->settings.displayOptions);
    ui_ = std::make_unique<DisplayFilterUi>(*program_, *filter_);
    options().longitudeAutomatic = 0;
    program_->settings.userSubset = OpenSubset();
    (void)filter_->RebuildDisplayList(kDropUserSubset);

    MapHooks& map = program_->core.mapHooks();
    map.hasSelection = [this] { return filter_->selected() != nullptr; };
    map.zoomIn = [this] { ++zoomIns_; };
    map.goToSelection = [this](bool centre) { goneTo_.push_back(centre); };
  }
  ~DisplayFilterUiTest() override {
    ui_.reset();
    filter_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  DisplayOptions& options() { return program_->settings.displayOptions; }
  const FeatureRecord* Record(std::string_view name) {
    return RecordNamed(program_->catalogue, name);
  }

  std::filesystem::path folder_;
  FixedClock clock_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter presenting_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beeping_{&beeps_};
  std::unique_ptr<Program> program_;
  std::unique_ptr<DisplayFilter> filter_;
  std::unique_ptr<DisplayFilterUi> ui_;
  int zoomIns_ = 0;
  std::vector<bool> goneTo_;
};

TEST_F(DisplayFilterUiTest, FileNewResetsTheSubsetAndDropsTheUserList) {
  ASSERT_EQ(filter_->RebuildDisplayListFromNames(std::vector<std::string>{"Plato A"}), 0);
  options().autoScaleText = 1;
  program_->core.DispatchMenuCommand(kFileNewCommand);
  EXPECT_FALSE(filter_->hasUserSubset());
  EXPECT_EQ(options().autoScaleText, 0);
  EXPECT_EQ(program_->settings.userSubset.sizeAboveOn, 1);
  // The defaults: craters over 40 km, mountains show nothing.
  std::vector<std::string> shown;
  for (const FeatureRecord* record : filter_->displayed()) shown.push_back(NameOf(record));
  EXPECT_EQ(shown, (std::vector<std::string>{"Clavius", "Plato", "Tycho"}));
}

TEST_F(DisplayFilterUiTest, AddToListCommandAddsTheSelectedFeatureOnce) {
  program_->settings.userSubset.typeAttributes[kMons] = TypeAttributes{};
  (void)filter_->RebuildDisplayList(kKeepUserSubset);
  const FeatureRecord* piton = Record("Mons Piton");
  program_->core.DispatchMenuCommand(kAddToListCommand);  // no selection: nothing
  EXPECT_FALSE(filter_->IsInDisplayList(piton));
  filter_->SetSelected(piton);
  program_->core.DispatchMenuCommand(kAddToListCommand);
  program_->core.DispatchMenuCommand(kAddToListCommand);
  EXPECT_TRUE(filter_->IsInDisplayList(piton));
  EXPECT_EQ(filter_->displayedCount(), 5);
  EXPECT_EQ(program_->settings.userSubset.typeAttributes[kMons].showLabel, 1);
}

TEST_F(DisplayFilterUiTest, FindNearestSelectsTheNearestAndShowsItsInformation) {
  program_->core.DispatchMenuCommand(kFindNearestCommand);
  EXPECT_EQ(beeps_.beeps, 1);  // nothing selected
  EXPECT_EQ(filter_->selected(), nullptr);

  if (KindWindow* info = program_->core.windowOfKind(kFeatureInfoKind))
    program_->core.CloseKindWindow(*info);
  int closeupRefreshes = 0;
  program_->core.routes(kCloseupKind).refresh = [&closeupRefreshes] { ++closeupRefreshes; };
  filter_->SetSelected(Record("Plato"));
  program_->core.DispatchMenuCommand(kFindNearestCommand);
  EXPECT_EQ(NameOf(filter_->selected()), "Plato A");
  EXPECT_NE(program_->core.windowOfKind(kFeatureInfoKind), nullptr);
  EXPECT_EQ(closeupRefreshes, 1);

  // Feature Information shows the found feature through its own refresh, as Find does.
  std::vector<const FeatureRecord*> shown;
  program_->core.routes(kFeatureInfoKind).refresh = [&] { shown.push_back(filter_->selected()); };
  filter_->SetSelected(Record("Plato A"));
  program_->core.DispatchMenuCommand(kFindNearestCommand);
  EXPECT_EQ(shown, std::vector<const FeatureRecord*>{Record("Plato")});
}

TEST_F(DisplayFilterUiTest, FindSelectsZoomsAndGoesToTheFeature) {
  options().findZoomIn = 0;
  options().findCenter = 0;
  WhenShown([](QDialog* dialog) {
    DialogItems items(dialog);
    items.SetItemText(kFindNameBox, "tych");
    items.SetCheck(kFindZoomInBox, 1);
    items.SetCheck(kFindCenterBox, 1);
    ClickButton(dialog, kOkItem);
  });
  program_->core.DispatchMenuCommand(kFindCommand);
  EXPECT_EQ(NameOf(filter_->selected()), "Tycho");
  EXPECT_EQ(zoomIns_, 1);
  EXPECT_EQ(goneTo_, std::vector<bool>{true});

  // Cancelled: nothing moves.
  WhenShown([](QDialog* dialog) { ClickButton(dialog, kCancelItem); });
  program_->core.DispatchMenuCommand(kFindCommand);
  EXPECT_EQ(zoomIns_, 1);
  EXPECT_EQ(goneTo_.size(), 1u);
  // Either way the map has the keys again, without a click.
  QApplication::processEvents();
  KindWindow* map = program_->core.mainWindow();
  EXPECT_EQ(QApplication::activeWindow(), map->window());
  EXPECT_EQ(QApplication::focusWidget(), map);
}

TEST_F(DisplayFilterUiTest, ModifyShowingsRunsTheDialogAndCancelLeavesTheSubset) {
  const UserSubset before = program_->settings.userSubset;
  WhenShown([](QDialog* dialog) {
    DialogItems items(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Show On Moon");
    items.SetCheck(kSizeAboveBox, 1);
    ClickButton(dialog, kCancelItem);
  });
  program_->core.DispatchMenuCommand(kModifyShowingsCommand);
  EXPECT_EQ(std::memcmp(&before, &program_->settings.userSubset, sizeof before), 0);
}

TEST_F(DisplayFilterUiTest, SubsetMessagesBecomeAlerts) {
  program_->settings.userSubset.sizeAboveOn = 1;
  program_->settings.userSubset.sizeAbove = 90;
  ASSERT_EQ(filter_->RebuildDisplayListFromNames(
                std::vector<std::string>{"Nowhere", "Plato", "Plato A", "Tycho"}),
            0);
  ASSERT_EQ(presenter_.shown.size(), 2u);
  // Message 12902, the name as its caption.
  EXPECT_EQ(presenter_.shown[0], "Nowhere|Feature not found. \n\nCheck spelling and try again.");
  EXPECT_EQ(presenter_.shown[1],
            "Attention|2 items read from the file are not being displayed.\nYou may be limiting "
            "displayed features by their size or name.\n\nCheck 'Modify Labels' in the Options "
            "menu.");
}

}  // namespace
}  // namespace cratera
