// Clear View's magnifier arithmetic and the Globe's turn and wire frame.

#include <gtest/gtest.h>

#include "mapview/globe.h"
#include "mapview/magnifier.h"

namespace cratera {
namespace {

TEST(Magnifier, MagnifiesTwiceTheZoomInWholeStepsButNotWhileIdentifyingLive) {
  struct Case {
    float zoom;
    bool live;
    int expected;
  };
  for (const Case& c : {Case{0.2f, false, 1}, Case{0.4f, false, 1}, Case{0.8f, false, 2},
                        Case{1.0f, false, 2}, Case{1.4f, false, 3}, Case{2.0f, false, 4},
                        Case{2.0f, true, 1}})
    EXPECT_EQ(MagnifierMagnification(c.zoom, c.live), c.expected) << c.zoom << " " << c.live;
}

TEST(Magnifier, PutsThePointOfTheMapOnTheCentre) {
  // The map shows a 1000-pixel disc at zoom 0.6 from (100, 50); the point lies 300 and 120
  // window pixels into the frame, so 500 and 200 pixels into the unzoomed disc.
  const Rect frame{100, 50, 700, 650};
  const Point centre{90, 105};
  const Rect disc = MagnifiedDisc({400, 170}, frame, 0.6f, 1, 1000, 1000, centre);
  EXPECT_EQ(disc.left, 90 - 500);
  EXPECT_EQ(disc.top, 105 - 200);
  EXPECT_EQ(RectWidth(disc), 1000);

  // Magnified three times, the disc grows about the same point.
  const Rect big = MagnifiedDisc({400, 170}, frame, 0.6f, 3, 1000, 1000, centre);
  EXPECT_EQ(big.left, 90 - 1500);
  EXPECT_EQ(big.top, 105 - 600);
  EXPECT_EQ(RectHeight(big), 3000);
}

TEST(Magnifier, CrossHairTicksPointAtTheCentreFromEachEdge) {
  const Rect client{0, 0, 180, 191};
  const Point centre = RectMidpoint(client);
  EXPECT_EQ(centre.x, 90);
  EXPECT_EQ(centre.y, 95);
  const auto ticks = CrossHairTicks(client, centre);
  EXPECT_EQ(ticks[0].from.x, 0);
  EXPECT_EQ(ticks[0].to.x, 16);
  EXPECT_EQ(ticks[1].from.x, 164);
  EXPECT_EQ(ticks[1].to.x, 180);
  EXPECT_EQ(ticks[2].to.y, 16);
  EXPECT_EQ(ticks[3].from.y, 175);
  for (const Tick& tick : ticks)
    EXPECT_TRUE(tick.from.x == centre.x || tick.from.y == centre.y);
}

TEST(Globe, FirstMovementTurnsByTheWholeDistanceFromTheCorner) {
  GlobeTurn turn;
  EXPECT_TRUE(turn.MoveTo({30, 40}));
  EXPECT_EQ(turn.tiltXDeg, 30);
  EXPECT_EQ(turn.tiltYDeg, 40);
  EXPECT_FALSE(turn.MoveTo({30, 40}));
  EXPECT_TRUE(turn.MoveTo({25, 50}));
  EXPECT_EQ(turn.tiltXDeg, 25);
  EXPECT_EQ(turn.tiltYDeg, 50);
}

TEST(Globe, BorrowsTheMapsShiftAndOrientationButNotItsFrameTiltsOrTurn) {
  ProjectionParams map;
  map.frame = {-300, -200, 1700, 1800};
  map.longitudeShiftDeg = 7.5f;
  map.tiltXDeg = 3;
  map.tiltYDeg = -4;
  map.northUp = false;
  map.eastOnRight = false;
  map.rotationDeg = 25;
  GlobeTurn turn;
  turn.MoveTo({12, 9});
  const ProjectionParams globe = GlobeProjectionParams(map, {0, 0, 130, 151}, turn);
  EXPECT_EQ(globe.frame, (Rect{0, 0, 130, 130}));
  EXPECT_EQ(globe.longitudeShiftDeg, 7.5f);
  EXPECT_FALSE(globe.northUp);
  EXPECT_FALSE(globe.eastOnRight);
  EXPECT_EQ(globe.tiltXDeg, 12);
  EXPECT_EQ(globe.tiltYDeg, 9);
  EXPECT_EQ(globe.rotationDeg, 0);
}

TEST(Globe, WireFrameStaysInsideItsSquareHoweverItIsTurned) {
  for (const Point pointer : {Point{0, 0}, Point{37, 81}, Point{200, -45}}) {
    GlobeTurn turn;
    turn.MoveTo(pointer);
    const Projection projection(GlobeProjectionParams(ProjectionParams{}, {0, 0, 130, 170}, turn));
    const auto lines = GlobeLines(projection);
    ASSERT_EQ(lines.size(), 25u + 25u + 30u);
    for (const Polyline& line : lines) {
      ASSERT_GE(line.count, 2);
      for (const Point& p : line.view()) {
        EXPECT_GE(p.x, -1);
        EXPECT_LE(p.x, 131);
        EXPECT_GE(p.y, -1);
        EXPECT_LE(p.y, 131);
      }
    }
  }
}

}  // namespace
}  // namespace cratera
