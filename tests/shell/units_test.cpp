// The unit conversions: miles and kilometres by 39370 inches per km, 12 inches per foot and 5280
// feet per mile.

#include "shell/units.h"

#include <gtest/gtest.h>

namespace cratera {
namespace {

struct MilesCase {
  const char* name;
  double km;
  double miles;
};

class MilesFromKmTest : public testing::TestWithParam<MilesCase> {};

TEST_P(MilesFromKmTest, ConvertsBothWays) {
  const MilesCase& c = GetParam();
  constexpr double toleranceMiles = 0.01;
  constexpr double toleranceKm = 1e-9;
  EXPECT_NEAR(MilesFromKm(c.km), c.miles, toleranceMiles);
  EXPECT_NEAR(KmFromMiles(MilesFromKm(c.km)), c.km, toleranceKm);
}

// The US survey mile is 1.6093472 km (NIST Handbook 44, appendix C); ten degrees of the Moon's
// great circle (303.34 km, about 188.49 miles) and the Earth-Moon distance (384400 km, shown as
// 238854 whole miles).
INSTANTIATE_TEST_SUITE_P(
    Distances, MilesFromKmTest,
    testing::Values(MilesCase{"SurveyMile", 1.6093472, 1.0},
                    MilesCase{"TenDegreesOfTheMoon", 303.338224, 188.485},
                    MilesCase{"EarthMoonDistance", 384400.0, 238854.61}),
    [](const testing::TestParamInfo<MilesCase>& info) { return info.param.name; });

TEST(MilesFromKm, WholeMilesTruncateTowardZero) {
  EXPECT_EQ(static_cast<int>(MilesFromKm(1)), 0);
  EXPECT_EQ(static_cast<int>(MilesFromKm(2)), 1);
  EXPECT_EQ(static_cast<int>(MilesFromKm(100)), 62);
  EXPECT_EQ(static_cast<int>(MilesFromKm(-100)), -62);
}

}  // namespace
}  // namespace cratera
