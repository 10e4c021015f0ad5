// The Terminator List and History windows in a started program with the map, its tools and
// Feature Information attached as the atlas attaches them: clicking rows, the order buttons, the
// keys, the History's records and the rebuild at a recompute.

#include <gtest/gtest.h>
#include <QPushButton>
#include <QScrollBar>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/shell_recorders.h"
#include "astronomy/colongitude.h"
#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "catalogue/feature_values.h"
#include "guide/page_context.h"
#include "mapview/qt/map_tools_qt.h"
#include "mapview/qt/map_view.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "windows/qt/feature_info_window.h"
#include "windows/qt/feature_list_windows.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using test_support::RecordingPresenter;

class FeatureListWindowsTest : public ::testing::Test {
 protected:
  FeatureListWindowsTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-featurelists-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(test_support::TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    view_ = std::make_unique<MapView>(*program_);
    tools_ = std::make_unique<MapTools>(*program_, *view_);
    info_ = std::make_unique<FeatureInfoWindow>(*program_, pages_);
    info_->AttachSelection(view_->filter(), *tools_);
    lists_ = std::make_unique<FeatureListWindows>(*program_, view_->filter(), *info_);
    program_->core.routes(kFeatureInfoKind).refresh = [this] {
      info_->RefreshFeatureInfo(view_->filter().selected(), true);
    };
    program_->core.AppStartup(StartupOptions{false, false});
    // Three features within 1° of the terminator, and one far from it.
    const double t = TerminatorFromColongitude(program_->astronomy.colongitude).longitudeDeg;
    std::string text;
    const struct {
      const char* name;
      double latitude, offset;
    } rows[] = {{"Bravo", 10, -0.9}, {"alpha", 30, 0}, {"Charlie", -5, 0.9}, {"Far", 0, 5}};
    for (const auto& r : rows)
      text += std::string(r.name) + " " + std::to_string(std::abs(r.latitude)) +
              (r.latitude < 0 ? " S " : " N ") + std::to_string(std::abs(t + r.offset)) +
              (t + r.offset < 0 ? "W" : "E") + " 20 0 1 0 5 0 0 0 0 0\n";
    EXPECT_EQ(ReadCatalogueText(program_->catalogue, text), 0);
    view_->filter().Reset();
  }
  ~FeatureListWindowsTest() override {
    lists_.reset();
    info_.reset();
    tools_.reset();
    view_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  const FeatureRecord* Named(std::string_view name) {
    for (const FeatureRecord& f : program_->catalogue.records())
      if (NameText(f) == name) return &f;
    return nullptr;
  }
  KindWindow* Open(int kind) {
    program_->core.OpenKindWindow(kind, true);
    return program_->core.windowOfKind(kind);
  }
  void ClickRow(int kind, int row) {
    KindWindow* window = program_->core.windowOfKind(kind);
    const ListLayout l = lists_->layout(kind);
    const QPoint at(60, l.topMargin + (row - 1) * l.lineHeight + l.lineHeight / 2);
    program_->core.leftButtonDown(*window, at);
    program_->core.leftButtonUp(*window, at);
  }
  std::string HistoryNames() {
    std::string names;
    for (const FeatureRecord* f : lists_->history().shown()) names += std::string(NameText(*f)) + ",";
    return names;
  }
  DisplayFilter& filter() { return view_->filter(); }

  std::filesystem::path folder_;
  FixedClock clock_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter alerts_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beepSink_{&beeps_};
  PageContext pages_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<MapView> view_;
  std::unique_ptr<MapTools> tools_;
  std::unique_ptr<FeatureInfoWindow> info_;
  std::unique_ptr<FeatureListWindows> lists_;
};

TEST_F(FeatureListWindowsTest, TheTerminatorListSortsByLatitudeOrNameAndSelectsOnTheMap) {
  KindWindow* window = Open(kTerminatorListKind);
  ASSERT_NE(window, nullptr);
  struct Step {
    bool pressButton;
    int row;
    const char* selected;
  };
  const Step steps[] = {
      {false, 1, "alpha"},   // "L": northernmost first
      {false, 3, "Charlie"},
      {true, 1, "Bravo"},    // "A": byte order, capitals first
      {false, 3, "alpha"},
  };
  for (const Step& s : steps) {
    if (s.pressButton) program_->core.ControlCommand(*window, kListOrderTag);
    ClickRow(kTerminatorListKind, s.row);
    ASSERT_EQ(lists_->terminatorEntries().size(), 3u);
    ASSERT_NE(filter().selected(), nullptr);
    EXPECT_EQ(NameText(*filter().selected()), s.selected) << s.row;
    EXPECT_EQ(lists_->selectedRow(kTerminatorListKind), s.row);
  }
  // The selections went into the History through Feature Information.
  EXPECT_EQ(HistoryNames(), "alpha,Charlie,Bravo,");
}

TEST_F(FeatureListWindowsTest, TheOrderButtonLeavesTheScrollBarUncovered) {
  for (const int kind : {kTerminatorListKind, kHistoryKind}) {
    SCOPED_TRACE(kind);
    KindWindow* window = Open(kind);
    ASSERT_NE(window, nullptr);
    QScrollBar* bar = window->scrollBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isHidden());
    const auto buttons = window->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_FALSE(buttons.front()->geometry().intersects(bar->geometry()));
    EXPECT_GT(buttons.front()->geometry().right(), window->width() / 2);  // still at the right
  }
}

TEST_F(FeatureListWindowsTest, ARecomputeFarFromTheFeaturesEmptiesTheTerminatorList) {
  Open(kTerminatorListKind);
  EXPECT_EQ(lists_->terminatorEntries().size(), 3u);
  program_->astronomy.colongitude += 20;
  program_->recomputeHooks.repaintAstronomyWindows(program_->astronomy);
  EXPECT_TRUE(lists_->terminatorEntries().empty());
}

TEST_F(FeatureListWindowsTest, ClickingAHistoryEntryNeitherMovesNorRepeatsIt) {
  for (const char* name : {"Far", "Bravo", "alpha"}) {
    filter().SetSelected(Named(name), true);
    program_->core.GoToSelectedFeature();
  }
  KindWindow* window = Open(kHistoryKind);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(HistoryNames(), "Far,Bravo,alpha,");
  ClickRow(kHistoryKind, 1);
  EXPECT_EQ(filter().selected(), Named("Far"));
  EXPECT_EQ(HistoryNames(), "Far,Bravo,alpha,");

  // Keys: Down to row 2, Page Up from row 2 ends on row 1.
  struct Case {
    int key, row;
    const char* selected;
  };
  const Case keys[] = {{kVkDown, 2, "Bravo"}, {kVkPrior, 1, "Far"}, {kVkNext, 3, "alpha"}};
  for (const Case& c : keys) {
    program_->core.keyDown(*window, c.key);
    EXPECT_EQ(lists_->selectedRow(kHistoryKind), c.row) << c.key;
    EXPECT_EQ(filter().selected(), Named(c.selected)) << c.key;
  }
  EXPECT_EQ(HistoryNames(), "Far,Bravo,alpha,");

  program_->core.ControlCommand(*window, kListOrderTag);
  EXPECT_EQ(HistoryNames(), "Bravo,Far,alpha,");
  EXPECT_EQ(beeps_.count, 0);
}

}  // namespace
}  // namespace cratera
