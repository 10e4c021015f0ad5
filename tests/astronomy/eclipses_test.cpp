#include "astronomy/eclipses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "astronomy/moment.h"
#include "astronomy/phase.h"

namespace cratera {
namespace {

// Minutes since an arbitrary epoch of a record's zone date and time (Gregorian dates only), so
// that records can be ordered and shifted without the calendar getting in the way.
int64_t stampMinutes(const EclipseRecord& e) {
  return int64_t{julianDayNumber(e.year, e.month, e.day)} * 1440 + e.hour * 60 + e.minute;
}

const EclipseRecord* findOn(const std::vector<EclipseRecord>& list, int month, int day) {
  for (const EclipseRecord& e : list) {
    if (e.month == month && e.day == day) return &e;
  }
  return nullptr;
}

// Eclipses against the published catalogue.
// Reference: F. Espenak and J. Meeus, Five Millennium Canon of Lunar Eclipses (NASA TP-2009-214172)
// and its catalogue on the NASA eclipse web site: date and time of greatest eclipse (converted from
// TD to UT, rounded to the minute), type, umbral magnitude (penumbral magnitude for a penumbral
// eclipse). The method works from mean elements with a few periodic terms: over 1900–2100 its
// times stay within 6 minutes of an accurate ephemeris (checked against Astronomy Engine 2.1.19)
// and its magnitudes within about 0.03.
struct PublishedCase {
  const char* name;
  int year, month, day;
  int kind;
  int utHour, utMinute;
  double magnitude;
};

constexpr double kTimeToleranceMinutes = 8.0;
// The same eclipse found from the years on either side of it (zone time moves it across the
// year's end) differs by about a minute.
constexpr int kSameEclipseMinutes = 2;
constexpr double kMagnitudeTolerance = 0.04;

class PublishedEclipse : public ::testing::TestWithParam<PublishedCase> {};

TEST_P(PublishedEclipse, FoundWithKindTimeAndMagnitude) {
  const PublishedCase& c = GetParam();
  const std::vector<EclipseRecord> list = eclipsesOfYear(c.year, 0);
  const EclipseRecord* got = findOn(list, c.month, c.day);
  ASSERT_NE(got, nullptr) << "no eclipse on " << c.year << "-" << c.month << "-" << c.day;
  EXPECT_EQ(got->year, c.year);
  EXPECT_EQ(got->kind, c.kind);
  EXPECT_NEAR(got->hour * 60 + got->minute, c.utHour * 60 + c.utMinute, kTimeToleranceMinutes)
      << "greatest eclipse at " << got->hour << ":" << got->minute;
  const double magnitude =
      c.kind == kPenumbralEclipse ? got->penumbralMagnitude : got->umbralMagnitude;
  EXPECT_NEAR(magnitude, c.magnitude, kMagnitudeTolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, PublishedEclipse,
    ::testing::Values(
        PublishedCase{"total_2000_01_21", 2000, 1, 21, kTotalEclipse, 4, 43, 1.325},
        PublishedCase{"partial_2009_12_31", 2009, 12, 31, kPartialEclipse, 19, 22, 0.076},
        PublishedCase{"partial_2010_06_26", 2010, 6, 26, kPartialEclipse, 11, 38, 0.537},
        PublishedCase{"total_2010_12_21", 2010, 12, 21, kTotalEclipse, 8, 17, 1.256},
        PublishedCase{"total_2015_09_28", 2015, 9, 28, kTotalEclipse, 2, 47, 1.276},
        PublishedCase{"total_2018_01_31", 2018, 1, 31, kTotalEclipse, 13, 30, 1.316},
        PublishedCase{"total_2018_07_27", 2018, 7, 27, kTotalEclipse, 20, 22, 1.609},
        PublishedCase{"partial_2019_07_16", 2019, 7, 16, kPartialEclipse, 21, 31, 0.653},
        PublishedCase{"penumbral_2020_01_10", 2020, 1, 10, kPenumbralEclipse, 19, 10, 0.896}),
    [](const ::testing::TestParamInfo<PublishedCase>& info) {
      return std::string(info.param.name);
    });

// 2010 had two lunar eclipses and no penumbral one (same catalogue).
TEST(EclipsesOfYear, Year2010HoldsExactlyItsTwoEclipses) {
  const std::vector<EclipseRecord> list = eclipsesOfYear(2010, 0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].month, 6);
  EXPECT_EQ(list[0].day, 26);
  EXPECT_EQ(list[0].kind, kPartialEclipse);
  EXPECT_GT(list[0].partialSemiduration, 0);
  EXPECT_EQ(list[0].totalSemiduration, 0);
  EXPECT_EQ(list[1].month, 12);
  EXPECT_EQ(list[1].day, 21);
  EXPECT_EQ(list[1].kind, kTotalEclipse);
  // Totality lasted 72 minutes, the umbral phase 3 h 28 min (same catalogue).
  EXPECT_NEAR(2 * list[1].totalSemiduration, 72, 3);
  EXPECT_NEAR(2 * list[1].partialSemiduration, 208, 5);
}

TEST(EclipsesOfYear, KindLabels) {
  EXPECT_EQ(eclipseKindLabel(kPenumbralEclipse), "Penumbral Eclipse:");
  EXPECT_EQ(eclipseKindLabel(kPartialEclipse), "Partial Eclipse:");
  EXPECT_EQ(eclipseKindLabel(kTotalEclipse), "Total Eclipse:  ");
}

// Dates in standard zone time: the date follows the hour across midnight and the year's end.
struct ZoneCase {
  const char* name;
  int searchYear;
  int zoneHoursWest;
  int year, month, day, hour;
  int utHour;  // the same eclipse at zone 0, whose minute it keeps
  int utYear, utMonth, utDay;
};

class ZoneDates : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneDates, GreatestEclipseInZoneTime) {
  const ZoneCase& c = GetParam();
  const std::vector<EclipseRecord> ut = eclipsesOfYear(c.utYear, 0);
  const EclipseRecord* inUt = findOn(ut, c.utMonth, c.utDay);
  ASSERT_NE(inUt, nullptr);
  ASSERT_EQ(inUt->hour, c.utHour);

  const std::vector<EclipseRecord> zone = eclipsesOfYear(c.searchYear, c.zoneHoursWest);
  const EclipseRecord* got = findOn(zone, c.month, c.day);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->year, c.year);
  EXPECT_EQ(got->hour, c.hour);
  EXPECT_EQ(got->kind, inUt->kind);
  // Searched from another year, the same full Moon comes out a minute or so apart: the method
  // evaluates its slow terms at the searched year, not at the eclipse.
  // (Both dates are in the same calendar, so differences of day numbers hold even in 1504.)
  EXPECT_NEAR(stampMinutes(*got) - stampMinutes(*inUt), -c.zoneHoursWest * 60,
              c.searchYear == c.utYear ? 0 : kSameEclipseMinutes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ZoneDates,
    ::testing::Values(
        // 2015 September 28, 02:47 UT: the evening of the 27th in the Americas.
        ZoneCase{"two_UT_shows_previous_evening", 2015, 5, 2015, 9, 27, 21, 2, 2015, 9, 28},
        // 2009 December 31, 19:22 UT, east of Greenwich: New Year's Day 2010.
        ZoneCase{"east_zone_moves_into_next_year", 2010, -5, 2010, 1, 1, 0, 19, 2009, 12, 31},
        // Columbus's eclipse, seen from Jamaica on the evening of 1504 February 29 (Julian
        // calendar, a leap day), 1504 March 1 00:4x UT.
        ZoneCase{"julian_leap_day_1504", 1504, 5, 1504, 2, 29, 19, 0, 1504, 3, 1}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST(EclipsesOfYear, AnEclipseMovedIntoTheNextYearLeavesItsOwnYear) {
  for (const EclipseRecord& e : eclipsesOfYear(2009, -5)) {
    EXPECT_FALSE(e.month == 12 && e.day == 31) << "listed in 2009 though dated 2010";
    EXPECT_EQ(e.year, 2009);
  }
}

// Every zone gives the same eclipses, shifted by whole hours, across month and year ends.
TEST(EclipsesOfYear, ZoneShiftsEveryEclipseByItsHours) {
  EclipseSearch all;
  all.fromYear = 1900;
  all.toYear = 2100;
  const EclipseSearchResult ut = runEclipseSearch(all, 0);
  for (int zone : {5, -5, 12, -12}) {
    SCOPED_TRACE(::testing::Message() << "zone " << zone);
    const EclipseSearchResult shifted = runEclipseSearch(all, zone);
    std::vector<int64_t> want, got;
    for (const EclipseRecord& e : ut.found) {
      if (e.year > 1900 && e.year < 2100) want.push_back(stampMinutes(e) - zone * 60);
    }
    for (const EclipseRecord& e : shifted.found) {
      if (e.year > 1900 && e.year < 2100) got.push_back(stampMinutes(e));
    }
    // The ends of the range may gain or lose an eclipse that crosses into the next year.
    const auto inside = [](const std::vector<int64_t>& v, int64_t lo, int64_t hi) {
      std::vector<int64_t> out;
      for (int64_t s : v) {
        if (s > lo && s < hi) out.push_back(s);
      }
      return out;
    };
    const int64_t lo = int64_t{julianDayNumber(1901, 1, 2)} * 1440;
    const int64_t hi = int64_t{julianDayNumber(2099, 12, 30)} * 1440;
    const std::vector<int64_t> gotInside = inside(got, lo, hi);
    const std::vector<int64_t> wantInside = inside(want, lo, hi);
    ASSERT_EQ(gotInside.size(), wantInside.size());
    for (size_t i = 0; i < gotInside.size(); ++i) {
      EXPECT_NEAR(gotInside[i], wantInside[i], kSameEclipseMinutes) << "entry " << i;
    }
  }
}

TEST(EclipsesOfYear, DroppedCountIsZeroForRealYears) {
  for (int year : {1879, 1917, 2010, 2020, 2132}) {  // years with the most lunar eclipses
    int dropped = -1;
    const std::vector<EclipseRecord> list = eclipsesOfYear(year, 0, &dropped);
    EXPECT_EQ(dropped, 0) << year;
    EXPECT_LE(list.size(), 6u) << year;
  }
}

// Consistency of each record: the phases nest and the kind follows the umbral magnitude.
TEST(EclipsesOfYear, QuantitiesAgreeWithTheKind) {
  EclipseSearch all;
  all.fromYear = 1900;
  all.toYear = 2100;
  const EclipseSearchResult result = runEclipseSearch(all, 0);
  ASSERT_GT(result.found.size(), 400u);
  for (const EclipseRecord& e : result.found) {
    SCOPED_TRACE(::testing::Message() << e.year << "-" << int{e.month} << "-" << int{e.day});
    EXPECT_GT(e.penumbralMagnitude, 0);
    EXPECT_GT(e.penumbralMagnitude, e.umbralMagnitude);
    EXPECT_GT(e.penumbralSemiduration, e.partialSemiduration);
    EXPECT_GE(e.partialSemiduration, e.totalSemiduration);
    switch (e.kind) {
      case kTotalEclipse:
        EXPECT_GE(e.umbralMagnitude, 1);
        EXPECT_GT(e.partialSemiduration, 0);
        break;
      case kPartialEclipse:
        EXPECT_GT(e.umbralMagnitude, 0);
        EXPECT_LT(e.umbralMagnitude, 1);
        EXPECT_GT(e.partialSemiduration, 0);
        EXPECT_EQ(e.totalSemiduration, 0);
        break;
      case kPenumbralEclipse:
        EXPECT_LE(e.umbralMagnitude, 0);
        EXPECT_EQ(e.partialSemiduration, 0);
        EXPECT_EQ(e.totalSemiduration, 0);
        break;
      default:
        ADD_FAILURE() << "kind " << e.kind;
    }
    EXPECT_GE(e.hour, 0);
    EXPECT_LE(e.hour, 23);
    EXPECT_GE(e.minute, 0);
    EXPECT_LE(e.minute, 59);
  }
}

// The search.
TEST(RunEclipseSearch, OneYearListsThatYearOnly) {
  EclipseSearch search;
  search.fromYear = search.toYear = 2010;
  const EclipseSearchResult result = runEclipseSearch(search, 0);
  ASSERT_EQ(result.found.size(), 2u);
  EXPECT_EQ(result.found[0].year, 2010);
  EXPECT_EQ(result.found[1].year, 2010);
  EXPECT_EQ(result.scrollRangeLines, 28);
  EXPECT_FALSE(result.tooManyToDisplay);
}

TEST(RunEclipseSearch, ConsecutiveYearsNeverListAnEclipseTwice) {
  // Zone −5 moves 2009 December 31 into 2010; it must appear once.
  for (int zone : {0, -5, 5}) {
    for (int first : {1999, 2009, 2016}) {
      EclipseSearch search;
      search.fromYear = static_cast<int16_t>(first);
      search.toYear = static_cast<int16_t>(first + 1);
      const EclipseSearchResult result = runEclipseSearch(search, zone);
      ASSERT_FALSE(result.found.empty());
      for (size_t i = 1; i < result.found.size(); ++i) {
        EXPECT_LT(stampMinutes(result.found[i - 1]), stampMinutes(result.found[i]))
            << "zone " << zone << ", years " << first << "–" << first + 1 << ", entry " << i;
      }
    }
  }
}

TEST(RunEclipseSearch, TwoCenturiesInTimeOrderWithoutRepeats) {
  EclipseSearch search;
  search.fromYear = 1900;
  search.toYear = 2100;
  const EclipseSearchResult result = runEclipseSearch(search, 0);
  for (size_t i = 1; i < result.found.size(); ++i) {
    ASSERT_LT(stampMinutes(result.found[i - 1]), stampMinutes(result.found[i])) << i;
    // Successive lunar eclipses are at least a lunation apart, less a day or two.
    ASSERT_GT(stampMinutes(result.found[i]) - stampMinutes(result.found[i - 1]), 28 * 1440) << i;
  }
}

TEST(RunEclipseSearch, OnlyOnOneDate) {
  EclipseSearch all;
  all.fromYear = 1900;
  all.toYear = 2100;
  EclipseSearch june26 = all;
  june26.dateOnly = true;
  june26.onlyMonth = 6;
  june26.onlyDay = 26;
  const EclipseSearchResult everything = runEclipseSearch(all, 0);
  const EclipseSearchResult result = runEclipseSearch(june26, 0);

  std::vector<int64_t> want;
  for (const EclipseRecord& e : everything.found) {
    if (e.month == 6 && e.day == 26) want.push_back(stampMinutes(e));
  }
  std::vector<int64_t> got;
  for (const EclipseRecord& e : result.found) {
    EXPECT_EQ(e.month, 6);
    EXPECT_EQ(e.day, 26);
    got.push_back(stampMinutes(e));
  }
  EXPECT_EQ(got, want);
  EXPECT_NE(findOn(result.found, 6, 26), nullptr);  // 2010's at least
  EXPECT_EQ(result.scrollRangeLines, static_cast<int>(14 * result.found.size()));
}

struct KindFilterCase {
  const char* name;
  bool showPartial, showTotal;
  bool keepsPenumbral, keepsPartial, keepsTotal;
};

class KindFilter : public ::testing::TestWithParam<KindFilterCase> {};

TEST_P(KindFilter, KeepsTheCheckedKinds) {
  const KindFilterCase& c = GetParam();
  EclipseSearch all;
  all.fromYear = 1990;
  all.toYear = 2030;
  EclipseSearch filtered = all;
  filtered.showPartial = c.showPartial;
  filtered.showTotal = c.showTotal;
  const EclipseSearchResult everything = runEclipseSearch(all, 0);
  const EclipseSearchResult result = runEclipseSearch(filtered, 0);

  const bool keeps[3] = {c.keepsPenumbral, c.keepsPartial, c.keepsTotal};
  std::vector<int64_t> want;
  for (const EclipseRecord& e : everything.found) {
    if (keeps[e.kind]) want.push_back(stampMinutes(e));
  }
  std::vector<int64_t> got;
  for (const EclipseRecord& e : result.found) got.push_back(stampMinutes(e));
  EXPECT_FALSE(want.empty());
  EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KindFilter,
    ::testing::Values(KindFilterCase{"total_only", false, true, false, false, true},
                      KindFilterCase{"partial_only", true, false, true, true, false},
                      KindFilterCase{"both", true, true, true, true, true}),
    [](const ::testing::TestParamInfo<KindFilterCase>& info) {
      return std::string(info.param.name);
    });

TEST(RunEclipseSearch, EmptyRangeFindsNothing) {
  EclipseSearch search;
  search.fromYear = 2011;
  search.toYear = 2010;
  const EclipseSearchResult result = runEclipseSearch(search, 0);
  EXPECT_TRUE(result.found.empty());
  EXPECT_EQ(result.scrollRangeLines, 0);
  EXPECT_FALSE(result.tooManyToDisplay);
}

TEST(RunEclipseSearch, LongestRangeCapsTheScrollRange) {
  EclipseSearch search;
  search.fromYear = 1500;
  search.toYear = 2500;  // the longest range the dialog allows: 1001 years
  const EclipseSearchResult result = runEclipseSearch(search, 0);
  EXPECT_GT(result.found.size(), 2340u);
  EXPECT_LE(result.found.size(), 6u * 1001u);
  EXPECT_TRUE(result.tooManyToDisplay);
  EXPECT_EQ(result.scrollRangeLines, 32766);
  EXPECT_EQ(result.droppedRecords, 0);
}

}  // namespace
}  // namespace cratera

namespace cratera {
namespace {

// Years before 1900 count their first lunation downwards too, so that early-January eclipses are
// not skipped (Five Millennium Canon: the eclipses of 1852 January 7 and 1898 January 8).
TEST(EclipsesBefore1900, EarlyJanuaryEclipsesAreFound) {
  for (const auto& [year, day] : {std::pair{1852, 7}, std::pair{1898, 8}}) {
    const std::vector<EclipseRecord> list = eclipsesOfYear(year, 0);
    ASSERT_FALSE(list.empty()) << year;
    EXPECT_EQ(list.front().month, 1) << year;
    EXPECT_EQ(list.front().day, day) << year;
  }
}

}  // namespace
}  // namespace cratera

namespace cratera {
namespace {

// Dated in the proleptic Gregorian calendar, every eclipse falls on its full Moon as the phase
// computations give it (the Julian dating of the window is days off before 1583: six in 1000,
// ten in 1582).
EclipseSearchResult gregorianSearch(int fromYear, int toYear) {
  EclipseSearch search;
  search.fromYear = static_cast<int16_t>(fromYear);
  search.toYear = static_cast<int16_t>(toYear);
  search.calendar = EclipseCalendar::kProlepticGregorian;
  return runEclipseSearch(search, 0);
}

TEST(EclipsesInTheGregorianCalendar, FallOnTheirFullMoonsFrom1000To2100) {
  const EclipseSearchResult result = gregorianSearch(1000, 2100);
  ASSERT_GT(result.found.size(), 2500u);
  for (const EclipseRecord& e : result.found) {
    const double jd = julianDate(e.year, e.month, e.day, e.hour, e.minute);
    const double fullMoon = findPhaseTimes(jd).fullMoon;
    // The eclipse method and the phase method differ by minutes, not days.
    ASSERT_NEAR(jd, fullMoon, 0.1) << e.year << "-" << int{e.month} << "-" << int{e.day};
  }
}

TEST(EclipsesInTheGregorianCalendar, SameAsTheWindowsListAfter1582) {
  EclipseSearch window;
  window.fromYear = 1583;
  window.toYear = 2100;
  const EclipseSearchResult historical = runEclipseSearch(window, 0);
  const EclipseSearchResult gregorian = gregorianSearch(1583, 2100);
  ASSERT_EQ(historical.found.size(), gregorian.found.size());
  for (size_t i = 0; i < gregorian.found.size(); ++i)
    ASSERT_EQ(stampMinutes(historical.found[i]), stampMinutes(gregorian.found[i])) << i;
}

}  // namespace
}  // namespace cratera
