// The Calendar window in a started program: its heading, grid, selected day, day numbers and
// phase Moons painted, and a click or a key on it moving the program's current moment.

#include "windows/qt/calendar_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "astronomy/clock.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "support/shell_recorders.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using test_support::RecordingPresenter;

class CalendarWindowTest : public ::testing::Test {
 protected:
  CalendarWindowTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-calendar-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(test_support::TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    calendar_ = std::make_unique<CalendarWindow>(*program_);
    program_->core.AppStartup(StartupOptions{false, false});
    if (window() == nullptr) program_->core.OpenKindWindow(kCalendarKind, true);
    // Room enough for the banner, the grid and the footer.
    window()->resize(560, 460);
    QApplication::processEvents();
  }
  ~CalendarWindowTest() override {
    calendar_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  KindWindow* window() { return program_->core.windowOfKind(kCalendarKind); }
  QImage Painted() {
    program_->port.RefreshWindow(window());
    return program_->port.Surface(window());
  }
  Rect CellOf(int day) {
    return calendar_->layout().CellRect(CellOfDay(calendar_->month().firstWeekday, day));
  }
  QPoint CentreOf(int day) {
    const Rect cell = CellOf(day);
    return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
  }

  std::filesystem::path folder_;
  FixedClock clock_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter alerts_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beepSink_{&beeps_};
  std::unique_ptr<Program> program_;
  std::unique_ptr<CalendarWindow> calendar_;
};

// Pixels of a rectangle that are not the cleared white.
int InkedPixels(const QImage& surface, const Rect& r) {
  int inked = 0;
  for (int y = std::max(r.top, 0); y < std::min<int>(r.bottom, surface.height()); ++y)
    for (int x = std::max(r.left, 0); x < std::min<int>(r.right, surface.width()); ++x)
      if (surface.pixel(x, y) != 0xFFFFFFFF) ++inked;
  return inked;
}

// The bottom-right corner of a cell, where its day number goes.
Rect NumberCorner(const Rect& cell, int lineHeight) {
  return Rect{cell.right - 2 * lineHeight, cell.bottom - lineHeight, cell.right - 1,
              cell.bottom - 1};
}

TEST_F(CalendarWindowTest, PaintsTheMonthWithItsDaysAndPhases) {
  ASSERT_NE(window(), nullptr);
  program_->settings.displayOptions.detailedCalendar = 0;
  const QImage surface = Painted();
  const CalendarMonth& month = calendar_->month();
  const CalendarLayout& layout = calendar_->layout();
  const int localDay = program_->astronomy.localMoment.day;
  ASSERT_EQ(month.calYear, 2010);
  ASSERT_EQ(month.calMonth, 3);
  EXPECT_EQ(month.firstWeekday, 2);  // 1 March 2010 is a Monday
  EXPECT_EQ(window()->windowTitle().trimmed(), "March");

  // The banner centred at the top (its first Moon is a new Moon), the calendar 2 pixels below.
  EXPECT_EQ(layout.area.top, 42);
  EXPECT_LT(qGray(surface.pixel(surface.width() / 2 - 105, 20)), 100);
  EXPECT_EQ(surface.pixel(surface.width() / 2 - 125, 20), 0xFFFFFFFFu);

  // The inverted heading row and the grid's top-left corner.
  EXPECT_LT(qGray(surface.pixel(layout.area.left + 1, layout.area.top + 1)), 60);
  EXPECT_LT(qGray(surface.pixel(layout.area.left, layout.gridTop() + layout.cellHeight / 2)), 60);

  // A day number in the corner of every day's cell; none in the blank cell before the 1st.
  for (const int day : {1, 9, 20, 31}) {
    SCOPED_TRACE(day);
    EXPECT_GT(InkedPixels(surface, NumberCorner(CellOf(day), layout.lineHeight)), 3);
  }
  EXPECT_EQ(InkedPixels(surface, NumberCorner(CellOf(0), layout.lineHeight)), 0);

  // The selected day is filled with the highlight colour.
  const Rect selected = CellOf(localDay);
  EXPECT_EQ(QColor(surface.pixel(selected.left + 2, selected.top + 2)).rgb(),
            QApplication::palette().color(QPalette::Highlight).rgb());

  // The phase Moons at their nominal ages: dark on the 15th (new), lit on the 30th (full).
  const auto moonMiddle = [&](int day) {
    const Rect cell = CellOf(day);
    const int side = std::min(RectWidth(cell), RectHeight(cell));
    return qGray(surface.pixel(cell.left + side / 2 + 6, cell.top + side / 2 + 6));
  };
  EXPECT_LT(moonMiddle(15), 100);
  EXPECT_GT(moonMiddle(30), 150);
}

TEST_F(CalendarWindowTest, TheDetailedFormDrawsAMoonInEveryDay) {
  ASSERT_NE(window(), nullptr);
  program_->settings.displayOptions.detailedCalendar = 1;
  const QImage surface = Painted();
  // Without the banner the calendar starts at the top; every day's cell carries a Moon.
  EXPECT_EQ(calendar_->layout().area.top, 0);
  for (int day = 1; day <= 31; ++day) {
    const Rect cell = CellOf(day);
    EXPECT_GT(InkedPixels(surface, cell), RectWidth(cell) * RectHeight(cell) / 8) << day;
  }
}

TEST_F(CalendarWindowTest, AClickOrAKeyMovesTheCurrentMoment) {
  ASSERT_NE(window(), nullptr);
  Painted();
  const MomentRecord before = program_->astronomy.localMoment;
  struct Step {
    const char* what;
    int key;  // 0: click on `day`
    int day;
    int month, expectedDay;
  };
  const Step steps[] = {
      {"click on the 20th", 0, 20, 3, 20},
      {"Right", Qt::Key_Right, 0, 3, 21},
      {"Up", Qt::Key_Up, 0, 3, 14},
      {"Page Up", Qt::Key_PageUp, 0, 2, 28},
      {"click on the blank cell after the 28th", 0, 29, 3, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.key == 0)
      QTest::mouseClick(window(), Qt::LeftButton, {}, CentreOf(step.day));
    else
      QTest::keyClick(window(), static_cast<Qt::Key>(step.key));
    const MomentRecord& now = program_->astronomy.localMoment;
    EXPECT_EQ(now.year, 2010);
    EXPECT_EQ(now.month, step.month);
    EXPECT_EQ(now.day, step.expectedDay);
    EXPECT_EQ(now.hour, before.hour);  // the zone time of day stays
    EXPECT_EQ(now.minute, before.minute);
    // The calendar follows the moment.
    EXPECT_EQ(calendar_->month().calMonth, step.month);
    EXPECT_EQ(calendar_->month().selectedDay, step.expectedDay);
  }
}

}  // namespace
}  // namespace cratera
