// The Eclipses window in a started program: opening on the current year's list and painting it,
// scrolling by lines, and the New button's Find Eclipses dialog replacing the list.

#include "windows/qt/eclipses_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shell/beep.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "support/modal_dialogs.h"
#include "support/shell_recorders.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using test_support::WhenShown;

void ClickOk(QDialog* dialog) {
  qobject_cast<QPushButton*>(DialogItem(dialog, kOkItem))->click();
}

// Dark pixels in the rows [top, bottom) of the image.
int DarkPixels(const QImage& image, int top, int bottom) {
  int count = 0;
  for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++count;
  return count;
}

class EclipsesWindowTest : public ::testing::Test {
 protected:
  EclipsesWindowTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-eclipses-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(test_support::TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    eclipses_ = std::make_unique<EclipsesWindow>(*program_);
    program_->core.AppStartup(StartupOptions{false, false});
  }
  ~EclipsesWindowTest() override {
    eclipses_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  KindWindow& Open() {
    program_->core.OpenKindWindow(kEclipsesKind, true);
    KindWindow* window = program_->core.windowOfKind(kEclipsesKind);
    EXPECT_NE(window, nullptr);
    program_->port.PlaceWindow(window, Rect{100, 100, 460, 500});
    QApplication::processEvents();
    program_->core.windowResized(*window);
    program_->port.RefreshWindow(window);
    return *window;
  }

  std::filesystem::path folder_;
  FixedClock clock_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<EclipsesWindow> eclipses_;
};

TEST_F(EclipsesWindowTest, OpensOnTheCurrentYearAndPaintsItsList) {
  KindWindow& window = Open();
  EXPECT_EQ(eclipses_->search().fromYear, 2010);
  EXPECT_EQ(eclipses_->search().toYear, 2010);
  ASSERT_EQ(eclipses_->result().found.size(), 2u);
  EXPECT_EQ(program_->settings.displayOptions.eclipsesOpen, 1);

  const QImage surface = program_->port.Surface(&window);
  const int top = eclipses_->ListTop();
  EXPECT_GT(DarkPixels(surface, 0, top - 2), 20) << "the heading";
  EXPECT_GT(DarkPixels(surface, top, surface.height()), 500) << "the list under the rule";

  // Scrolling by lines moves the list; Home goes back to its first line.
  const QScrollBar* bar = window.scrollBar();
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->maximum(), 0);
  program_->core.verticalScroll(window, 3);
  EXPECT_EQ(eclipses_->scrollLine(), 3);
  const QImage scrolled = program_->port.Surface(&window);
  EXPECT_NE(scrolled.copy(0, top, scrolled.width(), scrolled.height() - top),
            surface.copy(0, top, surface.width(), surface.height() - top));
  program_->core.HandleKey(window, kVkHome);
  EXPECT_EQ(eclipses_->scrollLine(), 0);
  program_->core.HandleKey(window, kVkNext);
  EXPECT_EQ(eclipses_->scrollLine(), std::min(kEclipsePageLines, bar->maximum()));

  // A larger font chosen for the window: lines as high as the font, a longer scroll.
  const int range = bar->maximum();
  program_->settings.displayOptions.eclipsesStyle.size += 6;
  program_->core.routes(kEclipsesKind).relayout(window);
  EXPECT_EQ(eclipses_->layout().lineHeight,
            program_->settings.displayOptions.eclipsesStyle.size + 3);
  EXPECT_GT(bar->maximum(), range);
}

TEST_F(EclipsesWindowTest, NewRunsFindEclipsesWhichCorrectsAndReplacesTheList) {
  KindWindow& window = Open();
  CountingBeeps beeps;
  const ScopedBeepSink sink(&beeps);
  WhenShown([](QDialog* dialog) {
    DialogItems items(dialog);
    EXPECT_EQ(items.GetItemInt(kEclipseFromYearBox), 2010);
    items.SetItemInt(kEclipseFromYearBox, 1900);
    items.SetItemInt(kEclipseToYearBox, 3000);  // more than 1000 years: corrected, stays open
    items.SetCheck(kEclipseDateOnlyBox, 1);
    items.SetItemInt(kEclipseMonthBox, 6);
    items.SetItemInt(kEclipseDayBox, 26);
    ClickOk(dialog);
    EXPECT_EQ(items.GetItemInt(kEclipseToYearBox), 2900);
    items.SetItemInt(kEclipseToYearBox, 2100);
    ClickOk(dialog);
  });
  program_->core.ControlCommand(window, kEclipsesNewTag);
  EXPECT_EQ(beeps.count, 1);
  EXPECT_EQ(eclipses_->search().fromYear, 1900);
  EXPECT_EQ(eclipses_->search().toYear, 2100);
  ASSERT_FALSE(eclipses_->result().found.empty());
  for (const EclipseRecord& e : eclipses_->result().found) {
    EXPECT_EQ(e.month, 6);
    EXPECT_EQ(e.day, 26);
  }
  EXPECT_EQ(eclipses_->layout().blockTop.size(), eclipses_->result().found.size() + 1);

  // Cancel leaves the list as it was.
  const std::size_t before = eclipses_->result().found.size();
  WhenShown([](QDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(eclipses_->FindEclipses(), 0);
  EXPECT_EQ(eclipses_->result().found.size(), before);
}

}  // namespace
}  // namespace cratera
