#pragma once

#include <string_view>

namespace cratera {

// The Moon's phase quantities at one instant (single precision, as the windows show them).
struct MoonPhaseInfo {
  float ageDays = 0;              // days since the last true new Moon, 0 ≤ age < the lunation
  float distanceKm = 0;           // Earth–Moon distance
  float eclipticLatitude = 0;     // degrees
  float eclipticLongitude = 0;    // degrees, not reduced to 0–360
  float illuminatedFraction = 0;  // 0–1
  float angularDiameter = 0;      // degrees
};

// Julian dates (UT) of the principal phases of the lunation that contains a date.
struct PhaseTimes {
  double newMoon = 0;
  double firstQuarter = 0;
  double fullMoon = 0;
  double lastQuarter = 0;
  double nextNewMoon = 0;
};

// Phase quantities at a Julian date (UT): the Sun and Moon of the epoch-1980 method for distance,
// latitude, longitude, illumination and diameter; the age from the last true new Moon at or before
// the date (lastNewMoonAtOrBefore), so that it is never negative nor longer than the lunation.
// Reference: Duffett-Smith, Practical Astronomy with your Calculator (epoch 1980 January 0.0).
MoonPhaseInfo computePhaseInfo(double jd);

// computePhaseInfo at a calendar date and time (UT); the Calendar asks it for each day.
MoonPhaseInfo phaseInfoForDate(int year, int month, int day, int hour, int minute);

// Mean time of lunation k near jd, and the true time of phase `fraction` (0, 0.25, 0.5, 0.75) of
// lunation k (k counted from 1900 January). Any other fraction gives the mean time.
// Reference: Meeus, Astronomical Formulae for Calculators, the chapter on the phases of the Moon.
double meanPhase(double jd, double k);
double truePhase(double k, double fraction);

// The number k (whole, counted from 1900 January) of the lunation whose mean new Moons bracket jd.
// The true new Moon of that lunation may fall up to about 0.6 day after jd, and the next one before
// it. A jd that is not finite gives NaN.
double lunationAt(double jd);

// The true new Moon of lunation k, its quarters, full Moon and the next new Moon. Consecutive k
// give consecutive lunations, each phase once: the way to walk through a span of time.
PhaseTimes phaseTimesOfLunation(double k);

// The new Moon that opens the lunation containing jd (chosen by the mean new Moons), its quarters,
// full Moon and the next new Moon: phaseTimesOfLunation(lunationAt(jd)). A jd that is not finite
// gives all zeros.
PhaseTimes findPhaseTimes(double jd);

// The Julian date of the last true new Moon at or before jd: the new Moon of findPhaseTimes when
// it has come, else the one before; or the next one when that came before the mean one. Not
// finite when jd is not.
double lastNewMoonAtOrBefore(double jd);

// String id (13301–13308) of the phase name for an age in days, rounded half away from zero.
int phaseNameIdForAge(double ageDays);
// The phase name itself ("New Moon", "Waxing Crescent", "First Quarter ", …).
std::string_view phaseNameForAge(double ageDays);

}  // namespace cratera
