#pragma once

// The Phase Details window (kind 132): the current moment's moonrise, transit and moonset, the
// Moon's illumination, age, phase, distance and diameter, the Sun's colongitude, the month's
// apogees and perigees and the principal phases of the lunation, drawn as lines of text in the
// window's font. The recompute pipeline repaints it through its paint route.

namespace cratera {

class KindWindow;
struct Program;

class PhaseDetailsWindow {
 public:
  // Registers the paint route of kind 132 with the program's core; `program` must outlive the
  // object, and the route is removed when it goes.
  explicit PhaseDetailsWindow(Program& program);
  ~PhaseDetailsWindow();
  PhaseDetailsWindow(const PhaseDetailsWindow&) = delete;
  PhaseDetailsWindow& operator=(const PhaseDetailsWindow&) = delete;

  // Clears the client area and draws the lines and the phase icons.
  void PaintPhaseDetails(KindWindow& window);

 private:
  Program& program_;
};

}  // namespace cratera
