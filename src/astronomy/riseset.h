#pragma once

#include <cstdint>

#include "astronomy/moment.h"

namespace cratera {

// Moonrise, transit and moonset of one zone-time day. Each event carries whether it was found:
// 00:00 is a time like any other (a rise or set in the day's first minute), never "none". The
// fields of an event not found stay zero.
struct MoonriseRecord {
  int32_t riseHour = 0, riseMinute = 0;  // zone time
  int32_t setHour = 0, setMinute = 0;    // zone time
  double riseAzimuth = 0;                // degrees 0–360 from north through east
  double setAzimuth = 0;
  int32_t transitHour = 0, transitMinute = 0;  // midpoint between rise and set
  float upHours = 0;                           // hours from rise to set
  bool riseFound = false;
  bool setFound = false;      // on the day, or on the next day when the day has none
  bool transitFound = false;  // a rise and its set were both found
};

// The Moon's geocentric place from the low-precision series.
struct SkyPosition {
  double rightAscensionRad = 0;  // not reduced: may lie a little outside 0 … 2π
  double declinationRad = 0;
  double distanceEarthRadii = 0;
};

// Geocentric right ascension, declination and distance of the Moon.
// Given: days since J2000.0 (JD − 2451545, Universal Time used directly, no Delta T).
// Returns: the position for the mean equinox of the date, good to about a tenth of a degree: the
// times of rising and setting come within two or three minutes.
// Reference: T. C. van Flandern and K. F. Pulkkinen, Low-precision formulae for planetary
// positions, ApJ Supplement 41 (1979), the Moon's U, V, W series.
SkyPosition moonSkyPosition(double daysSinceJ2000);

// Rise and set (times and azimuths) of the Moon on a zone-time date, by the hour-by-hour horizon
// search with three-point interpolation.
// Given: the date; latitude north positive, longitude east positive (degrees); zoneHours west of
// Greenwich. Returns: zone times (minutes truncated, not rounded) and azimuths in degrees, with
// riseFound and setFound; a later event of a kind replaces an earlier one on the same day; an
// event not found stays 0.
// Reference: van Flandern and Pulkkinen (1979) for the Moon's position; the classic hourly
// horizon-crossing search for the events.
MoonriseRecord riseSetForDay(int year, int month, int day, double latitudeDeg, double longitudeDeg,
                             int zoneHours);

// Whether a day's record holds no moonset, so that the next day's set is needed to close the
// Moon's time above the horizon.
bool needsNextDaySet(const MoonriseRecord& today);

// Joins a day's rise and set into the whole record: the next day's set when the day has none
// (`nextDay` is read only then), the hours up and the transit. A day on which nothing rises or
// sets stays all zero, nothing found. Without a rise the Moon counts as up since midnight, without
// a set on either day as setting at midnight; the transit counts as found only between a rise and
// a set that were both found.
MoonriseRecord combineRiseSet(const MoonriseRecord& today, const MoonriseRecord& nextDay);

// The whole record for the zone-time date of `localMoment`: rise and set, the next day's set when
// the day has none, the hours up and the transit.
MoonriseRecord computeMoonriseRecord(const MomentRecord& localMoment, double latitudeDeg,
                                     double longitudeDeg, int activeZoneHours);

// The Moon's place on its arc between rising and setting, −90 (just risen) … +90 (setting), from
// the zone time of `localMoment`, when the picture follows the sky; otherwise the typed angle,
// clamped. A day on which nothing rose or set gives +90, as after a set.
float computeMoonArcAngle(const MoonriseRecord& record, const MomentRecord& localMoment,
                          bool rotateToSky, float typedAngle);

}  // namespace cratera
