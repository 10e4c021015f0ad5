#include "closeup_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "images/jpeg_decode.h"
#include "lunar_geometry.h"

namespace cratera {
namespace {

// Enlarging the map more than twice over shows no more detail, only blur.
constexpr double kMostEnlargement = 2.0;

// Samples per axis of one pixel, at most: 36 bilinear samples average a footprint of six pixels
// of a level each way; only pixels near the poles and the limb need that many.
constexpr std::int32_t kMostSamples = 6;

struct Vector3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// The orthographic view's frame: east, north and up at the centre, in body coordinates (x
// toward latitude 0 longitude 0, y toward longitude 90 east, z toward the north pole).
struct ViewFrame {
  Vector3 east;
  Vector3 north;
  Vector3 up;
};

ViewFrame FrameAt(double latitudeDeg, double longitudeDeg) {
  const double lat = latitudeDeg * kRadiansPerDegree;
  const double lon = longitudeDeg * kRadiansPerDegree;
  const double sinLat = std::sin(lat);
  const double cosLat = std::cos(lat);
  const double sinLon = std::sin(lon);
  const double cosLon = std::cos(lon);
  return {{-sinLon, cosLon, 0},
          {-sinLat * cosLon, -sinLat * sinLon, cosLat},
          {cosLat * cosLon, cosLat * sinLon, sinLat}};
}

// Bilinear sample of the map at a point of the unit sphere, added to `sum` (blue, green, red).
void AddSample(const EquirectangularMap& map, const Vector3& p, float sum[3]) {
  // Single precision is ample (about 1e-5 degrees, against 0.09 degrees per map pixel) and
  // halves the cost of the busiest loop of the data build.
  const double latDeg =
      std::asin(std::clamp(static_cast<float>(p.z), -1.0f, 1.0f)) / kRadiansPerDegree;
  const double lonDeg =
      std::atan2(static_cast<float>(p.y), static_cast<float>(p.x)) / kRadiansPerDegree;
  // Pixel centres lie at half-pixel positions.
  const double u = (lonDeg + 180.0) * (map.width / 360.0) - 0.5;
  const double v = std::clamp((90.0 - latDeg) * (map.height / 180.0) - 0.5, 0.0,
                              static_cast<double>(map.height - 1));
  const double u0 = std::floor(u);
  const double v0 = std::floor(v);
  const float fu = static_cast<float>(u - u0);
  const float fv = static_cast<float>(v - v0);
  // Longitude wraps round (u lies within one pixel outside the map); latitude stops at the poles.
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
  const float wa = (1 - fu) * (1 - fv);
  const float wb = fu * (1 - fv);
  const float wc = (1 - fu) * fv;
  const float wd = fu * fv;
  for (int channel = 0; channel < 3; ++channel) {
    sum[channel] += a[channel] * wa + b[channel] * wb + c[channel] * wc + d[channel] * wd;
  }
}

// The point of the sphere seen at (x, y) of the view plane (Moon radii from the centre, north
// up), or false beyond the limb.
bool SpherePoint(const ViewFrame& frame, double x, double y, Vector3& p, double& z) {
  const double rho2 = x * x + y * y;
  if (rho2 > 1.0) return false;
  z = std::sqrt(1.0 - rho2);
  p = {x * frame.east.x + y * frame.north.x + z * frame.up.x,
       x * frame.east.y + y * frame.north.y + z * frame.up.y,
       x * frame.east.z + y * frame.north.z + z * frame.up.z};
  return true;
}

}  // namespace

double CloseupFrameKm(double sizeKm) {
  return std::clamp(3.0 * sizeKm, kSmallestCloseupFrameKm, kWidestCloseupFrameKm);
}

double MapKmPerPixel(const EquirectangularMap& map) {
  return map.width > 0 ? 2.0 * std::numbers::pi * kMoonRadiusKm / map.width : 0.0;
}

std::int32_t CloseupSide(double frameKm, double mapKmPerPixel, std::int32_t largestSide) {
  if (!(frameKm > 0) || !(mapKmPerPixel > 0)) return 1;
  const double supported = std::floor(frameKm * kMostEnlargement / mapKmPerPixel);
  return static_cast<std::int32_t>(
      std::clamp(supported, 1.0, static_cast<double>(std::max(largestSide, 1))));
}

MapPyramid::MapPyramid(const EquirectangularMap& map, int levels) {
  levels_.push_back(map);
  while (static_cast<int>(levels_.size()) < levels) {
    const EquirectangularMap& finer = levels_.back();
    if (finer.pixels == nullptr || finer.width < 2 || finer.height < 2 || finer.width % 2 != 0 ||
        finer.height % 2 != 0)
      break;
    EquirectangularMap coarser{nullptr, finer.width / 2, finer.height / 2,
                               std::int64_t{finer.width / 2} * 3};
    std::vector<std::uint8_t>& pixels =
        storage_.emplace_back(static_cast<std::size_t>(coarser.rowBytes * coarser.height));
    for (std::int32_t y = 0; y < coarser.height; ++y) {
      const std::uint8_t* top = finer.pixels + 2 * y * finer.rowBytes;
      const std::uint8_t* bottom = top + finer.rowBytes;
      std::uint8_t* out = pixels.data() + y * coarser.rowBytes;
      for (std::int32_t x = 0; x < coarser.width * 3; ++x) {
        // Channel c of pixel x / 3 averages the same channel of its four finer pixels.
        const std::int32_t left = (x / 3) * 6 + x % 3;
        out[x] = static_cast<std::uint8_t>(
            (top[left] + top[left + 3] + bottom[left] + bottom[left + 3] + 2) / 4);
      }
    }
    coarser.pixels = pixels.data();
    levels_.push_back(coarser);
  }
}

std::vector<std::uint8_t> RenderCloseup(const MapPyramid& pyramid, const CloseupView& view) {
  const std::int32_t side = std::max(view.side, 1);
  const std::int64_t rowBytes = ImageRowBytes(side, 3);
  std::vector<std::uint8_t> image(static_cast<std::size_t>(rowBytes * side), 0);
  const EquirectangularMap& finest = pyramid.Level(0);
  if (finest.pixels == nullptr || finest.width <= 0 || finest.height <= 0 || !(view.frameKm > 0)) {
    return image;
  }
  const ViewFrame frame = FrameAt(view.latitudeDeg, view.longitudeDeg);
  // One picture pixel, in Moon radii on the view plane and in finest map pixels on the ground.
  const double pixelRadii = view.frameKm / side / kMoonRadiusKm;
  const double mapPixelsPerPixel = view.frameKm / side / MapKmPerPixel(finest);
  const double half = side / 2.0;
  for (std::int32_t row = 0; row < side; ++row) {
    std::uint8_t* out = image.data() + row * rowBytes;
    for (std::int32_t column = 0; column < side; ++column, out += 3) {
      const double x = (column + 0.5 - half) * pixelRadii;
      const double y = (half - row - 0.5) * pixelRadii;
      const double rho = std::sqrt(x * x + y * y);
      // Pixels wholly beyond the limb are sky.
      if (rho > 1.0 + pixelRadii) continue;
      // Map pixels across the ground under the picture pixel: stretched by 1 / z across the
      // view toward the limb, and the map's rows by 1 / cos(latitude) along them. Pixels on the
      // limb take the most samples of the finest level, which smooths the limb.
      double footprint = kMostSamples;
      Vector3 p;
      double z = 0;
      const bool onLimb = !(rho < 1.0 - pixelRadii && SpherePoint(frame, x, y, p, z));
      if (!onLimb) {
        const double cosLat = std::sqrt(p.x * p.x + p.y * p.y);
        footprint = mapPixelsPerPixel / std::max(std::min(z, cosLat), 1e-3);
      }
      int level = 0;
      while (!onLimb && level + 1 < pyramid.LevelCount() && footprint >= 2.0) {
        footprint /= 2;
        ++level;
      }
      const EquirectangularMap& map = pyramid.Level(level);
      const std::int32_t samples =
          std::clamp(static_cast<std::int32_t>(std::ceil(footprint - 0.05)), 1, kMostSamples);
      float sum[3] = {0, 0, 0};
      if (samples == 1 && !onLimb) {
        // The one sample is the pixel's centre, found above.
        AddSample(map, p, sum);
      } else {
        const double step = pixelRadii / samples;
        for (std::int32_t j = 0; j < samples; ++j) {
          const double sy = y + pixelRadii / 2 - (j + 0.5) * step;
          for (std::int32_t i = 0; i < samples; ++i) {
            const double sx = x - pixelRadii / 2 + (i + 0.5) * step;
            // Samples beyond the limb add black sky.
            if (SpherePoint(frame, sx, sy, p, z)) AddSample(map, p, sum);
          }
        }
      }
      const float perSample = 1.0f / static_cast<float>(samples * samples);
      for (int c = 0; c < 3; ++c) {
        // Sums are never negative: adding a half and truncating rounds to nearest.
        out[c] = static_cast<std::uint8_t>(std::min(sum[c] * perSample + 0.5f, 255.0f));
      }
    }
  }
  return image;
}

void MarkCloseupCentre(std::vector<std::uint8_t>& image, std::int32_t side) {
  const std::int64_t rowBytes = ImageRowBytes(side, 3);
  if (side <= 0 || image.size() < static_cast<std::size_t>(rowBytes * side)) return;
  // Arms from a gap round the centre outward, scaled to the picture, at least a few pixels.
  const std::int32_t gap = std::max(2, side / 40);
  const std::int32_t reach = gap + std::max(4, side / 16);
  const std::int32_t centre = side / 2;
  const auto paint = [&](std::int32_t column, std::int32_t row, std::uint8_t blue,
                         std::uint8_t green, std::uint8_t red) {
    if (column < 0 || row < 0 || column >= side || row >= side) return;
    std::uint8_t* pixel = image.data() + row * rowBytes + column * 3;
    pixel[0] = blue;
    pixel[1] = green;
    pixel[2] = red;
  };
  // A one-pixel dark outline first, then the bright arms over it, so the mark shows on bright
  // highlands and dark maria alike.
  for (int pass = 0; pass < 2; ++pass) {
    const std::int32_t widen = pass == 0 ? 1 : 0;
    for (std::int32_t d = gap - widen; d <= reach + widen; ++d) {
      for (std::int32_t w = -widen; w <= widen; ++w) {
        for (const auto& [dx, dy] :
             {std::pair{d, w}, std::pair{-d, w}, std::pair{w, d}, std::pair{w, -d}}) {
          if (pass == 0) {
            paint(centre + dx, centre + dy, 0, 0, 0);
          } else {
            paint(centre + dx, centre + dy, 40, 220, 255);
          }
        }
      }
    }
  }
}

}  // namespace cratera
