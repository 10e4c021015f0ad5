#include "images/image_effects.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define CRATERA_PIXEL_SHUFFLES 1
#endif

namespace cratera {
namespace {

using Row = std::vector<std::int32_t>;
using GreyTable = std::array<std::uint8_t, 256>;

bool IsGreyableView(const PixelView& view) {
  return IsUsableView(view) && view.bytesPerPixel >= 3;
}

std::uint8_t* RowAt(const PixelView& view, std::int32_t y) {
  return view.pixels + std::int64_t{y} * view.rowBytes;
}

#ifdef CRATERA_PIXEL_SHUFFLES
// Sixteen three-byte pixels at a time with byte shuffles, where the processor has them: the
// compiler's own vectorising of the stride of 3 assembles the bytes one by one.
bool HavePixelShuffles() { return __builtin_cpu_supports("ssse3"); }

// The blue bytes of pixels [0, width) of a row of three-byte pixels.
[[gnu::target("ssse3")]] void ReadBlueShuffled(const std::uint8_t* p, std::int32_t* out,
                                               std::int32_t width) {
  // Pixel i's blue is byte 3i: pixels 0..5 lie in the first 16 bytes, 6..10 in the next
  // (bytes 2, 5, …, 14), 11..15 in the last (bytes 1, 4, …, 13).
  const __m128i first = _mm_setr_epi8(0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m128i second = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 5, 8, 11, 14, -1, -1, -1, -1, -1);
  const __m128i third = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 4, 7, 10, 13);
  const __m128i zero = _mm_setzero_si128();
  std::int32_t x = 0;
  for (; x + 16 <= width; x += 16) {
    const std::uint8_t* in = p + x * 3;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    const __m128i blue = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, first),
                                                   _mm_shuffle_epi8(b, second)),
                                      _mm_shuffle_epi8(c, third));
    const __m128i low = _mm_unpacklo_epi8(blue, zero);
    const __m128i high = _mm_unpackhi_epi8(blue, zero);
    __m128i* o = reinterpret_cast<__m128i*>(out + x);
    _mm_storeu_si128(o, _mm_unpacklo_epi16(low, zero));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(low, zero));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(high, zero));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(high, zero));
  }
  for (; x < width; ++x) out[x] = p[x * 3];
}

// Greys 0..255 of pixels [from, to) into the first three bytes of three-byte pixels; returns
// where it stopped (the last few pixels are left to the caller).
[[gnu::target("ssse3")]] std::int32_t WriteGreyShuffled(std::uint8_t* p, const std::int32_t* grey,
                                                        std::int32_t from, std::int32_t to) {
  // Output byte j of the 48 takes grey j / 3.
  const __m128i first = _mm_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5);
  const __m128i second = _mm_setr_epi8(5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10);
  const __m128i third = _mm_setr_epi8(10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15);
  std::int32_t x = from;
  for (; x + 16 <= to; x += 16) {
    const __m128i* in = reinterpret_cast<const __m128i*>(grey + x);
    const __m128i low = _mm_packs_epi32(_mm_loadu_si128(in), _mm_loadu_si128(in + 1));
    const __m128i high = _mm_packs_epi32(_mm_loadu_si128(in + 2), _mm_loadu_si128(in + 3));
    const __m128i levels = _mm_packus_epi16(low, high);
    __m128i* out = reinterpret_cast<__m128i*>(p + x * 3);
    _mm_storeu_si128(out, _mm_shuffle_epi8(levels, first));
    _mm_storeu_si128(out + 1, _mm_shuffle_epi8(levels, second));
    _mm_storeu_si128(out + 2, _mm_shuffle_epi8(levels, third));
  }
  return x;
}
#endif

// The first byte of every pixel of row y.
void ReadBlue(const PixelView& view, std::int32_t y, Row& row) {
  const std::uint8_t* p = RowAt(view, y);
  std::int32_t* out = row.data();
  if (view.bytesPerPixel == 3) {
#ifdef CRATERA_PIXEL_SHUFFLES
    if (HavePixelShuffles()) return ReadBlueShuffled(p, out, view.width);
#endif
    for (std::int32_t x = 0; x < view.width; ++x) out[x] = p[x * 3];
    return;
  }
  const std::int32_t step = view.bytesPerPixel;
  for (std::int32_t x = 0; x < view.width; ++x) out[x] = p[x * step];
}

void Store32(std::uint8_t* at, std::uint32_t word) { std::memcpy(at, &word, sizeof word); }

// Four three-byte pixels in the greys a, b, c and d as three 32-bit words (bytes a a a b,
// b b c c, c d d d): a quarter of the stores that one byte at a time would take.
constexpr bool kFourAtATime = std::endian::native == std::endian::little;
void StoreFourGrey(std::uint8_t* out, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                   std::uint32_t d) {
  Store32(out, a * 0x010101u | b << 24);
  Store32(out + 4, b * 0x0101u | c * 0x01010000u);
  Store32(out + 8, c | d * 0x01010100u);
}

// Writes the grey values of columns [from, to) of `row` into the first three bytes of the
// pixels of row y.
void WriteGrey(const PixelView& view, std::int32_t y, const Row& row, std::int32_t from,
               std::int32_t to) {
  std::uint8_t* p = RowAt(view, y);
  const std::int32_t step = view.bytesPerPixel;
  const std::int32_t* grey = row.data();
  std::int32_t x = from;
#ifdef CRATERA_PIXEL_SHUFFLES
  if (step == 3 && HavePixelShuffles()) x = WriteGreyShuffled(p, grey, from, to);
#endif
  if (step == 3 && kFourAtATime) {
    for (; x + 4 <= to; x += 4)
      StoreFourGrey(p + x * 3, static_cast<std::uint32_t>(grey[x]),
                    static_cast<std::uint32_t>(grey[x + 1]), static_cast<std::uint32_t>(grey[x + 2]),
                    static_cast<std::uint32_t>(grey[x + 3]));
  }
  for (; x < to; ++x) {
    const auto level = static_cast<std::uint8_t>(grey[x]);
    std::uint8_t* pixel = p + x * step;
    pixel[0] = level;
    pixel[1] = level;
    pixel[2] = level;
  }
}

// Every pixel takes the table's value of its first byte, in grey.
void ApplyGreyTable(const PixelView& view, const GreyTable& table) {
  if (!IsGreyableView(view)) return;
  const std::int32_t step = view.bytesPerPixel;
  for (std::int32_t y = 0; y < view.height; ++y) {
    std::uint8_t* pixel = RowAt(view, y);
    std::uint8_t* const end = pixel + std::int64_t{view.width} * step;
    if (step == 3 && kFourAtATime) {
      for (; end - pixel >= 12; pixel += 12)
        StoreFourGrey(pixel, table[pixel[0]], table[pixel[3]], table[pixel[6]], table[pixel[9]]);
    }
    for (; pixel != end; pixel += step) {
      const std::uint8_t grey = table[pixel[0]];
      pixel[0] = grey;
      pixel[1] = grey;
      pixel[2] = grey;
    }
  }
}

std::int32_t ClampLevel(long value) {
  return static_cast<std::int32_t>(std::clamp<long>(value, 0, 255));
}

// ---- Sharpening ----
//
// A pixel's sum is 17 × itself less its eight neighbours; the ones above and to the left have
// been changed already. Everything but the left neighbour is known before a row is worked, so
// it is summed over the whole row first ("partial", with the rounding's +4 folded in); what is
// left is one short chain along the row: result = clamp((partial − left) / 9). Several rows
// are worked together (SharpenBand), so that their chains overlap.

// round(s / 9) kept within 0..255, for s = sum + 4 with sum in −2040..4335: a negative s
// rounds to 0 or below; below 2^13, × 7282 >> 16 divides by 9 exactly (7282 = ⌈2^16 / 9⌉).
inline std::int32_t SharpenLevel(std::int32_t s) {
  s = std::max(s, 0);
  return std::min((s * 7282) >> 16, 255);
}

// The known part of row y's sums: 17 × old(y, x) − old(y, x + 1) − the three below (old) − the
// three above (from `above`, already new, or zero when `above` is null) + 4.
void SharpenPartials(const Row& above, bool withAbove, const Row& row, const Row& below,
                     Row& partial, std::int32_t width) {
  const std::int32_t* a = above.data();
  const std::int32_t* r = row.data();
  const std::int32_t* b = below.data();
  std::int32_t* p = partial.data();
  for (std::int32_t x = 1; x < width - 1; ++x)
    p[x] = 17 * r[x] - r[x + 1] - b[x - 1] - b[x] - b[x + 1] + 4;
  if (withAbove)
    for (std::int32_t x = 1; x < width - 1; ++x) p[x] -= a[x - 1] + a[x] + a[x + 1];
}

// Works the chains of `R` rows together, each row one pixel behind the one above it, so that
// the row's three upper neighbours are new when it reaches them and the R chains overlap.
// `partial` holds the known part of each row's sums (the first row's with its upper
// neighbours, the others' without); `fresh` receives the new values, its outer columns set.
constexpr int kSharpenBand = 4;

template <int R>
void SharpenBand(const std::array<Row, kSharpenBand>& partial, std::array<Row, kSharpenBand>& fresh,
                 std::int32_t width) {
  const std::int32_t* p[R];
  std::int32_t* f[R];
  std::int32_t left[R];
  for (int k = 0; k < R; ++k) {
    p[k] = partial[static_cast<std::size_t>(k)].data();
    f[k] = fresh[static_cast<std::size_t>(k)].data();
    left[k] = f[k][0];
  }
  const std::int32_t last = width - 2;  // the last column that changes
  const auto step = [&](int k, std::int32_t c) {
    std::int32_t s = p[k][c] - left[k];
    if (k > 0) s -= f[k - 1][c - 1] + f[k - 1][c] + f[k - 1][c + 1];
    left[k] = SharpenLevel(s);
    f[k][c] = left[k];
  };
  // Row 0 works column x, row k column x − k; at the start and the end of the rows some of
  // them are outside the columns that change.
  const auto checkedSteps = [&](std::int32_t x) {
    for (int k = 0; k < R; ++k)
      if (const std::int32_t c = x - k; c >= 1 && c <= last) step(k, c);
  };
  std::int32_t x = 1;
  for (; x < R; ++x) checkedSteps(x);
  for (; x <= last; ++x)
    for (int k = 0; k < R; ++k) step(k, x - k);
  for (; x <= last + R - 1; ++x) checkedSteps(x);
}

// ---- Smoothing ----
//
// The 5 × 5 sum has two left neighbours already changed (weights 2 and 1); the rest is summed
// over the row first with the rounding's +10, and the chain is result = (partial + 2 × left +
// left of left) / 20, which never leaves 0..255.

// s / 20 for 0 ≤ s ≤ 5110: × 3277 >> 16 divides exactly below that (3277 = ⌈2^16 / 20⌉).
inline std::int32_t SmoothLevel(std::int32_t s) { return (s * 3277) >> 16; }

void SmoothPartials(const Row& above2, const Row& above1, const Row& row, const Row& below1,
                    const Row& below2, Row& partial, std::int32_t width) {
  const std::int32_t* a2 = above2.data();
  const std::int32_t* a1 = above1.data();
  const std::int32_t* r = row.data();
  const std::int32_t* b1 = below1.data();
  const std::int32_t* b2 = below2.data();
  std::int32_t* p = partial.data();
  for (std::int32_t x = 2; x < width - 2; ++x)
    p[x] = a2[x] + a1[x - 1] + 2 * a1[x] + a1[x + 1] + 4 * r[x] + 2 * r[x + 1] + r[x + 2] +
           b1[x - 1] + 2 * b1[x] + b1[x + 1] + b2[x] + 10;
}

}  // namespace

// ---- Histogram ----

std::int32_t ComputeDiscHistogram(const PixelView& view, DiscHistogram& histogram) {
  histogram = DiscHistogram{};
  if (!IsUsableView(view)) return 0;
  // Four tallies, so that neighbouring pixels of one level do not wait on each other.
  std::vector<std::array<std::int64_t, 256>> tallies(4);
  for (auto& tally : tallies) tally.fill(0);
  const std::int64_t halfWidth = view.width / 2;
  const std::int64_t halfHeight = view.height / 2;
  const std::int32_t step = view.bytesPerPixel;
  for (std::int32_t y = 0; y < view.height; ++y) {
    const std::int64_t dy = y - halfHeight;
    const std::int64_t inside = halfWidth * halfWidth - dy * dy;
    if (inside < 0) continue;  // above or below the disc
    const long x0 = std::clamp<long>(
        std::lround(static_cast<double>(halfWidth) - std::sqrt(static_cast<double>(inside))), 0,
        view.width);
    const long x1 = view.width - x0;
    const std::uint8_t* p = RowAt(view, y);
    long x = x0;
    for (; x + 4 <= x1; x += 4) {
      ++tallies[0][p[x * step]];
      ++tallies[1][p[(x + 1) * step]];
      ++tallies[2][p[(x + 2) * step]];
      ++tallies[3][p[(x + 3) * step]];
    }
    for (; x < x1; ++x) ++tallies[0][p[x * step]];
  }
  for (std::size_t level = 0; level < 256; ++level) {
    const std::int64_t count = tallies[0][level] + tallies[1][level] + tallies[2][level] +
                               tallies[3][level];
    histogram.counts[level] = static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
  }
  std::int32_t largest = 0;
  std::int32_t smallest = 231;
  std::int64_t total = 0;
  for (std::size_t level = 1; level <= 254; ++level) {
    const std::int32_t count = histogram.counts[level];
    largest = std::max(largest, count);
    smallest = std::min(smallest, count);
    total += count;
  }
  const std::int64_t mean = total / 256;
  histogram.minimumCount = smallest;
  histogram.meanCount = static_cast<std::int32_t>(std::min<std::int64_t>(mean, INT32_MAX));
  histogram.scale = static_cast<std::int32_t>(std::min<std::int64_t>(largest, 3 * mean));
  return histogram.scale;
}

// ---- Filters ----

void SharpenImage(const PixelView& view) {
  if (!IsGreyableView(view)) return;
  const std::int32_t width = view.width;
  const std::int32_t height = view.height;
  if (width < 3 || height < 3) return;
  const auto n = static_cast<std::size_t>(width);
  Row above(n);
  std::array<Row, kSharpenBand + 1> old;
  std::array<Row, kSharpenBand> partial;
  std::array<Row, kSharpenBand> fresh;
  for (Row& row : old) row.resize(n);
  for (Row& row : partial) row.resize(n);
  for (Row& row : fresh) row.resize(n);
  // Row 0 stays as it is: it is the first row's "above".
  ReadBlue(view, 0, above);
  ReadBlue(view, 1, old[0]);
  for (std::int32_t y = 1; y <= height - 2;) {
    const int rows = std::min(kSharpenBand, height - 1 - y);
    for (int k = 1; k <= rows; ++k) ReadBlue(view, y + k, old[static_cast<std::size_t>(k)]);
    for (std::size_t k = 0; k < static_cast<std::size_t>(rows); ++k) {
      SharpenPartials(above, k == 0, old[k], old[k + 1], partial[k], width);
      // The outer columns stay; they are the chains' first left neighbours and the next row's
      // last upper-right one.
      fresh[k][0] = old[k][0];
      fresh[k][n - 1] = old[k][n - 1];
    }
    switch (rows) {
      case 4:
        SharpenBand<4>(partial, fresh, width);
        break;
      case 3:
        SharpenBand<3>(partial, fresh, width);
        break;
      case 2:
        SharpenBand<2>(partial, fresh, width);
        break;
      default:
        SharpenBand<1>(partial, fresh, width);
        break;
    }
    for (int k = 0; k < rows; ++k)
      WriteGrey(view, y + k, fresh[static_cast<std::size_t>(k)], 1, width - 1);
    std::swap(above, fresh[static_cast<std::size_t>(rows - 1)]);
    // The old row under the band is the next band's first row.
    std::swap(old[0], old[static_cast<std::size_t>(rows)]);
    y += rows;
  }
}

void SmoothImage(const PixelView& view) {
  if (!IsGreyableView(view)) return;
  const std::int32_t width = view.width;
  const std::int32_t height = view.height;
  if (width < 5 || height < 5) return;
  const auto n = static_cast<std::size_t>(width);
  Row above2(n), above1(n), row(n), below1(n), below2(n), partial(n), result(n);
  ReadBlue(view, 0, above2);
  ReadBlue(view, 1, above1);
  ReadBlue(view, 2, row);
  ReadBlue(view, 3, below1);
  for (std::int32_t y = 2; y <= height - 3; ++y) {
    ReadBlue(view, y + 2, below2);
    SmoothPartials(above2, above1, row, below1, below2, partial, width);
    // The two outer columns stay; they are the first pixels' left neighbours.
    result[0] = row[0];
    result[1] = row[1];
    result[n - 2] = row[n - 2];
    result[n - 1] = row[n - 1];
    std::int32_t leftOfLeft = row[0];
    std::int32_t left = row[1];
    for (std::size_t x = 2; x + 2 < n; ++x) {
      const std::int32_t level = SmoothLevel(partial[x] + 2 * left + leftOfLeft);
      leftOfLeft = left;
      left = level;
      result[x] = level;
    }
    WriteGrey(view, y, result, 2, width - 2);
    // Shift the window of rows down by one: the new row is "above" from now on.
    std::swap(above2, above1);
    std::swap(above1, result);
    std::swap(row, below1);
    std::swap(below1, below2);
  }
}

void AutoLevels(const PixelView& view, const DiscHistogram& histogram) {
  std::int32_t low = 0;
  while (low < 255 && histogram.counts[static_cast<std::size_t>(low)] == 0) ++low;
  std::int32_t high = 255;
  while (high > 0 && histogram.counts[static_cast<std::size_t>(high)] == 0) --high;
  if (high <= low) return;  // one level or none: nothing to stretch
  const std::int32_t span = high - low;
  GreyTable table{};
  for (std::int32_t level = 0; level < 256; ++level) {
    // round(255 × (level − low) / span), halves up; below `low` it is 0 or less.
    const std::int32_t scaled = 255 * (level - low);
    const std::int32_t value = scaled < 0 ? 0 : (2 * scaled + span) / (2 * span);
    table[static_cast<std::size_t>(level)] = static_cast<std::uint8_t>(ClampLevel(value));
  }
  ApplyGreyTable(view, table);
}

void EqualizeImage(const PixelView& view, const DiscHistogram& histogram) {
  if (!IsGreyableView(view)) return;
  const double pixels = static_cast<double>(view.width) * static_cast<double>(view.height);
  double cumulative[256];
  double sum = 0;
  for (std::size_t level = 0; level < 256; ++level) {
    sum += histogram.counts[level] / pixels;
    cumulative[level] = sum;
  }
  const double rest = 1 - cumulative[0];
  if (!(rest > 0)) return;  // every pixel at level 0: nothing to spread
  GreyTable table{};
  for (std::size_t level = 0; level < 256; ++level)
    table[level] = static_cast<std::uint8_t>(
        ClampLevel(std::lround((cumulative[level] - cumulative[0]) * 255 / rest)));
  ApplyGreyTable(view, table);
}

void EqualizeImage(const PixelView& view) {
  DiscHistogram histogram;
  (void)ComputeDiscHistogram(view, histogram);
  EqualizeImage(view, histogram);
}

void AdjustBrightness(const PixelView& view, int amount) {
  if (!IsGreyableView(view) || amount == 0) return;
  const std::int32_t d = std::clamp(amount, -255, 255);
  const std::int32_t step = view.bytesPerPixel;
  for (std::int32_t y = 0; y < view.height; ++y) {
    std::uint8_t* p = RowAt(view, y);
    if (step == 3) {
      // The colour bytes of the row lie together.
      const std::int64_t bytes = std::int64_t{view.width} * 3;
      for (std::int64_t i = 0; i < bytes; ++i)
        p[i] = static_cast<std::uint8_t>(std::clamp(p[i] + d, 0, 255));
    } else {
      for (std::int32_t x = 0; x < view.width; ++x)
        for (int c = 0; c < 3; ++c) {
          std::uint8_t& byte = p[x * step + c];
          byte = static_cast<std::uint8_t>(std::clamp(byte + d, 0, 255));
        }
    }
  }
}

void AdjustContrast(const PixelView& view, double factor) {
  GreyTable table{};
  for (int level = 0; level < 256; ++level)
    table[static_cast<std::size_t>(level)] =
        static_cast<std::uint8_t>(ClampLevel(std::lround((level - 128) * factor + 128)));
  ApplyGreyTable(view, table);
}

void ThresholdImage(const PixelView& view, int level) {
  GreyTable table{};
  for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = i < level ? 255 : 0;
  ApplyGreyTable(view, table);
}

// ---- The slider and the record ----

int BrightnessForSlider(int value) {
  return static_cast<int>(std::lround(value * 256 / 100.0 - 127));
}

double ContrastForSlider(int value) {
  return value >= 50 ? 1 + (value - 50) / 50.0 : 1 - (50 - value) / 50.0;
}

int ThresholdForSlider(int value) { return static_cast<int>(std::lround(value * 256 / 100.0)); }

void ReplayEffects(const PixelView& view, const EffectCounts& counts) {
  if (!IsGreyableView(view)) return;
  const auto count = [&counts](EffectTool tool) { return counts[static_cast<std::size_t>(tool)]; };
  for (int i = 0; i < count(EffectTool::sharpen); ++i) SharpenImage(view);
  for (int i = 0; i < count(EffectTool::smooth); ++i) SmoothImage(view);
  for (int i = 0; i < count(EffectTool::autoLevels); ++i) {
    DiscHistogram histogram;
    (void)ComputeDiscHistogram(view, histogram);
    AutoLevels(view, histogram);
  }
  for (int i = 0; i < count(EffectTool::equalize); ++i) EqualizeImage(view);
  if (const int brightness = count(EffectTool::brightness); brightness != 0)
    AdjustBrightness(view, BrightnessForSlider(brightness));
  if (const int contrast = count(EffectTool::contrast); contrast != 0)
    AdjustContrast(view, ContrastForSlider(contrast));
}

// ---- The plain twins ----

void SharpenImageReference(const PixelView& view) {
  if (!IsGreyableView(view)) return;
  const std::int32_t step = view.bytesPerPixel;
  const auto blue = [&](std::int32_t x, std::int32_t y) -> double {
    return RowAt(view, y)[x * step];
  };
  for (std::int32_t y = 1; y + 1 < view.height; ++y)
    for (std::int32_t x = 1; x + 1 < view.width; ++x) {
      double sum = 0;
      for (std::int32_t dy = -1; dy <= 1; ++dy)
        for (std::int32_t dx = -1; dx <= 1; ++dx)
          sum += (dx == 0 && dy == 0 ? 17 : -1) * blue(x + dx, y + dy);
      const auto grey =
          static_cast<std::uint8_t>(std::clamp(std::round(sum / 9), 0.0, 255.0));
      std::uint8_t* pixel = RowAt(view, y) + x * step;
      pixel[0] = pixel[1] = pixel[2] = grey;
    }
}

void SmoothImageReference(const PixelView& view) {
  if (!IsGreyableView(view)) return;
  static constexpr int kWeights[5][5] = {{0, 0, 1, 0, 0},
                                         {0, 1, 2, 1, 0},
                                         {1, 2, 4, 2, 1},
                                         {0, 1, 2, 1, 0},
                                         {0, 0, 1, 0, 0}};
  const std::int32_t step = view.bytesPerPixel;
  for (std::int32_t y = 2; y + 2 < view.height; ++y)
    for (std::int32_t x = 2; x + 2 < view.width; ++x) {
      double sum = 0;
      for (std::int32_t dy = -2; dy <= 2; ++dy)
        for (std::int32_t dx = -2; dx <= 2; ++dx)
          sum += kWeights[dy + 2][dx + 2] * RowAt(view, y + dy)[(x + dx) * step];
      const auto grey =
          static_cast<std::uint8_t>(std::clamp(std::round(sum / 20), 0.0, 255.0));
      std::uint8_t* pixel = RowAt(view, y) + x * step;
      pixel[0] = pixel[1] = pixel[2] = grey;
    }
}

}  // namespace cratera
