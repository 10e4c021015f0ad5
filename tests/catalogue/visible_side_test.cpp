// Which features lie on the side of the Moon the map shows.

#include "catalogue/visible_side.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace cratera {
namespace {

FeatureRecord AtLongitude(float longitude) {
  FeatureRecord record;
  record.latitude = 12;
  record.longitude = longitude;
  return record;
}

struct SideCase {
  const char* name;
  float longitude;
  bool nearSide;
  bool visible;
};

void PrintTo(const SideCase& c, std::ostream* out) { *out << c.name; }

class OnVisibleSide : public testing::TestWithParam<SideCase> {};

TEST_P(OnVisibleSide, StrictlyWithinAHundredDegreesOfTheCentralMeridian) {
  const SideCase& c = GetParam();
  EXPECT_EQ(IsOnVisibleSide(AtLongitude(c.longitude), c.nearSide), c.visible);
  VisibleSide side;
  side.SetNearSide(c.nearSide);
  EXPECT_EQ(side.Shows(AtLongitude(c.longitude)), c.visible);
}

INSTANTIATE_TEST_SUITE_P(
    Longitudes, OnVisibleSide,
    testing::Values(SideCase{"centre", 0.0f, true, true}, SideCase{"east_100", 100.0f, true, false},
                    SideCase{"west_100", -100.0f, true, false},
                    SideCase{"east_99_9", 99.9f, true, true},
                    SideCase{"west_99_9", -99.9f, true, true},
                    SideCase{"far_side_centre", 0.0f, false, false},
                    SideCase{"far_side_east_100", 100.0f, false, true},
                    SideCase{"far_side_180", 180.0f, false, true},
                    SideCase{"far_side_west_99_9", -99.9f, false, false}),
    [](const testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST(VisibleSide, ShowsTheNearSideUntilToldOtherwise) {
  VisibleSide side;
  EXPECT_TRUE(side.nearSide());
  EXPECT_TRUE(side.Shows(AtLongitude(0)));
  side.SetNearSide(false);
  EXPECT_FALSE(side.nearSide());
  EXPECT_TRUE(side.Shows(AtLongitude(180)));
}

}  // namespace
}  // namespace cratera
