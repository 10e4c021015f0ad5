#include "images/image_fit.h"

#include <algorithm>
#include <cmath>

namespace cratera {
namespace {

struct StyleMetrics {
  int inset;         // from the area's edges to the image
  int frameOut;      // from the image to the frame
  int framePen;      // the frame's pen width
  double ceiling;    // the style's own largest scale
};

constexpr StyleMetrics Metrics(FitStyle style) {
  return style == FitStyle::kBrowser ? StyleMetrics{5, 4, 3, 1e9} : StyleMetrics{4, 2, 1, 2.0};
}

// Near full size a photograph is shown at full size, where it is sharpest.
constexpr double kSnapLow = 0.85;
constexpr double kSnapHigh = 1.15;
constexpr double kSmallestScale = 0.25;

int Scaled(int length, double scale) { return static_cast<int>(std::lround(length * scale)); }

}  // namespace

FittedImage FitImage(const FitRequest& request) {
  FittedImage fitted;
  if (request.imageWidth <= 0 || request.imageHeight <= 0) return fitted;
  const StyleMetrics metrics = Metrics(request.style);
  Rect area = request.area;
  InsetRect(area, metrics.inset, metrics.inset);

  double scale = std::min(static_cast<double>(RectWidth(area)) / request.imageWidth,
                          static_cast<double>(RectHeight(area)) / request.imageHeight);
  scale = std::min(scale, metrics.ceiling);
  if (request.style == FitStyle::kBrowser && request.fullSize) {
    scale = 1.0;
  } else {
    if (scale >= kSnapLow && scale <= kSnapHigh) scale = 1.0;
    scale = std::clamp(scale, kSmallestScale, std::max(kSmallestScale, request.largestScale));
  }

  fitted.scale = scale;
  fitted.image = Rect{area.left, area.top, area.left + Scaled(request.imageWidth, scale),
                      area.top + Scaled(request.imageHeight, scale)};
  fitted.frame = fitted.image;
  InsetRect(fitted.frame, -metrics.frameOut, -metrics.frameOut);
  fitted.framePen = metrics.framePen;
  fitted.frameColor = scale == 1.0 ? kFitFullSizeColor
                      : scale < 1.0 ? kFitReducedColor
                                    : kFitEnlargedColor;
  return fitted;
}

}  // namespace cratera
