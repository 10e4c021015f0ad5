#include "charts/chart_legend.h"

#include <cstdlib>

#include "astronomy/colongitude.h"
#include "astronomy/phase.h"
#include "shell/format.h"

namespace cratera {
namespace {

std::string TrimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// " UT" at Greenwich; else the offset from it, "UT-5 h" for five hours west.
std::string ZoneSuffix(int zoneHoursWest) {
  if (zoneHoursWest == 0) return " UT";
  return std::string(" UT") + (zoneHoursWest > 0 ? "-" : "+") +
         std::to_string(std::abs(zoneHoursWest)) + " h";
}

}  // namespace

ChartMoon ChartMoonAt(const MomentRecord& utc) {
  const double jd = julianDate(utc);
  const MoonPhaseInfo info = computePhaseInfo(jd);
  return ChartMoon{info.ageDays, info.illuminatedFraction, computeColongitude(jd)};
}

std::vector<std::string> ChartLegendLines(const MomentRecord& utc, int zoneHoursWest,
                                          const std::optional<ChartPlace>& place,
                                          const ChartMoon& moon) {
  const MomentRecord local = momentToLocal(utc, zoneHoursWest);
  std::vector<std::string> lines;
  lines.push_back(FormatDate(local, 2) + "  " + FormatTime(local.hour, local.minute, 0, kTimeColons) +
                  ZoneSuffix(zoneHoursWest));
  if (place) {
    lines.push_back(TrimmedRight(FormatDegrees(place->latitudeDeg, false, kHemisphereNorthSouth)) +
                    "  " +
                    TrimmedRight(FormatDegrees(place->longitudeDeg, false, kHemisphereEastWest)));
  } else {
    lines.push_back("Earth's centre");
  }
  lines.push_back("Age: " + FormatDays(moon.ageDays, false));
  lines.push_back("Illuminated: " + FormatThousands(moon.illuminatedFraction * 100.0, true) + " %");
  lines.push_back("Colongitude: " + TrimmedRight(FormatDegrees(moon.colongitudeDeg, false, 0)));
  return lines;
}

}  // namespace cratera
