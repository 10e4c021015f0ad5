#include "astronomy/phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astronomy/moment.h"

namespace cratera {
namespace {

constexpr double kMinutesPerDay = 1440.0;

// ---------------------------------------------------------------------------------------------
// Phase times around a date.

struct PhaseTimesCase {
  const char* name;
  double jd;  // UT
  double newMoon, firstQuarter, fullMoon, lastQuarter, nextNewMoon;
  double toleranceDays;
};

class PhaseTimesExamples : public testing::TestWithParam<PhaseTimesCase> {};

TEST_P(PhaseTimesExamples, MatchesReference) {
  const PhaseTimesCase& c = GetParam();
  const PhaseTimes got = findPhaseTimes(c.jd);
  // A reference of 0 means the source gives no value for that phase.
  const auto check = [&](const char* phase, double value, double want) {
    if (want != 0) {
      EXPECT_NEAR(value, want, c.toleranceDays) << phase;
    }
  };
  check("new Moon", got.newMoon, c.newMoon);
  check("first quarter", got.firstQuarter, c.firstQuarter);
  check("full Moon", got.fullMoon, c.fullMoon);
  check("last quarter", got.lastQuarter, c.lastQuarter);
  check("next new Moon", got.nextNewMoon, c.nextNewMoon);
}

// The lunation of 2000 January 6 (new Moon near
// 18:14 UT) seen from jd 2451551.0, and from a quarter of a day before that new Moon, where the
// lunation found is the previous one (new Moon near 2451520.44, 1999 December 7). The values are
// given to 0.01 day, hence the tolerance.
INSTANTIATE_TEST_SUITE_P(Cases, PhaseTimesExamples,
                         testing::Values(PhaseTimesCase{"lunation_of_2000_jan_06", 2451551.0,
                                                        2451550.26, 2451558.07, 2451564.70,
                                                        2451571.83, 2451580.05, 0.005},
                                         PhaseTimesCase{"just_before_2000_jan_06", 2451550.0,
                                                        2451520.44, 0, 0, 0, 2451550.26, 0.005}),
                         [](const testing::TestParamInfo<PhaseTimesCase>& info) {
                           return std::string(info.param.name);
                         });

struct TruePhaseCase {
  const char* name;
  double k;         // lunations from 1900 January (Astronomical Formulae for Calculators)
  double fraction;  // 0, 0.25, 0.5, 0.75
  double wantJde;
  double toleranceMinutes;
};

class TruePhaseExamples : public testing::TestWithParam<TruePhaseCase> {};

TEST_P(TruePhaseExamples, MatchesMeeus) {
  const TruePhaseCase& c = GetParam();
  const double got = truePhase(c.k, c.fraction);
  const double errorMinutes = (got - c.wantJde) * kMinutesPerDay;
  EXPECT_NEAR(errorMinutes, 0.0, c.toleranceMinutes)
      << "want JDE " << c.wantJde << ", got " << got << std::fixed;
}

// Meeus, Astronomical Algorithms (2nd ed.), ch. 49: example 49.a, the new Moon of 1977 February
// (his k = −283), JDE 2443192.65118 = 1977 February 18, 3h37m42s TD; example 49.b, the first last
// quarter of 2044 (his k = 544.75), JDE 2467636.49186 = 2044 January 21, 23h48m17s TD. His k counts
// from the new Moon of 2000 January 6; ours, the older one of Astronomical Formulae for
// Calculators, from 1900 January: k(ours) = k(his) + 1237.
// The tolerance is not a rounding allowance: the older method keeps only the leading periodic
// terms (Meeus gives its error as a few minutes at most), and the program reads the result as
// UT although the series yields dynamical time (ΔT about 48 s in 1977). Five minutes covers both;
// the values found are 1.8 min and 0.5 min off.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruePhaseExamples,
    testing::Values(TruePhaseCase{"meeus_49a_new_moon_1977_feb", 954.0, 0.0, 2443192.65118, 5.0},
                    TruePhaseCase{"meeus_49b_last_quarter_2044_jan", 1781.0, 0.75, 2467636.49186,
                                  5.0}),
    [](const testing::TestParamInfo<TruePhaseCase>& info) { return std::string(info.param.name); });

// truePhase term by term, each sine taken directly: the slow reference twin of
// truePhase, which forms the same sines from three sine-cosine pairs by angle addition.
double sinDeg(double x) {
  return std::sin(x * 0.017453292519943295);
}
double cosDeg(double x) {
  return std::cos(x * 0.017453292519943295);
}

double referenceTruePhase(double k, double fraction) {
  k += fraction;
  const double t = k / 1236.85;
  const double t2 = t * t;
  const double t3 = t2 * t;
  double jd = 2415020.75933 + 29.53058868 * k + 0.0001178 * t2 - 0.000000155 * t3 +
              0.00033 * sinDeg(166.56 + 132.87 * t - 0.009173 * t2);
  const double ms = 359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3;
  const double mm = 306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3;
  const double f = 21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3;
  if (fraction < 0.01 || std::fabs(fraction - 0.5) < 0.01) {
    jd += (0.1734 - 0.000393 * t) * sinDeg(ms) + 0.0021 * sinDeg(2 * ms) - 0.4068 * sinDeg(mm) +
          0.0161 * sinDeg(2 * mm) - 0.0004 * sinDeg(3 * mm) + 0.0104 * sinDeg(2 * f) -
          0.0051 * sinDeg(ms + mm) - 0.0074 * sinDeg(ms - mm) + 0.0004 * sinDeg(2 * f + ms) -
          0.0004 * sinDeg(2 * f - ms) - 0.0006 * sinDeg(2 * f + mm) + 0.001 * sinDeg(2 * f - mm) +
          0.0005 * sinDeg(ms + 2 * mm);
  } else if (std::fabs(fraction - 0.25) < 0.01 || std::fabs(fraction - 0.75) < 0.01) {
    jd += (0.1721 - 0.0004 * t) * sinDeg(ms) + 0.0021 * sinDeg(2 * ms) - 0.628 * sinDeg(mm) +
          0.0089 * sinDeg(2 * mm) - 0.0004 * sinDeg(3 * mm) + 0.0079 * sinDeg(2 * f) -
          0.0119 * sinDeg(ms + mm) - 0.0047 * sinDeg(ms - mm) + 0.0003 * sinDeg(2 * f + ms) -
          0.0004 * sinDeg(2 * f - ms) - 0.0006 * sinDeg(2 * f + mm) + 0.0021 * sinDeg(2 * f - mm) +
          0.0003 * sinDeg(ms + 2 * mm) + 0.0004 * sinDeg(ms - 2 * mm) -
          0.0003 * sinDeg(2 * ms + mm);
    if (fraction < 0.5) {
      jd += 0.0028 - 0.0004 * cosDeg(ms) + 0.0003 * cosDeg(mm);
    } else {
      jd += -0.0028 + 0.0004 * cosDeg(ms) - 0.0003 * cosDeg(mm);
    }
  }
  return jd;
}

TEST(TruePhase, AgreesWithTheTermByTermTwin) {
  // From 1600 to 2400 (k −3711 … 6185), every phase. The two can differ only by the rounding of
  // the sines (~1e-16 of a term, far below the 5e-10 day spacing of doubles near these dates); with
  // glibc they came out bitwise equal for all 39 588 phases. A microsecond is 1.2e-11 day.
  constexpr double kToleranceDays = 1e-9;
  for (double k = -3711.0; k <= 6185.0; k += 1.0) {
    for (double fraction : {0.0, 0.25, 0.5, 0.75}) {
      ASSERT_NEAR(truePhase(k, fraction), referenceTruePhase(k, fraction), kToleranceDays)
          << "k " << k << " fraction " << fraction;
    }
  }
}

TEST(TruePhase, OtherFractionGivesTheMeanTime) {
  // A fraction outside the four values adds no correction.
  const double k = 1237.0 + 0.1;
  const double t = k / 1236.85;
  const double mean =
      2415020.75933 + 29.53058868 * k + 0.0001178 * t * t - 0.000000155 * t * t * t +
      0.00033 * std::sin((166.56 + 132.87 * t - 0.009173 * t * t) * 0.017453292519943295);
  EXPECT_DOUBLE_EQ(truePhase(1237.0, 0.1), mean);
}

TEST(PhaseTimes, BracketTheDateOverTwoCenturies) {
  // The lunation found always contains the date, its phases are in order, and lunations chain.
  for (double jd = 2415020.5; jd < 2488070.5; jd += 3.7) {
    const PhaseTimes p = findPhaseTimes(jd);
    ASSERT_LT(p.newMoon, p.firstQuarter) << "jd " << jd;
    ASSERT_LT(p.firstQuarter, p.fullMoon) << "jd " << jd;
    ASSERT_LT(p.fullMoon, p.lastQuarter) << "jd " << jd;
    ASSERT_LT(p.lastQuarter, p.nextNewMoon) << "jd " << jd;
    ASSERT_GT(p.nextNewMoon - p.newMoon, 29.2) << "jd " << jd;
    ASSERT_LT(p.nextNewMoon - p.newMoon, 29.9) << "jd " << jd;
    // The search brackets jd by mean new Moons; the true one differs by at most ~0.6 day.
    ASSERT_GT(jd - p.newMoon, -0.6) << "jd " << jd;
    ASSERT_LT(jd - p.nextNewMoon, 0.6) << "jd " << jd;
  }
}

// ---------------------------------------------------------------------------------------------
// Phase quantities.

TEST(PhaseInfo, TheLunationOf2000January) {
  // At jd 2451551.0 the age is about 0.74 day and the illuminated fraction about
  // 0.005; at 2451550.0 the age is about 29.56 days, read as "New Moon".
  const MoonPhaseInfo after = computePhaseInfo(2451551.0);
  EXPECT_NEAR(after.ageDays, 0.74, 0.005);
  EXPECT_NEAR(after.illuminatedFraction, 0.005, 0.0005);
  const MoonPhaseInfo before = computePhaseInfo(2451550.0);
  EXPECT_NEAR(before.ageDays, 29.56, 0.005);
  EXPECT_EQ(phaseNameForAge(before.ageDays), "New Moon");
}

// Every true new Moon of lunations k0 … k1, in time order.
std::vector<double> trueNewMoons(double k0, double k1) {
  std::vector<double> out;
  for (double k = k0; k <= k1; k += 1.0) out.push_back(truePhase(k, 0.0));
  return out;
}

// The longest lunation from one true new Moon to the next (29.83 days between 1600 and 2400).
constexpr float kLongestLunation = 29.9F;

TEST(PhaseInfo, AgeIsMeasuredFromTheLastTrueNewMoon) {
  // The latest of the true new Moons at or before the date, looked up in a plain list: near a new
  // Moon that falls before or after its mean time the lunation of findPhaseTimes is the wrong one.
  const std::vector<double> newMoons = trueNewMoons(975.0, 1120.0);  // 1979 … 1990
  for (double jd = 2444000.0; jd < 2448000.0; jd += 0.13) {
    const double last = *(std::upper_bound(newMoons.begin(), newMoons.end(), jd) - 1);
    ASSERT_EQ(lastNewMoonAtOrBefore(jd), last) << "jd " << jd;
    const MoonPhaseInfo info = computePhaseInfo(jd);
    ASSERT_FLOAT_EQ(info.ageDays, static_cast<float>(jd - last)) << "jd " << jd;
  }
}

TEST(PhaseInfo, AgeStaysWithinTheLunationEveryHourOf2003) {
  // Hours counted from 1 January 00:00 UT, taken arithmetically by julianDate.
  for (int hour = 0; hour < 365 * 24; ++hour) {
    const float age = computePhaseInfo(julianDate(2003, 1, 1, hour, 0)).ageDays;
    ASSERT_GE(age, 0.0F) << "hour " << hour;
    ASSERT_LT(age, kLongestLunation) << "hour " << hour;
  }
}

struct AgeCase {
  const char* name;
  int year, month, day, hour;  // UT
  float ageDays;
  const char* phaseName;
};

class AgeAroundNewMoon : public testing::TestWithParam<AgeCase> {};

TEST_P(AgeAroundNewMoon, CountsFromTheNewMoonThatHasCome) {
  const AgeCase& c = GetParam();
  const float age = computePhaseInfo(julianDate(c.year, c.month, c.day, c.hour, 0)).ageDays;
  EXPECT_NEAR(age, c.ageDays, 0.005);
  EXPECT_EQ(phaseNameForAge(age), c.phaseName);
}

// The true new Moon of 2003 May 31 came at 04:21 UT, 0.18 day after the start of the lunation
// that the mean new Moons give for midnight: before it the Moon is old, 29.49 days from the new
// Moon of May 1 (12:16 UT), not −0.18 days; after it the age starts again from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgeAroundNewMoon,
    testing::Values(AgeCase{"before_a_late_new_moon_2003_05_31", 2003, 5, 31, 0, 29.489F, "New Moon"},
                    AgeCase{"after_it", 2003, 5, 31, 6, 0.069F, "New Moon"},
                    AgeCase{"a_day_later", 2003, 6, 1, 4, 0.986F, "Waxing Crescent"}),
    [](const testing::TestParamInfo<AgeCase>& info) { return std::string(info.param.name); });

TEST(PhaseInfo, DistanceAndDiameterStayWithinTheirFormulaBounds) {
  // distanceKm = 383242.41/(1 + 0.0549·cos x): between 363297.4 and 405504.6 km.
  float nearest = 1e9F;
  float farthest = 0.0F;
  for (double jd = 2415020.0; jd < 2488070.0; jd += 0.71) {
    const MoonPhaseInfo info = computePhaseInfo(jd);
    ASSERT_GE(info.distanceKm, 363297.0F) << "jd " << jd;
    ASSERT_LT(info.distanceKm, 405505.0F) << "jd " << jd;
    ASSERT_NEAR(info.angularDiameter, 0.5181 * 384401.0 / info.distanceKm, 1e-6) << "jd " << jd;
    ASSERT_GE(info.illuminatedFraction, 0.0F);
    ASSERT_LE(info.illuminatedFraction, 1.0F);
    ASSERT_LE(std::fabs(info.eclipticLatitude), 5.2F);
    nearest = std::min(nearest, info.distanceKm);
    farthest = std::max(farthest, info.distanceKm);
  }
  // Two centuries sampled at 0.71 day come close to both bounds.
  EXPECT_LT(nearest, 363400.0F);
  EXPECT_GT(farthest, 405400.0F);
}

TEST(PhaseInfo, FullAndNewMoonIllumination) {
  // At the true full Moon of 2000 January 21 (a total lunar eclipse) the disc is fully lit and
  // the Moon close to the ecliptic; at the new Moon of January 6 it is dark.
  const MoonPhaseInfo full = computePhaseInfo(2451564.70);
  EXPECT_GT(full.illuminatedFraction, 0.999F);
  EXPECT_LT(std::fabs(full.eclipticLatitude), 0.5F);
  const MoonPhaseInfo dark = computePhaseInfo(2451550.26);
  EXPECT_LT(dark.illuminatedFraction, 0.001F);
}

TEST(PhaseInfo, ForDateIsAtTheJulianDate) {
  const MoonPhaseInfo a = phaseInfoForDate(2000, 1, 7, 6, 0);
  const MoonPhaseInfo b = computePhaseInfo(julianDate(2000, 1, 7, 6, 0));
  EXPECT_EQ(a.ageDays, b.ageDays);
  EXPECT_EQ(a.distanceKm, b.distanceKm);
  EXPECT_EQ(a.eclipticLongitude, b.eclipticLongitude);
  EXPECT_EQ(a.illuminatedFraction, b.illuminatedFraction);
}

// ---------------------------------------------------------------------------------------------
// Phase names.

struct PhaseNameCase {
  const char* name;
  double ageDays;
  int wantId;
  const char* wantText;
};

class PhaseNames : public testing::TestWithParam<PhaseNameCase> {};

TEST_P(PhaseNames, ByRoundedAge) {
  const PhaseNameCase& c = GetParam();
  EXPECT_EQ(phaseNameIdForAge(c.ageDays), c.wantId) << "age " << c.ageDays;
  EXPECT_EQ(phaseNameForAge(c.ageDays), c.wantText) << "age " << c.ageDays;
}

// The table 0,1,1,1,1,1,1,2,3,…,7,0 by the age rounded half away from zero; an
// index below 0 or above 29 reads as 0. Strings 13301–13308 (13303 with its trailing blank).
INSTANTIATE_TEST_SUITE_P(
    Cases, PhaseNames,
    testing::Values(PhaseNameCase{"age_6_4", 6.4, 13302, "Waxing Crescent"},
                    PhaseNameCase{"age_7_4", 7.4, 13303, "First Quarter "},
                    PhaseNameCase{"age_14_6", 14.6, 13305, "Full Moon"},
                    PhaseNameCase{"age_minus_0_3", -0.3, 13301, "New Moon"},
                    PhaseNameCase{"age_minus_0_5_rounds_to_minus_1", -0.5, 13301, "New Moon"},
                    PhaseNameCase{"age_0_5_rounds_up", 0.5, 13302, "Waxing Crescent"},
                    PhaseNameCase{"age_6_5_rounds_up", 6.5, 13303, "First Quarter "},
                    PhaseNameCase{"age_8_0", 8.0, 13304, "Waxing Gibbous"},
                    PhaseNameCase{"age_15_5", 15.5, 13306, "Waning Gibbous"},
                    PhaseNameCase{"age_21_0", 21.0, 13307, "Last Quarter"},
                    PhaseNameCase{"age_28_4", 28.4, 13308, "Waning Crescent"},
                    PhaseNameCase{"age_28_5_rounds_to_29", 28.5, 13301, "New Moon"},
                    PhaseNameCase{"age_29_56", 29.56, 13301, "New Moon"},
                    PhaseNameCase{"age_31_beyond_table", 31.0, 13301, "New Moon"},
                    PhaseNameCase{"not_a_number", std::nan(""), 13301, "New Moon"}),
    [](const testing::TestParamInfo<PhaseNameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cratera
