#include "charts/chart_layout.h"

#include <gtest/gtest.h>

#include <cmath>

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
    double northDy, eastDx;
  };
  const Case cases[] = {{true, true, -1, 1}, {true, false, -1, -1}, {false, false, 1, -1},
                        {false, true, 1, 1}};
  for (const Case& c : cases) {
    const OrientationMarks marks = MarksFor(c.northUp, c.eastOnRight);
    EXPECT_NEAR(marks.north.dx, 0, 0.02) << c.northUp << c.eastOnRight;
    EXPECT_NEAR(marks.north.dy, c.northDy, 0.02) << c.northUp << c.eastOnRight;
    EXPECT_NEAR(marks.east.dx, c.eastDx, 0.02) << c.northUp << c.eastOnRight;
    EXPECT_NEAR(marks.east.dy, 0, 0.02) << c.northUp << c.eastOnRight;
  }
}

// A map turned to follow the Moon's arc turns its marks with it, a quarter turn to the side.
TEST(ChartMarks, TurnWithTheMap) {
  for (const float angle : {90.0f, -90.0f}) {
    const OrientationMarks marks = MarksFor(true, true, angle);
    EXPECT_NEAR(std::abs(marks.north.dx), 1, 0.02) << angle;
    EXPECT_NEAR(marks.north.dy, 0, 0.02) << angle;
    // Still a quarter turn apart, and the same way round as without the turn.
    EXPECT_NEAR(marks.north.dx * marks.east.dx + marks.north.dy * marks.east.dy, 0, 0.02);
    EXPECT_NEAR(marks.east.dx * marks.north.dy - marks.east.dy * marks.north.dx, -1, 0.02);
  }
}

TEST(ChartLayout, DiscCentredWithRoomInTheCorners) {
  const ChartLayout layout = LayoutChart(2000);
  EXPECT_EQ(layout.disc.left + layout.disc.right, 2000);
  EXPECT_EQ(layout.disc.top + layout.disc.bottom, 2000);
  EXPECT_EQ(RectWidth(layout.disc), RectHeight(layout.disc));
  EXPECT_GT(layout.disc.left, layout.margin + layout.textSize);
  // The marks' box in the bottom right corner stays clear of the disc at every size.
  for (const int side : {200, 600, 2000, 8000}) {
    const ChartLayout l = LayoutChart(side);
    const double inner = side - l.margin - 3 * l.markLength;  // the box's corner nearest the disc
    const double fromCentre = std::hypot(inner - side / 2.0, inner - side / 2.0);
    EXPECT_GT(fromCentre, RectWidth(l.disc) / 2.0) << side;
  }
}

}  // namespace
}  // namespace cratera
