#include "astronomy/apsides.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>

#include "astronomy/apsides_tables.h"
#include "astronomy/meeus_calendar.h"
#include "astronomy/moment.h"

namespace cratera {
namespace {

constexpr double kMinutesPerDay = 1440.0;
constexpr double kArcsecPerRadian = 206264.80624709636;
constexpr double kEarthRadiusKm = 6378.14;

// ---------------------------------------------------------------------------------------------
// The tables.

template <std::size_t N>
int rowsWithTPart(const std::array<apsis_tables::ApsisTerm, N>& table) {
  int n = 0;
  for (const auto& term : table) n += term.tCoefficient != 0 ? 1 : 0;
  return n;
}

template <std::size_t N>
bool noZeroCoefficient(const std::array<apsis_tables::ApsisTerm, N>& table) {
  for (const auto& term : table) {
    if (term.coefficient == 0) return false;
  }
  return true;
}

TEST(ApsisTables, RowCountsAndFirstRowsOfTheBook) {
  // The four series: row counts, first rows and the T parts.
  using namespace apsis_tables;
  EXPECT_EQ(kPerigeeTime.size(), 60U);
  EXPECT_EQ(kApogeeTime.size(), 32U);
  EXPECT_EQ(kPerigeeParallax.size(), 47U);
  EXPECT_EQ(kApogeeParallax.size(), 18U);
  const auto row = [](const ApsisTerm& t, int d, int m, int f, double c, double tc) {
    return t.d == d && t.m == m && t.f == f && t.coefficient == c && t.tCoefficient == tc;
  };
  EXPECT_TRUE(row(kPerigeeTime[0], 2, 0, 0, -1.6769, 0));
  EXPECT_TRUE(row(kPerigeeTime[1], 4, 0, 0, 0.4589, 0));
  EXPECT_TRUE(row(kPerigeeTime[2], 6, 0, 0, -0.1856, 0));
  EXPECT_TRUE(row(kPerigeeTime[3], 8, 0, 0, 0.0883, 0));
  EXPECT_TRUE(row(kPerigeeTime[4], 2, -1, 0, -0.0773, 0.00019));
  EXPECT_TRUE(row(kPerigeeTime[5], 0, 1, 0, 0.0502, -0.00013));
  EXPECT_TRUE(row(kPerigeeTime[7], 4, -1, 0, 0.0422, -0.00011));
  EXPECT_TRUE(row(kApogeeTime[0], 2, 0, 0, 0.4392, 0));
  EXPECT_TRUE(row(kApogeeTime[1], 4, 0, 0, 0.0684, 0));
  EXPECT_TRUE(row(kApogeeTime[2], 0, 1, 0, 0.0456, -0.00011));
  EXPECT_TRUE(row(kApogeeTime[3], 2, -1, 0, 0.0426, -0.00011));
  EXPECT_TRUE(row(kPerigeeParallax[0], 0, 0, 0, 3629.215, 0));
  EXPECT_TRUE(row(kPerigeeParallax[1], 2, 0, 0, 63.224, 0));
  EXPECT_TRUE(row(kPerigeeParallax[2], 4, 0, 0, -6.990, 0));
  EXPECT_TRUE(row(kPerigeeParallax[3], 2, -1, 0, 2.834, -0.0071));
  EXPECT_TRUE(row(kPerigeeParallax[7], 0, 1, 0, 0.696, -0.0017));
  EXPECT_TRUE(row(kPerigeeParallax[9], 4, -1, 0, -0.629, 0.0016));
  EXPECT_TRUE(row(kApogeeParallax[0], 0, 0, 0, 3245.251, 0));
  EXPECT_TRUE(row(kApogeeParallax[1], 2, 0, 0, -9.147, 0));
  EXPECT_TRUE(row(kApogeeParallax[2], 1, 0, 0, -0.841, 0));
  EXPECT_TRUE(row(kApogeeParallax[3], 0, 0, 2, 0.697, 0));
  EXPECT_TRUE(row(kApogeeParallax[4], 0, 1, 0, -0.656, 0.0016));
  // Only the rows the book gives with a T term carry a T part, and no row has a zero coefficient.
  EXPECT_EQ(rowsWithTPart(kPerigeeTime), 3);
  EXPECT_EQ(rowsWithTPart(kApogeeTime), 2);
  EXPECT_EQ(rowsWithTPart(kPerigeeParallax), 3);
  EXPECT_EQ(rowsWithTPart(kApogeeParallax), 1);
  EXPECT_TRUE(noZeroCoefficient(kPerigeeTime));
  EXPECT_TRUE(noZeroCoefficient(kApogeeTime));
  EXPECT_TRUE(noZeroCoefficient(kPerigeeParallax));
  EXPECT_TRUE(noZeroCoefficient(kApogeeParallax));
}

// ---------------------------------------------------------------------------------------------
// Single passages.

TEST(ApsisPassage, MeeusExample50a) {
  // Meeus, Astronomical Algorithms (2nd ed.), example 50.a: the apogee of 1988 October, k = −148.5:
  // JDE 2447442.3543 (1988 October 7, 20h30m TD) and parallax 3240.679″ (0°54′00.679″).
  // The book gives no distance here; 6378.14 km / sin(3240.679″) = 405 976.7 km.
  const ApsisEvent e = apsisPassage(-148.5);
  EXPECT_NEAR(e.jd, 2447442.3543, 0.00005);
  EXPECT_EQ(e.apogeeFlag, 1.0);
  const double parallaxArcsec = std::asin(kEarthRadiusKm / e.distanceKm) * kArcsecPerRadian;
  EXPECT_NEAR(parallaxArcsec, 3240.679, 0.0005);
  EXPECT_NEAR(e.distanceKm, kEarthRadiusKm / std::sin(3240.679 / kArcsecPerRadian), 0.1);
  const CalendarDateTime date = meeusCalendarFromJulian(e.jd);
  EXPECT_EQ(date.year, 1988);
  EXPECT_EQ(date.month, 10);
  EXPECT_EQ(date.day, 7);
  EXPECT_NEAR(date.dayFraction * 24.0, 20.5, 1.0 / 60.0);
}

struct PerigeeCase {
  const char* name;
  double k;
  int year, month;
  double day;  // with the fraction of the day
  double toleranceMinutes;
};

class PerigeeAgainstFullTheory : public testing::TestWithParam<PerigeeCase> {};

TEST_P(PerigeeAgainstFullTheory, WithinMinutes) {
  const PerigeeCase& c = GetParam();
  const ApsisEvent e = apsisPassage(c.k);
  const double want =
      julianDayNumber(c.year, c.month, static_cast<int>(c.day)) - 0.5 + (c.day - std::floor(c.day));
  EXPECT_EQ(e.apogeeFlag, 0.0);
  EXPECT_NEAR((e.jd - want) * kMinutesPerDay, 0.0, c.toleranceMinutes)
      << "want " << want << ", got " << e.jd;
}

// Meeus, Astronomical Algorithms (2nd ed.), p. 361: perigees from the full ELP-2000/82 theory,
// TD, to 0.1 h. The chapter's series is good to 31 minutes at worst for a perigee (1977–2022, as
// the book states); these four come within 4 minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerigeeAgainstFullTheory,
    testing::Values(PerigeeCase{"perigee_1997_dec_09", -27, 1997, 12, 9 + 16.9 / 24, 5.0},
                    PerigeeCase{"perigee_1998_jan_03", -26, 1998, 1, 3 + 8.5 / 24, 5.0},
                    PerigeeCase{"perigee_1990_dec_02", -120, 1990, 12, 2 + 10.8 / 24, 5.0},
                    PerigeeCase{"perigee_1990_dec_30", -119, 1990, 12, 30 + 23.8 / 24, 5.0}),
    [](const testing::TestParamInfo<PerigeeCase>& info) { return std::string(info.param.name); });

TEST(ApsisPassage, KZeroIsThePerigeeOf1999December22) {
  const ApsisEvent e = apsisPassage(0);
  EXPECT_EQ(e.apogeeFlag, 0.0);
  const CalendarDateTime date = meeusCalendarFromJulian(e.jd);
  EXPECT_EQ(date.year, 1999);
  EXPECT_EQ(date.month, 12);
  EXPECT_EQ(date.day, 22);
  EXPECT_LT(e.distanceKm, 360000.0);  // the close perigee of the 1999 December full Moon
}

TEST(ApsisPassage, NotAPassageNumberGivesAnEmptySlot) {
  EXPECT_EQ(apsisPassage(0.3).jd, 0.0);
  EXPECT_EQ(apsisPassage(-7.25).jd, 0.0);
  EXPECT_NE(apsisPassage(-7.0).jd, 0.0);
  EXPECT_NE(apsisPassage(12.5).jd, 0.0);
}

// ---------------------------------------------------------------------------------------------
// The month's list.

// The search exactly as the method states it: walk from the year's first perigee, one half
// step at a time, until a passage falls after the month. The slow twin of fillMonthApsides.
MonthApsides referenceMonthApsides(int year, int month) {
  MonthApsides slots{};
  std::size_t used = 0;
  for (double k = std::floor((year - 1999.97) * 13.2555);; k += 0.5) {
    ApsisEvent e = apsisPassage(k);
    const CalendarDateTime date = meeusCalendarFromJulian(e.jd);
    e.isPerigee = (k - std::floor(k)) < 0.25 ? 1 : 0;
    if (date.year > year || (date.year == year && date.month > month)) break;
    if (date.year == year && date.month == month) slots.at(used++) = e;
  }
  return slots;
}

TEST(MonthApsides, January2000) {
  // The search starts at k = 0, the perigee of 1999 December 22, not listed.
  // January 2000 has the apogee of the 4th and the perigee of the 19th.
  const MonthApsides got = fillMonthApsides(2000, 1);
  ASSERT_NE(got[0].jd, 0.0);
  ASSERT_NE(got[1].jd, 0.0);
  EXPECT_EQ(got[2].jd, 0.0);
  EXPECT_EQ(got[0].apogeeFlag, 1.0);
  EXPECT_EQ(got[0].isPerigee, 0);
  EXPECT_EQ(meeusCalendarFromJulian(got[0].jd).day, 4);
  EXPECT_EQ(got[1].apogeeFlag, 0.0);
  EXPECT_EQ(got[1].isPerigee, 1);
  EXPECT_EQ(meeusCalendarFromJulian(got[1].jd).day, 19);
  EXPECT_NE(got[0].jd, apsisPassage(0).jd);
  EXPECT_NE(got[1].jd, apsisPassage(0).jd);
}

TEST(MonthApsides, ThreePassagesInAMonth) {
  // 2000 February: apogees on the 1st and the 28th around the perigee of the 17th.
  const MonthApsides got = fillMonthApsides(2000, 2);
  ASSERT_NE(got[2].jd, 0.0);
  EXPECT_EQ(got[0].isPerigee, 0);
  EXPECT_EQ(got[1].isPerigee, 1);
  EXPECT_EQ(got[2].isPerigee, 0);
  EXPECT_LT(got[0].jd, got[1].jd);
  EXPECT_LT(got[1].jd, got[2].jd);
}

TEST(MonthApsides, EveryPassageListedOnceInItsOwnMonth) {
  // Over 1800–2200 every k from the first month to the last appears in exactly one month's list,
  // the month of its date; slots keep time order, fill from the front, and agree with the slow
  // twin that follows the loop literally.
  std::map<double, int> seen;  // passage jd → times listed
  int passages = 0;
  for (int year = 1800; year <= 2200; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const MonthApsides got = fillMonthApsides(year, month);
      const MonthApsides want = referenceMonthApsides(year, month);
      double previous = 0;
      bool empty = false;
      for (std::size_t i = 0; i < got.size(); ++i) {
        const ApsisEvent& e = got[i];
        ASSERT_EQ(e.jd, want[i].jd) << year << "-" << month << " slot " << i;
        ASSERT_EQ(e.distanceKm, want[i].distanceKm) << year << "-" << month << " slot " << i;
        ASSERT_EQ(e.isPerigee, want[i].isPerigee) << year << "-" << month << " slot " << i;
        if (e.jd == 0) {
          empty = true;
          continue;
        }
        ASSERT_FALSE(empty) << year << "-" << month << ": a gap before slot " << i;
        ASSERT_GT(e.jd, previous) << year << "-" << month << " slot " << i;
        previous = e.jd;
        const CalendarDateTime date = meeusCalendarFromJulian(e.jd);
        ASSERT_EQ(date.year, year);
        ASSERT_EQ(date.month, month);
        ASSERT_EQ(e.apogeeFlag, e.isPerigee ? 0.0 : 1.0);
        ASSERT_GT(e.distanceKm, e.isPerigee ? 356000.0 : 404000.0);
        ASSERT_LT(e.distanceKm, e.isPerigee ? 371000.0 : 407000.0);
        ++seen[e.jd];
        ++passages;
      }
    }
  }
  // Every passage from k of 1800 January to k of 2200 December: listed exactly once.
  const double firstK = std::ceil((1800.05 - 1999.97) * 13.2555);
  const double lastK = std::floor((2200.9 - 1999.97) * 13.2555);
  for (double k = firstK; k <= lastK; k += 0.5) {
    const double jd = apsisPassage(k).jd;
    const auto it = seen.find(jd);
    ASSERT_NE(it, seen.end()) << "k " << k << " never listed";
    ASSERT_EQ(it->second, 1) << "k " << k;
  }
  EXPECT_EQ(passages, static_cast<int>(seen.size()));
  EXPECT_GT(passages, 401 * 26);  // about 26.5 passages a year
}

TEST(MonthApsides, MonthsBefore1583AreGregorianLikeTheCurrentMoment) {
  // Across the reform and centuries before it, a month lists exactly the passages whose date in
  // the calendar of julianDate (the proleptic Gregorian one) falls in it: a moment in 1400
  // January sees the passages of its own January, not of the Julian-calendar one nine days later.
  for (const int firstYear : {1000, 1400, 1578}) {
    std::map<double, int> listed;  // passage jd → times listed
    for (int year = firstYear; year < firstYear + 8; ++year) {
      for (int month = 1; month <= 12; ++month) {
        for (const ApsisEvent& e : fillMonthApsides(year, month)) {
          if (e.jd == 0) continue;
          const CalendarDate date = calendarFromJulian(e.jd);
          ASSERT_EQ(date.year * 100 + date.month, year * 100 + month) << "jd " << e.jd;
          ++listed[e.jd];
        }
      }
    }
    const double start = julianDayNumber(firstYear, 1, 1) - 0.5;
    const double end = julianDayNumber(firstYear + 8, 1, 1) - 0.5;
    const double firstK = std::floor((start - 2451534.6698) / 27.55454989) - 1.0;
    int passages = 0;
    for (double k = firstK;; k += 0.5) {
      const double jd = apsisPassage(k).jd;
      if (jd >= end) break;
      if (jd < start) continue;
      ASSERT_EQ(listed[jd], 1) << firstYear << ": k " << k;
      ++passages;
    }
    EXPECT_EQ(passages, static_cast<int>(listed.size())) << firstYear;
  }
}

// ---------------------------------------------------------------------------------------------
// Meeus's calendar conversion.

struct CalendarCase {
  const char* name;
  double jd;
  int year, month, day;
  double dayFraction;
};

class MeeusCalendar : public testing::TestWithParam<CalendarCase> {};

TEST_P(MeeusCalendar, WorkedExamples) {
  const CalendarCase& c = GetParam();
  const CalendarDateTime got = meeusCalendarFromJulian(c.jd);
  EXPECT_EQ(got.year, c.year);
  EXPECT_EQ(got.month, c.month);
  EXPECT_EQ(got.day, c.day);
  EXPECT_NEAR(got.dayFraction, c.dayFraction, 1e-6);
}

// Meeus, Astronomical Algorithms (2nd ed.), example 7.c (JD 2436116.31 = 1957 October 4.81) and the
// exercises after it (JD 1842713.0 = 333 January 27.5, JD 1507900.13 = −584 May 28.63, both in the
// Julian calendar); the two sides of the Gregorian reform, 1582 October 4 and 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeeusCalendar,
    testing::Values(CalendarCase{"example_7c", 2436116.31, 1957, 10, 4, 0.81},
                    CalendarCase{"year_333", 1842713.0, 333, 1, 27, 0.5},
                    CalendarCase{"year_minus_584", 1507900.13, -584, 5, 28, 0.63},
                    CalendarCase{"last_julian_day", 2299160.0, 1582, 10, 4, 0.5},
                    CalendarCase{"first_gregorian_day", 2299160.5, 1582, 10, 15, 0.0},
                    CalendarCase{"j2000", 2451545.0, 2000, 1, 1, 0.5}),
    [](const testing::TestParamInfo<CalendarCase>& info) { return std::string(info.param.name); });

TEST(MeeusCalendar, AgreesWithAlgorithm199AfterTheReform) {
  for (double jd = 2299160.5; jd < 2600000.0; jd += 17.0) {
    const CalendarDate a = calendarFromJulian(jd);
    const CalendarDateTime b = meeusCalendarFromJulian(jd);
    ASSERT_EQ(a.year, b.year) << jd;
    ASSERT_EQ(a.month, b.month) << jd;
    ASSERT_EQ(a.day, b.day) << jd;
  }
}

}  // namespace
}  // namespace cratera
