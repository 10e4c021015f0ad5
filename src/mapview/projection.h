#pragma once

// The projection of the Moon map: selenographic latitude and longitude to a point on a
// small sphere, and that point to a window client pixel, with the orientation flags, the photo
// set's tilts and longitude shift, and the turn of the whole picture about the disc centre.
//
// A Projection is a plain value: the main map keeps one in its MapGeometry; the Globe window and
// the photo overlay build their own from their own parameters, so drawing them never disturbs the
// map's projection.

#include <cstdint>
#include <optional>

#include "shell/geometry.h"
#include "shell/units.h"

namespace cratera {

// The Moon's diameter and circumference, km (3476 × pi).
inline constexpr double kMoonDiameterKm = 3476.0;
inline constexpr double kMoonCircumferenceKm = 10920.176063878122;
// 2 pi as the curve operations take it.
inline constexpr double kCurveTwoPi = 6.283;

// Truncation toward zero to a 16-bit pixel coordinate, as the map keeps its pixels. Values
// beyond 32 bits (only from a degenerate frame) are clamped first so the conversion is defined;
// within 32 bits the value wraps to 16 bits like the original's short coordinates.
constexpr int32_t TruncatePixel(double value) {
  if (!(value > -2147483648.0)) return 0;
  if (!(value < 2147483647.0)) return -1;
  return static_cast<int16_t>(static_cast<int32_t>(value));
}

// What SetupProjection takes. Angles in degrees.
struct ProjectionParams {
  Rect frame{0, 0, 2000, 2000};   // the disc's bounding square, window client pixels
  float longitudeShiftDeg = 0;    // L: 0 for the drawn map, from "imagesInfo" for a photo
  float tiltXDeg = 0;             // tX
  float tiltYDeg = 0;             // tY
  bool northUp = true;            // N
  bool eastOnRight = true;        // E
  float rotationDeg = 0;          // A: the whole picture turns by it about the disc centre
};

constexpr bool operator==(const ProjectionParams& a, const ProjectionParams& b) {
  return a.frame == b.frame && a.longitudeShiftDeg == b.longitudeShiftDeg &&
         a.tiltXDeg == b.tiltXDeg && a.tiltYDeg == b.tiltYDeg && a.northUp == b.northUp &&
         a.eastOnRight == b.eastOnRight && a.rotationDeg == b.rotationDeg;
}

// A point on the projection sphere (radius r = R / 200), before the view turn.
struct SpherePoint {
  double x = 0;
  double y = 0;
  double z = 0;
};

// A selenographic position, degrees: latitude north positive, longitude east positive in
// (-180, 180].
struct LatLon {
  double latitudeDeg = 0;
  double longitudeDeg = 0;
};

// A projected position: the window pixel and whether the point lies on the hemisphere that
// faces the viewer (false for points behind the limb, which still get a pixel).
struct ProjectedPoint {
  Point pixel{0, 0};
  bool frontSide = false;
};

// The sines and cosines of a position's latitude and longitude (each divided by the degrees per
// radian), taken before the orientation's signs: what ProjectToSphere needs of the position, so
// that a table of them can be kept per catalogue and the catalogue re-projected without
// trigonometry (FeaturePixelCache).
struct PositionTrig {
  double sinLatitude = 0;
  double cosLatitude = 1;
  double sinLongitude = 0;
  double cosLongitude = 1;
};
PositionTrig TrigOf(double latitudeDeg, double longitudeDeg);

class Projection {
 public:
  // Set up for the drawn map at (0, 0, 2000, 2000), north up, east right, no tilt or rotation.
  Projection() { Setup(ProjectionParams{}); }
  explicit Projection(const ProjectionParams& params) { Setup(params); }

  // SetupProjection: stores the parameters, applies the orientation's sign rules to
  // the tilts and the longitude shift, and precomputes the centre, the radii and the sines and
  // cosines.
  void Setup(const ProjectionParams& params);

  // The parameters as given to Setup (before the sign rules).
  const ProjectionParams& params() const { return params_; }
  const Rect& frame() const { return params_.frame; }
  // (cx, cy): the integer midpoint of the frame.
  Point centre() const { return {cx_, cy_}; }
  // R: half the frame's width (integer division), in pixels.
  double radius() const { return radius_; }

  // ProjectToSphere: latitude and longitude in degrees to the sphere point. The co-latitude
  // theta = (90 - lat) / 57.295827909 and phi = (lon - 90 + L) / 57.295827909 are taken apart
  // as 90 / 57.29… - lat / 57.29… and lon / 57.29… + (L - 90) / 57.29…, their sines and cosines
  // by the angle-sum rules, so that the position's own trigonometry can be kept in a table.
  SpherePoint ProjectToSphere(double latitudeDeg, double longitudeDeg) const;
  SpherePoint ProjectToSphere(const PositionTrig& trig) const;

  // SphereToWindow: the sphere point to a window pixel, 16-bit values truncated toward zero,
  // then turned by the rotation angle about the disc centre.
  Point SphereToWindow(const SpherePoint& p) const;

  // Both halves in one, with the front-side flag (the point faces the viewer: depth at least R).
  ProjectedPoint Project(double latitudeDeg, double longitudeDeg) const;
  // Only the pixel: ProjectToSphere then SphereToWindow. The two forms give the same pixel for
  // trig = TrigOf(latitudeDeg, longitudeDeg).
  Point ProjectPixel(double latitudeDeg, double longitudeDeg) const;
  Point ProjectPixel(const PositionTrig& trig) const { return SphereToWindow(ProjectToSphere(trig)); }

  // The turn of SphereToWindow step 3 (rotation angle k) of a pixel about (cx, cy), and its
  // inverse turn (-k) that takes a window pixel back into the unrotated picture. Truncated
  // toward zero; a rotation of 0 leaves the pixel untouched.
  Point TurnToWindow(Point unrotated) const;
  Point TurnBack(Point window) const;

  // The inverse projection: the selenographic position seen at a window pixel, on the hemisphere
  // that faces the viewer; nothing when the pixel lies off the disc.
  // `h`, `v` are continuous window coordinates (before truncation); the Point form takes the
  // middle of the pixel's cell, so that for an unturned picture Project(WindowToLatLon(p)) == p.
  std::optional<LatLon> WindowToLatLon(double h, double v) const;
  std::optional<LatLon> WindowToLatLon(Point pixel) const;

 private:
  ProjectionParams params_;
  // After the sign rules.
  double longitudeShiftDeg_ = 0;
  bool northUp_ = true;
  bool eastOnRight_ = true;
  int32_t cx_ = 0;
  int32_t cy_ = 0;
  double radius_ = 0;        // R
  double scale_ = 0;         // S = R × 200
  double sphereRadius_ = 0;  // r = S / 40000
  double sinC_ = 1, cosC_ = 0;          // C = 90 / 57.295827909
  double sinPhi0_ = -1, cosPhi0_ = 0;   // phi0 = (L - 90) / 57.295827909
  double sinA_ = 0, cosA_ = 1, sinB_ = 0, cosB_ = 1;
  double cosAcosB_ = 1, sinAcosB_ = 0, cosAsinB_ = 0, sinAsinB_ = 0;
  bool rotated_ = false;
  double sinK_ = 0, cosK_ = 1, sinMinusK_ = 0, cosMinusK_ = 1;
};

}  // namespace cratera
