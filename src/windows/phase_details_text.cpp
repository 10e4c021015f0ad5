#include "windows/phase_details_text.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "astronomy/moment.h"
#include "astronomy/phase.h"
#include "resources/string_table.h"
#include "shell/format.h"
#include "shell/units.h"

namespace cratera {
namespace {

// Labels of the window's lines, each padded with blanks to its column.
constexpr int kDateLabel = 13101;
constexpr int kRisesLabel = 13102;
constexpr int kTransitsLabel = 13103;
constexpr int kSetsLabel = 13104;
constexpr int kUpForLabel = 13105;
constexpr int kVisibleLabel = 13106;
constexpr int kAgeLabel = 13107;
constexpr int kPhaseLabel = 13108;
constexpr int kDistanceLabel = 13113;
constexpr int kDiameterLabel = 13114;
constexpr int kApogeeLabel = 13115;
constexpr int kPerigeeLabel = 13116;
constexpr int kFirstPhaseLabel = 13119;  // New Moon, First Quarter, Full Moon, Third Quarter, New
constexpr int kKmUnit = 13012;
constexpr int kMilesUnit = 13013;

// Rise, transit and set: colon form, 12-hour clock (the words-form bit 0x40 is carried along as
// the times have always been asked for; FormatTime ignores it).
constexpr unsigned kEventTimeFlags = 0x40 | kTimeColons | kTimeTwelveHour;
// The apsides' time of day: the words form, " Hrs. " and " Min. ".
constexpr unsigned kApsisTimeFlags = 0x40;
// The phase times: colon form, 24-hour clock.
constexpr unsigned kPhaseTimeFlags = kTimeColons;

// An apsis is printed from its passage half a minute later, so that the minute is rounded.
constexpr double kHalfMinuteDays = 30.0 / 86400.0;

constexpr const char* kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Label(int id) {
  return std::string(stringResource(id));
}

std::string EventTime(bool found, int hour, int minute) {
  // An event that did not happen in the day keeps its zero fields: it reads as midnight.
  if (!found) hour = minute = 0;
  return FormatTime(hour, minute, 0, kEventTimeFlags);
}

// The whole kilometres or miles of a distance, with its unit word (" km " / " miles ").
std::string Distance(double km, bool metric) {
  const double shown = metric ? km : MilesFromKm(km);
  return std::to_string(static_cast<long long>(shown)) + Label(metric ? kKmUnit : kMilesUnit);
}

MomentRecord DateRecord(const CalendarDate& date) {
  MomentRecord record;
  record.year = static_cast<int16_t>(date.year);
  record.month = static_cast<int16_t>(date.month);
  record.day = static_cast<int16_t>(date.day);
  record.weekday = static_cast<int16_t>(weekdayOf(date.year, date.month, date.day));
  return record;
}

std::string ApsisLine(const ApsisEvent& event, bool metric) {
  const double jd = event.jd + kHalfMinuteDays;
  const CalendarDate date = calendarFromJulian(jd);
  const TimeOfDay time = timeFromJulian(jd);
  const int month = (date.month >= 1 && date.month <= 12) ? date.month : 1;
  char day[32];
  std::snprintf(day, sizeof day, "%s %2d  ", kMonthAbbreviations[month - 1], date.day);
  return Label(event.isPerigee != 0 ? kPerigeeLabel : kApogeeLabel) + day +
         FormatTime(time.hour, time.minute, 0, kApsisTimeFlags) + "   " +
         Distance(event.distanceKm, metric);
}

}  // namespace

std::vector<PhaseDetailsLine> BuildPhaseDetails(const AstronomyState& state, int styleSize,
                                                bool dms, bool metric) {
  const int h = styleSize + 3;
  std::vector<PhaseDetailsLine> lines;
  int y = 0;
  const auto next = [&](std::string text) {
    y += h;
    lines.push_back(PhaseDetailsLine{std::move(text), kPhaseDetailsMargin, y});
  };
  const auto skip = [&](std::string text) {
    y += h;
    next(std::move(text));
  };

  const MomentRecord& local = state.localMoment;
  char clock[16];
  std::snprintf(clock, sizeof clock, " %02d:%02d", local.hour, local.minute);
  next(Label(kDateLabel) + FormatDate(local, 1) + clock);

  const MoonriseRecord& rise = state.moonriseRecord;
  next(Label(kRisesLabel) + EventTime(rise.riseFound, rise.riseHour, rise.riseMinute));
  next(Label(kTransitsLabel) + EventTime(rise.transitFound, rise.transitHour, rise.transitMinute));
  next(Label(kSetsLabel) + EventTime(rise.setFound, rise.setHour, rise.setMinute));
  next(Label(kUpForLabel) + FormatHours(rise.upHours, dms));

  const MoonPhaseInfo& phase = state.moonPhaseInfo;
  const long visible = std::lround(static_cast<double>(phase.illuminatedFraction) * 100.0);
  skip(Label(kVisibleLabel) + std::to_string(visible) + "%");
  next(Label(kAgeLabel) + " " + FormatDays(phase.ageDays, dms));
  next(Label(kPhaseLabel) + std::string(phaseNameForAge(state.lastAge)));

  skip("Colongitude: " + FormatDegrees(state.colongitudeSingle, dms, kHemisphereNone));

  skip(Label(kDistanceLabel) + Distance(phase.distanceKm, metric));
  next(Label(kDiameterLabel) + FormatDegrees(phase.angularDiameter, dms, kHemisphereNone));

  // The apogees first, then the perigees, each in the month's order.
  y += h;
  for (const bool perigees : {false, true}) {
    for (const ApsisEvent& event : state.monthApsides) {
      if (event.jd == 0 || (event.isPerigee != 0) != perigees) continue;
      next(ApsisLine(event, metric));
    }
  }

  // The lunation around noon UT of the 14th of the current month, one block for each phase:
  // its icon at the block's top-left corner, the time (UT) and the date beside it.
  const MomentRecord& ut = state.currentMoment;
  const PhaseTimes times = findPhaseTimes(julianDayNumber(ut.year, ut.month, 14));
  const double phaseTimes[5] = {times.newMoon, times.firstQuarter, times.fullMoon,
                                times.lastQuarter, times.nextNewMoon};
  const int textX = kPhaseDetailsMargin + kPhaseIconSide + kPhaseDetailsMargin;
  int blockTop = y + h + 3;  // one blank line below the last line's baseline
  for (int i = 0; i < 5; ++i) {
    const TimeOfDay time = timeFromJulian(phaseTimes[i]);
    PhaseDetailsLine first{Label(kFirstPhaseLabel + i) + "   at  " +
                               FormatTime(time.hour, time.minute, 0, kPhaseTimeFlags) + " UT",
                           textX, blockTop + styleSize};
    first.icon = kNewMoonIcon + i % 4;
    first.iconX = kPhaseDetailsMargin;
    first.iconY = blockTop;
    lines.push_back(std::move(first));
    lines.push_back(PhaseDetailsLine{FormatDate(DateRecord(calendarFromJulian(phaseTimes[i])), 1),
                                     textX, blockTop + styleSize + h});
    blockTop += 30 + h / 2;
  }
  return lines;
}

}  // namespace cratera
