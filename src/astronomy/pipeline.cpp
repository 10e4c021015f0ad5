#include "astronomy/pipeline.h"

#include <cstdlib>

#include "astronomy/colongitude.h"

namespace cratera {
namespace {

void run(const std::function<void(const AstronomyState&)>& hook, const AstronomyState& state) {
  if (hook) hook(state);
}

// Zone time, phase quantities and colongitude: the part of the pipeline that always runs.
void computeMoonState(AstronomyState& state, const Clock& clock) {
  // The daylight-saving state of the present instant applies, whatever date is shown.
  state.activeZoneHours = state.zoneHoursWest - (clock.daylightSavingNow() ? 1 : 0);
  state.localMoment = momentToLocal(state.currentMoment, state.activeZoneHours);
  const double jd = julianDate(state.currentMoment);
  state.moonPhaseInfo = computePhaseInfo(jd);
  state.colongitude = computeColongitude(jd);
  state.colongitudeSingle = static_cast<float>(state.colongitude);
}

// The clock's present instant, the second kept; a clock that cannot be read leaves the moment.
void moveMomentToNow(AstronomyState& state, const Clock& clock) {
  if (const auto now = clock.nowUtc()) {
    const int16_t keptSecond = state.currentMoment.second;
    state.currentMoment = *now;
    state.currentMoment.second = keptSecond;
  }
}

}  // namespace

int recomputeAll(AstronomyState& state, const Clock& clock, const RecomputeHooks& hooks) {
  computeMoonState(state, clock);
  const float age = state.moonPhaseInfo.ageDays;
  if (age == state.lastAge) return 0;

  // Whole days crossed since the last run, each age truncated toward zero.
  const int dayStep = std::abs(static_cast<int>(state.lastAge) - static_cast<int>(age));
  state.lastAge = age;

  state.monthApsides = fillMonthApsides(state.currentMoment.year, state.currentMoment.month);
  run(hooks.terminatorGeometry, state);
  run(hooks.displayFilter, state);
  state.moonriseRecord = computeMoonriseRecord(state.localMoment, state.observerLatitude,
                                               state.observerLongitude, state.activeZoneHours);
  state.moonArcAngle = computeMoonArcAngle(state.moonriseRecord, state.localMoment,
                                           state.rotateToSky, state.moonArcAngle);
  run(hooks.repaintAstronomyWindows, state);
  run(hooks.updateTitle, state);
  if ((dayStep > 0 && state.reorientOnAgeChange) || state.rotateToSky)
    run(hooks.reorientMap, state);
  run(hooks.repaintMap, state);
  return 1;
}

int setMomentToNow(AstronomyState& state, const Clock& clock, const RecomputeHooks& hooks) {
  moveMomentToNow(state, clock);
  return recomputeAll(state, clock, hooks);
}

int setViewingLocation(AstronomyState& state, const Clock& clock, const RecomputeHooks& hooks,
                       double latitudeDeg, double longitudeDeg, int16_t zoneHoursWest) {
  state.observerLatitude = latitudeDeg;
  state.observerLongitude = longitudeDeg;
  state.zoneHoursWest = zoneHoursWest;
  moveMomentToNow(state, clock);
  state.lastAge = kForceFullRecompute;
  return recomputeAll(state, clock, hooks);
}

int stepMoment(AstronomyState& state, const Clock& clock, const RecomputeHooks& hooks,
               int16_t seconds) {
  addSecondsToMoment(state.currentMoment, seconds);
  return recomputeAll(state, clock, hooks);
}

int setMomentFromLocal(AstronomyState& state, const Clock& clock, const RecomputeHooks& hooks,
                       const MomentRecord& local) {
  const MomentRecord& shown = state.localMoment;
  if (local.year == shown.year && local.month == shown.month && local.day == shown.day &&
      local.hour == shown.hour && local.minute == shown.minute)
    return 0;
  state.currentMoment = localToMoment(local, state.activeZoneHours);
  return recomputeAll(state, clock, hooks);
}

}  // namespace cratera
