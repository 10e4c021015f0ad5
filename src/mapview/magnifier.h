#pragma once

// Clear View's magnifier: the photograph around one point of the main map, shown at a whole
// multiple of its own pixels (twice the map's zoom, rounded), that point at the centre of the
// magnifier's window, with a red cross-hair of four short ticks pointing at it. Plain arithmetic;
// the window (windows/qt) draws what this computes.

#include <array>

#include "shell/geometry.h"

namespace cratera {

// The midpoint of a rectangle, each coordinate the integer half of the sum of its two edges.
Point RectMidpoint(const Rect& rect);

// The magnification: twice the map's zoom, rounded to a whole number; 1 when that is below 1,
// and 1 while features are identified live (the magnifier then follows the pointer across the
// whole disc, and a larger picture would jump about under it).
int MagnifierMagnification(float zoom, bool liveIdentification);

// Where the photograph's disc lies in the magnifier: the point `p` of the main map (window
// pixels; `mapFrame` is the disc's square there at `zoom`) taken back to the unzoomed disc of
// `discWidth` × `discHeight` pixels, multiplied by `magnification`, and put on `centre`. The
// offsets are taken as 16-bit differences, as the map keeps its pixels.
Rect MagnifiedDisc(Point p, const Rect& mapFrame, float zoom, int magnification, int discWidth,
                   int discHeight, Point centre);

// One tick of the cross-hair: a line from `from` to `to`.
struct Tick {
  Point from;
  Point to;
};

// The four 16-pixel ticks pointing at `centre` from the left, right, top and bottom edges of
// `client`.
std::array<Tick, 4> CrossHairTicks(const Rect& client, Point centre);

}  // namespace cratera
