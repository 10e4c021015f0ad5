#include "mapview/magnifier.h"

#include <cmath>
#include <cstdint>

namespace cratera {
namespace {

constexpr int kTickLength = 16;

// The distance of `offset` unzoomed pixels, magnified.
int32_t Magnified(int32_t offset, float zoom, int magnification) {
  const auto difference = static_cast<int16_t>(offset);
  return static_cast<int32_t>(std::lround(difference / static_cast<double>(zoom))) * magnification;
}

}  // namespace

Point RectMidpoint(const Rect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

int MagnifierMagnification(float zoom, bool liveIdentification) {
  const auto m = static_cast<int>(std::lround(zoom * 2.0));
  return (m < 1 || liveIdentification) ? 1 : m;
}

Rect MagnifiedDisc(Point p, const Rect& mapFrame, float zoom, int magnification, int discWidth,
                   int discHeight, Point centre) {
  if (!(zoom > 0)) zoom = 1;
  const int32_t dx = Magnified(p.x - mapFrame.left, zoom, magnification);
  const int32_t dy = Magnified(p.y - mapFrame.top, zoom, magnification);
  const int32_t left = centre.x - dx;
  const int32_t top = centre.y - dy;
  return {left, top, left + discWidth * magnification, top + discHeight * magnification};
}

std::array<Tick, 4> CrossHairTicks(const Rect& client, Point centre) {
  return {{{{0, centre.y}, {kTickLength, centre.y}},
           {{client.right - kTickLength, centre.y}, {client.right, centre.y}},
           {{centre.x, client.top}, {centre.x, client.top + kTickLength}},
           {{centre.x, client.bottom - kTickLength}, {centre.x, client.bottom}}}};
}

}  // namespace cratera
