#include "charts/chart_layout.h"

#include <gtest/gtest.h>

namespace cratera {
namespace {

TEST(ChartScaleBar, RoundStepsOfAboutAFifthOfTheDisc) {
  struct Case {
    double disc, page;
    int km;
  };
  // 3476 km across: a fifth is 695 km, so 500 km whatever the size of the disc; a zoomed-in
  // disc larger than the page measures a fifth of the page.
  const Case cases[] = {{1680, 2000, 500}, {168, 200, 500},  {6720, 8000, 500},
                        {20000, 2000, 50}, {40000, 2000, 20}, {100000, 1000, 5}};
  for (const Case& c : cases) {
    const ScaleBar bar = ChooseScaleBar(c.disc, c.page);
    EXPECT_EQ(bar.km, c.km) << c.disc << " on " << c.page;
    // The bar is as long on the page as its kilometres on the disc, and no longer than a fifth.
    EXPECT_NEAR(bar.lengthPx, bar.km * c.disc / kMoonDiameterKm, 1.0);
    EXPECT_LE(bar.lengthPx, std::min(c.disc, c.page) / 5 + 1);
  }
  EXPECT_EQ(ChooseScaleBar(0, 2000).km, 0);
  EXPECT_EQ(ChooseScaleBar(1e9, 2000).km, 0);  // less than a kilometre: no bar
}

TEST(ChartMarks, FollowTheOrientation) {
  struct Case {
    bool northUp, eastOnRight;
    PageDirection north, east;
  };
  const Case cases[] = {{true, true, {0, -1}, {1, 0}},
                        {true, false, {0, -1}, {-1, 0}},
                        {false, false, {0, 1}, {-1, 0}},
                        {false, true, {0, 1}, {1, 0}}};
  for (const Case& c : cases) {
    const OrientationMarks marks = MarksFor(c.northUp, c.eastOnRight);
    EXPECT_EQ(marks.north, c.north) << c.northUp << c.eastOnRight;
    EXPECT_EQ(marks.east, c.east) << c.northUp << c.eastOnRight;
  }
}

TEST(ChartLayout, DiscCentredWithRoomInTheCorners) {
  const ChartLayout layout = LayoutChart(2000);
  EXPECT_EQ(layout.disc.left + layout.disc.right, 2000);
  EXPECT_EQ(layout.disc.top + layout.disc.bottom, 2000);
  EXPECT_EQ(RectWidth(layout.disc), RectHeight(layout.disc));
  EXPECT_GT(layout.disc.left, layout.margin + layout.textSize);
}

}  // namespace
}  // namespace cratera
