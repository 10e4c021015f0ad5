#pragma once

// The Calendar window (kind 133): the zone-time month of the current moment as a grid of days
// with the selected day highlighted, the principal phases marked with small Moons and their
// abbreviations (every day's Moon and age in the detailed form), and the selected day's phase
// and long date below. A click on a day, or the arrow, Home and page keys, make that day (at the
// same time of day) the current moment and run the recompute pipeline, which repaints the
// window through its paint route.

#include "windows/calendar_month.h"

namespace cratera {

class KindWindow;
class Port;
struct Program;

// The banner picture above the simple form's grid.
inline constexpr int kCalendarBanner = 130;
// Small Moons are discs of at most this many pixels across.
inline constexpr int kCalendarMoonMaxSide = 48;

// Draws the Moon at an age (days) as a disc centred in `rect`, at most 48 pixels across: the lit
// part light grey, the night dark, the terminator placed by the age's phase angle (the lit side
// on the right while waxing).
void DrawSmallMoon(Port& port, const Rect& rect, double ageDays);

class CalendarWindow {
 public:
  // Registers the paint, click and key routes of kind 133 with the program's core; `program`
  // must outlive the object, and the routes are removed when it goes.
  explicit CalendarWindow(Program& program);
  ~CalendarWindow();
  CalendarWindow(const CalendarWindow&) = delete;
  CalendarWindow& operator=(const CalendarWindow&) = delete;

  // Rebuilds the month from the zone-time moment, clears the client area and draws it all.
  void PaintCalendar(KindWindow& window);
  // Selects the day under the point of the calendar area.
  void CalendarClick(KindWindow& window, Point point);
  // Page Up, Page Down, Home and the arrows move the selection.
  void CalendarKey(KindWindow& window, int key);
  // Makes a day counted from the shown month's 1st the current moment and recomputes.
  void SelectDay(int day);

  const CalendarMonth& month() const { return month_; }
  const CalendarLayout& layout() const { return layout_; }

 private:
  Program& program_;
  CalendarMonth month_;
  CalendarLayout layout_;
};

}  // namespace cratera
