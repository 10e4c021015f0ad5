// The tonight command: the Moon at the present instant for a viewing location, through the same
// recompute pipeline as the atlas, laid out like its phase-details window.

#include <cmath>
#include <ctime>

#include "almanac_output.h"
#include "astronomy/colongitude.h"
#include "astronomy/eclipses.h"
#include "astronomy/pipeline.h"
#include "commands.h"
#include "shell/format.h"
#include "string_table.h"

namespace cratera::almanac {
namespace {

// Greenwich, when no place is given.
constexpr double kDefaultLatitude = 51.4769;
constexpr double kDefaultLongitude = 0.0;

// The system zone's standard offset in whole hours west (halves rounded away from zero).
int systemZoneHoursWest() {
  tzset();
  return static_cast<int>(std::lround(static_cast<double>(timezone) / 3600.0));
}

std::string label(int id) { return std::string(stringResource(id)); }

// An event at 00:00 is shown like any other; one not found shows "--".
std::string eventTime(bool found, int hour, int minute) {
  return found ? FormatTime(hour, minute, 0, 0x46) : std::string("--");
}

}  // namespace

bool runTonight(const CommandLine& line, const Clock& clock, std::ostream& out,
                std::string& error) {
  AstronomyState state;
  state.observerLatitude = kDefaultLatitude;
  state.observerLongitude = kDefaultLongitude;
  const std::string* lat = optionValue(line, "lat");
  const std::string* lon = optionValue(line, "lon");
  if ((lat == nullptr) != (lon == nullptr)) {
    error = "--lat and --lon go together";
    return false;
  }
  if (lat) {
    const auto latitude = parseReal(*lat, -90, 90, "--lat", error);
    if (!latitude) return false;
    const auto longitude = parseReal(*lon, -180, 180, "--lon", error);
    if (!longitude) return false;
    state.observerLatitude = *latitude;
    state.observerLongitude = *longitude;
  }
  bool systemZone = true;
  state.zoneHoursWest = static_cast<int16_t>(systemZoneHoursWest());
  if (const std::string* zone = optionValue(line, "zone")) {
    const auto z = parseWhole(*zone, -14, 12, "--zone", error);
    if (!z) return false;
    state.zoneHoursWest = static_cast<int16_t>(*z);
    systemZone = false;
  }

  // A given zone is standard time; the system's zone follows its daylight-saving rules.
  const FixedClock noDaylightSaving(clock.nowUtc().value_or(MomentRecord{}), false);
  const Clock& zoneClock = systemZone ? clock : noDaylightSaving;
  setMomentToNow(state, zoneClock, RecomputeHooks{});

  const MoonPhaseInfo& info = state.moonPhaseInfo;
  const MoonriseRecord& r = state.moonriseRecord;
  char place[96];
  std::snprintf(place, sizeof place, "%.4f, %.4f, zone %d hours west%s", state.observerLatitude,
                state.observerLongitude, state.activeZoneHours,
                state.activeZoneHours != state.zoneHoursWest ? " (daylight saving)" : "");
  out << "The Moon now, at " << place << "\n\n";
  writeText(out, label(13101) + FormatDate(state.localMoment, 2) + "  " +
                     FormatTime(state.localMoment.hour, state.localMoment.minute, 0, 0x46) + "\n");
  writeText(out, label(13102) + eventTime(r.riseFound, r.riseHour, r.riseMinute) + "\n");
  writeText(out,
            label(13103) + eventTime(r.transitFound, r.transitHour, r.transitMinute) + "\n");
  writeText(out, label(13104) + eventTime(r.setFound, r.setHour, r.setMinute) + "\n");
  writeText(out, label(13105) + (r.transitFound ? FormatHours(r.upHours, true) : "--") + "\n\n");
  char visible[16];
  std::snprintf(visible, sizeof visible, "%d%%",
                static_cast<int>(std::lround(info.illuminatedFraction * 100.0f)));
  writeText(out, label(13106) + visible + "\n");
  writeText(out, label(13107) + " " + FormatDays(info.ageDays, true) + "\n");
  writeText(out, label(13108) + std::string(phaseNameForAge(state.lastAge)) + "\n\n");
  char colongitude[32];
  std::snprintf(colongitude, sizeof colongitude, "%.2f", state.colongitudeSingle);
  out << "Colongitude: " << colongitude << "\n\n";
  writeText(out, label(13113) + FormatThousands(std::trunc(info.distanceKm), false) +
                     label(13012) + "\n");
  writeText(out, label(13114) + FormatDegrees(info.angularDiameter, false, 0) + "\n\n");

  for (const bool perigee : {false, true})
    for (const ApsisEvent& a : state.monthApsides)
      if (a.jd != 0 && (a.isPerigee != 0) == perigee)
        writeText(out, label(perigee ? 13116 : 13115) + longDateTime(a.jd) + "   " +
                           FormatThousands(std::trunc(a.distanceKm), false) +
                           label(13012) + "\n");
  out << '\n';

  const PhaseTimes t = findPhaseTimes(julianDayNumber(state.currentMoment.year,
                                                      state.currentMoment.month, 14));
  const double phases[] = {t.newMoon, t.firstQuarter, t.fullMoon, t.lastQuarter, t.nextNewMoon};
  for (int i = 0; i < 5; ++i)
    writeText(out, label(13119 + i) + "   at  " + longDateTime(phases[i]) + "\n");

  // The next lunar eclipse within two years, as the eclipses window would list it.
  const int year = state.currentMoment.year;
  const double now = julianDate(state.currentMoment);
  for (int y = year; y <= year + 2; ++y) {
    for (const EclipseRecord& e : eclipsesOfYear(y, 0, EclipseCalendar::kProlepticGregorian)) {
      const double when = julianDate(e.year, e.month, e.day, e.hour, e.minute);
      if (when < now) continue;
      out << "\nNext lunar eclipse: " << csvText(eclipseKindLabel(e.kind)) << ' ';
      writeText(out, longDateTime(when) + "\n");
      return true;
    }
  }
  return true;
}

}  // namespace cratera::almanac
