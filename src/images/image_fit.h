#pragma once

// How a photograph is fitted into a window: the scale, where the image goes and the frame round
// it, whose colour tells the zoom (green at full size, blue reduced, red enlarged).

#include "shell/color.h"
#include "shell/geometry.h"

namespace cratera {

// The two ways of showing a fitted photograph.
enum class FitStyle {
  kCloseup,  // the Close-ups window and Feature Information: inset 4, at most 2×, thin frame
  kBrowser,  // the Browser: inset 5, a 3-pixel frame 4 pixels out
};

struct FitRequest {
  int imageWidth = 0;
  int imageHeight = 0;
  Rect area{};  // the window's drawing area
  FitStyle style = FitStyle::kCloseup;
  double largestScale = 3.0;  // 1.0 in Feature Information
  bool fullSize = false;      // the Browser's "Full": always drawn at 1.0
};

struct FittedImage {
  double scale = 0;
  Rect image{};  // where the image is drawn, from the inset area's top-left corner
  Rect frame{};  // the frame's rectangle, outside the image
  int framePen = 1;
  Color frameColor{};
};

// Frame colours: full size, reduced, enlarged.
inline constexpr Color kFitFullSizeColor = RgbColor(0, 176, 0);
inline constexpr Color kFitReducedColor = RgbColor(0, 0, 208);
inline constexpr Color kFitEnlargedColor = RgbColor(208, 0, 0);

// The scale is the smaller of the inset area's width and height over the image's. A scale from
// 0.85 to 1.15 becomes 1.0 (a photograph close to the window's size is shown sharp), then it is
// kept within 0.25 and the largest scale; the Close-ups style never enlarges more than 2×.
// Nothing is fitted for an image without pixels (scale 0).
[[nodiscard]] FittedImage FitImage(const FitRequest& request);

}  // namespace cratera
