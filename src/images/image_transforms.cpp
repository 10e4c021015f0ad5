#include "images/image_transforms.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "shell/units.h"

namespace cratera {
namespace {

constexpr std::int64_t kFixedOne = 65536;

// Truncation toward zero, as every float-to-whole conversion of the program does.
std::int64_t FixedToWhole(std::int64_t fixed) { return fixed / kFixedOne; }

// The pixel loops, compiled once per pixel size so that each copy is a fixed-size move.
template <int Bytes>
void MirrorRowsOf(const PixelView& view) {
  for (std::int32_t y = 0; y < view.height; ++y) {
    std::uint8_t* left = view.pixels + y * view.rowBytes;
    std::uint8_t* right = left + std::int64_t{view.width - 1} * Bytes;
    for (; left < right; left += Bytes, right -= Bytes) {
      std::uint8_t held[Bytes];
      std::memcpy(held, left, Bytes);
      std::memcpy(left, right, Bytes);
      std::memcpy(right, held, Bytes);
    }
  }
}

template <int Bytes>
void RotateRowsOf(const PixelView& view, const std::uint8_t* source, std::int64_t c,
                  std::int64_t s) {
  const std::int64_t width = view.width;
  const std::int64_t height = view.height;
  const std::int64_t halfWidth = width / 2;
  const std::int64_t halfHeight = height / 2;
  // The source position of destination pixel (0, 0); each row starts (−s, +c) further on and
  // each pixel (+c, +s) further along its row, so the centre maps onto itself.
  std::int64_t rowX = halfHeight * s - halfWidth * c + halfWidth * kFixedOne;
  std::int64_t rowY = -halfWidth * s - halfHeight * c + halfHeight * kFixedOne;
  for (std::int64_t y = 0; y < height; ++y, rowX -= s, rowY += c) {
    std::uint8_t* out = view.pixels + y * view.rowBytes;
    std::int64_t sx = rowX;
    std::int64_t sy = rowY;
    for (std::int64_t x = 0; x < width; ++x, sx += c, sy += s, out += Bytes) {
      const std::int64_t px = FixedToWhole(sx);
      const std::int64_t py = FixedToWhole(sy);
      if (px < 0 || py < 0 || px >= width || py >= height) {
        // Nothing of the picture turns into this corner.
        std::memset(out, 0, Bytes);
        continue;
      }
      std::memcpy(out, source + py * view.rowBytes + px * Bytes, Bytes);
    }
  }
}

}  // namespace

void MirrorRows(const PixelView& view) {
  if (!IsUsableView(view)) return;
  switch (view.bytesPerPixel) {
    case 1:
      return MirrorRowsOf<1>(view);
    case 2:
      return MirrorRowsOf<2>(view);
    case 3:
      return MirrorRowsOf<3>(view);
    default:
      return MirrorRowsOf<4>(view);
  }
}

void FlipRows(const PixelView& view) {
  if (!IsUsableView(view)) return;
  const auto rowPixelBytes = static_cast<std::size_t>(std::int64_t{view.width} * view.bytesPerPixel);
  for (std::int32_t i = 0; i < view.height / 2; ++i) {
    std::uint8_t* top = view.pixels + i * view.rowBytes;
    std::uint8_t* bottom = view.pixels + std::int64_t{view.height - 1 - i} * view.rowBytes;
    std::swap_ranges(top, top + rowPixelBytes, bottom);
  }
}

bool RotateImage(const PixelView& view, double angleDeg) {
  if (!IsUsableView(view)) return true;
  const auto bufferBytes = static_cast<std::size_t>(view.rowBytes * view.height);
  std::unique_ptr<std::uint8_t[]> source(new (std::nothrow) std::uint8_t[bufferBytes]);
  if (!source) return false;
  std::memcpy(source.get(), view.pixels, bufferBytes);

  const double radians = -angleDeg / kDegreesPerRadian;
  const std::int64_t c = std::lround(std::cos(radians) * kFixedOne);
  const std::int64_t s = std::lround(std::sin(radians) * kFixedOne);
  switch (view.bytesPerPixel) {
    case 1:
      RotateRowsOf<1>(view, source.get(), c, s);
      break;
    case 2:
      RotateRowsOf<2>(view, source.get(), c, s);
      break;
    case 3:
      RotateRowsOf<3>(view, source.get(), c, s);
      break;
    default:
      RotateRowsOf<4>(view, source.get(), c, s);
      break;
  }
  return true;
}

void OrientImage(ImageRecord& record, bool flip, double angleDeg, bool mirror) {
  const PixelView view = RecordPixels(record);
  if (!IsUsableView(view)) return;
  if (angleDeg != 0) {
    double angle = angleDeg;
    if (mirror) angle = -angle;
    if (flip) angle = -angle;
    // Without a work buffer the picture simply stays unturned.
    (void)RotateImage(view, angle);
  }
  if (flip) FlipRows(view);
  if (mirror) MirrorRows(view);
}

}  // namespace cratera
