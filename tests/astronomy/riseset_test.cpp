#include "astronomy/riseset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astronomy/moment.h"
#include "support/moments.h"

namespace cratera {
namespace {

using test_support::MomentAt;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180.0;

// The Moon's place from the low-precision series against Meeus's worked example.
// Reference: Meeus, Astronomical Algorithms (2nd ed.), example 47.a: 1992 April 12, 0h TD
// (JD 2448724.5): apparent α = 134.688470°, δ = +13.768368°, Δ = 368409.7 km. The short series is
// good to about a tenth of a degree (here 0.14° in δ); nutation and aberration are below that.
TEST(MoonSkyPosition, MeeusExample47a) {
  const SkyPosition moon = moonSkyPosition(2448724.5 - 2451545.0);
  constexpr double kToleranceDeg = 0.2;
  double raDeg = std::fmod(moon.rightAscensionRad / kRadPerDeg, 360.0);
  if (raDeg < 0) raDeg += 360.0;
  EXPECT_NEAR(raDeg, 134.688470, kToleranceDeg);
  EXPECT_NEAR(moon.declinationRad / kRadPerDeg, 13.768368, kToleranceDeg);
  constexpr double kEarthRadiusKm = 6378.14;
  EXPECT_NEAR(moon.distanceEarthRadii, 368409.7 / kEarthRadiusKm, 0.05);
}

// Rise and set against an accurate ephemeris.
// Reference values: Astronomy Engine 2.1.19 (D. Cross, MIT licence; its rise/set search is checked
// against the JPL Horizons and USNO tables to within a minute), SearchRiseSet for the Moon (upper
// limb, standard refraction) from the start of each zone-time day, computed once for this table.
// The low-precision series and the hourly interpolation put the method within about 3 minutes of
// it at these latitudes; the minute is truncated.
struct RiseSetCase {
  const char* name;
  double latitudeDeg, longitudeDeg;
  int zoneHours;
  int year, month, day;
  double riseMinutes, riseAzimuthDeg;  // minutes after zone midnight; −1 when there is no rise
  double setMinutes, setAzimuthDeg;    // −1 when there is no set
};

constexpr double kTimeToleranceMinutes = 4.0;
constexpr double kAzimuthToleranceDeg = 1.0;

constexpr double hm(int hour, double minute) {
  return hour * 60.0 + minute;
}

class RiseSetForDay : public ::testing::TestWithParam<RiseSetCase> {};

TEST_P(RiseSetForDay, MatchesEphemeris) {
  const RiseSetCase& c = GetParam();
  const MoonriseRecord got =
      riseSetForDay(c.year, c.month, c.day, c.latitudeDeg, c.longitudeDeg, c.zoneHours);
  if (c.riseMinutes < 0) {
    EXPECT_EQ(got.riseHour, 0);
    EXPECT_EQ(got.riseMinute, 0);
  } else {
    EXPECT_NEAR(got.riseHour * 60 + got.riseMinute, c.riseMinutes, kTimeToleranceMinutes)
        << "rise " << got.riseHour << ":" << got.riseMinute;
    EXPECT_NEAR(got.riseAzimuth, c.riseAzimuthDeg, kAzimuthToleranceDeg);
  }
  if (c.setMinutes < 0) {
    EXPECT_EQ(got.setHour, 0);
    EXPECT_EQ(got.setMinute, 0);
  } else {
    EXPECT_NEAR(got.setHour * 60 + got.setMinute, c.setMinutes, kTimeToleranceMinutes)
        << "set " << got.setHour << ":" << got.setMinute;
    EXPECT_NEAR(got.setAzimuth, c.setAzimuthDeg, kAzimuthToleranceDeg);
  }
  EXPECT_EQ(got.upHours, 0.0f) << "riseSetForDay fills only rise and set";
}

constexpr double kGreenwichLat = 51.4769, kGreenwichLon = 0.0;
constexpr double kWashingtonLat = 38.8895, kWashingtonLon = -77.0353;
constexpr double kSydneyLat = -33.8688, kSydneyLon = 151.2093;

INSTANTIATE_TEST_SUITE_P(
    PublishedEphemeris, RiseSetForDay,
    ::testing::Values(RiseSetCase{"Greenwich_2024_01_01", kGreenwichLat, kGreenwichLon, 0, 2024, 1,
                                  1, hm(21, 52.28), 77.5, hm(11, 5.98), 286.5},
                      RiseSetCase{"Greenwich_2024_04_08", kGreenwichLat, kGreenwichLon, 0, 2024, 4,
                                  8, hm(5, 14.66), 83.7, hm(18, 41.44), 282.7},
                      RiseSetCase{"Greenwich_no_rise_2024_10_26", kGreenwichLat, kGreenwichLon, 0,
                                  2024, 10, 26, -1, 0, hm(15, 5.05), 293.6},
                      RiseSetCase{"Washington_2024_04_08", kWashingtonLat, kWashingtonLon, 5, 2024,
                                  4, 8, hm(5, 35.76), 82.9, hm(18, 50.85), 282.1},
                      RiseSetCase{"Washington_set_before_rise_1990_04_09", kWashingtonLat,
                                  kWashingtonLon, 5, 1990, 4, 9, hm(18, 33.70), 104.6, hm(5, 5.81),
                                  259.1},
                      RiseSetCase{"Washington_no_set_1990_01_03", kWashingtonLat, kWashingtonLon, 5,
                                  1990, 1, 3, hm(11, 6.82), 84.2, -1, 0},
                      RiseSetCase{"Sydney_2024_07_09", kSydneyLat, kSydneyLon, -10, 2024, 7, 9,
                                  hm(9, 19.92), 68.7, hm(20, 7.10), 288.6},
                      RiseSetCase{"Sydney_2024_01_03", kSydneyLat, kSydneyLon, -10, 2024, 1, 3,
                                  hm(23, 26.41), 91.5, hm(11, 5.21), 272.0}),
    [](const ::testing::TestParamInfo<RiseSetCase>& info) { return std::string(info.param.name); });

// An independent look at the same series: the Moon's height tested minute by minute with the
// sidereal time of Meeus (Astronomical Algorithms, eq. 12.4), no interpolation. Over a whole year
// at Greenwich every event the hourly search reports must be a real crossing within 2 minutes, and
// every real crossing must be reported; the days on which the right ascension passes 0 h are
// among them. With the minutes truncated, the reported times run on average about half a minute
// early.

struct Crossing {
  double rise = -1;  // minutes after zone midnight of the day's last rise, −1 when none
  double set = -1;
};

double heightFunction(double jdUt, double latitudeDeg, double longitudeDeg) {
  const double t = jdUt - 2451545.0;
  const SkyPosition moon = moonSkyPosition(t);
  const double gmstDeg = 280.46061837 + 360.98564736629 * t;
  const double hourAngle = (gmstDeg + longitudeDeg) * kRadPerDeg - moon.rightAscensionRad;
  const double zenith = kRadPerDeg * (90.567 - 41.685 / moon.distanceEarthRadii);
  const double lat = latitudeDeg * kRadPerDeg;
  return std::sin(lat) * std::sin(moon.declinationRad) +
         std::cos(lat) * std::cos(moon.declinationRad) * std::cos(hourAngle) - std::cos(zenith);
}

Crossing scanDay(int year, int month, int day, double latitudeDeg, double longitudeDeg,
                 int zoneHours) {
  Crossing found;
  const double start = julianDate(year, month, day, zoneHours, 0);
  constexpr int kSteps = 24 * 60;
  double previous = heightFunction(start, latitudeDeg, longitudeDeg);
  for (int i = 1; i <= kSteps; ++i) {
    const double now = heightFunction(start + i / 1440.0, latitudeDeg, longitudeDeg);
    if ((previous <= 0) != (now <= 0)) {
      const double minutes = (i - 1) + previous / (previous - now);  // linear within the minute
      (now > 0 ? found.rise : found.set) = minutes;
    }
    previous = now;
  }
  return found;
}

TEST(RiseSetForDayScan, EveryEventIsARealCrossingThroughAYear) {
  constexpr double kMatchMinutes = 2.0;
  constexpr double kEdgeMinutes = 3.0;  // events this close to midnight may fall on either day
  int compared = 0;
  int raZeroDays = 0;
  double sumOffset = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= daysInMonth(month, 2024); ++day) {
      const MoonriseRecord got = riseSetForDay(2024, month, day, kGreenwichLat, kGreenwichLon, 0);
      const Crossing want = scanDay(2024, month, day, kGreenwichLat, kGreenwichLon, 0);

      const double t0 = julianDate(2024, month, day, 0, 0) - 2451545.0;
      const double ra0 = std::remainder(moonSkyPosition(t0).rightAscensionRad, 2 * kPi);
      const double ra1 = std::remainder(moonSkyPosition(t0 + 1).rightAscensionRad, 2 * kPi);
      if (ra0 < 0 && ra1 >= 0) ++raZeroDays;

      const struct {
        const char* what;
        double want;
        int hour, minute;
      } events[] = {{"rise", want.rise, got.riseHour, got.riseMinute},
                    {"set", want.set, got.setHour, got.setMinute}};
      for (const auto& e : events) {
        const double reported = e.hour * 60 + e.minute;
        const auto nearMidnight = [&](double minutes) {
          return minutes < kEdgeMinutes || minutes > 1440 - kEdgeMinutes;
        };
        if ((e.want >= 0 && nearMidnight(e.want)) || (reported != 0 && nearMidnight(reported))) {
          continue;
        }
        SCOPED_TRACE(::testing::Message() << "2024-" << month << "-" << day << " " << e.what);
        if (e.want < 0) {
          EXPECT_EQ(reported, 0) << "reported an event the Moon does not make";
          continue;
        }
        ASSERT_NE(reported, 0) << "missed the event at minute " << e.want;
        EXPECT_NEAR(reported, e.want, kMatchMinutes);
        sumOffset += reported - e.want;
        ++compared;
      }
    }
  }
  EXPECT_GE(raZeroDays, 12) << "the year must include the days on which α passes 0 h";
  ASSERT_GT(compared, 650);
  const double meanOffset = sumOffset / compared;
  EXPECT_LT(meanOffset, -0.2) << "minutes look rounded, not truncated";
  EXPECT_GT(meanOffset, -0.8);
}

TEST(RiseSetForDayScan, DatesBefore1583AreGregorianLikeEveryOtherDate) {
  // The day searched is the proleptic Gregorian date that julianDate and the scan use, not the
  // Julian-calendar day of the same name (ten days away in 1500).
  int compared = 0;
  for (int day = 1; day <= 31; ++day) {
    const MoonriseRecord got = riseSetForDay(1500, 3, day, kGreenwichLat, kGreenwichLon, 0);
    const Crossing want = scanDay(1500, 3, day, kGreenwichLat, kGreenwichLon, 0);
    const struct {
      bool found;
      int hour, minute;
      double want;
    } events[] = {{got.riseFound, got.riseHour, got.riseMinute, want.rise},
                  {got.setFound, got.setHour, got.setMinute, want.set}};
    for (const auto& e : events) {
      if (e.want < 3 || e.want > 1437) continue;  // none, or near midnight: either day may have it
      ASSERT_TRUE(e.found) << "1500-03-" << day << ": missed the event at minute " << e.want;
      EXPECT_NEAR(e.hour * 60 + e.minute, e.want, 2.0) << "1500-03-" << day;
      ++compared;
    }
  }
  EXPECT_GT(compared, 50);
}

// Events in the first minute of the day, at 00:00, found by the hourly search at Greenwich: the
// record keeps them as events, not as "none".
struct MidnightCase {
  const char* name;
  int year, month, day;
  bool riseAtMidnight;         // else the set is at 00:00
  int otherHour, otherMinute;  // the day's other event
  float upHours;
};

class EventAtMidnight : public ::testing::TestWithParam<MidnightCase> {};

TEST_P(EventAtMidnight, IsFoundAndKept) {
  const MidnightCase& c = GetParam();
  const MoonriseRecord day = riseSetForDay(c.year, c.month, c.day, kGreenwichLat, kGreenwichLon, 0);
  ASSERT_TRUE(day.riseFound);
  ASSERT_TRUE(day.setFound);
  const int midnightHour = c.riseAtMidnight ? day.riseHour : day.setHour;
  const int midnightMinute = c.riseAtMidnight ? day.riseMinute : day.setMinute;
  EXPECT_EQ(midnightHour * 60 + midnightMinute, 0);
  EXPECT_EQ((c.riseAtMidnight ? day.setHour : day.riseHour), c.otherHour);
  EXPECT_EQ((c.riseAtMidnight ? day.setMinute : day.riseMinute), c.otherMinute);

  // The whole record keeps the day's events (a set at 00:00 is not replaced by the next day's).
  const MoonriseRecord record = computeMoonriseRecord(MomentAt(c.year, c.month, c.day, 12, 0),
                                                      kGreenwichLat, kGreenwichLon, 0);
  EXPECT_TRUE(record.riseFound);
  EXPECT_TRUE(record.setFound);
  EXPECT_TRUE(record.transitFound);
  EXPECT_EQ(record.riseHour * 60 + record.riseMinute, day.riseHour * 60 + day.riseMinute);
  EXPECT_EQ(record.setHour * 60 + record.setMinute, day.setHour * 60 + day.setMinute);
  EXPECT_NEAR(record.upHours, c.upHours, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Greenwich, EventAtMidnight,
    ::testing::Values(MidnightCase{"rise_2007_09_07", 2007, 9, 7, true, 17, 16, 17.0f + 16 / 60.0f},
                      // The set of the night before, at midnight, then the rise at 14:11.
                      MidnightCase{"set_2003_07_08", 2003, 7, 8, false, 14, 11,
                                   24.0f - (14.0f + 11 / 60.0f)}),
    [](const ::testing::TestParamInfo<MidnightCase>& info) {
      return std::string(info.param.name);
    });

// Joining a day's rise and set into the record.
struct CombineCase {
  const char* name;
  MoonriseRecord today;
  MoonriseRecord nextDay;
  int setHour, setMinute;
  double setAzimuth;
  float upHours;
  int transitHour, transitMinute;
  bool setFound, transitFound;
};

// A day's rise and set as riseSetForDay reports them; here 0:00 stands for an event not found.
MoonriseRecord riseSet(int riseHour, int riseMinute, int setHour, int setMinute,
                       double setAzimuth = 0) {
  MoonriseRecord r;
  r.riseHour = riseHour;
  r.riseMinute = riseMinute;
  r.setHour = setHour;
  r.setMinute = setMinute;
  r.riseFound = riseHour != 0 || riseMinute != 0;
  r.setFound = setHour != 0 || setMinute != 0;
  r.riseAzimuth = r.riseFound ? 80.0 : 0.0;
  r.setAzimuth = setAzimuth;
  return r;
}

// The same with an event found at exactly 00:00.
MoonriseRecord riseAtMidnight(int setHour, int setMinute, double setAzimuth = 0) {
  MoonriseRecord r = riseSet(0, 0, setHour, setMinute, setAzimuth);
  r.riseFound = true;
  r.riseAzimuth = 80.0;
  return r;
}
MoonriseRecord setAtMidnight(int riseHour, int riseMinute, double setAzimuth) {
  MoonriseRecord r = riseSet(riseHour, riseMinute, 0, 0, setAzimuth);
  r.setFound = true;
  return r;
}

class CombineRiseSet : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineRiseSet, UpHoursAndTransit) {
  const CombineCase& c = GetParam();
  const MoonriseRecord got = combineRiseSet(c.today, c.nextDay);
  EXPECT_EQ(got.riseHour, c.today.riseHour);
  EXPECT_EQ(got.riseMinute, c.today.riseMinute);
  EXPECT_EQ(got.setHour, c.setHour);
  EXPECT_EQ(got.setMinute, c.setMinute);
  EXPECT_DOUBLE_EQ(got.setAzimuth, c.setAzimuth);
  EXPECT_NEAR(got.upHours, c.upHours, 1e-4);
  EXPECT_EQ(got.transitHour, c.transitHour);
  EXPECT_EQ(got.transitMinute, c.transitMinute);
  EXPECT_EQ(got.riseFound, c.today.riseFound);
  EXPECT_EQ(got.setFound, c.setFound);
  EXPECT_EQ(got.transitFound, c.transitFound);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CombineRiseSet,
    ::testing::Values(
        // The day's set belongs to the previous night: up until tomorrow morning.
        CombineCase{"set_before_rise", riseSet(19, 40, 8, 10, 250), {}, 8, 10, 250, 12.5f, 1, 55,
                    true, true},
        CombineCase{"rise_then_set", riseSet(5, 14, 18, 41, 280), {}, 18, 41, 280, 13.45f, 11, 57,
                    true, true},
        // A set and a later rise in the same hour: the minutes decide, the hours up stay positive.
        CombineCase{"set_and_rise_in_one_hour",
                    riseSet(14, 50, 14, 10, 260),
                    {},
                    14,
                    10,
                    260,
                    23.3333333f,
                    2,
                    30,
                    true,
                    true},
        // No set on the day: the next day's set, azimuth included.
        CombineCase{"next_day_set", riseSet(20, 0, 0, 0), riseSet(10, 5, 9, 0, 290), 9, 0, 290,
                    13.0f, 2, 30, true, true},
        // No set on the next day either: the Moon counts as setting at midnight, no transit.
        CombineCase{"no_set_on_either_day", riseSet(20, 0, 0, 0), {}, 0, 0, 0, 4.0f, 22, 0, false,
                    false},
        // A morning set with no rise: up since midnight; no rise, so no transit either.
        CombineCase{"set_without_rise", riseSet(0, 0, 11, 27, 270), {}, 11, 27, 270, 11.45f, 5, 43,
                    true, false},
        // Nothing rose or set (a Moon up or down all day): all zero, the next day unread.
        CombineCase{"nothing_found", {}, riseSet(3, 0, 9, 0, 290), 0, 0, 0, 0.0f, 0, 0, false,
                    false},
        // A rise at exactly 00:00 is a rise: the same hours up as from midnight, with a transit.
        CombineCase{"rise_at_midnight", riseAtMidnight(11, 27, 270), {}, 11, 27, 270, 11.45f, 5, 43,
                    true, true},
        // A rise at 00:00 and no set on either day (high latitudes): up the whole day.
        CombineCase{"rise_at_midnight_without_set", riseAtMidnight(0, 0), {}, 0, 0, 0, 24.0f, 12, 0,
                    false, false},
        // A set at exactly 00:00 is the day's set, not a missing one: the next day is not read.
        CombineCase{"set_at_midnight", setAtMidnight(13, 30, 285), riseSet(14, 10, 0, 40, 290), 0, 0,
                    285, 10.5f, 18, 45, true, true}),
    [](const ::testing::TestParamInfo<CombineCase>& info) { return std::string(info.param.name); });

// The whole record, including a set taken from the first day of the next month.
// Reference values as for the rise/set table (Astronomy Engine 2.1.19, Washington, zone 5).
struct RecordCase {
  const char* name;
  int year, month, day;
  double riseMinutes, setMinutes;  // the set may be on the next day
  double upHours;
  double transitMinutes;
};

class ComputeMoonriseRecord : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ComputeMoonriseRecord, MatchesEphemeris) {
  const RecordCase& c = GetParam();
  const MoonriseRecord got = computeMoonriseRecord(MomentAt(c.year, c.month, c.day, 21, 0),
                                                   kWashingtonLat, kWashingtonLon, 5);
  EXPECT_NEAR(got.riseHour * 60 + got.riseMinute, c.riseMinutes, kTimeToleranceMinutes);
  EXPECT_NEAR(got.setHour * 60 + got.setMinute, c.setMinutes, kTimeToleranceMinutes);
  EXPECT_NEAR(got.upHours, c.upHours, kTimeToleranceMinutes / 60.0);
  EXPECT_NEAR(got.transitHour * 60 + got.transitMinute, c.transitMinutes, kTimeToleranceMinutes);
}

INSTANTIATE_TEST_SUITE_P(Washington, ComputeMoonriseRecord,
                         ::testing::Values(
                             // Rise 08:56.33 on March 31, no set that day; set 00:49.55 on April 1.
                             RecordCase{"set_on_first_of_next_month", 1990, 3, 31, hm(8, 56.33),
                                        hm(0, 49.55), 24 + 0.8258 - 8.9388, hm(16, 52.8)},
                             // Rise 13:11.71 on June 30, set 00:05.27 on July 1.
                             RecordCase{"set_on_first_of_july", 1990, 6, 30, hm(13, 11.71),
                                        hm(0, 5.27), 24 + 0.0878 - 13.1952, hm(18, 38.6)},
                             // Set 05:05.81 (the previous night's Moon), rise 18:33.70.
                             RecordCase{"set_before_rise", 1990, 4, 9, hm(18, 33.70), hm(5, 5.81),
                                        5.0968 + 24 - 18.5617, hm(23, 49.8)}),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                           return std::string(info.param.name);
                         });

// The arc angle: −90 at rise, 0 half-way, +90 from the set on; a typed angle is only clamped.
struct ArcCase {
  const char* name;
  bool rotateToSky;
  float typedAngle;
  int hour, minute;  // zone time now
  float expected;
};

class ArcAngle : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcAngle, FromRiseAndHoursUp) {
  const ArcCase& c = GetParam();
  MoonriseRecord record = combineRiseSet(riseSet(19, 40, 8, 10), {});  // up 12.5 h, transit 01:55
  ASSERT_FLOAT_EQ(record.upHours, 12.5f);
  const float got = computeMoonArcAngle(record, MomentAt(2024, 5, 1, c.hour, c.minute),
                                        c.rotateToSky, c.typedAngle);
  EXPECT_NEAR(got, c.expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArcAngle,
    ::testing::Values(ArcCase{"at_rise", true, 0, 19, 40, -90.0f},
                      ArcCase{"half_way_after_midnight", true, 0, 1, 55, 0.0f},
                      ArcCase{"a_third_of_the_way", true, 0, 23, 50, -30.0f},
                      ArcCase{"an_hour_after_set", true, 0, 9, 10, 90.0f},
                      ArcCase{"typed_within_range", false, 33.3f, 12, 0, 33.3f},
                      ArcCase{"typed_above_range", false, 120.0f, 12, 0, 90.0f},
                      ArcCase{"typed_below_range", false, -100.0f, 12, 0, -90.0f}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

TEST(ArcAngle, NothingRoseOrSetGivesAFiniteAngle) {
  const MoonriseRecord none{};
  for (int hour : {0, 12}) {
    const float got = computeMoonArcAngle(none, MomentAt(2024, 5, 1, hour, 0), true, 0);
    EXPECT_FLOAT_EQ(got, 90.0f) << "hour " << hour;
  }
}

}  // namespace
}  // namespace cratera
