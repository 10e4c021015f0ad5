#include "calendar_events.h"

#include <algorithm>
#include <cstdio>

#include "astronomy/apsides.h"
#include "astronomy/phase.h"

namespace cratera::almanac {
namespace {

// Julian date of a lunar eclipse's greatest phase from its UT calendar fields.
double eclipseJulian(const EclipseRecord& e) {
  return julianDate(e.year, e.month, e.day, e.hour, e.minute);
}

}  // namespace

std::vector<CalendarEvent> collectEvents(const MomentRecord& first, const MomentRecord& last) {
  const double start = julianDayNumber(first.year, first.month, first.day) - 0.5;
  const double end = julianDayNumber(last.year, last.month, last.day) + 0.5;
  std::vector<CalendarEvent> events;
  const auto inRange = [&](double jd) { return jd >= start && jd < end; };

  // Lunation by lunation, by number: each phase belongs to exactly one lunation, so none is
  // listed twice and none is skipped, however far a true phase lies from its mean time. The walk
  // starts a lunation early, in case the first true phases of the range belong to it.
  for (double k = lunationAt(start) - 1.0;; k += 1.0) {
    const PhaseTimes t = phaseTimesOfLunation(k);
    if (t.newMoon >= end) break;
    const std::pair<double, EventKind> phases[] = {{t.newMoon, EventKind::kNewMoon},
                                                   {t.firstQuarter, EventKind::kFirstQuarter},
                                                   {t.fullMoon, EventKind::kFullMoon},
                                                   {t.lastQuarter, EventKind::kLastQuarter}};
    for (const auto& [when, kind] : phases)
      if (inRange(when)) events.push_back({when, kind, 0, {}});
  }

  for (int year = first.year; year <= last.year; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (const ApsisEvent& a : fillMonthApsides(year, month))
        if (a.jd != 0 && inRange(a.jd))
          events.push_back({a.jd, a.isPerigee ? EventKind::kPerigee : EventKind::kApogee,
                            a.distanceKm, {}});
    }
    // Dated in the proleptic Gregorian calendar, like the range and julianDate, so that every
    // eclipse keeps the day of its full Moon, before 1583 too.
    for (const EclipseRecord& e : eclipsesOfYear(year, 0, EclipseCalendar::kProlepticGregorian))
      if (inRange(eclipseJulian(e))) events.push_back({eclipseJulian(e), EventKind::kEclipse, 0, e});
  }

  std::stable_sort(events.begin(), events.end(),
                   [](const CalendarEvent& a, const CalendarEvent& b) { return a.jd < b.jd; });
  return events;
}

const char* eventKey(EventKind kind) {
  switch (kind) {
    case EventKind::kNewMoon: return "new_moon";
    case EventKind::kFirstQuarter: return "first_quarter";
    case EventKind::kFullMoon: return "full_moon";
    case EventKind::kLastQuarter: return "last_quarter";
    case EventKind::kPerigee: return "perigee";
    case EventKind::kApogee: return "apogee";
    case EventKind::kEclipse: return "lunar_eclipse";
  }
  return "";
}

std::string eventTitle(const CalendarEvent& event) {
  char text[96];
  switch (event.kind) {
    case EventKind::kNewMoon: return "New Moon";
    case EventKind::kFirstQuarter: return "First Quarter";
    case EventKind::kFullMoon: return "Full Moon";
    case EventKind::kLastQuarter: return "Last Quarter";
    case EventKind::kPerigee:
      std::snprintf(text, sizeof text, "Moon at perigee (%.0f km)", event.distanceKm);
      return text;
    case EventKind::kApogee:
      std::snprintf(text, sizeof text, "Moon at apogee (%.0f km)", event.distanceKm);
      return text;
    case EventKind::kEclipse: {
      static constexpr const char* kKinds[] = {"Penumbral", "Partial", "Total"};
      const int kind = std::clamp<int>(event.eclipse.kind, 0, 2);
      std::snprintf(text, sizeof text, "%s lunar eclipse", kKinds[kind]);
      return text;
    }
  }
  return "";
}

}  // namespace cratera::almanac
