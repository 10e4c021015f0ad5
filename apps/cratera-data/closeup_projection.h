#pragma once

// Close-up photographs of single features, made from the equirectangular relief map: the Moon
// as seen from straight above a point, north up and east on the right, in a square picture
// framed to a given width on the ground.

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

// A blue-green-red image of view.side × view.side pixels (rows padded to 4 bytes): the
// orthographic view from above the view's centre. Each pixel averages a square of bilinear
// samples of the map, more of them where the map is squeezed into the pixel (a frame wider than
// the map's resolution, toward the poles where the map's rows stretch, toward the limb of a
// wide frame), so that nothing aliases; beyond the limb is black sky.
std::vector<std::uint8_t> RenderCloseup(const EquirectangularMap& map, const CloseupView& view);

// Draws a small open cross, with a dark outline, centred on the image: the mark of a spacecraft
// site, which is far smaller than any pixel.
void MarkCloseupCentre(std::vector<std::uint8_t>& image, std::int32_t side);

}  // namespace cratera
