#pragma once

// Where a chart's parts go on its square, and the furniture that makes it usable at the
// eyepiece: a scale bar of a round number of kilometres and the north and east marks, which
// follow the orientation of the disc.

#include "mapview/projection.h"
#include "shell/geometry.h"

namespace cratera {

struct ChartLayout {
  Rect square;      // the whole chart (0, 0, side, side)
  Rect disc;        // the Moon's disc of a whole-disc chart, centred
  int margin = 0;   // from the square's edge to the legend, the scale bar and the marks
  int textSize = 0; // the legend's text height, pixels
  int markLength = 0;  // length of the north and east arrows, pixels
};

// The disc fills 84 % of the side, which leaves the four corners for the legend (top left), the
// scale bar (bottom left) and the orientation marks (bottom right).
ChartLayout LayoutChart(int side);

struct ScaleBar {
  int km = 0;          // a 1-2-5 step: 1, 2, 5, 10, 20, 50, 100, …
  int lengthPx = 0;    // its length on the chart
};

// The largest 1-2-5 step of kilometres that is no longer than a fifth of the disc (and of the
// page, when a zoomed-in disc is larger than the page), for a disc `discDiameterPx` across.
ScaleBar ChooseScaleBar(double discDiameterPx, double pageSidePx);

// A step on the page (y grows downwards): (0, -1) is up.
struct PageDirection {
  int dx = 0;
  int dy = 0;
  bool operator==(const PageDirection&) const = default;
};

struct OrientationMarks {
  PageDirection north;
  PageDirection east;
};

// North up or down (the Moon turned half round), lunar east to the right or, mirror-reversed as
// in a star diagonal, to the left.
OrientationMarks MarksFor(bool northUp, bool eastOnRight);

}  // namespace cratera
