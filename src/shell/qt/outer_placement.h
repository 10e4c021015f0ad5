#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace cratera {

// Places a top-level window so that its outer rectangle (frame included, as the window's place
// is stored) is `outer`.
//
// A window manager frames a window only after it is shown, and until then Qt knows neither the
// frame's size nor where the frame will put the client area: a window sized to the outer
// rectangle would grow by the frame and move up and left by it at every restart. So the client
// area is first sized from the frame last seen on a window of the same sort (none without a
// window manager), and, until the window manager has framed it, the window is placed again
// whenever the frame turns out different. A frame that never comes (no window manager, an
// offscreen display) leaves the first placement, which is then exact.
void PlaceOuterRect(QWidget* window, const QRect& outer);

// The frame's widths seen last on a normal window (`tool` false) or a tool window.
QMargins LastSeenFrame(bool tool);

}  // namespace cratera
