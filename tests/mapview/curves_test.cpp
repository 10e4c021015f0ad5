// The curve operations: point counts, the points themselves, the ellipse's turn under
// the four orientations, grid lines with their labels, and the terminator.

#include "mapview/curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

namespace cratera {
namespace {

ProjectionParams Oriented(bool northUp, bool eastOnRight) {
  ProjectionParams p;
  p.northUp = northUp;
  p.eastOnRight = eastOnRight;
  return p;
}

// --- Point counts -----------------------------------------------------------------------------

struct CircleCountCase {
  const char* name;
  double radiusDeg;
  int segments;
};

void PrintTo(const CircleCountCase& c, std::ostream* out) { *out << c.name; }

class CircleCount : public testing::TestWithParam<CircleCountCase> {};

TEST_P(CircleCount, SegmentsAndPoints) {
  const CircleCountCase& c = GetParam();
  EXPECT_EQ(CircleSegmentCount(c.radiusDeg), c.segments);
  const Polyline line = CircleAround(Projection(), 10, 20, c.radiusDeg);
  EXPECT_EQ(line.count, c.segments + 1);
}

// n = radius × 7.0 truncated, within 9..18.
INSTANTIATE_TEST_SUITE_P(
    Curves, CircleCount,
    testing::Values(CircleCountCase{"smallest_outline", 0.02, 9},
                    CircleCountCase{"zero", 0.0, 9},
                    CircleCountCase{"one_degree", 1.0, 9},
                    CircleCountCase{"just_below_ten", 1.4285, 9},
                    CircleCountCase{"ten", 1.43, 10},
                    CircleCountCase{"two_degrees", 2.0, 14},
                    CircleCountCase{"eighteen", 2.6, 18},
                    CircleCountCase{"large_capped", 12.0, 18},
                    CircleCountCase{"huge_capped", 1e12, 18}),
    [](const testing::TestParamInfo<CircleCountCase>& info) {
      return std::string(info.param.name);
    });

struct EllipseCountCase {
  const char* name;
  double pDeg;
  double qDeg;
  int segments;
};

void PrintTo(const EllipseCountCase& c, std::ostream* out) { *out << c.name; }

class EllipseCount : public testing::TestWithParam<EllipseCountCase> {};

TEST_P(EllipseCount, SegmentsAndPoints) {
  const EllipseCountCase& c = GetParam();
  EXPECT_EQ(EllipseSegmentCount(c.pDeg, c.qDeg), c.segments);
  for (double angle : {0.0, 30.0}) {
    const Polyline line = EllipseAround(Projection(), -5, 15, c.pDeg, c.qDeg, angle);
    EXPECT_EQ(line.count, c.segments + 1);
  }
}

// 5 below 0.3; else the larger × 8.0 truncated, within 7..18.
INSTANTIATE_TEST_SUITE_P(
    Curves, EllipseCount,
    testing::Values(EllipseCountCase{"tiny", 0.1, 0.2, 5},
                    EllipseCountCase{"just_below_threshold", 0.29, 0.05, 5},
                    EllipseCountCase{"threshold_gives_seven", 0.3, 0.1, 7},
                    EllipseCountCase{"q_larger", 0.2, 0.95, 7},
                    EllipseCountCase{"one_degree", 1.0, 0.5, 8},
                    EllipseCountCase{"two_degrees", 0.5, 2.0, 16},
                    EllipseCountCase{"capped", 3.0, 1.0, 18}),
    [](const testing::TestParamInfo<EllipseCountCase>& info) {
      return std::string(info.param.name);
    });

// --- The points -------------------------------------------------------------------------------

TEST(CircleAround, PointsFollowTheFormula) {
  const Projection projection;
  const double lat = 20, lon = -30, radius = 2.0;
  const Polyline line = CircleAround(projection, lat, lon, radius);
  ASSERT_EQ(line.count, 15);
  for (int i = 0; i < line.count; ++i) {
    const double s = i * 6.283 / 14;
    EXPECT_EQ(line.points[i],
              projection.ProjectPixel(lat + radius * std::sin(s), lon + radius * std::cos(s)))
        << i;
  }
  // 6.283 falls short of 2 pi: the last point is not quite the first.
  EXPECT_EQ(line.points[0], projection.ProjectPixel(lat, lon + radius));
}

TEST(EllipseAround, UnturnedPointsFollowTheFormula) {
  const Projection projection;
  const double lat = -10, lon = 40, p = 1.5, q = 0.75;
  const Polyline line = EllipseAround(projection, lat, lon, p, q, 0);
  ASSERT_EQ(line.count, 13);
  for (int i = 0; i < line.count; ++i) {
    const double s = i * 6.283 / 12;
    EXPECT_EQ(line.points[i], projection.ProjectPixel(lat + p * std::sin(s), lon + q * std::cos(s)))
        << i;
  }
}

TEST(EllipseAround, TurnsPixelOffsetsAboutTheCentre) {
  const Projection projection;
  const double lat = 0, lon = 0, p = 2.0, q = 1.0;
  const Polyline plain = EllipseAround(projection, lat, lon, p, q, 0);
  const Polyline turned = EllipseAround(projection, lat, lon, p, q, 90);
  const Point c = projection.ProjectPixel(lat, lon);
  ASSERT_EQ(plain.count, turned.count);
  for (int i = 0; i < plain.count; ++i) {
    // (dh, dv) → (-dv, dh) for a quarter turn.
    const int dh = plain.points[i].x - c.x;
    const int dv = plain.points[i].y - c.y;
    EXPECT_NEAR(turned.points[i].x, c.x - dv, 1) << i;
    EXPECT_NEAR(turned.points[i].y, c.y + dh, 1) << i;
  }
}

// Under a mirror the turn is negated, so the mirrored map shows the mirror image of the turned
// ellipse; under a half turn it is not, and the ellipse is the half-turned image.
struct EllipseOrientationCase {
  const char* name;
  bool northUp;
  bool eastOnRight;
  bool mirrorH;
  bool mirrorV;
};

void PrintTo(const EllipseOrientationCase& c, std::ostream* out) { *out << c.name; }

class EllipseOrientation : public testing::TestWithParam<EllipseOrientationCase> {};

TEST_P(EllipseOrientation, IsTheScreenImageOfNorthUpEastRight) {
  const EllipseOrientationCase& c = GetParam();
  const Projection reference;
  const Projection projection(Oriented(c.northUp, c.eastOnRight));
  const Polyline want = EllipseAround(reference, 25, -35, 2.0, 0.8, 30);
  const Polyline got = EllipseAround(projection, 25, -35, 2.0, 0.8, 30);
  ASSERT_EQ(want.count, got.count);
  for (int i = 0; i < want.count; ++i) {
    const int h = c.mirrorH ? 2000 - want.points[i].x : want.points[i].x;
    const int v = c.mirrorV ? 2000 - want.points[i].y : want.points[i].y;
    EXPECT_NEAR(got.points[i].x, h, 2) << i;
    EXPECT_NEAR(got.points[i].y, v, 2) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, EllipseOrientation,
    testing::Values(EllipseOrientationCase{"half_turn", false, false, true, true},
                    EllipseOrientationCase{"mirror", true, false, true, false},
                    EllipseOrientationCase{"flip", false, true, false, true}),
    [](const testing::TestParamInfo<EllipseOrientationCase>& info) {
      return std::string(info.param.name);
    });

TEST(EllipsePoint, IsThePointAtTheDirection) {
  const Projection projection;
  EXPECT_EQ(EllipsePoint(projection, 10, 10, 1.0, 1.0, 90),
            projection.ProjectPixel(10 + std::sin(90 / kDegreesPerRadian),
                                    10 + std::cos(90 / kDegreesPerRadian)));
  EXPECT_EQ(EllipsePoint(projection, 10, 10, 1.0, 2.0, 0), projection.ProjectPixel(10, 12));
  // "Above" (90 degrees) is north: up on the screen with north up.
  EXPECT_LT(EllipsePoint(projection, 0, 0, 3, 3, 90).y, projection.ProjectPixel(0, 0).y);
}

// --- Grid lines -------------------------------------------------------------------------------

TEST(Parallel, RunsFromWestLimbToEastLimbInFiveDegreeSteps) {
  const Projection projection;
  const GridLine line = Parallel(projection, 30, false);
  ASSERT_EQ(line.line.count, 37);
  EXPECT_EQ(line.labelCount, 0);
  for (int i = 0; i < 37; ++i) {
    EXPECT_EQ(line.line.points[i], projection.ProjectPixel(30, -90 + 5 * i)) << i;
  }
}

TEST(Parallel, LabelledAtLongitudeZeroAndAtTheEnd) {
  const Projection projection;
  const GridLine line = Parallel(projection, -45.7, true);
  ASSERT_EQ(line.labelCount, 2);
  EXPECT_EQ(line.labels[0].at, line.line.points[18]);
  EXPECT_EQ(line.labels[0].value, -45);
  EXPECT_EQ(line.labels[1].at, line.line.points[36]);
  EXPECT_EQ(line.labels[1].value, -45);
}

TEST(Meridian, FromNorthToSouthAndBack) {
  const Projection projection;
  const GridLine south = Meridian(projection, 40, false, true);
  const GridLine north = Meridian(projection, 40, false, false);
  ASSERT_EQ(south.line.count, 37);
  ASSERT_EQ(north.line.count, 37);
  EXPECT_EQ(south.line.points[0], projection.ProjectPixel(90, 40));
  EXPECT_EQ(south.line.points[36], projection.ProjectPixel(-90, 40));
  for (int i = 0; i < 37; ++i) {
    EXPECT_EQ(south.line.points[i], north.line.points[36 - i]) << i;
    EXPECT_EQ(south.line.points[i], projection.ProjectPixel(90 - 5 * i, 40)) << i;
  }
  EXPECT_EQ(south.labelCount, 0);
}

TEST(Meridian, LabelledAtTheEquator) {
  const Projection projection;
  const GridLine line = Meridian(projection, -60.0, true, true);
  ASSERT_EQ(line.labelCount, 1);
  EXPECT_EQ(line.labels[0].at, projection.ProjectPixel(0, -60));
  EXPECT_EQ(line.labels[0].value, -60);
}

// --- The night lune -------------------------------------------------------------------

TEST(NightLune, LimbDownThenTerminatorUp) {
  const Projection projection;
  const Lune lune = NightLune(projection, -90, 30);
  ASSERT_EQ(lune.count, 74);
  EXPECT_EQ(lune.points[0], projection.ProjectPixel(90, -90));
  EXPECT_EQ(lune.points[36], projection.ProjectPixel(-90, -90));
  EXPECT_EQ(lune.points[37], projection.ProjectPixel(-90, 30));
  EXPECT_EQ(lune.points[73], projection.ProjectPixel(90, 30));
}

}  // namespace
}  // namespace cratera
