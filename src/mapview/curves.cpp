#include "mapview/curves.h"

#include <algorithm>
#include <cmath>

namespace cratera {
namespace {

// Truncation toward zero of a count that may come from a huge or invalid size.
int32_t TruncCount(double value) {
  if (!(value > 0.0)) return 0;
  if (value > 1e6) return 1000000;
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t CircleSegmentCount(double radiusDeg) {
  return std::clamp(TruncCount(radiusDeg * 7.0), 9, 18);
}

int32_t EllipseSegmentCount(double pDeg, double qDeg) {
  const double larger = std::max(pDeg, qDeg);
  if (larger < 0.3) return 5;
  return std::clamp(TruncCount(larger * 8.0), 7, 18);
}

Polyline CircleAround(const Projection& projection, double latitudeDeg, double longitudeDeg,
                      double radiusDeg) {
  Polyline out;
  const int32_t n = CircleSegmentCount(radiusDeg);
  const double step = kCurveTwoPi / n;
  for (int32_t i = 0; i <= n; ++i) {
    const double s = i * step;
    out.push(projection.ProjectPixel(latitudeDeg + radiusDeg * std::sin(s),
                                     longitudeDeg + radiusDeg * std::cos(s)));
  }
  return out;
}

Polyline EllipseAround(const Projection& projection, double latitudeDeg, double longitudeDeg,
                       double pDeg, double qDeg, double angleDeg) {
  Polyline out;
  const int32_t n = EllipseSegmentCount(pDeg, qDeg);
  const double step = kCurveTwoPi / n;
  for (int32_t i = 0; i <= n; ++i) {
    const double s = i * step;
    out.push(projection.ProjectPixel(latitudeDeg + pDeg * std::sin(s),
                                     longitudeDeg + qDeg * std::cos(s)));
  }
  if (angleDeg != 0.0) {
    // The turn keeps its sense on the screen under a mirror (one of the two flags off).
    const ProjectionParams& params = projection.params();
    const bool mirrored = params.northUp != params.eastOnRight;
    const double e = (mirrored ? -angleDeg : angleDeg) / kDegreesPerRadian;
    const double sinE = std::sin(e);
    const double cosE = std::cos(e);
    const Point c = projection.ProjectPixel(latitudeDeg, longitudeDeg);
    for (int32_t i = 0; i < out.count; ++i) {
      Point& p = out.points[static_cast<size_t>(i)];
      const double dh = p.x - c.x;
      const double dv = p.y - c.y;
      p = {TruncatePixel(dh * cosE - dv * sinE + c.x), TruncatePixel(dv * cosE + dh * sinE + c.y)};
    }
  }
  return out;
}

Point EllipsePoint(const Projection& projection, double latitudeDeg, double longitudeDeg,
                   double pDeg, double qDeg, double directionDeg) {
  const double e = directionDeg / kDegreesPerRadian;
  return projection.ProjectPixel(latitudeDeg + std::sin(e) * pDeg,
                                 longitudeDeg + std::cos(e) * qDeg);
}

GridLine Parallel(const Projection& projection, double latitudeDeg, bool labelled) {
  GridLine out;
  const int32_t value = static_cast<int32_t>(latitudeDeg);
  for (int32_t longitude = -90; longitude <= 90; longitude += 5) {
    const Point p = projection.ProjectPixel(latitudeDeg, longitude);
    out.line.push(p);
    if (labelled && longitude == 0) out.labels[static_cast<size_t>(out.labelCount++)] = {p, value};
  }
  if (labelled && out.line.count > 0) {
    out.labels[static_cast<size_t>(out.labelCount++)] = {out.line.view().back(), value};
  }
  return out;
}

GridLine Meridian(const Projection& projection, double longitudeDeg, bool labelled,
                  bool fromNorth) {
  GridLine out;
  const int32_t value = static_cast<int32_t>(longitudeDeg);
  const int32_t start = fromNorth ? 90 : -90;
  const int32_t step = fromNorth ? -5 : 5;
  for (int32_t i = 0; i <= 36; ++i) {
    const int32_t latitude = i == 36 ? -start : start + i * step;
    const Point p = projection.ProjectPixel(latitude, longitudeDeg);
    out.line.push(p);
    if (labelled && latitude == 0) out.labels[static_cast<size_t>(out.labelCount++)] = {p, value};
  }
  return out;
}

Lune NightLune(const Projection& projection, double nightLimbDeg, double terminatorDeg) {
  Lune out;
  for (const GridLine& half : {Meridian(projection, nightLimbDeg, false, true),
                               Meridian(projection, terminatorDeg, false, false)}) {
    for (const Point& p : half.line.view()) out.points[static_cast<size_t>(out.count++)] = p;
  }
  return out;
}

}  // namespace cratera
