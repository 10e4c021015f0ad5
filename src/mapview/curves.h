#pragma once

// The curve operations of the map: circles and ellipses around a feature, parallels
// and meridians. Each produces the window pixels of a polyline through the given projection; the
// renderer draws it with a move-to on the first point and line-to on the rest, through
// the drawing port. Nothing here allocates: a Polyline holds its points inline.

#include <array>
#include <cstdint>
#include <span>

#include "mapview/projection.h"

namespace cratera {

// The points of one curve: at most 37 (a meridian or a parallel).
struct Polyline {
  static constexpr int kCapacity = 40;
  std::array<Point, kCapacity> points{};
  int32_t count = 0;

  std::span<const Point> view() const { return {points.data(), static_cast<size_t>(count)}; }
  void push(Point p) {
    if (count < kCapacity) points[static_cast<size_t>(count++)] = p;
  }
};

// Where a labelled grid line writes its number: the pen position after drawing to `at` (the
// point where the line met 0 degrees, or its last point), and the whole number to write.
struct GridLabel {
  Point at{0, 0};
  int32_t value = 0;
};

// A parallel or meridian with the label places of the labelled form (count 0 when unlabelled).
struct GridLine {
  Polyline line;
  std::array<GridLabel, 2> labels{};
  int32_t labelCount = 0;
};

// The number of segments of a circle of `radiusDeg`: radius × 7.0 truncated, kept within 9..18.
int32_t CircleSegmentCount(double radiusDeg);

// The number of segments of an ellipse with semi-axes p and q (degrees): 5 when the larger is
// below 0.3, else the larger × 8.0 truncated, at least 7 and at most 18.
int32_t EllipseSegmentCount(double pDeg, double qDeg);

// DrawCircleAround: n + 1 points at s = i × 6.283 / n of (lat + radius sin s, lon + radius cos s),
// degrees, with no cos(latitude) correction of the longitude offset.
Polyline CircleAround(const Projection& projection, double latitudeDeg, double longitudeDeg,
                      double radiusDeg);

// DrawEllipseAround: p is the semi-axis along latitude, q along longitude (degrees); n + 1 points
// (lat + p sin s, lon + q cos s). A non-zero `angleDeg` turns each point's pixel offset from the
// projected centre by the angle (negated when north is up and east is not on the right, or north
// is down and east is on the right).
Polyline EllipseAround(const Projection& projection, double latitudeDeg, double longitudeDeg,
                       double pDeg, double qDeg, double angleDeg);

// The single point of such a curve at direction `directionDeg`: (lat + sin e × p, lon + cos e × q),
// projected; used to place labels and marks.
Point EllipsePoint(const Projection& projection, double latitudeDeg, double longitudeDeg,
                   double pDeg, double qDeg, double directionDeg);

// DrawParallel: longitude -90 to 90 in steps of 5 degrees (37 points); labelled: the integer
// value of the latitude where longitude 0 is reached and again at the end.
GridLine Parallel(const Projection& projection, double latitudeDeg, bool labelled);

// DrawMeridian: latitude 90 to -90 (`fromNorth`) or -90 to 90 in 36 steps of 5 degrees, the last
// point at the end value exactly (37 points); labelled: the integer value of the longitude where
// latitude 0 is reached.
GridLine Meridian(const Projection& projection, double longitudeDeg, bool labelled,
                  bool fromNorth);

// The night lune as one closed outline (its meridians from TerminatorFromColongitude, in
// astronomy/colongitude.h): the limb meridian on the night side from latitude 90 to
// -90, then the meridian at `terminatorDeg` from -90 back up to 90 (74 points).
struct Lune {
  std::array<Point, 74> points{};
  int32_t count = 0;
  std::span<const Point> view() const { return {points.data(), static_cast<size_t>(count)}; }
};
Lune NightLune(const Projection& projection, double nightLimbDeg, double terminatorDeg);

}  // namespace cratera
