/*
 * Checks the calendar and time helpers of the moment module: Julian day numbers and dates against
 * published values, conversion back to calendar dates and times, Gregorian month lengths and leap
 * years, and weekday numbers. It then steps MomentRecord values by seconds across midnight, month,
 * year and century ends, and converts between UT and zone time, with the weekday carried along.
 * The local at helper builds the records these cases start from and compare against.
 */
#include "astronomy/moment.h"

#include <gtest/gtest.h>

namespace cratera {
namespace {

TEST(JulianDates, PublishedValues) {
  EXPECT_EQ(julianDayNumber(2000, 1, 1), 2451545);
  // A Julian day begins at noon, so noon of a date gives a whole number and midnight a half, as
  // the 1980 value shows.
  EXPECT_DOUBLE_EQ(julianDate(2000, 1, 1, 12, 0), 2451545.0);
  EXPECT_DOUBLE_EQ(julianDate(1980, 1, 1, 0, 0), 2444239.5);
  // Meeus, Astronomical Algorithms, example 7.a: 1957 October 4.81 = JD 2436116.31.
  EXPECT_NEAR(julianDate(1957, 10, 4, 19, 26), 2436116.31, 0.001);
  // JD 2451544.5 is the midnight that opens 2000 January 1, twelve hours before the day number
  // 2451545.
  const CalendarDate date = calendarFromJulian(2451544.5);
  EXPECT_EQ(date.year, 2000);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 1);
  // A quarter day past noon is six hours later: 18:00:00.
  const TimeOfDay time = timeFromJulian(2451545.25);
  EXPECT_EQ(time.hour, 18);
  EXPECT_EQ(time.minute, 0);
  EXPECT_EQ(time.second, 0);
}

TEST(JulianDates, CalendarRoundTripOverCenturies) {
  for (int year : {1600, 1700, 1899, 1900, 1999, 2000, 2024, 2100, 2400}) {
    for (int month = 1; month <= 12; ++month) {
      // The Gregorian leap rule is written out here so that February does not lean on daysInMonth;
      // 2001 is a common year, so it gives the plain length of every other month.
      const int lastDay = (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))
                              ? 29
                              : daysInMonth(month, 2001);
      for (int day : {1, 15, lastDay}) {
        // The whole day number is noon of its date, so it must map back to the same year, month
        // and day.
        const CalendarDate back = calendarFromJulian(julianDayNumber(year, month, day));
        ASSERT_EQ(back.year, year) << year << "-" << month << "-" << day;
        ASSERT_EQ(back.month, month) << year << "-" << month << "-" << day;
        ASSERT_EQ(back.day, day) << year << "-" << month << "-" << day;
      }
    }
  }
}

TEST(MonthLengths, FebruaryFollowsTheGregorianRule) {
  const struct {
    int year;
    int february;
  } cases[] = {{2024, 29}, {2023, 28}, {2000, 29}, {2400, 29}, {1900, 28}, {2100, 28}, {1700, 28}};
  for (const auto& c : cases) {
    EXPECT_EQ(daysInMonth(2, c.year), c.february) << c.year;
    EXPECT_EQ(isLeapYear(c.year), c.february == 29) << c.year;
  }
  EXPECT_EQ(daysInMonth(1, 2100), 31);
  EXPECT_EQ(daysInMonth(4, 2100), 30);
}

TEST(JulianDates, MonthLengthsMatchTheDayCount) {
  // The last day of every month is one day before the first of the next, by the day count of
  // Algorithm 199, over four centuries: the month lengths and the Julian dates share a calendar.
  for (int year = 1800; year < 2200; ++year) {
    for (int month = 1; month <= 12; ++month) {
      // December's next month is January of the following year.
      const int next = julianDayNumber(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1);
      ASSERT_EQ(julianDayNumber(year, month, daysInMonth(month, year)) + 1, next)
          << year << "-" << month;
    }
  }
}

TEST(JulianDates, Weekdays) {
  // Weekdays run from 1 for Sunday to 7 for Saturday.
  EXPECT_EQ(weekdayOf(2000, 1, 1), 7);    // a Saturday
  EXPECT_EQ(weekdayOf(2026, 12, 13), 1);  // a Sunday
  EXPECT_EQ(weekdayOf(2010, 3, 16), 3);   // a Tuesday
}

// Seconds start at zero; the weekday is taken as given and not checked against the date, so each
// case must supply the right one.
MomentRecord at(int year, int month, int day, int weekday, int hour, int minute) {
  MomentRecord m;
  m.year = static_cast<int16_t>(year);
  m.month = static_cast<int16_t>(month);
  m.day = static_cast<int16_t>(day);
  m.weekday = static_cast<int16_t>(weekday);
  m.hour = static_cast<int16_t>(hour);
  m.minute = static_cast<int16_t>(minute);
  m.second = 0;
  return m;
}

struct StepCase {
  const char* name;
  MomentRecord from;
  int seconds;
  MomentRecord want;
};

class MomentSteps : public testing::TestWithParam<StepCase> {};

// Seconds are not compared; each step is a whole number of minutes, so they stay zero.
TEST_P(MomentSteps, Normalise) {
  const StepCase& c = GetParam();
  MomentRecord got = c.from;
  addSecondsToMoment(got, c.seconds);
  EXPECT_EQ(got.year, c.want.year);
  EXPECT_EQ(got.month, c.want.month);
  EXPECT_EQ(got.day, c.want.day);
  EXPECT_EQ(got.weekday, c.want.weekday);
  EXPECT_EQ(got.hour, c.want.hour);
  EXPECT_EQ(got.minute, c.want.minute);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MomentSteps,
    testing::Values(
        StepCase{"year_end", at(2009, 12, 31, 5, 23, 45), 1800, at(2010, 1, 1, 6, 0, 15)},
        StepCase{"back_over_midnight", at(2010, 3, 16, 3, 0, 10), -1800, at(2010, 3, 15, 2, 23, 40)},
        StepCase{"leap_february", at(2008, 2, 28, 5, 23, 45), 1800, at(2008, 2, 29, 6, 0, 15)},
        StepCase{"common_february", at(2009, 2, 28, 7, 23, 45), 1800, at(2009, 3, 1, 1, 0, 15)},
        // Centuries are common years unless divisible by 400: no 29 February 2100.
        StepCase{"century_february", at(2100, 2, 28, 1, 23, 45), 1800, at(2100, 3, 1, 2, 0, 15)},
        StepCase{"century_back_into_february", at(1900, 3, 1, 5, 0, 10), -1800,
                 at(1900, 2, 28, 4, 23, 40)},
        StepCase{"fourth_century_february", at(2000, 2, 28, 2, 23, 45), 1800,
                 at(2000, 2, 29, 3, 0, 15)},
        StepCase{"back_into_last_year", at(2010, 1, 1, 6, 0, 10), -1800, at(2009, 12, 31, 5, 23, 40)},
        StepCase{"back_weekday_wraps", at(2010, 3, 14, 1, 0, 0), -60, at(2010, 3, 13, 7, 23, 59)}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(ZoneTime, WestAndEastOfGreenwich) {
  // Zone 5 west with daylight saving (active 4): 02:00 UT on the 1st is 22:00 the day before.
  MomentRecord local = momentToLocal(at(2010, 4, 1, 5, 2, 0), 4);
  EXPECT_EQ(local.month, 3);
  EXPECT_EQ(local.day, 31);
  EXPECT_EQ(local.hour, 22);
  // The day steps back from Thursday 1 April to Wednesday 31 March, so the weekday falls from 5 to
  // 4.
  EXPECT_EQ(local.weekday, 4);
  // Ten hours east: 20:00 UT is 06:00 on the next day, never "30:00" on the same one.
  local = momentToLocal(at(2010, 12, 31, 6, 20, 0), -10);
  EXPECT_EQ(local.year, 2011);
  EXPECT_EQ(local.month, 1);
  EXPECT_EQ(local.day, 1);
  EXPECT_EQ(local.hour, 6);
  // Friday 31 December becomes Saturday 1 January, weekday 6 to 7.
  EXPECT_EQ(local.weekday, 7);
  // Picking 22:00 on 5 March in zone 5 gives 03:00 UT on 6 March, and back again.
  const MomentRecord ut = localToMoment(at(2010, 3, 5, 6, 22, 0), 5);
  EXPECT_EQ(ut.day, 6);
  EXPECT_EQ(ut.hour, 3);
  const MomentRecord again = momentToLocal(ut, 5);
  EXPECT_EQ(again.day, 5);
  EXPECT_EQ(again.hour, 22);
}

}  // namespace
}  // namespace cratera
