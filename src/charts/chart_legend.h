#pragma once

// The legend a chart carries: the moment in the chart's zone time, the place, and the Moon's
// age, illumination and colongitude at that moment, formatted as the atlas's windows and the
// almanac print them.

#include <optional>
#include <string>
#include <vector>

#include "astronomy/moment.h"
#include "charts/chart_request.h"

namespace cratera {

// The Moon's quantities a chart names.
struct ChartMoon {
  double ageDays = 0;
  double illuminatedFraction = 0;  // 0–1
  double colongitudeDeg = 0;
};

ChartMoon ChartMoonAt(const MomentRecord& utc);

// The legend's lines (Windows-1252 text, the degree sign one byte), top to bottom:
//   "Sun., Dec 20, 2026  20:00 UT" (zone time: "15:00 UT-5 h" five hours west)
//   "51.50° N  0.10° W" (or "Earth's centre" without a place)
//   "Age: 9.87 Days", "Illuminated: 78.5 %", "Colongitude: 23.45°"
std::vector<std::string> ChartLegendLines(const MomentRecord& utc, int zoneHoursWest,
                                          const std::optional<ChartPlace>& place,
                                          const ChartMoon& moon);

}  // namespace cratera
