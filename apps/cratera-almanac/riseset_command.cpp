// The riseset command: moonrise, transit and moonset on consecutive zone-time days.

#include <cstdio>

#include "almanac_output.h"
#include "astronomy/riseset.h"
#include "commands.h"
#include "shell/format.h"
#include "string_table.h"

namespace cratera::almanac {
namespace {

std::string clock(int hour, int minute) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

}  // namespace

bool runRiseSet(const CommandLine& line, OutputFormat format, std::ostream& out,
                std::string& error) {
  const std::string* lat = optionValue(line, "lat");
  const std::string* lon = optionValue(line, "lon");
  const std::string* zone = optionValue(line, "zone");
  const std::string* date = optionValue(line, "date");
  if (!lat || !lon || !zone || !date) {
    error = "riseset needs --lat, --lon, --zone and --date";
    return false;
  }
  const auto latitude = parseReal(*lat, -90, 90, "--lat", error);
  if (!latitude) return false;
  const auto longitude = parseReal(*lon, -180, 180, "--lon", error);
  if (!longitude) return false;
  const auto zoneHours = parseWhole(*zone, -14, 12, "--zone", error);
  if (!zoneHours) return false;
  auto day = parseDate(*date, error);
  if (!day) return false;
  int days = 1;
  if (const std::string* count = optionValue(line, "days")) {
    const auto n = parseWhole(*count, 1, 36600, "--days", error);
    if (!n) return false;
    days = *n;
  }

  if (format == OutputFormat::kCsv)
    out << "date,rise,rise_azimuth_deg,transit,set,set_azimuth_deg,up_hours\n";
  for (int i = 0; i < days; ++i) {
    const MoonriseRecord r = computeMoonriseRecord(*day, *latitude, *longitude, *zoneHours);
    // An event at 00:00 is shown like any other; only one not found is left empty.
    const bool rise = r.riseFound;
    const bool set = r.setFound;
    const bool transit = r.transitFound;
    if (format == OutputFormat::kCsv) {
      out << isoDate(*day) << ',' << (rise ? clock(r.riseHour, r.riseMinute) : "") << ','
          << (rise ? csvReal(r.riseAzimuth) : "") << ','
          << (transit ? clock(r.transitHour, r.transitMinute) : "") << ','
          << (set ? clock(r.setHour, r.setMinute) : "") << ',' << (set ? csvReal(r.setAzimuth) : "")
          << ',' << (transit ? csvReal(r.upHours) : "") << '\n';
    } else {
      // The layout of the phase-details window: twelve-hour times, "Up for" in hours and minutes.
      const std::string none = "--";
      writeText(out, FormatDate(*day, 2));
      out << '\n';
      writeField(out, stringResource(13102),
                 rise ? FormatTime(r.riseHour, r.riseMinute, 0, 0x46) + "  azimuth " +
                            FormatDegrees(r.riseAzimuth, false, 0)
                      : none);
      writeField(out, stringResource(13103),
                 transit ? FormatTime(r.transitHour, r.transitMinute, 0, 0x46) : none);
      writeField(out, stringResource(13104),
                 set ? FormatTime(r.setHour, r.setMinute, 0, 0x46) + "  azimuth " +
                           FormatDegrees(r.setAzimuth, false, 0)
                     : none);
      writeField(out, stringResource(13105), transit ? FormatHours(r.upHours, true) : none);
    }
    day->day = static_cast<int16_t>(day->day + 1);
    advanceOneDay(*day);
  }
  return true;
}

}  // namespace cratera::almanac
