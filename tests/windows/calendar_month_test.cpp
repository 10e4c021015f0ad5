// The Calendar's month: the grid places of days, clicks and keys, the selection rolling into the
// neighbouring months with the weekday of their 1st, the phase markers and the footer.

#include "windows/calendar_month.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "astronomy/moment.h"

namespace cratera {
namespace {

MomentRecord At(int year, int month, int day, int hour = 21, int minute = 45) {
  MomentRecord m;
  m.year = static_cast<int16_t>(year);
  m.month = static_cast<int16_t>(month);
  m.day = static_cast<int16_t>(day);
  m.weekday = static_cast<int16_t>(weekdayOf(year, month, day));
  m.hour = static_cast<int16_t>(hour);
  m.minute = static_cast<int16_t>(minute);
  m.second = 12;
  return m;
}

TEST(CalendarMonthTest, DaysTakeTheirGridCells) {
  struct Case {
    int year, month, day, column, row;
  };
  // May 2010 starts on a Saturday and has 31 days: its 30th and 31st need the sixth row.
  // September 2010 starts on a Wednesday.
  const Case cases[] = {
      {2010, 5, 1, 6, 0},  {2010, 5, 2, 0, 1},  {2010, 5, 29, 6, 4},
      {2010, 5, 30, 0, 5}, {2010, 5, 31, 1, 5}, {2010, 9, 1, 3, 0},
      {2010, 9, 30, 4, 4}, {2010, 9, -2, 0, 0}, {2010, 9, -3, 6, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    const CalendarMonth month = CalendarFromMoment(At(c.year, c.month, 1));
    const CalendarCell cell = CellOfDay(month.firstWeekday, c.day);
    EXPECT_EQ(cell.column, c.column);
    EXPECT_EQ(cell.row, c.row);
  }
  EXPECT_EQ(CalendarFromMoment(At(2010, 5, 1)).firstWeekday, 7);
}

TEST(CalendarMonthTest, FebruaryFollowsTheLeapYears) {
  EXPECT_EQ(CalendarMonthLength(CalendarFromMoment(At(2008, 2, 10))), 29);
  EXPECT_EQ(CalendarMonthLength(CalendarFromMoment(At(2009, 2, 10))), 28);
}

TEST(CalendarMonthTest, ClicksFindTheirDays) {
  // 700 x 500 client, 20-pixel font: footer 30, heading 20, cells 100 x 75.
  const CalendarLayout layout = LayoutCalendar(Rect{0, 0, 700, 500}, 20, 0);
  ASSERT_EQ(layout.cellWidth, 100);
  ASSERT_EQ(layout.cellHeight, 75);
  const CalendarMonth september = CalendarFromMoment(At(2010, 9, 16));
  struct Case {
    Point point;
    std::optional<int> day;
  };
  const Case cases[] = {
      {{5, 25}, -2},     // the blank cell before the 1st: the third-to-last of August
      {{350, 25}, 1},    // Wednesday the 1st
      {{450, 110}, 9},   // second row, Thursday
      {{150, 10}, -8},   // the heading row counts as the week before the grid
      {{150, 480}, {}},  // the footer is not in the calendar
      {{700, 50}, {}},   // right of the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
    EXPECT_EQ(CalendarClick(layout, september, c.point), c.day);
  }
  // Nothing is hit before the calendar has been laid out.
  EXPECT_EQ(CalendarClick(CalendarLayout{}, september, Point{5, 25}), std::nullopt);
  // With a picture above, the calendar follows 2 pixels below it.
  const CalendarLayout below = LayoutCalendar(Rect{0, 0, 700, 500}, 20, 48);
  EXPECT_EQ(below.area.top, 50);
  EXPECT_EQ(CalendarClick(below, september, Point{5, 40}), std::nullopt);
}

// Where a selection lands: the zone-time record and the month the calendar then shows.
TEST(CalendarMonthTest, SelectingRollsIntoTheNeighbouringMonths) {
  struct Case {
    const char* what;
    MomentRecord from;
    int key;  // 0: select `day` directly
    int day;
    int year, month, selected;
  };
  const Case cases[] = {
      {"blank cell before 1 September", At(2010, 9, 16), 0, -2, 2010, 8, 29},
      {"Left from 1 March 2008", At(2008, 3, 1), kCalendarLeft, 0, 2008, 2, 29},
      {"Left from 1 March 2009", At(2009, 3, 1), kCalendarLeft, 0, 2009, 2, 28},
      {"Right from 31 December", At(2010, 12, 31), kCalendarRight, 0, 2011, 1, 1},
      {"Page Up", At(2010, 3, 16), kCalendarPageUp, 0, 2010, 2, 28},
      {"Page Down from 31 January, clamped", At(2010, 1, 31), kCalendarPageDown, 0, 2010, 2, 28},
      {"Page Down from 16 December", At(2010, 12, 16), kCalendarPageDown, 0, 2011, 1, 16},
      {"Home", At(2010, 3, 16), kCalendarHome, 0, 2010, 3, 1},
      {"Up from 3 March", At(2010, 3, 3), kCalendarUp, 0, 2010, 2, 24},
      {"Down from 27 February 2008", At(2008, 2, 27), kCalendarDown, 0, 2008, 3, 5},
      {"a day after the grid", At(2010, 4, 10), 0, 35, 2010, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CalendarMonth month = CalendarFromMoment(c.from);
    int day = c.day;
    if (c.key != 0) {
      const std::optional<int> keyed = CalendarKeyDay(month, c.key);
      ASSERT_TRUE(keyed.has_value());
      day = *keyed;
    }
    const MomentRecord record = SelectCalendarDay(month, day, c.from);
    EXPECT_EQ(record.year, c.year);
    EXPECT_EQ(record.month, c.month);
    EXPECT_EQ(record.day, c.selected);
    EXPECT_EQ(record.weekday, weekdayOf(c.year, c.month, c.selected));
    EXPECT_EQ(record.hour, c.from.hour);  // the time of day stays
    EXPECT_EQ(record.minute, c.from.minute);
    EXPECT_EQ(record.second, c.from.second);
    // The grid of the new month starts on the right column.
    EXPECT_EQ(month.calYear, c.year);
    EXPECT_EQ(month.calMonth, c.month);
    EXPECT_EQ(month.selectedDay, c.selected);
    EXPECT_EQ(month.firstWeekday, weekdayOf(c.year, c.month, 1));
  }
  EXPECT_EQ(CalendarKeyDay(CalendarFromMoment(At(2010, 3, 16)), 'A'), std::nullopt);
}

TEST(CalendarMonthTest, SaturdaysAreSevenThroughAYearOfSteps) {
  CalendarMonth month = CalendarFromMoment(At(2009, 12, 25));
  MomentRecord record = At(2009, 12, 25);
  for (int step = 0; step < 400; ++step) {
    record = SelectCalendarDay(month, month.selectedDay + 1, record);
    ASSERT_EQ(record.weekday, weekdayOf(record.year, record.month, record.day))
        << record.year << "-" << record.month << "-" << record.day;
    ASSERT_GE(record.weekday, 1);
  }
}

TEST(CalendarMonthTest, PhaseMarkersOfMarch2010) {
  // March 2010: last quarter on the 7th, new Moon on the 15th, first quarter on the 23rd, full
  // Moon on the 30th (UT). Each is found from the lunation of the 1st or of the 28th or both.
  const std::vector<CalendarPhaseMarker> markers = CalendarPhaseMarkers(2010, 3);
  struct Expected {
    int day, nominalAge, abbreviation;
  };
  for (const Expected& e : {Expected{7, 21, 13312}, Expected{15, 0, 13309}, Expected{23, 7, 13310},
                            Expected{30, 14, 13311}}) {
    SCOPED_TRACE(e.day);
    EXPECT_TRUE(std::any_of(markers.begin(), markers.end(), [&](const CalendarPhaseMarker& m) {
      return m.day == e.day && m.nominalAge == e.nominalAge && m.abbreviation == e.abbreviation;
    }));
  }
  for (const CalendarPhaseMarker& m : markers) {
    EXPECT_TRUE(m.day == 7 || m.day == 15 || m.day == 23 || m.day == 30) << m.day;
    EXPECT_EQ(m.abbreviation, 13309 + m.nominalAge / 7);
  }
}

TEST(CalendarMonthTest, DayAgesAndTheirText) {
  const std::vector<float> ages = CalendarDayAges(2010, 3);
  ASSERT_EQ(ages.size(), 31u);
  // New Moon on the 15th at 21:01 UT: noon of the 16th is less than a day on, noon of the 30th
  // (full Moon) about two weeks.
  EXPECT_LT(ages[15], 1.0f);
  EXPECT_NEAR(ages[29], 14.6f, 0.5f);
  EXPECT_EQ(CalendarAgeText(13.5f), "D14");
  EXPECT_EQ(CalendarAgeText(0.4f), "D0");
}

TEST(CalendarMonthTest, FooterTitleAndHeadings) {
  const CalendarMonth month = CalendarFromMoment(At(2010, 3, 16));
  EXPECT_EQ(CalendarFooterText(month, 9.0f), "Waxing Gibbous:   Tuesday, March 16, 2010");
  EXPECT_EQ(CalendarTitle(month), "March ");
  EXPECT_EQ(CalendarHeading(0), "Sun");
  EXPECT_EQ(CalendarHeading(6), "Sat");
}

}  // namespace
}  // namespace cratera
