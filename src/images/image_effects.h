#pragma once

// The effects the Image Effects window applies to the map photograph in memory: sharpening,
// smoothing, automatic levels, equalisation, brightness, contrast and a threshold, the histogram
// of the Moon's disc that the window shows and that levels and equalisation work from, and the
// record of committed effects that is replayed whenever the photograph is loaded again.
//
// Every operation works in place on pixels of at least 3 bytes (blue, green, red first). The
// filters read a pixel's first byte (blue) and write one grey value to its first three bytes;
// brightness works on each colour byte. A view that is not usable, or whose pixels are narrower
// than 3 bytes, is left alone.

#include <array>
#include <cstdint>

#include "images/pixel_view.h"

namespace cratera {

// The tools of the Image Effects window, in the order of its buttons ("RSFAETBC").
enum class EffectTool : int {
  reload = 0,
  sharpen = 1,
  smooth = 2,
  autoLevels = 3,
  equalize = 4,
  threshold = 5,
  brightness = 6,
  contrast = 7,
};
inline constexpr int kEffectToolCount = 8;

// Per tool: for sharpen, smooth, levels and equalise how many times it was committed; for
// threshold, brightness and contrast the slider value committed for it; reload's entry is kept
// but never replayed.
using EffectCounts = std::array<std::int8_t, kEffectToolCount>;

// The histogram of the disc inscribed in the image's width, counted by the first byte of each
// pixel, with the figures the window scales its drawing by.
struct DiscHistogram {
  std::array<std::int32_t, 256> counts{};
  std::int32_t minimumCount = 0;  // the smallest count of levels 1..254, at most 231
  std::int32_t scale = 0;         // the count drawn at full height; 0 draws nothing
  std::int32_t meanCount = 0;     // the total of levels 1..254 divided by 256
};

// Counts the disc: in row y the columns [x0, width − x0) with
// x0 = round(width / 2 − √((width / 2)² − (y − height / 2)²)) (halves in whole pixels); rows
// beyond the disc count nothing. Then over levels 1..254 the largest count, the smallest and the
// total; the scale is the smaller of the largest and 3 × (total / 256). Returns the scale. An
// unusable view gives an empty histogram.
std::int32_t ComputeDiscHistogram(const PixelView& view, DiscHistogram& histogram);

// 3 × 3: 17 × the pixel less its eight neighbours, divided by 9, rounded and kept within 0..255.
// In place, in reading order: the rows above and the pixels to the left already hold their new
// values when a pixel is worked out. The outermost row and column on each side stay as they are.
void SharpenImage(const PixelView& view);

// 5 × 5 with weights 1 in the corners of the diamond (0 0 1 0 0 / 0 1 2 1 0 / 1 2 4 2 1 / …),
// divided by 20 and rounded; in place in reading order as SharpenImage. The outer two rows and
// columns stay as they are.
void SmoothImage(const PixelView& view);

// Stretches the occupied levels of `histogram` (the lowest and highest with a count) to 0..255:
// v becomes round(255 × (v − low) / (high − low)), kept within 0..255. Nothing changes when the
// histogram has fewer than two occupied levels.
void AutoLevels(const PixelView& view, const DiscHistogram& histogram);

// Level i becomes round((c(i) − c(0)) × 255 / (1 − c(0))), c(i) being the share of the image's
// pixels (width × height, not just the disc) at level i or below by `histogram`. Nothing changes
// when every pixel of the image is at level 0 by the histogram.
void EqualizeImage(const PixelView& view, const DiscHistogram& histogram);
// The same from a fresh histogram of the view.
void EqualizeImage(const PixelView& view);

// Adds `amount` to every colour byte, saturating at 0 and 255.
void AdjustBrightness(const PixelView& view, int amount);

// Level i becomes round((i − 128) × factor + 128), kept within 0..255.
void AdjustContrast(const PixelView& view, double factor);

// Pixels whose first byte is below `level` become white, every other pixel black.
void ThresholdImage(const PixelView& view, int level);

// The slider's meaning for the tools that use it (1..100, 50 in the middle).
int BrightnessForSlider(int value);     // round(value × 256 / 100 − 127): 129 at 100, −124 at 1
double ContrastForSlider(int value);    // 1 + (value − 50) / 50 from 50 up, 1 − (50 − value) / 50 below
int ThresholdForSlider(int value);      // round(value × 256 / 100): 128 at 50

// Applies the recorded effects to a photograph just loaded: sharpen, smooth, levels and
// equalise as many times as recorded (levels and equalise each from a fresh histogram), then
// brightness and contrast for their recorded slider values. Threshold and reload are not replayed.
void ReplayEffects(const PixelView& view, const EffectCounts& counts);

// Straightforward twins of the fast filters, one pixel at a time straight from the formulas, that
// the fast ones are checked against.
void SharpenImageReference(const PixelView& view);
void SmoothImageReference(const PixelView& view);

}  // namespace cratera
