#pragma once

#include <cstdint>
#include <functional>

#include "astronomy/apsides.h"
#include "astronomy/clock.h"
#include "astronomy/moment.h"
#include "astronomy/phase.h"
#include "astronomy/riseset.h"

namespace cratera {

// The lastAge that no age equals, so that the next recompute runs in full.
inline constexpr float kForceFullRecompute = -999.0f;

// The current moment, the viewing location and the Moon-geometry values that the map and the
// windows read. One instance lives for the program's run; every change of the moment or of the
// location ends in recomputeAll.
struct AstronomyState {
  MomentRecord currentMoment;  // Universal Time; the only authoritative copy
  MomentRecord localMoment;    // zone-time copy for display, rebuilt at every recompute
  int16_t zoneHoursWest = 0;   // viewing location's zone, whole hours, positive west
  int32_t activeZoneHours = 0; // zoneHoursWest less 1 while daylight saving is in effect now
  double observerLatitude = 0;   // degrees, north positive
  double observerLongitude = 0;  // degrees, east positive

  MoonPhaseInfo moonPhaseInfo;
  double colongitude = 0;        // degrees, [0, 360)
  float colongitudeSingle = 0;   // the single-precision copy the windows print
  float lastAge = kForceFullRecompute;  // ageDays of the previous full recompute
  MonthApsides monthApsides{};   // perigees and apogees of currentMoment's month
  MoonriseRecord moonriseRecord;
  float moonArcAngle = 0;        // −90 … +90; the typed angle when rotateToSky is off

  bool rotateToSky = false;          // the picture follows the Moon's arc across the sky
  bool reorientOnAgeChange = false;  // rebuild the map when the age crosses a whole day
};

// The pipeline's steps that belong to the map and the windows. Each is optional; the subsystems
// that own them register them when they are built, so that astronomy depends on none of them.
struct RecomputeHooks {
  std::function<void(const AstronomyState&)> terminatorGeometry;  // the map's terminator
  std::function<void(const AstronomyState&)> displayFilter;       // filter and Terminator List
  std::function<void(const AstronomyState&)> repaintAstronomyWindows;  // lists, phase, calendar
  std::function<void(const AstronomyState&)> updateTitle;         // the main window's title
  std::function<void(const AstronomyState&)> reorientMap;         // orientation and map rebuild
  std::function<void(const AstronomyState&)> repaintMap;          // the main window
};

// Runs the recompute pipeline: zone time, phase, colongitude; then, unless the Moon's age is
// exactly the one of the last run, the month's apsides, the map's terminator, the display filter,
// moonrise and the arc angle, the repaints, the title and the map orientation.
// Returns 0 when nothing changed, 1 when the pipeline ran in full.
int recomputeAll(AstronomyState& state, const Clock& clock, const RecomputeHooks& hooks);

// Sets the moment to the clock's present instant (the second keeps its old value) and recomputes.
// A clock that cannot be read leaves the moment as it was.
int setMomentToNow(AstronomyState& state, const Clock& clock, const RecomputeHooks& hooks);

// Moves the viewing location (degrees, east and north positive) and its zone (whole hours,
// positive west), sets the moment to the clock's present instant as setMomentToNow does, and
// recomputes once, in full: the rise and set of another place differ although the Moon's age has
// not changed.
int setViewingLocation(AstronomyState& state, const Clock& clock, const RecomputeHooks& hooks,
                       double latitudeDeg, double longitudeDeg, int16_t zoneHoursWest);

// Steps the moment by a signed number of seconds (±1800 for the half-hour keys) and recomputes.
int stepMoment(AstronomyState& state, const Clock& clock, const RecomputeHooks& hooks,
               int16_t seconds);

// Sets the moment from a zone-time record (a picked date and time, a clicked calendar day) when it
// differs from localMoment in year, month, day, hour or minute, and recomputes. Returns 0 when
// the record equals the shown moment and nothing was done.
int setMomentFromLocal(AstronomyState& state, const Clock& clock, const RecomputeHooks& hooks,
                       const MomentRecord& local);

}  // namespace cratera
