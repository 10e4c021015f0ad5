#pragma once

// What the Phase Details window shows of the current moment: the date, moonrise, transit and
// moonset, the time the Moon is up, its illumination, age and phase, the Sun's colongitude, the
// Moon's distance and diameter, the month's apogees and perigees, and the principal phases of
// the lunation around the middle of the month, each of these last with its phase icon.

#include <string>
#include <vector>

#include "astronomy/pipeline.h"

namespace cratera {

// Icons of the phases, 32 x 32: new Moon, first quarter, full Moon, last quarter.
inline constexpr int kNewMoonIcon = 129;
inline constexpr int kFirstQuarterIcon = 130;
inline constexpr int kFullMoonIcon = 131;
inline constexpr int kLastQuarterIcon = 132;
inline constexpr int kPhaseIconSide = 32;

// Left margin of the text.
inline constexpr int kPhaseDetailsMargin = 5;

// One drawn line: `text` (Windows-1252) starting at x with its baseline at y; `icon` (0: none)
// is drawn with its top-left corner at (iconX, iconY).
struct PhaseDetailsLine {
  std::string text;
  int x = kPhaseDetailsMargin;
  int y = 0;
  int icon = 0;
  int iconX = 0;
  int iconY = 0;
};

// The window's lines, top to bottom, for a window font of `styleSize` pixels (line height
// styleSize + 3). `dms` writes angles, hours and the age in whole units and minutes; `metric`
// kilometres instead of miles. A rise, transit or set that was not found reads as midnight.
std::vector<PhaseDetailsLine> BuildPhaseDetails(const AstronomyState& state, int styleSize,
                                                bool dms, bool metric);

}  // namespace cratera
