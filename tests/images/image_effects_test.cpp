#include "images/image_effects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "images/jpeg_decode.h"

namespace cratera {
namespace {

// A width × height image of `bytesPerPixel`-byte pixels, rows padded to 4 bytes with the marker
// 0xEE so that a test can see whether the padding was touched.
struct TestImage {
  TestImage(int width, int height, int bytesPerPixel = 3)
      : width(width),
        height(height),
        bytesPerPixel(bytesPerPixel),
        rowBytes(ImageRowBytes(width, bytesPerPixel)),
        bytes(static_cast<std::size_t>(rowBytes * height), 0xEE) {
    Fill([](int, int, int) { return 0; });
  }
  template <typename Level>
  TestImage& Fill(Level level) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        for (int k = 0; k < bytesPerPixel; ++k) at(x, y)[k] = static_cast<std::uint8_t>(level(x, y, k));
    return *this;
  }
  TestImage& FillGrey(int level) {
    return Fill([level](int, int, int) { return level; });
  }
  std::uint8_t* at(int x, int y) { return bytes.data() + y * rowBytes + x * bytesPerPixel; }
  int blue(int x, int y) { return *at(x, y); }
  PixelView view() { return PixelView{bytes.data(), width, height, rowBytes, bytesPerPixel}; }

  int width;
  int height;
  int bytesPerPixel;
  std::int64_t rowBytes;
  std::vector<std::uint8_t> bytes;
};

TestImage RandomImage(int width, int height, int bytesPerPixel, unsigned seed) {
  TestImage image(width, height, bytesPerPixel);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> level(0, 255);
  image.Fill([&](int, int, int) { return level(random); });
  return image;
}

// ---- The fast filters against their plain twins ----

struct TwinCase {
  const char* name;
  int width;
  int height;
  int bytesPerPixel;
  int passes;
};

class FilterTwins : public testing::TestWithParam<TwinCase> {};

TEST_P(FilterTwins, SharpenAndSmoothMatchTheirPlainTwins) {
  const TwinCase& c = GetParam();
  for (unsigned seed = 1; seed <= 3; ++seed) {
    const TestImage original = RandomImage(c.width, c.height, c.bytesPerPixel, seed);
    TestImage fast = original;
    TestImage plain = original;
    TestImage fastSmooth = original;
    TestImage plainSmooth = original;
    for (int pass = 0; pass < c.passes; ++pass) {
      SharpenImage(fast.view());
      SharpenImageReference(plain.view());
      SmoothImage(fastSmooth.view());
      SmoothImageReference(plainSmooth.view());
    }
    EXPECT_EQ(fast.bytes, plain.bytes) << "sharpen, seed " << seed;
    EXPECT_EQ(fastSmooth.bytes, plainSmooth.bytes) << "smooth, seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FilterTwins,
    testing::Values(TwinCase{"tiny", 3, 3, 3, 1}, TwinCase{"four_by_four", 4, 4, 3, 1},
                    TwinCase{"narrowest_smooth", 5, 6, 3, 2},
                    TwinCase{"odd_rows_padded", 13, 9, 3, 1},
                    TwinCase{"even_rows_padded", 31, 12, 3, 1},
                    TwinCase{"wide", 97, 7, 3, 3}, TwinCase{"tall", 6, 41, 3, 2},
                    TwinCase{"four_byte_pixels", 17, 11, 4, 2},
                    TwinCase{"photograph_sized_row", 640, 5, 3, 1}),
    [](const testing::TestParamInfo<TwinCase>& info) { return std::string(info.param.name); });

TEST(FilterTwins, TooSmallImagesStayAsTheyAre) {
  for (const auto& [width, height] : {std::pair{2, 9}, std::pair{9, 2}}) {
    TestImage image = RandomImage(width, height, 3, 7);
    const std::vector<std::uint8_t> before = image.bytes;
    SharpenImage(image.view());
    EXPECT_EQ(image.bytes, before) << width << " x " << height;
  }
  TestImage narrow = RandomImage(4, 9, 3, 8);
  const std::vector<std::uint8_t> before = narrow.bytes;
  SmoothImage(narrow.view());
  EXPECT_EQ(narrow.bytes, before);
}

// In place: the second pixel sees the first one's new value as its left neighbour. All blue 90
// with 180 at (1, 1): that pixel becomes (17 × 180 − 8 × 90) / 9 = 260, kept at 255; its right
// neighbour becomes (17 × 90 − 7 × 90 − 255) / 9 = 71.7, so 72 (80 if it had seen the old 180).
TEST(SharpenImage, WorksInPlaceAndLeavesTheBorderInColour) {
  TestImage image(4, 3);
  image.Fill([](int x, int y, int k) { return x == 1 && y == 1 ? 180 : (k == 0 ? 90 : 40 + k); });
  SharpenImage(image.view());
  EXPECT_EQ(image.blue(1, 1), 255);
  EXPECT_EQ(image.blue(2, 1), 72);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(image.at(2, 1)[k], 72) << "written in grey";
  // The border keeps its colour.
  EXPECT_EQ(image.at(0, 1)[1], 41);
  EXPECT_EQ(image.at(3, 1)[2], 42);
  EXPECT_EQ(image.at(1, 0)[1], 41);
}

// Smoothing a single bright pixel of 200 on 0: its own weight is 4, so 800 / 20 = 40; the pixel
// to its right sees the new 40 at weight 2 and the old 200 is gone: (2 × 40) / 20 = 4.
TEST(SmoothImage, WorksInPlace) {
  TestImage image(7, 5);
  image.Fill([](int x, int y, int) { return x == 2 && y == 2 ? 200 : 0; });
  SmoothImage(image.view());
  EXPECT_EQ(image.blue(2, 2), 40);
  EXPECT_EQ(image.blue(3, 2), 4);
  EXPECT_EQ(image.blue(4, 2), 2);  // (2 × 4 + 40) / 20 = 2.4
}

// ---- The slider's tools ----

TEST(SliderTools, BrightnessAtTheEndsOfTheSlider) {
  EXPECT_EQ(BrightnessForSlider(100), 129);
  EXPECT_EQ(BrightnessForSlider(1), -124);
  EXPECT_EQ(BrightnessForSlider(50), 1);
  struct Case {
    int slider;
    int before;
    int after;
  };
  for (const Case& c : {Case{100, 100, 229}, Case{100, 200, 255}, Case{1, 100, 0},
                        Case{1, 200, 76}, Case{1, 124, 0}}) {
    TestImage image(3, 2);
    image.FillGrey(c.before);
    AdjustBrightness(image.view(), BrightnessForSlider(c.slider));
    for (std::size_t i = 0; i < image.bytes.size(); ++i) {
      const bool padding = static_cast<std::int64_t>(i) % image.rowBytes >= 9;
      ASSERT_EQ(image.bytes[i], padding ? 0xEE : c.after)
          << "slider " << c.slider << " byte " << i << " from " << c.before;
    }
  }
}

TEST(SliderTools, BrightnessWorksOnEachByte) {
  TestImage image(1, 1);
  image.Fill([](int, int, int k) { return 100 * k + 30; });  // 30, 130, 230
  AdjustBrightness(image.view(), 40);
  EXPECT_EQ(image.at(0, 0)[0], 70);
  EXPECT_EQ(image.at(0, 0)[1], 170);
  EXPECT_EQ(image.at(0, 0)[2], 255);
}

TEST(SliderTools, ContrastFactorsAndLevels) {
  EXPECT_DOUBLE_EQ(ContrastForSlider(50), 1.0);
  EXPECT_DOUBLE_EQ(ContrastForSlider(100), 2.0);
  EXPECT_NEAR(ContrastForSlider(1), 0.02, 1e-12);
  EXPECT_DOUBLE_EQ(ContrastForSlider(25), 0.5);
  struct Case {
    int slider;
    int blue;
    int grey;
  };
  // (i − 128) × k + 128, rounded and kept within 0..255; only the blue byte is read.
  for (const Case& c : {Case{50, 77, 77}, Case{100, 100, 72}, Case{100, 200, 255},
                        Case{100, 20, 0}, Case{1, 0, 125}, Case{1, 255, 131}}) {
    TestImage image(2, 1);
    image.Fill([&c](int, int, int k) { return k == 0 ? c.blue : 9; });
    AdjustContrast(image.view(), ContrastForSlider(c.slider));
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(image.at(1, 0)[k], c.grey) << "slider " << c.slider << " blue " << c.blue;
  }
}

TEST(SliderTools, ThresholdAtTheMiddleOfTheSlider) {
  EXPECT_EQ(ThresholdForSlider(50), 128);
  TestImage image(4, 1);
  // Blue 0, 127, 128, 255; green and red the other way round, to show only blue counts.
  const int blues[] = {0, 127, 128, 255};
  image.Fill([&blues](int x, int, int k) { return k == 0 ? blues[x] : 255 - blues[x]; });
  ThresholdImage(image.view(), ThresholdForSlider(50));
  const int expected[] = {255, 255, 0, 0};
  for (int x = 0; x < 4; ++x)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(image.at(x, 0)[k], expected[x]) << "pixel " << x;
}

// ---- Histogram, levels and equalisation ----

// An 8 × 8 image whose every pixel has a level of its own (1..64): the counted levels show which
// pixels lie in the disc. Row y spans [x0, 8 − x0) with x0 = round(4 − √(16 − (y − 4)²)).
TEST(DiscHistogram, CountsTheDiscInscribedInTheWidth) {
  TestImage image(8, 8);
  image.Fill([](int x, int y, int) { return y * 8 + x + 1; });
  DiscHistogram histogram;
  EXPECT_EQ(ComputeDiscHistogram(image.view(), histogram), 0);  // 48 counts: 3 × (48 / 256) = 0
  const int firstColumn[] = {4, 1, 1, 0, 0, 0, 1, 1};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= firstColumn[y] && x < 8 - firstColumn[y];
      EXPECT_EQ(histogram.counts[static_cast<std::size_t>(y * 8 + x + 1)], inside ? 1 : 0)
          << "pixel " << x << ", " << y;
    }
  EXPECT_EQ(histogram.minimumCount, 0);
}

TEST(DiscHistogram, ScaleIsTheSmallerOfTheLargestCountAndThreeTimesTheMean) {
  // Half the disc at level 100, the other half spread over levels 1..200.
  TestImage image(64, 64);
  image.Fill([](int x, int y, int) { return x < 32 ? 100 : 1 + (x * 64 + y) % 200; });
  DiscHistogram histogram;
  const std::int32_t scale = ComputeDiscHistogram(image.view(), histogram);
  std::int64_t total = 0;
  for (int level = 1; level <= 254; ++level) total += histogram.counts[static_cast<std::size_t>(level)];
  EXPECT_GT(total, 3000);  // about π × 32²
  EXPECT_EQ(histogram.meanCount, total / 256);
  EXPECT_EQ(scale, 3 * (total / 256));
  EXPECT_LT(scale, histogram.counts[100]);
  EXPECT_EQ(histogram.scale, scale);

  // Levels 0 and 255 are counted but take no part in the scale.
  image.Fill([](int x, int, int) { return x % 2 == 0 ? 0 : 255; });
  EXPECT_EQ(ComputeDiscHistogram(image.view(), histogram), 0);
  EXPECT_GT(histogram.counts[0], 1000);
  EXPECT_GT(histogram.counts[255], 1000);
}

TEST(DiscHistogram, NoPhotographGivesAnEmptyHistogram) {
  DiscHistogram histogram;
  histogram.counts[3] = 9;
  EXPECT_EQ(ComputeDiscHistogram(PixelView{}, histogram), 0);
  EXPECT_EQ(histogram.counts[3], 0);
}

TEST(AutoLevels, StretchesTheOccupiedLevelsToTheFullRange) {
  DiscHistogram histogram;
  histogram.counts[40] = 5;
  histogram.counts[90] = 1;
  histogram.counts[200] = 2;
  TestImage image(6, 1);
  const int blues[] = {40, 200, 120, 30, 41, 199};
  // 255 × (v − 40) / 160: 0, 255, 127.5 → 128, below 40 → 0, 1.59 → 2, 253.4 → 253.
  const int expected[] = {0, 255, 128, 0, 2, 253};
  image.Fill([&blues](int x, int, int) { return blues[x]; });
  AutoLevels(image.view(), histogram);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(image.blue(x, 0), expected[x]) << "from " << blues[x];
}

TEST(AutoLevels, OneOccupiedLevelChangesNothing) {
  DiscHistogram histogram;
  histogram.counts[77] = 10;
  TestImage image = RandomImage(5, 4, 3, 3);
  const std::vector<std::uint8_t> before = image.bytes;
  AutoLevels(image.view(), histogram);
  EXPECT_EQ(image.bytes, before);
  AutoLevels(image.view(), DiscHistogram{});
  EXPECT_EQ(image.bytes, before);
}

// The shares are of the whole image (4 pixels) while the histogram counts 3 of them, so the top
// level maps below 255: c(0) = 1/4, c(100) = 2/4, c(200) = 3/4.
TEST(EqualizeImage, MapsLevelsByTheirShareOfTheWholeImage) {
  DiscHistogram histogram;
  histogram.counts[0] = 1;
  histogram.counts[100] = 1;
  histogram.counts[200] = 1;
  TestImage image(4, 1);
  const int blues[] = {0, 100, 150, 200};
  image.Fill([&blues](int x, int, int) { return blues[x]; });
  EqualizeImage(image.view(), histogram);
  const int expected[] = {0, 85, 85, 170};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(image.blue(x, 0), expected[x]) << "from " << blues[x];

  // Everything at level 0: nothing to spread, nothing changes.
  DiscHistogram dark;
  dark.counts[0] = 4;
  const std::vector<std::uint8_t> before = image.bytes;
  EqualizeImage(image.view(), dark);
  EXPECT_EQ(image.bytes, before);
}

// ---- The record ----

TEST(ReplayEffects, AppliesTheRecordInToolOrder) {
  const TestImage original = RandomImage(40, 30, 3, 11);
  TestImage replayed = original;
  EffectCounts counts{};
  counts[static_cast<std::size_t>(EffectTool::sharpen)] = 3;
  counts[static_cast<std::size_t>(EffectTool::brightness)] = 100;
  counts[static_cast<std::size_t>(EffectTool::threshold)] = 50;  // never replayed
  counts[static_cast<std::size_t>(EffectTool::reload)] = 4;      // never replayed
  ReplayEffects(replayed.view(), counts);

  TestImage expected = original;
  for (int i = 0; i < 3; ++i) SharpenImageReference(expected.view());
  AdjustBrightness(expected.view(), 129);
  EXPECT_EQ(replayed.bytes, expected.bytes);
}

TEST(ReplayEffects, LevelsAndEqualiseWorkFromAFreshHistogramEachTime) {
  const TestImage original = RandomImage(24, 24, 3, 12);
  TestImage replayed = original;
  EffectCounts counts{};
  counts[static_cast<std::size_t>(EffectTool::smooth)] = 1;
  counts[static_cast<std::size_t>(EffectTool::autoLevels)] = 1;
  counts[static_cast<std::size_t>(EffectTool::equalize)] = 2;
  counts[static_cast<std::size_t>(EffectTool::contrast)] = 75;
  ReplayEffects(replayed.view(), counts);

  TestImage expected = original;
  SmoothImageReference(expected.view());
  DiscHistogram histogram;
  (void)ComputeDiscHistogram(expected.view(), histogram);
  AutoLevels(expected.view(), histogram);
  for (int i = 0; i < 2; ++i) {
    (void)ComputeDiscHistogram(expected.view(), histogram);
    EqualizeImage(expected.view(), histogram);
  }
  AdjustContrast(expected.view(), 1.5);
  EXPECT_EQ(replayed.bytes, expected.bytes);

  TestImage untouched = original;
  ReplayEffects(untouched.view(), EffectCounts{});
  EXPECT_EQ(untouched.bytes, original.bytes);
}

}  // namespace
}  // namespace cratera
