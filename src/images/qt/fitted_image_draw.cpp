#include "images/qt/fitted_image_draw.h"

#include "images/qt/image_draw.h"
#include "shell/qt/port.h"

namespace cratera {
namespace {

void DrawCross(Port& port, const Rect& area) {
  port.SetPenSize(1);
  port.SetForeColor(shellBlack);
  port.MoveTo(area.left, area.top);
  port.LineTo(area.right, area.bottom);
  port.MoveTo(area.left, area.bottom);
  port.LineTo(area.right, area.top);
}

}  // namespace

FittedImage DrawFittedImage(Port& port, ImageObject* image, FitRequest request,
                            ImageOrientation orientation) {
  const bool hasPixels = image != nullptr && image->record.pixels != nullptr;
  request.imageWidth = hasPixels ? RectWidth(image->bounds) : 0;
  request.imageHeight = hasPixels ? RectHeight(image->bounds) : 0;
  const FittedImage fitted = FitImage(request);
  if (fitted.scale <= 0) {
    if (request.style == FitStyle::kCloseup) {
      Rect area = request.area;
      InsetRect(area, 4, 4);
      DrawCross(port, area);
    }
    return fitted;
  }
  DrawImageObject(port, *image, &fitted.image, orientation.flip, orientation.mirror);
  const int savedPen = port.PenSize();
  port.SetPenSize(fitted.framePen);
  port.SetForeColor(fitted.frameColor);
  port.FrameRectThick(fitted.frame);
  port.SetPenSize(savedPen);
  port.SetForeColor(shellBlack);
  return fitted;
}

}  // namespace cratera
