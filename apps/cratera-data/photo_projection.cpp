#include "photo_projection.h"

#include <algorithm>
#include <cmath>

#include "shell/units.h"

namespace cratera {
namespace {

// The map's projection divides by a depth of R + r·Z for a sphere of radius r = R / 200: a
// viewer 200 Moon radii away (see InverseProjection).
constexpr double kViewDistanceInRadii = 200.0;

// Bilinear sample of the map at (latDeg, lonDeg), added to `sum` (blue, green, red).
void AddMapSample(const EquirectangularMap& map, double latDeg, double lonDeg, double sum[3]) {
  // Pixel centres lie at half-pixel positions.
  const double u = (lonDeg + 180.0) * (map.width / 360.0) - 0.5;
  const double v = std::clamp((90.0 - latDeg) * (map.height / 180.0) - 0.5, 0.0,
                              static_cast<double>(map.height - 1));
  const double u0 = std::floor(u);
  const double v0 = std::floor(v);
  const double fu = u - u0;
  const double fv = v - v0;
  // Longitude wraps around (u lies within one map width of the map); latitude stops at the
  // poles.
  auto x0 = static_cast<std::int64_t>(u0);
  if (x0 < 0) x0 += map.width;
  if (x0 >= map.width) x0 -= map.width;
  const std::int64_t x1 = x0 + 1 == map.width ? 0 : x0 + 1;
  const auto y0 = static_cast<std::int64_t>(v0);
  const std::int64_t y1 = std::min<std::int64_t>(y0 + 1, map.height - 1);
  const std::uint8_t* a = map.pixels + y0 * map.rowBytes + x0 * 3;
  const std::uint8_t* b = map.pixels + y0 * map.rowBytes + x1 * 3;
  const std::uint8_t* c = map.pixels + y1 * map.rowBytes + x0 * 3;
  const std::uint8_t* d = map.pixels + y1 * map.rowBytes + x1 * 3;
  const double wa = (1 - fu) * (1 - fv);
  const double wb = fu * (1 - fv);
  const double wc = (1 - fu) * fv;
  const double wd = fu * fv;
  for (int channel = 0; channel < 3; ++channel) {
    sum[channel] += a[channel] * wa + b[channel] * wb + c[channel] * wc + d[channel] * wd;
  }
}

// DiscPointToSelenographic, also giving Z, the cosine of the angle between the point's normal
// and the line of sight (1 at the disc's centre, 0 at the limb).
bool InverseProjection(double h, double v, const Rect& disc, double& latDeg, double& lonDeg,
                       double& z) {
  // The map's projection, north up, east on the right, no tilt: with X = cos lat sin lon,
  // Y = sin lat and Z = cos lat cos lon (Z toward the viewer), a point lands at
  // h = cx + R·X / k and v = cy − R·Y / k, where k = 1 + Z / 200.
  const double cx = (disc.left + disc.right) / 2;
  const double cy = (disc.top + disc.bottom) / 2;
  const double radius = (disc.right - disc.left) / 2;
  if (radius <= 0) return false;
  const double p = (h - cx) / radius;
  const double q = (cy - v) / radius;
  const double rho2 = p * p + q * q;
  if (rho2 > 1.0) return false;
  // X² + Y² + Z² = 1 gives rho²·k² + d²·(k − 1)² = 1 with d = 200; the larger root is the
  // hemisphere facing the viewer.
  constexpr double d2 = kViewDistanceInRadii * kViewDistanceInRadii;
  const double a = rho2 + d2;
  const double discriminant = std::max(0.0, d2 * d2 - a * (d2 - 1.0));
  const double k = (d2 + std::sqrt(discriminant)) / a;
  const double x = p * k;
  const double y = std::clamp(q * k, -1.0, 1.0);
  z = std::max(0.0, kViewDistanceInRadii * (k - 1.0));
  // Single precision is ample (about 1e-5 degrees, against 0.09 degrees per map pixel) and
  // halves the cost of the build's busiest loop.
  latDeg = std::asin(static_cast<float>(y)) * kDegreesPerRadian;
  lonDeg = std::atan2(static_cast<float>(x), static_cast<float>(z)) * kDegreesPerRadian;
  return true;
}

// Samples per axis for a pixel: enough that neighbouring samples lie no more than about one
// map pixel apart. Foreshortening toward the limb squeezes the map by 1 / z across the limb.
std::int32_t SamplesFor(double z, double mapPixelsPerDiscPixel) {
  constexpr std::int32_t kMostSamples = 4;
  const double footprint = mapPixelsPerDiscPixel / std::max(z, 0.01);
  return std::clamp(static_cast<std::int32_t>(std::ceil(footprint - 0.05)), 1, kMostSamples);
}

}  // namespace

bool DiscPointToSelenographic(double h, double v, const Rect& disc, double& latDeg,
                              double& lonDeg) {
  double z = 0;
  return InverseProjection(h, v, disc, latDeg, lonDeg, z);
}

std::vector<std::uint8_t> RenderNearSidePhoto(const EquirectangularMap& map, std::int32_t side,
                                              const Rect& disc) {
  const std::int64_t rowBytes = (std::int64_t{side} * 3 + 3) / 4 * 4;
  std::vector<std::uint8_t> image(static_cast<std::size_t>(rowBytes * side), 0);
  const std::int32_t radius = (disc.right - disc.left) / 2;
  if (map.pixels == nullptr || map.width <= 0 || map.height <= 0 || radius <= 0) return image;
  // One disc pixel spans 1 / R radians at the centre; one map pixel 2 pi / width.
  constexpr double kPi = 3.14159265358979323846;
  const double mapPixelsPerDiscPixel = map.width / (2.0 * kPi * radius);
  for (std::int32_t y = 0; y < side; ++y) {
    std::uint8_t* out = image.data() + y * rowBytes;
    for (std::int32_t x = 0; x < side; ++x, out += 3) {
      double lat = 0;
      double lon = 0;
      double z = 0;
      const bool centreOnDisc = InverseProjection(x + 0.5, y + 0.5, disc, lat, lon, z);
      // Pixels whose centre lies off the disc may still reach it: they take the most samples.
      const std::int32_t samples =
          centreOnDisc ? SamplesFor(z, mapPixelsPerDiscPixel) : SamplesFor(0, 1);
      double sum[3] = {0, 0, 0};
      if (samples == 1) {
        AddMapSample(map, lat, lon, sum);
      } else {
        const double step = 1.0 / samples;
        for (std::int32_t j = 0; j < samples; ++j) {
          for (std::int32_t i = 0; i < samples; ++i) {
            // Samples off the disc are black sky.
            if (InverseProjection(x + (i + 0.5) * step, y + (j + 0.5) * step, disc, lat, lon, z)) {
              AddMapSample(map, lat, lon, sum);
            }
          }
        }
      }
      const double perSample = 1.0 / (samples * samples);
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[c] * perSample), 0L, 255L));
      }
    }
  }
  return image;
}

}  // namespace cratera
