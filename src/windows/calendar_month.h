#pragma once

// The Calendar window's month: the zone-time month of the current moment as a 6 x 7 grid of
// days, the selected day, the days of the principal phases, the footer's long date, and the
// clicks and keys that move the selection (into the next or previous month when they leave it).

#include <optional>
#include <string>
#include <vector>

#include "astronomy/moment.h"
#include "shell/geometry.h"

namespace cratera {

// The shown month, rebuilt from the zone-time moment at every full paint.
struct CalendarMonth {
  int calYear = 2000;
  int calMonth = 1;      // 1–12
  int selectedDay = 1;   // may be 0 or beyond the month's length while it moves
  int firstWeekday = 7;  // weekday of the 1st, 1 = Sunday … 7 = Saturday
};

CalendarMonth CalendarFromMoment(const MomentRecord& localMoment);

// Days in the shown month.
int CalendarMonthLength(const CalendarMonth& month);

// Weekday (1 = Sunday … 7 = Saturday, never 0) of a day of the shown month.
int CalendarWeekdayOf(const CalendarMonth& month, int day);

// Grid place of a day: days before the 1st and after the month's end fall in the blank cells.
struct CalendarCell {
  int column = 0;  // 0–6, Sunday first
  int row = 0;     // 0–5
};
CalendarCell CellOfDay(int firstWeekday, int day);

inline constexpr int kCalendarColumns = 7;
inline constexpr int kCalendarRows = 6;

// Where the parts of the calendar lie in the window's client area.
struct CalendarLayout {
  Rect area{};         // the calendar area: the heading row and the grid (not the footer)
  Rect footer{};       // the strip below it holding the long date
  int lineHeight = 0;  // text height of the calendar font
  int cellWidth = 0;
  int cellHeight = 0;

  int gridTop() const { return area.top + lineHeight; }
  // The cell's rectangle, inset by one pixel at its top and left (inside the grid lines).
  Rect CellRect(const CalendarCell& cell) const;
  // The heading cell of a column.
  Rect HeadingRect(int column) const;
};

// The layout in `client` for a font of `lineHeight` pixels; `pictureHeight` is the height of the
// picture drawn above the calendar (0 for none), which the calendar area follows 2 pixels below.
CalendarLayout LayoutCalendar(const Rect& client, int lineHeight, int pictureHeight);

// ⌊1.5 × lineHeight⌋.
int CalendarFooterHeight(int lineHeight);

// The day under a point of the calendar area (row −1 above the grid, so that the heading row
// reads as the week before the first); none outside the area. Blank cells before the 1st give
// days ≤ 0, those after the month's end days beyond its length. None before any layout.
std::optional<int> CalendarClick(const CalendarLayout& layout, const CalendarMonth& month,
                                 Point point);

// Keys of the calendar, as the key route receives them.
enum CalendarKey : int {
  kCalendarPageUp = 0x21,
  kCalendarPageDown = 0x22,
  kCalendarHome = 0x24,
  kCalendarLeft = 0x25,
  kCalendarUp = 0x26,
  kCalendarRight = 0x27,
  kCalendarDown = 0x28,
};

// The day (counted from the shown month's 1st) that a key selects; none for other keys.
// Page Up gives day 0 (the previous month's last day); Page Down the same day of the next month,
// clamped to that month's last day (31 January goes to the end of February, not into March).
std::optional<int> CalendarKeyDay(const CalendarMonth& month, int key);

// Moves the selection to a day counted from the shown month's 1st (≤ 0 or beyond its length
// rolls into the previous or next month, firstWeekday following) and returns the zone-time
// record of that day at the time of day of `localMoment`.
MomentRecord SelectCalendarDay(CalendarMonth& month, int day, const MomentRecord& localMoment);

// The principal phases whose UT date falls in the shown month, from the lunations containing the
// month's 1st and its 28th (a phase found from both is listed twice).
struct CalendarPhaseMarker {
  int day = 0;
  int nominalAge = 0;    // 0, 7, 14 or 21
  int abbreviation = 0;  // string id: 13309 NM, 13310 FQ, 13311 FM, 13312 LQ
};
std::vector<CalendarPhaseMarker> CalendarPhaseMarkers(int year, int month);

// The Moon's age at noon UT of each day of the month, index 0 for the 1st.
std::vector<float> CalendarDayAges(int year, int month);
// "D" and the age rounded to whole days: "D14".
std::string CalendarAgeText(float ageDays);

// The footer: the phase name of `lastAge`, ":   ", then the selected day's long date
// ("Waxing Gibbous:   Tuesday, March 16, 2010").
std::string CalendarFooterText(const CalendarMonth& month, float lastAge);

// The window's title: the month's name.
std::string CalendarTitle(const CalendarMonth& month);

// The first three letters of a weekday's name (column 0 = Sunday).
std::string CalendarHeading(int column);

}  // namespace cratera
