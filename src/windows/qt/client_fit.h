#pragma once

// Sizing a companion window to what it shows (the Close-ups window and the Browser fit their
// photograph): the outer rectangle whose client area has a given size.

#include "shell/geometry.h"

class QWidget;

namespace cratera {

class Port;

// The outer rectangle at `topLeft` of `window` with a client area of `width` × `height`: the
// window's own frame once it is shown, before that the frame last seen on a companion (so that
// the placement is right from the start, also when the window manager frames it only later).
Rect OuterRectForClient(Port& port, QWidget& window, Point topLeft, int width, int height);

// True while a window placed by OuterRectForClient may come out with a smaller client area: no
// companion has been framed yet in this run (the windows reopened at start-up), so the frame was
// taken as none. Such a window is fitted again once FrameKnown says its frame is there.
bool FrameStillUnknown(QWidget& window);
bool FrameKnown(QWidget& window);

}  // namespace cratera
