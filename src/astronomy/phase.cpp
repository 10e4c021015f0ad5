#include "astronomy/phase.h"

#include <array>
#include <cmath>

#include "astronomy/moment.h"
#include "resources/string_table.h"

namespace cratera {
namespace {

constexpr double kToRad = 0.017453292519943295;  // π/180
constexpr double kToDeg = 57.29577951308232;     // 180/π

// Duffett-Smith, Practical Astronomy with your Calculator, epoch 1980 January 0.0.
constexpr double kEpoch1980 = 2444238.5;
constexpr double kSunLongitudeAtEpoch = 278.83354;  // degrees
constexpr double kSunPerigeeAtEpoch = 282.596403;   // degrees
constexpr double kEarthEccentricity = 0.016718;
constexpr double kMoonMeanLongitudeAtEpoch = 64.975464;  // degrees
constexpr double kMoonPerigeeAtEpoch = 349.383063;       // degrees
constexpr double kMoonNodeAtEpoch = 151.950429;          // degrees
constexpr double kMoonInclinationDeg = 5.145396;
constexpr double kMoonEccentricity = 0.0549;
constexpr double kMoonSemiMajorAxisKm = 384401.0;
constexpr double kMoonAngularSizeDeg = 0.5181;  // at the semi-major axis
constexpr double kKeplerEpsilon = 1e-6;
// Meeus, Astronomical Formulae for Calculators: the synodic month, days.
constexpr double kSynodicMonth = 29.53058868;

double reduce360(double x) {
  return x - 360.0 * std::floor(x / 360.0);
}
double sinDeg(double x) {
  return std::sin(x * kToRad);
}
double cosDeg(double x) {
  return std::cos(x * kToRad);
}

// Kepler's equation E − e·sin E = M by Newton's iteration; M and E in radians.
double solveKepler(double meanAnomalyRad) {
  double e = meanAnomalyRad;
  double delta;
  do {
    delta = e - kEarthEccentricity * std::sin(e) - meanAnomalyRad;
    e -= delta / (1.0 - kEarthEccentricity * std::cos(e));
  } while (std::fabs(delta) > kKeplerEpsilon);
  return e;
}

// Phase name string offsets from 13301 by the rounded age in days, 0…29.
constexpr std::array<int, 30> kPhaseNameByAge = {0, 1, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3, 3, 3, 4,
                                                 4, 5, 5, 5, 5, 5, 6, 7, 7, 7, 7, 7, 7, 7, 0};
constexpr int kFirstPhaseNameId = 13301;

}  // namespace

MoonPhaseInfo computePhaseInfo(double jd) {
  const double day = jd - kEpoch1980;

  // The Sun.
  const double n = reduce360(day * 360.0 / 365.2422);
  const double ms = reduce360(n + kSunLongitudeAtEpoch - kSunPerigeeAtEpoch);
  const double e = solveKepler(ms * kToRad);
  const double v = 2.0 *
                   std::atan(std::sqrt((1.0 + kEarthEccentricity) / (1.0 - kEarthEccentricity)) *
                             std::tan(e / 2.0)) *
                   kToDeg;
  const double ls = reduce360(v + kSunPerigeeAtEpoch);

  // The Moon.
  const double l = reduce360(13.1763966 * day + kMoonMeanLongitudeAtEpoch);
  const double mm = reduce360(l - 0.1114041 * day - kMoonPerigeeAtEpoch);
  const double nm = reduce360(kMoonNodeAtEpoch - 0.0529539 * day);
  const double evection = 1.2739 * sinDeg(2.0 * (l - ls) - mm);
  const double annual = 0.1858 * sinDeg(ms);
  const double third = 0.37 * sinDeg(ms);
  const double mc = mm + evection - annual - third;
  const double centre = 6.2886 * sinDeg(mc);
  const double fourth = 0.214 * sinDeg(2.0 * mc);
  const double l1 = l + evection + centre - annual + fourth;
  const double variation = 0.6583 * sinDeg(2.0 * (l1 - ls));
  const double l2 = l1 + variation;
  const double n1 = nm - 0.16 * sinDeg(ms);

  const double sinArg = sinDeg(l2 - n1);
  MoonPhaseInfo info;
  info.eclipticLongitude = static_cast<float>(
      n1 + std::atan2(sinArg * cosDeg(kMoonInclinationDeg), cosDeg(l2 - n1)) * kToDeg);
  info.eclipticLatitude =
      static_cast<float>(std::asin(sinArg * sinDeg(kMoonInclinationDeg)) * kToDeg);
  info.illuminatedFraction = static_cast<float>((1.0 - cosDeg(l2 - ls)) / 2.0);
  const double distanceKm = kMoonSemiMajorAxisKm * (1.0 - kMoonEccentricity * kMoonEccentricity) /
                            (1.0 + kMoonEccentricity * cosDeg(mc + centre));
  info.distanceKm = static_cast<float>(distanceKm);
  info.angularDiameter =
      static_cast<float>(kMoonAngularSizeDeg / (distanceKm / kMoonSemiMajorAxisKm));

  // The age from the last true new Moon that has come: never negative just before a new Moon that
  // falls after its mean time, never beyond the lunation just after one that falls before it.
  info.ageDays = static_cast<float>(jd - lastNewMoonAtOrBefore(jd));
  return info;
}

MoonPhaseInfo phaseInfoForDate(int year, int month, int day, int hour, int minute) {
  return computePhaseInfo(julianDate(year, month, day, hour, minute));
}

double meanPhase(double jd, double k) {
  const double t = (jd - 2415020.0) / 36525.0;
  const double t2 = t * t;
  const double t3 = t2 * t;
  return 2415020.75933 + kSynodicMonth * k + 0.0001178 * t2 - 0.000000155 * t3 +
         0.00033 * sinDeg(166.56 + 132.87 * t - 0.009173 * t2);
}

double truePhase(double k, double fraction) {
  k += fraction;
  const double t = k / 1236.85;
  const double t2 = t * t;
  const double t3 = t2 * t;
  double jd = 2415020.75933 + kSynodicMonth * k + 0.0001178 * t2 - 0.000000155 * t3 +
              0.00033 * sinDeg(166.56 + 132.87 * t - 0.009173 * t2);
  const bool newOrFull = fraction < 0.01 || std::fabs(fraction - 0.5) < 0.01;
  const bool quarter = std::fabs(fraction - 0.25) < 0.01 || std::fabs(fraction - 0.75) < 0.01;
  if (!newOrFull && !quarter) return jd;

  // Sun's mean anomaly, Moon's mean anomaly and argument of latitude, degrees.
  const double ms = 359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3;
  const double mm = 306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3;
  const double f = 21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3;
  // The sines of the multiples and sums in the series come from the sine and cosine of the three
  // arguments by the angle-addition formulas: 3 sine-cosine pairs instead of 15 sines (the phase
  // search runs 5 of these series per call). They equal the direct sines to about 1e-16; the test
  // keeps the term-by-term form of the method as a reference twin.
  const double sMs = std::sin(ms * kToRad), cMs = std::cos(ms * kToRad);
  const double sMm = std::sin(mm * kToRad), cMm = std::cos(mm * kToRad);
  const double sF = std::sin(f * kToRad), cF = std::cos(f * kToRad);
  const double s2Ms = 2.0 * sMs * cMs, c2Ms = cMs * cMs - sMs * sMs;
  const double s2Mm = 2.0 * sMm * cMm, c2Mm = cMm * cMm - sMm * sMm;
  const double s3Mm = s2Mm * cMm + c2Mm * sMm;
  const double s2F = 2.0 * sF * cF, c2F = cF * cF - sF * sF;
  const double sMsPlusMm = sMs * cMm + cMs * sMm;     // sin(Ms + Mm)
  const double sMsMinusMm = sMs * cMm - cMs * sMm;    // sin(Ms − Mm)
  const double s2FPlusMs = s2F * cMs + c2F * sMs;     // sin(2F + Ms)
  const double s2FMinusMs = s2F * cMs - c2F * sMs;    // sin(2F − Ms)
  const double s2FPlusMm = s2F * cMm + c2F * sMm;     // sin(2F + Mm)
  const double s2FMinusMm = s2F * cMm - c2F * sMm;    // sin(2F − Mm)
  const double sMsPlus2Mm = sMs * c2Mm + cMs * s2Mm;  // sin(Ms + 2Mm)

  if (newOrFull) {
    jd += (0.1734 - 0.000393 * t) * sMs + 0.0021 * s2Ms - 0.4068 * sMm + 0.0161 * s2Mm -
          0.0004 * s3Mm + 0.0104 * s2F - 0.0051 * sMsPlusMm - 0.0074 * sMsMinusMm +
          0.0004 * s2FPlusMs - 0.0004 * s2FMinusMs - 0.0006 * s2FPlusMm + 0.001 * s2FMinusMm +
          0.0005 * sMsPlus2Mm;
  } else {
    const double sMsMinus2Mm = sMs * c2Mm - cMs * s2Mm;  // sin(Ms − 2Mm)
    const double s2MsPlusMm = s2Ms * cMm + c2Ms * sMm;   // sin(2Ms + Mm)
    jd += (0.1721 - 0.0004 * t) * sMs + 0.0021 * s2Ms - 0.628 * sMm + 0.0089 * s2Mm -
          0.0004 * s3Mm + 0.0079 * s2F - 0.0119 * sMsPlusMm - 0.0047 * sMsMinusMm +
          0.0003 * s2FPlusMs - 0.0004 * s2FMinusMs - 0.0006 * s2FPlusMm + 0.0021 * s2FMinusMm +
          0.0003 * sMsPlus2Mm + 0.0004 * sMsMinus2Mm - 0.0003 * s2MsPlusMm;
    if (fraction < 0.5) {
      jd += 0.0028 - 0.0004 * cMs + 0.0003 * cMm;
    } else {
      jd += -0.0028 + 0.0004 * cMs - 0.0003 * cMm;
    }
  }
  return jd;
}

double lunationAt(double jd) {
  if (!std::isfinite(jd)) return std::nan("");  // the search below would never end
  double a = jd - 45.0;
  const CalendarDate date = calendarFromJulian(a);
  double k = std::floor((date.year + (date.month - 1) / 12.0 - 1900.0) * 12.3685);
  double t1 = meanPhase(a, k);
  for (;;) {
    a += kSynodicMonth;
    const double t2 = meanPhase(a, k + 1.0);
    if (t1 <= jd && jd < t2) break;
    t1 = t2;
    k += 1.0;
  }
  return k;
}

PhaseTimes phaseTimesOfLunation(double k) {
  return {truePhase(k, 0.0), truePhase(k, 0.25), truePhase(k, 0.5), truePhase(k, 0.75),
          truePhase(k + 1.0, 0.0)};
}

PhaseTimes findPhaseTimes(double jd) {
  if (!std::isfinite(jd)) return {};
  return phaseTimesOfLunation(lunationAt(jd));
}

double lastNewMoonAtOrBefore(double jd) {
  if (!std::isfinite(jd)) return jd;
  const double k = lunationAt(jd);
  // The lunation is chosen by the mean new Moons; the true ones lie up to about 0.6 day to
  // either side, so the one that has come may belong to the lunation before or after.
  const double newMoon = truePhase(k, 0.0);
  if (newMoon > jd) return truePhase(k - 1.0, 0.0);
  const double nextNewMoon = truePhase(k + 1.0, 0.0);
  return nextNewMoon <= jd ? nextNewMoon : newMoon;
}

int phaseNameIdForAge(double ageDays) {
  const double rounded = std::round(ageDays);  // halves away from zero
  const int i = (rounded >= 0.0 && rounded <= 29.0) ? static_cast<int>(rounded) : 0;
  return kFirstPhaseNameId + kPhaseNameByAge[static_cast<std::size_t>(i)];
}

std::string_view phaseNameForAge(double ageDays) {
  return stringResource(phaseNameIdForAge(ageDays));
}

}  // namespace cratera
