#include "windows/qt/client_fit.h"

#include <QMargins>
#include <QWidget>
#include <QWindow>

#include "shell/qt/outer_placement.h"
#include "shell/qt/port.h"

namespace cratera {

Rect OuterRectForClient(Port& port, QWidget& window, Point topLeft, int width, int height) {
  int frameWidth = 0;
  int frameHeight = 0;
  if (window.isVisible()) {
    const Rect outer = port.WindowOuterRect(&window);
    const Rect client = port.PortRect(&window);
    frameWidth = RectWidth(outer) - RectWidth(client);
    frameHeight = RectHeight(outer) - RectHeight(client);
  } else {
    const QMargins frame = LastSeenFrame(true);
    frameWidth = frame.left() + frame.right();
    frameHeight = frame.top() + frame.bottom();
  }
  return Rect{topLeft.x, topLeft.y, topLeft.x + width + frameWidth,
              topLeft.y + height + frameHeight};
}

bool FrameKnown(QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr && !handle->frameMargins().isNull();
}

bool FrameStillUnknown(QWidget& window) {
  return !FrameKnown(window) && LastSeenFrame(true).isNull();
}

}  // namespace cratera
