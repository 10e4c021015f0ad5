#include "astronomy/colongitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace cratera {
namespace {

constexpr double kSynodicMonthDays = 29.530589;

// Signed difference a − b of two angles in degrees, in (−180, 180].
double angleDifferenceDeg(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

struct ColongitudeCase {
  const char* name;
  double jd;  // UT
  double wantDeg;
  double toleranceDeg;
};

class ColongitudeExamples : public testing::TestWithParam<ColongitudeCase> {};

TEST_P(ColongitudeExamples, MatchesReference) {
  const ColongitudeCase& c = GetParam();
  const double got = computeColongitude(c.jd);
  EXPECT_NEAR(angleDifferenceDeg(got, c.wantDeg), 0.0, c.toleranceDeg)
      << "jd " << c.jd << ": want " << c.wantDeg << "°, got " << got << "°";
  EXPECT_GE(got, 0.0);
  EXPECT_LT(got, 360.0);
}

// The four phases of 2000 January: reference values of the method,
// values of this very method, so to 0.05°. Meeus, Astronomical Algorithms (2nd ed.), example 53.a:
// 1992 April 12.0 TD, l0 = 67.90°, hence c0 = 90 − l0 = 22.10°; the low-precision method, fed UT
// (about a minute from TD then), agrees to a few hundredths of a degree.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColongitudeExamples,
    testing::Values(ColongitudeCase{"new_moon_2000_jan_06", 2451550.26, 271.9, 0.05},
                    ColongitudeCase{"first_quarter_2000_jan_14", 2451557.5, 0.05, 0.05},
                    ColongitudeCase{"full_moon_2000_jan_21", 2451564.7, 87.4, 0.05},
                    ColongitudeCase{"last_quarter_2000_jan_28", 2451572.0, 176.1, 0.05},
                    ColongitudeCase{"meeus_53a_1992_apr_12", 2448724.5, 22.10, 0.05}),
    [](const testing::TestParamInfo<ColongitudeCase>& info) {
      return std::string(info.param.name);
    });

TEST(Colongitude, SelenographicSunOfMeeusExample53a) {
  // Meeus, Astronomical Algorithms (2nd ed.), example 53.a: l0 = 67.90°, b0 = +1.46°.
  const SelenographicSun sun = selenographicSun(2448724.5);
  const double l0 = sun.longitudeDeg - 360.0 * std::floor(sun.longitudeDeg / 360.0);
  EXPECT_NEAR(l0, 67.90, 0.05);
  EXPECT_NEAR(sun.latitudeRad * 57.29577951308232, 1.46, 0.05);
}

TEST(Colongitude, OneSynodicMonthApartAgreesWithinADegree) {
  // Two dates a synodic month apart give colongitudes within about 1°.
  constexpr double kToleranceDeg = 1.0;
  for (double jd = 2415020.0; jd < 2488070.0; jd += 97.3) {
    const double a = computeColongitude(jd);
    const double b = computeColongitude(jd + kSynodicMonthDays);
    ASSERT_NEAR(angleDifferenceDeg(a, b), 0.0, kToleranceDeg) << "jd " << jd;
  }
}

TEST(Colongitude, AlwaysInRangeAndAdvancingAbout12DegreesADay) {
  // The Sun's selenographic longitude falls by about 12.19° a day (360° a synodic month), so the
  // colongitude grows by that much; never 360 or more.
  double previous = computeColongitude(2451545.0);
  for (double jd = 2451545.0 + 0.25; jd < 2451545.0 + 3652.5; jd += 0.25) {
    const double c = computeColongitude(jd);
    ASSERT_GE(c, 0.0) << "jd " << jd;
    ASSERT_LT(c, 360.0) << "jd " << jd;
    const double step = angleDifferenceDeg(c, previous);
    ASSERT_GT(step, 0.25 * 10.0) << "jd " << jd;
    ASSERT_LT(step, 0.25 * 14.5) << "jd " << jd;
    previous = c;
  }
}

TEST(Colongitude, FineScanAroundFirstQuarterNeverGives360) {
  // Around first quarter l0 crosses 90° and the colongitude wraps from just below 360 to 0: the
  // result must wrap to 0, never reach 360.
  const double start = 2451557.5 - 0.02;
  for (int i = 0; i < 40000; ++i) {
    const double c = computeColongitude(start + i * 1e-6);
    ASSERT_GE(c, 0.0);
    ASSERT_LT(c, 360.0);
  }
}

// ---- The terminator ----

struct TerminatorCase {
  const char* name;
  double colongitudeDeg;
  double longitudeDeg;
  double nightLimbDeg;
};

class TerminatorPlaces : public testing::TestWithParam<TerminatorCase> {};

TEST_P(TerminatorPlaces, FollowTheColongitude) {
  const TerminatorCase& c = GetParam();
  const TerminatorPlace place = TerminatorFromColongitude(c.colongitudeDeg);
  EXPECT_NEAR(place.longitudeDeg, c.longitudeDeg, 1e-9);
  EXPECT_EQ(place.nightLimbDeg, c.nightLimbDeg);
}

// Sunrise on the central meridian at colongitude 0, the west limb at 90 (full Moon, nothing
// dark), sunset on the central meridian at 180, the whole disc dark at 270 (new Moon).
INSTANTIATE_TEST_SUITE_P(
    Colongitudes, TerminatorPlaces,
    testing::Values(TerminatorCase{"new_sunrise_at_centre", 0, 0, -90},
                    TerminatorCase{"sunrise_on_west_limb", 90, -90, -90},
                    TerminatorCase{"sunset_at_centre", 180, 0, 90},
                    TerminatorCase{"all_night", 270, -90, 90},
                    TerminatorCase{"colongitude_300", 300, 60, -90},
                    TerminatorCase{"reduced_below_360", 660, 60, -90},
                    TerminatorCase{"negative_reduced", -60, 60, -90},
                    TerminatorCase{"waxing_gibbous", 45, -45, -90}),
    [](const testing::TestParamInfo<TerminatorCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace cratera
