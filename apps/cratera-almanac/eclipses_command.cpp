// The eclipses command: the search of the eclipses window, as a table.

#include <cmath>

#include "almanac_output.h"
#include "astronomy/eclipses.h"
#include "commands.h"
#include "shell/format.h"

namespace cratera::almanac {
namespace {

// A duration in minutes as the eclipses window shows it: "1 Hrs. 12 Min. ".
std::string lasting(double minutes) {
  const int whole = static_cast<int>(minutes);
  return FormatTime(whole / 60, whole % 60, 0, 0x01);
}

void writeEclipseText(std::ostream& out, const EclipseRecord& e) {
  char heading[64];
  std::snprintf(heading, sizeof heading, "%s %d/%d/%d", std::string(eclipseKindLabel(e.kind)).c_str(),
                e.month, e.day, e.year);
  out << heading << '\n';
  writeText(out, "Maximum At:      " + FormatTime(e.hour, e.minute, 0, 0x06) + "\n");
  if (e.totalSemiduration >= 1)
    writeText(out, "Totality Lasts:  " + lasting(2 * e.totalSemiduration) + "\n");
  if (e.partialSemiduration >= 1)
    writeText(out, "Umbra Lasts:     " + lasting(2 * e.partialSemiduration) + "\n");
  writeText(out, "Penumbra Lasts:  " + lasting(2 * e.penumbralSemiduration) + "\n");
  char magnitudes[96];
  if (e.umbralMagnitude > 0) {
    std::snprintf(magnitudes, sizeof magnitudes, "Umbral Mag:      %.1f\n", e.umbralMagnitude);
    out << magnitudes;
  }
  std::snprintf(magnitudes, sizeof magnitudes, "Penumbral Mag:   %.1f\n", e.penumbralMagnitude);
  out << magnitudes << '\n';
}

}  // namespace

bool runEclipses(const CommandLine& line, OutputFormat format, std::ostream& out,
                 std::string& error) {
  const std::string* from = optionValue(line, "from");
  const std::string* to = optionValue(line, "to");
  if (!from || !to) {
    error = "eclipses needs --from Y1 and --to Y2";
    return false;
  }
  const auto firstYear = parseWhole(*from, 1, 9999, "--from", error);
  if (!firstYear) return false;
  const auto lastYear = parseWhole(*to, 1, 9999, "--to", error);
  if (!lastYear) return false;
  if (*lastYear < *firstYear || *lastYear - *firstYear > kMaxYearSpan) {
    error = "--to must lie 0 to 1000 years after --from";
    return false;
  }
  int zone = 0;
  if (const std::string* text = optionValue(line, "zone")) {
    const auto z = parseWhole(*text, -14, 12, "--zone", error);
    if (!z) return false;
    zone = *z;
  }
  EclipseSearch search;
  search.calendar = EclipseCalendar::kProlepticGregorian;  // the calendar of every command
  search.fromYear = static_cast<int16_t>(*firstYear);
  search.toYear = static_cast<int16_t>(*lastYear);
  const std::string* onlyMonth = optionValue(line, "only-month");
  const std::string* onlyDay = optionValue(line, "only-day");
  if ((onlyMonth == nullptr) != (onlyDay == nullptr)) {
    error = "--only-month and --only-day go together";
    return false;
  }
  if (onlyMonth) {
    const auto month = parseWhole(*onlyMonth, 1, 12, "--only-month", error);
    if (!month) return false;
    // Any year's date may be asked for, 29 February too: the month's length in a leap year.
    const auto day = parseWhole(*onlyDay, 1, daysInMonth(*month, 2000), "--only-day", error);
    if (!day) return false;
    search.dateOnly = true;
    search.onlyMonth = *month;
    search.onlyDay = *day;
  }
  search.showTotal = hasOption(line, "total");
  search.showPartial = hasOption(line, "partial");
  if (!search.showTotal && !search.showPartial) search.showTotal = search.showPartial = true;

  const EclipseSearchResult result = runEclipseSearch(search, zone);
  if (format == OutputFormat::kCsv) {
    out << "year,month,day,hour,minute,kind,label,penumbral_magnitude,umbral_magnitude,"
           "penumbral_semiduration_min,partial_semiduration_min,total_semiduration_min\n";
    for (const EclipseRecord& e : result.found)
      out << e.year << ',' << int(e.month) << ',' << int(e.day) << ',' << e.hour << ',' << e.minute
          << ',' << e.kind << ',' << csvText(eclipseKindLabel(e.kind)) << ','
          << csvMagnitude(e.penumbralMagnitude) << ',' << csvMagnitude(e.umbralMagnitude) << ','
          << csvReal(e.penumbralSemiduration) << ',' << csvReal(e.partialSemiduration) << ','
          << csvReal(e.totalSemiduration) << '\n';
    return true;
  }
  out << "For the Years " << *firstYear << " - " << *lastYear << ": " << result.found.size()
      << " Found\n\n";
  for (const EclipseRecord& e : result.found) writeEclipseText(out, e);
  return true;
}

}  // namespace cratera::almanac
