#pragma once

// Close-up photographs of single features, made from the equirectangular relief map: the Moon
// as seen from straight above a point, north up and east on the right, in a square picture
// framed to a given width on the ground.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "photo_projection.h"

namespace cratera {

// Close-ups never go narrower than this: a smaller frame shows too few map pixels to be worth a
// picture (landing sites, small craters).
inline constexpr double kSmallestCloseupFrameKm = 120.0;

// A frame never needs to be wider than the whole disc seen from above its centre (the Moon's
// diameter, 3476 km) and a little sky round it.
inline constexpr double kWidestCloseupFrameKm = 3550.0;

// The ground width shown for a feature of `sizeKm`: three times its size, kept between the
// smallest and the widest frame.
double CloseupFrameKm(double sizeKm);

// Kilometres per pixel of `map` along a meridian (and along the equator): the Moon's
// circumference over the map's width.
double MapKmPerPixel(const EquirectangularMap& map);

// The side in pixels of a close-up framed `frameKm` wide: as many pixels as the map supports at
// twice its own resolution (an enlargement beyond that only blurs), at most `largestSide`, and
// at least 1.
std::int32_t CloseupSide(double frameKm, double mapKmPerPixel, std::int32_t largestSide);

struct CloseupView {
  double latitudeDeg = 0;   // the point at the picture's centre, north positive
  double longitudeDeg = 0;  // east positive
  double frameKm = 0;       // ground width of the picture at its centre
  std::int32_t side = 0;    // pixels, square
};

// The map and its successive halvings, each level averaging 2 x 2 pixels of the one before, so
// that a wide frame averages the map's pixels with a few samples of a coarser level instead of
// many of the finest.
class MapPyramid {
 public:
  // Level 0 is `map` itself (not copied: it must outlive the pyramid); halving stops at
  // `levels` levels or at an odd or single-pixel side.
  explicit MapPyramid(const EquirectangularMap& map, int levels = 6);
  MapPyramid(const MapPyramid&) = delete;
  MapPyramid& operator=(const MapPyramid&) = delete;

  [[nodiscard]] int LevelCount() const { return static_cast<int>(levels_.size()); }
  [[nodiscard]] const EquirectangularMap& Level(int index) const {
    return levels_[static_cast<std::size_t>(index)];
  }

 private:
  std::vector<std::vector<std::uint8_t>> storage_;
  std::vector<EquirectangularMap> levels_;
};

// A blue-green-red image of view.side x view.side pixels (rows padded to 4 bytes): the
// orthographic view from above the view's centre. Each pixel averages a square of bilinear
// samples from the pyramid level whose pixels come closest to the ground the pixel covers,
// more of them where the map is squeezed into the pixel (toward the poles, where the map's
// rows stretch, and toward the limb of a wide frame), so that nothing aliases; beyond the
// limb is black sky.
std::vector<std::uint8_t> RenderCloseup(const MapPyramid& map, const CloseupView& view);

// Draws a small open cross, with a dark outline, centred on the image: the mark of a spacecraft
// site, which is far smaller than any pixel.
void MarkCloseupCentre(std::vector<std::uint8_t>& image, std::int32_t side);

}  // namespace cratera
