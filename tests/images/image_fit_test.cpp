#include "images/image_fit.h"

#include <gtest/gtest.h>

namespace cratera {
namespace {

// The areas below are given as the window's area; the Close-ups style insets it by 4 pixels and
// the Browser style by 5, so a 408 × 408 Close-ups area leaves 400 × 400 for the image.
TEST(FitImage, ScalesSnapsLimitsAndColoursTheFrame) {
  struct Case {
    const char* name;
    int width, height;
    Rect area;
    FitStyle style;
    double largest;
    bool full;
    double scale;
    Color frame;
  };
  const Case cases[] = {
      {"near full size snaps to 1", 300, 200, {0, 0, 318, 228}, FitStyle::kCloseup, 3.0, false,
       1.0, kFitFullSizeColor},
      {"reduced", 1000, 800, {0, 0, 408, 408}, FitStyle::kCloseup, 3.0, false, 0.4,
       kFitReducedColor},
      {"close-ups enlarge at most 2x", 100, 80, {0, 0, 408, 408}, FitStyle::kCloseup, 3.0, false,
       2.0, kFitEnlargedColor},
      {"browser enlarges up to 3x", 100, 80, {0, 0, 410, 410}, FitStyle::kBrowser, 3.0, false,
       3.0, kFitEnlargedColor},
      {"feature information never enlarges", 100, 80, {0, 0, 408, 408}, FitStyle::kCloseup, 1.0,
       false, 1.0, kFitFullSizeColor},
      {"never below a quarter", 4000, 4000, {0, 0, 108, 108}, FitStyle::kCloseup, 3.0, false,
       0.25, kFitReducedColor},
      {"full size in the browser", 1000, 800, {0, 0, 410, 410}, FitStyle::kBrowser, 3.0, true,
       1.0, kFitFullSizeColor},
      {"just below the snap", 100, 100, {0, 0, 92, 92}, FitStyle::kCloseup, 3.0, false, 0.84,
       kFitReducedColor},
  };
  for (const Case& c : cases) {
    const FittedImage fitted =
        FitImage({c.width, c.height, c.area, c.style, c.largest, c.full});
    EXPECT_NEAR(fitted.scale, c.scale, 1e-9) << c.name;
    EXPECT_EQ(fitted.frameColor, c.frame) << c.name;
  }
}

TEST(FitImage, PlacesTheImageAtTheInsetCornerWithItsFrameOutside) {
  const FittedImage closeup =
      FitImage({1000, 800, Rect{10, 20, 418, 428}, FitStyle::kCloseup, 3.0, false});
  EXPECT_EQ(closeup.image, (Rect{14, 24, 414, 344}));
  EXPECT_EQ(closeup.frame, (Rect{12, 22, 416, 346}));
  EXPECT_EQ(closeup.framePen, 1);

  const FittedImage browser =
      FitImage({300, 200, Rect{0, 22, 310, 232}, FitStyle::kBrowser, 3.0, false});
  EXPECT_EQ(browser.image, (Rect{5, 27, 305, 227}));
  EXPECT_EQ(browser.frame, (Rect{1, 23, 309, 231}));
  EXPECT_EQ(browser.framePen, 3);

  EXPECT_EQ(FitImage({0, 0, Rect{0, 0, 100, 100}}).scale, 0);
}

}  // namespace
}  // namespace cratera
