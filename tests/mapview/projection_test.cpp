// The map projection: worked examples (centre, limb points, the four
// orientations, rotation), the sign rules of SetupProjection as screen transforms, and
// project → inverse → project round trips.

#include "mapview/projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace cratera {
namespace {

// Pixels are truncated toward zero twice over (projection, then the turn); a point computed at
// exactly an edge can land one pixel inside it.
constexpr int kTolerancePixels = 1;

constexpr Rect kFullSizeDisc{0, 0, 2000, 2000};

ProjectionParams Params(bool northUp, bool eastOnRight, float rotationDeg = 0,
                        Rect frame = kFullSizeDisc) {
  ProjectionParams p;
  p.frame = frame;
  p.northUp = northUp;
  p.eastOnRight = eastOnRight;
  p.rotationDeg = rotationDeg;
  return p;
}

::testing::AssertionResult Near(Point got, Point want, int tolerance) {
  if (std::abs(got.x - want.x) <= tolerance && std::abs(got.y - want.y) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "want (" << want.x << ", " << want.y << "), got ("
                                       << got.x << ", " << got.y << "), tolerance " << tolerance
                                       << " px";
}

// --- Places on the disc ---------------------------------------------------------------------

struct PlaceCase {
  const char* name;
  bool northUp;
  bool eastOnRight;
  float rotationDeg;
  double latitudeDeg;
  double longitudeDeg;
  Point expected;
  int tolerancePixels = kTolerancePixels;
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class ProjectionPlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(ProjectionPlaces, LandOnTheirDiscPixels) {
  const PlaceCase& c = GetParam();
  const Projection projection(Params(c.northUp, c.eastOnRight, c.rotationDeg));
  EXPECT_TRUE(Near(projection.ProjectPixel(c.latitudeDeg, c.longitudeDeg), c.expected,
                   c.tolerancePixels));
}

// Disc (0, 0, 2000, 2000): centre (1000, 1000), radius 1000.
INSTANTIATE_TEST_SUITE_P(
    Projection, ProjectionPlaces,
    testing::Values(
        PlaceCase{"centre", true, true, 0, 0, 0, {1000, 1000}},
        PlaceCase{"north_pole_top", true, true, 0, 90, 0, {1000, 0}},
        PlaceCase{"south_pole_bottom", true, true, 0, -90, 0, {1000, 2000}},
        PlaceCase{"east_limb_right", true, true, 0, 0, 90, {2000, 1000}},
        PlaceCase{"west_limb_left", true, true, 0, 0, -90, {0, 1000}},
        // "Moon North Up" off also turns "East on Right" off: a half turn.
        PlaceCase{"south_up_north_pole_bottom", false, false, 0, 90, 0, {1000, 2000}},
        PlaceCase{"south_up_east_limb_left", false, false, 0, 0, 90, {0, 1000}},
        PlaceCase{"south_up_centre", false, false, 0, 0, 0, {1000, 1000}},
        // North up, east left: mirrored left to right.
        PlaceCase{"east_left_north_pole_top", true, false, 0, 90, 0, {1000, 0}},
        PlaceCase{"east_left_east_limb_left", true, false, 0, 0, 90, {0, 1000}},
        // North down, east right: mirrored top to bottom.
        PlaceCase{"north_down_north_pole_bottom", false, true, 0, 90, 0, {1000, 2000}},
        PlaceCase{"north_down_east_limb_right", false, true, 0, 0, 90, {2000, 1000}},
        // A quarter turn (positive angles turn clockwise on the screen, v downwards). The turn
        // truncates the already truncated pixel again: two pixels of slack.
        PlaceCase{"quarter_turn_north_pole_right", true, true, 90, 90, 0, {2000, 1000}, 2},
        PlaceCase{"quarter_turn_east_limb_bottom", true, true, 90, 0, 90, {1000, 2000}, 2},
        PlaceCase{"quarter_turn_centre_stays", true, true, 90, 0, 0, {1000, 1000}, 2},
        PlaceCase{"minus_quarter_turn_north_pole_left", true, true, -90, 90, 0, {0, 1000}, 2}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(Projection, CentreAndRadiusOfTheFrame) {
  const Projection projection(Params(true, true, 0, Rect{100, 50, 1301, 1251}));
  EXPECT_EQ(projection.centre(), (Point{700, 650}));
  EXPECT_EQ(projection.radius(), 600.0);  // 1201 / 2 in integers
}

// The program's arithmetic to the pixel: 90 / 57.295827909 falls a little short of pi/2, so the
// equator's point at longitude 0 lies a hair above the centre and truncates to row 999.
TEST(Projection, TruncatesTowardZeroToThePixel) {
  const Projection projection;
  EXPECT_EQ(projection.ProjectPixel(0, 0), (Point{1000, 999}));
  EXPECT_EQ(projection.ProjectPixel(90, 0), (Point{1000, 0}));
  EXPECT_EQ(projection.ProjectPixel(0, 90), (Point{1999, 999}));
}

TEST(Projection, SphereHasRadiusRByTwoHundred) {
  const Projection projection;
  const SpherePoint p = projection.ProjectToSphere(12.5, -40.0);
  EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 5.0, 1e-12);  // 1000 × 200 / 40000
  const SpherePoint pole = projection.ProjectToSphere(90, 0);
  EXPECT_NEAR(pole.x, -5.0, 1e-12);
}

TEST(Projection, RotationZeroLeavesPixelsUntouched) {
  const Projection plain(Params(true, true, 0));
  for (double lat = -80; lat <= 80; lat += 20) {
    for (double lon = -80; lon <= 80; lon += 20) {
      const Point p = plain.ProjectPixel(lat, lon);
      EXPECT_EQ(plain.TurnToWindow(p), p);
      EXPECT_EQ(plain.TurnBack(p), p);
    }
  }
}

TEST(Projection, QuarterTurnIsAQuarterTurnAboutTheDiscCentre) {
  const Projection plain(Params(true, true, 0));
  const Projection turned(Params(true, true, 90));
  for (double lat = -80; lat <= 80; lat += 10) {
    for (double lon = -80; lon <= 80; lon += 10) {
      const Point p = plain.ProjectPixel(lat, lon);
      // (dh, dv) → (-dv, dh) about (1000, 1000).
      const Point want{1000 - (p.y - 1000), 1000 + (p.x - 1000)};
      EXPECT_TRUE(Near(turned.ProjectPixel(lat, lon), want, kTolerancePixels))
          << "lat " << lat << " lon " << lon;
    }
  }
}

TEST(Projection, TurnBackUndoesTheTurn) {
  const Projection turned(Params(true, true, 33.0f));
  for (int h = 100; h < 2000; h += 150) {
    for (int v = 100; v < 2000; v += 150) {
      EXPECT_TRUE(Near(turned.TurnBack(turned.TurnToWindow({h, v})), Point{h, v}, 2));
    }
  }
}

// --- The sign rules: each orientation is a screen transform of north up, east right ---------

struct OrientationCase {
  const char* name;
  bool northUp;
  bool eastOnRight;
  bool mirrorH;  // h → 2 cx - h
  bool mirrorV;  // v → 2 cy - v
};

void PrintTo(const OrientationCase& c, std::ostream* out) { *out << c.name; }

class ProjectionOrientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(ProjectionOrientation, KeepsPhotoTiltsAndShiftOnTheSphere) {
  const OrientationCase& c = GetParam();
  ProjectionParams base = Params(true, true, 0, Rect{40, 30, 1241, 1231});
  base.tiltXDeg = 7.5f;
  base.tiltYDeg = -4.25f;
  base.longitudeShiftDeg = 12.0f;
  ProjectionParams oriented = base;
  oriented.northUp = c.northUp;
  oriented.eastOnRight = c.eastOnRight;
  const Projection reference(base);
  const Projection projection(oriented);
  const Point centre = reference.centre();
  for (double lat = -75; lat <= 75; lat += 15) {
    for (double lon = -75; lon <= 75; lon += 15) {
      const Point p = reference.ProjectPixel(lat, lon);
      const Point want{c.mirrorH ? 2 * centre.x - p.x : p.x, c.mirrorV ? 2 * centre.y - p.y : p.y};
      EXPECT_TRUE(Near(projection.ProjectPixel(lat, lon), want, kTolerancePixels))
          << "lat " << lat << " lon " << lon;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    SignRules, ProjectionOrientation,
    testing::Values(OrientationCase{"north_up_east_right", true, true, false, false},
                    OrientationCase{"south_up_east_left_half_turn", false, false, true, true},
                    OrientationCase{"north_up_east_left_mirror", true, false, true, false},
                    OrientationCase{"north_down_east_right_flip", false, true, false, true}),
    [](const testing::TestParamInfo<OrientationCase>& info) {
      return std::string(info.param.name);
    });

// --- Round trips -------------------------------------------------------------------------------

struct RoundTripCase {
  const char* name;
  ProjectionParams params;
  int tolerancePixels;  // of a pixel through the inverse and back; 0 for an unturned picture
};

void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

ProjectionParams Photo(bool northUp, bool eastOnRight, float rotation, float tiltX, float tiltY,
                       float shift, Rect frame) {
  ProjectionParams p = Params(northUp, eastOnRight, rotation, frame);
  p.tiltXDeg = tiltX;
  p.tiltYDeg = tiltY;
  p.longitudeShiftDeg = shift;
  return p;
}

// Unit vector of a selenographic position.
struct Unit {
  double x, y, z;
};
Unit ToUnit(double latDeg, double lonDeg) {
  const double lat = latDeg * std::numbers::pi / 180.0;
  const double lon = lonDeg * std::numbers::pi / 180.0;
  return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}
double Dot(Unit a, Unit b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

class ProjectionRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(ProjectionRoundTrip, PixelToPositionAndBack) {
  const RoundTripCase& c = GetParam();
  const Projection projection(c.params);
  const Rect& f = c.params.frame;
  const int step = std::max(1, RectWidth(f) / 53);
  int checked = 0;
  for (int v = f.top + 3; v < f.bottom; v += step) {
    for (int h = f.left + 3; h < f.right; h += step) {
      const auto position = projection.WindowToLatLon(Point{h, v});
      if (!position) continue;
      ++checked;
      const ProjectedPoint back = projection.Project(position->latitudeDeg, position->longitudeDeg);
      EXPECT_TRUE(back.frontSide) << h << ", " << v;
      EXPECT_TRUE(Near(back.pixel, Point{h, v}, c.tolerancePixels)) << h << ", " << v;
    }
  }
  EXPECT_GT(checked, 1500);  // about pi / 4 of the 53 × 53 grid
}

TEST_P(ProjectionRoundTrip, PositionToPixelAndBack) {
  const RoundTripCase& c = GetParam();
  const Projection projection(c.params);
  const auto middle = projection.WindowToLatLon(1.0 * projection.centre().x,
                                                1.0 * projection.centre().y);
  ASSERT_TRUE(middle.has_value());
  const Unit towardsViewer = ToUnit(middle->latitudeDeg, middle->longitudeDeg);
  // One pixel is 1 / R radian of the sphere at the disc centre, 1 / (R cos c) radially at an
  // angle c from it; the pixel is truncated once, or twice when the picture is turned.
  const double pixelDeg = 180.0 / std::numbers::pi / projection.radius();
  const double slackPixels = 1.5 + c.tolerancePixels;
  int checked = 0;
  for (double lat = -80; lat <= 80; lat += 5) {
    for (double lon = -175; lon <= 180; lon += 5) {
      const Unit u = ToUnit(lat, lon);
      const double cosC = Dot(u, towardsViewer);
      if (cosC < 0.3) continue;  // near the limb a pixel spans degrees
      const ProjectedPoint p = projection.Project(lat, lon);
      EXPECT_TRUE(p.frontSide) << lat << ", " << lon;
      const auto back = projection.WindowToLatLon(p.pixel);
      ASSERT_TRUE(back.has_value()) << lat << ", " << lon;
      ++checked;
      const double errorDeg =
          std::acos(std::min(1.0, Dot(u, ToUnit(back->latitudeDeg, back->longitudeDeg)))) * 180.0 /
          std::numbers::pi;
      const double toleranceDeg = slackPixels * pixelDeg / cosC;
      EXPECT_LE(errorDeg, toleranceDeg) << "lat " << lat << " lon " << lon << " got ("
                                        << back->latitudeDeg << ", " << back->longitudeDeg << ")";
      // And the pixel of the recovered position is the pixel again.
      EXPECT_TRUE(Near(projection.ProjectPixel(back->latitudeDeg, back->longitudeDeg), p.pixel,
                       c.tolerancePixels))
          << lat << ", " << lon;
    }
  }
  EXPECT_GT(checked, 300);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ProjectionRoundTrip,
    testing::Values(
        RoundTripCase{"drawn_map", Params(true, true), 0},
        RoundTripCase{"half_turn", Params(false, false), 0},
        RoundTripCase{"mirror", Params(true, false), 0},
        RoundTripCase{"flip", Params(false, true), 0},
        RoundTripCase{"scrolled_and_zoomed", Params(true, true, 0, Rect{-730, -410, 1670, 1990}),
                      0},
        RoundTripCase{"rotated", Params(true, true, 37.5f), 2},
        RoundTripCase{"rotated_half_turn", Params(false, false, -62.0f), 2},
        RoundTripCase{"photo_tilts", Photo(true, true, 0, 6.0f, -3.5f, 8.0f, Rect{0, 0, 1201, 1201}),
                      0},
        RoundTripCase{"photo_tilts_mirror_rotated",
                      Photo(true, false, 20.0f, -5.0f, 4.0f, -7.0f, Rect{15, 25, 1216, 1226}), 2},
        RoundTripCase{"far_side_photo", Photo(true, true, 0, 3.0f, 2.0f, 180.0f, Rect{0, 0, 801, 801}),
                      0},
        RoundTripCase{"globe_turned", Photo(true, true, 0, 120.0f, 35.0f, 0, Rect{0, 0, 300, 300}),
                      0}),
    [](const testing::TestParamInfo<RoundTripCase>& info) {
      return std::string(info.param.name);
    });

TEST(ProjectionInverse, OffTheDiscIsNothing) {
  const Projection projection;
  EXPECT_FALSE(projection.WindowToLatLon(Point{0, 0}).has_value());
  EXPECT_FALSE(projection.WindowToLatLon(Point{1999, 1999}).has_value());
  EXPECT_FALSE(projection.WindowToLatLon(Point{2100, 1000}).has_value());
  EXPECT_TRUE(projection.WindowToLatLon(Point{1000, 1000}).has_value());
}

TEST(ProjectionInverse, CentreIsTheOrigin) {
  const Projection projection;
  const auto p = projection.WindowToLatLon(1000.0, 1000.0);
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->latitudeDeg, 0.0, 1e-3);
  EXPECT_NEAR(p->longitudeDeg, 0.0, 1e-3);
}

TEST(ProjectionInverse, EmptyFrameProjectsToItsCorner) {
  const Projection projection(Params(true, true, 0, Rect{10, 20, 10, 20}));
  EXPECT_EQ(projection.ProjectPixel(30, 30), (Point{10, 20}));
  EXPECT_FALSE(projection.WindowToLatLon(Point{10, 20}).has_value());
}

TEST(Projection, FrontSideFlag) {
  const Projection projection;
  EXPECT_TRUE(projection.Project(0, 0).frontSide);
  EXPECT_TRUE(projection.Project(0, 90).frontSide);
  EXPECT_TRUE(projection.Project(0, -90).frontSide);
  EXPECT_FALSE(projection.Project(0, 120).frontSide);
  EXPECT_FALSE(projection.Project(10, 180).frontSide);
}

}  // namespace
}  // namespace cratera
