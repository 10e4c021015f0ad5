#pragma once

// The Globe (kind 142): a wire-frame Moon that turns as the pointer moves over it. The turn
// lives for the whole run, so closing and reopening the Globe keeps its orientation; it is not
// saved. Drawing it leaves the map's projection exactly as it was.

#include "mapview/globe.h"

namespace cratera {

class KindWindow;
class MapView;
struct Program;

class GlobeWindow {
 public:
  // Registers the paint route of kind 142 and its pointer route (the core sends both pointer
  // movement over the Globe and clicks in it there); both outlive the object.
  GlobeWindow(Program& program, MapView& map);
  ~GlobeWindow();
  GlobeWindow(const GlobeWindow&) = delete;
  GlobeWindow& operator=(const GlobeWindow&) = delete;

  void Paint(KindWindow& window);
  // The pointer is at `point` over the Globe: it turns by the movement and repaints at once.
  void PointerAt(KindWindow& window, Point point);

  const GlobeTurn& turn() const { return turn_; }

 private:
  Program& program_;
  MapView& map_;
  GlobeTurn turn_;
};

}  // namespace cratera
