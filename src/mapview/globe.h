#pragma once

// The Globe: a small wire-frame Moon that the pointer turns. Its two tilts are the pointer's
// accumulated movement over the window, one degree a pixel, kept for the whole run; it is drawn
// through a projection of its own that borrows the map's longitude shift and orientation, so
// that drawing it never disturbs the map.

#include <vector>

#include "mapview/curves.h"
#include "mapview/projection.h"
#include "shell/geometry.h"

namespace cratera {

// The turn the pointer has given the Globe.
struct GlobeTurn {
  float tiltXDeg = 0;
  float tiltYDeg = 0;
  // The previous pointer position over the Globe; (0, 0) at start, so the first movement turns
  // the Globe by the pointer's whole distance from the window's corner.
  Point last{0, 0};

  // The pointer is at `point`: the movement since the last one is added to the tilts. False
  // (nothing changes) when the pointer has not moved.
  bool MoveTo(Point point);
};

// The Globe's square: the client area with its right and bottom edges both set to the smaller
// of the two.
Rect GlobeSquare(const Rect& client);

// The projection parameters of the Globe: its square, the map's longitude shift and orientation,
// the Globe's own tilts, no rotation.
ProjectionParams GlobeProjectionParams(const ProjectionParams& map, const Rect& client,
                                       const GlobeTurn& turn);

// The wire frame under `projection`: meridians every 15 degrees from -180 to 180, parallels for
// the same values (those beyond ±90 come round the far side, so together they close every
// circle), then 30 small circles of 4 degrees along the diagonal from (-84, -84) to (90, 90)
// that show which way the sphere is turned.
std::vector<Polyline> GlobeLines(const Projection& projection);

}  // namespace cratera
