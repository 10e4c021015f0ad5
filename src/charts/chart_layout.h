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
  // The orientation marks' box is three times this square, in the bottom right corner.
  int markLength = 0;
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

// A unit step on the page (y grows downwards): (0, -1) is up.
struct PageDirection {
  double dx = 0;
  double dy = 0;
};

struct OrientationMarks {
  PageDirection north;
  PageDirection east;
};

// Lunar north and east on the page, taken from the map's own projection: north up or down (the
// Moon turned half round), east to the right or, mirror-reversed as in a star diagonal, to the
// left, and the whole picture turned by `rotationDeg` when the map follows the Moon's arc.
OrientationMarks MarksFor(bool northUp, bool eastOnRight, float rotationDeg = 0);

}  // namespace cratera
