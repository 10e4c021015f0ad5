#include "astronomy/riseset.h"

#include <cmath>

namespace cratera {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;                                // P2
constexpr double kRadPerDeg = kPi / 180.0;                          // R1
constexpr double kSiderealPerHour = 15.0 * kRadPerDeg * 1.0027379;  // K1: sidereal turn per hour

// Fraction of a revolution count, in [0, 1). Any whole turn dropped here is the same angle, and
// the right ascensions are unwrapped below, so floor and truncation would give the same events.
double revolutionFraction(double turns) {
  return turns - std::floor(turns);
}

// Julian date of 0 h UT of a date of the proleptic Gregorian calendar, the calendar of every date
// the program handles: the Moon is searched on the day shown, before 1583 as well.
double julianDateAtZeroHour(int year, int month, int day) {
  return julianDayNumber(year, month, day) - 0.5;
}

// Three-point interpolation at fraction p of the span y1 (p = 0), y2 (p = ½), y3 (p = 1).
double interpolate3(double y1, double y2, double y3, double p) {
  const double a = y2 - y1;
  const double b = y3 - y2 - a;
  return y1 + p * (2.0 * a + b * (2.0 * p - 1.0));
}

// Height function of the horizon test: positive when the Moon is above the event's zenith distance.
double heightAbove(double sinLat, double cosLat, double cosZenith, double decl, double hourAngle) {
  return sinLat * std::sin(decl) + cosLat * std::cos(decl) * std::cos(hourAngle) - cosZenith;
}

}  // namespace

SkyPosition moonSkyPosition(double u) {
  // Fundamental arguments in revolutions from J2000.0.
  const double L = revolutionFraction(0.606434 + 0.03660110129 * u) * kTwoPi;  // mean longitude
  const double M = revolutionFraction(0.374897 + 0.03629164709 * u) * kTwoPi;  // mean anomaly
  const double F = revolutionFraction(0.259091 + 0.0367481952 * u) * kTwoPi;   // arg. of latitude
  const double D = revolutionFraction(0.827362 + 0.03386319198 * u) * kTwoPi;  // elongation
  const double N = revolutionFraction(0.347343 - 0.00014709391 * u) * kTwoPi;  // node
  const double G = revolutionFraction(0.993126 + 0.0027377785 * u) * kTwoPi;   // Sun's anomaly

  const double V = 0.39558 * std::sin(F + N) + 0.082 * std::sin(F) + 0.03257 * std::sin(M - F - N) +
                   0.01092 * std::sin(M + F + N) + 0.00666 * std::sin(M - F) -
                   0.00644 * std::sin(M + F - 2 * D + N) - 0.00331 * std::sin(F - 2 * D + N) -
                   0.00304 * std::sin(F - 2 * D) - 0.0024 * std::sin(M - F - 2 * D - N) +
                   0.00226 * std::sin(M + F) - 0.00108 * std::sin(M + F - 2 * D) -
                   0.00079 * std::sin(F - N) + 0.00078 * std::sin(F + 2 * D + N);
  const double U = 1 - 0.10828 * std::cos(M) - 0.0188 * std::cos(M - 2 * D) -
                   0.01479 * std::cos(2 * D) + 0.00181 * std::cos(2 * M - 2 * D) -
                   0.00147 * std::cos(2 * M) - 0.00105 * std::cos(2 * D - G) -
                   0.00075 * std::cos(M - 2 * D + G);
  const double W = 0.10478 * std::sin(M) - 0.04105 * std::sin(2 * F + 2 * N) -
                   0.0213 * std::sin(M - 2 * D) - 0.01779 * std::sin(2 * F + N) +
                   0.01774 * std::sin(N) + 0.00987 * std::sin(2 * D) -
                   0.00338 * std::sin(M - 2 * F - 2 * N) - 0.00309 * std::sin(G) -
                   0.0019 * std::sin(2 * F) - 0.00144 * std::sin(M + N) -
                   0.00144 * std::sin(M - 2 * F - N) - 0.00113 * std::sin(M + 2 * F + 2 * N) -
                   0.00094 * std::sin(M - 2 * D + G) - 0.00092 * std::sin(2 * M - 2 * D);

  SkyPosition position;
  double s = W / std::sqrt(U - V * V);
  position.rightAscensionRad = L + std::atan(s / std::sqrt(1 - s * s));
  s = V / std::sqrt(U);
  position.declinationRad = std::atan(s / std::sqrt(1 - s * s));
  position.distanceEarthRadii = 60.40974 * std::sqrt(U);
  return position;
}

MoonriseRecord riseSetForDay(int year, int month, int day, double latitudeDeg, double longitudeDeg,
                             int zoneHours) {
  MoonriseRecord record;
  const double t = julianDateAtZeroHour(year, month, day) - 2451545.0;
  const double z0 = zoneHours / 24.0;  // the zone-time day starts this fraction after 0 h UT

  // Local sidereal time at the start of the zone-time day.
  double s =
      24110.5 + 8640184.813 * (t / 36525.0) + 86636.6 * z0 + 86400.0 * (longitudeDeg / 360.0);
  s = revolutionFraction(s / 86400.0);
  const double t0 = s * 360.0 * kRadPerDeg;

  // The Moon at zone-time midnight, noon and the next midnight.
  SkyPosition at[3];
  for (int k = 0; k < 3; ++k) at[k] = moonSkyPosition(t + z0 + 0.5 * k);
  // Keep the right ascension increasing through the day, so that a passage through 0 h does not
  // send the interpolation round the sky.
  if (at[1].rightAscensionRad <= at[0].rightAscensionRad) at[1].rightAscensionRad += kTwoPi;
  if (at[2].rightAscensionRad <= at[1].rightAscensionRad) at[2].rightAscensionRad += kTwoPi;

  // Zenith distance of the event: refraction, semidiameter and parallax at the noon distance.
  const double zenith = kRadPerDeg * (90.567 - 41.685 / at[1].distanceEarthRadii);
  const double sinLat = std::sin(latitudeDeg * kRadPerDeg);
  const double cosLat = std::cos(latitudeDeg * kRadPerDeg);
  const double cosZenith = std::cos(zenith);

  double a0 = at[0].rightAscensionRad;
  double d0 = at[0].declinationRad;
  double v0 = 0;
  for (int h = 0; h < 24; ++h) {
    const double p = (h + 1) / 24.0;
    double a2 =
        interpolate3(at[0].rightAscensionRad, at[1].rightAscensionRad, at[2].rightAscensionRad, p);
    const double d2 =
        interpolate3(at[0].declinationRad, at[1].declinationRad, at[2].declinationRad, p);
    const double l0 = t0 + h * kSiderealPerHour;
    const double l2 = l0 + kSiderealPerHour;
    if (a2 < a0) a2 += kTwoPi;
    const double h0 = l0 - a0;
    const double h2 = l2 - a2;
    const double h1 = (h2 + h0) / 2.0;  // hour angle at the half hour
    const double d1 = (d2 + d0) / 2.0;  // declination at the half hour

    if (h == 0) v0 = heightAbove(sinLat, cosLat, cosZenith, d0, h0);
    const double v2 = heightAbove(sinLat, cosLat, cosZenith, d2, h2);

    const bool sameSign = (v0 > 0 && v2 > 0) || (v0 <= 0 && v2 <= 0);
    if (!sameSign) {
      // A quadratic through the heights at the hour, the half hour and the next hour.
      const double v1 = heightAbove(sinLat, cosLat, cosZenith, d1, h1);
      const double qa = 2 * v2 - 4 * v1 + 2 * v0;
      const double qb = 4 * v1 - 3 * v0 - v2;
      const double disc = qb * qb - 4 * qa * v0;
      if (disc >= 0) {
        const double root = std::sqrt(disc);
        // The heights change sign within the hour, so one root lies in 0 … 1; a quadratic that
        // degenerates to a straight line has only that one.
        double e;
        if (qa == 0) {
          e = -v0 / qb;
        } else {
          e = (-qb + root) / (2 * qa);
          if (e > 1 || e < 0) e = (-qb - root) / (2 * qa);
        }

        const double t3 = h + e;
        // Truncated, not rounded: 14:37.9 is 14:37.
        const auto eventHour = static_cast<int32_t>(t3);
        const auto eventMinute = static_cast<int32_t>((t3 - eventHour) * 60.0);

        const double h7 = h0 + e * (h2 - h0);
        const double n = -std::cos(d1) * std::sin(h7);
        const double d = cosLat * std::sin(d1) - sinLat * std::cos(d1) * std::cos(h7);
        double azimuth = std::atan(n / d) / kRadPerDeg;
        if (d < 0) azimuth += 180.0;
        if (azimuth < 0) azimuth += 360.0;
        if (azimuth > 360.0) azimuth -= 360.0;

        // A later event of the same kind in the day replaces an earlier one.
        if (v0 < 0 && v2 > 0) {
          record.riseHour = eventHour;
          record.riseMinute = eventMinute;
          record.riseAzimuth = azimuth;
          record.riseFound = true;
        } else if (v0 > 0 && v2 < 0) {
          record.setHour = eventHour;
          record.setMinute = eventMinute;
          record.setAzimuth = azimuth;
          record.setFound = true;
        }
      }
    }
    a0 = a2;
    d0 = d2;
    v0 = v2;
  }
  return record;
}

bool needsNextDaySet(const MoonriseRecord& today) {
  return !today.setFound;
}

MoonriseRecord combineRiseSet(const MoonriseRecord& today, const MoonriseRecord& nextDay) {
  MoonriseRecord record = today;
  if (!today.riseFound && !today.setFound) {
    // Up or down all day (high latitudes): the record keeps its zeros.
    return MoonriseRecord{};
  }
  double rise = record.riseHour + record.riseMinute / 60.0;
  double set = record.setHour + record.setMinute / 60.0;
  // Compared with the minutes, so that a set and a later rise within the same hour still count as
  // the set belonging to the next day's morning.
  bool setsNextDay = set < rise;
  if (needsNextDaySet(today)) {
    // No set on the day: the Moon sets on the next day (at midnight, 24 − rise hours up, when the
    // next day has none either).
    record.setHour = nextDay.setHour;
    record.setMinute = nextDay.setMinute;
    record.setAzimuth = nextDay.setAzimuth;
    record.setFound = nextDay.setFound;
    set = record.setHour + record.setMinute / 60.0;
    setsNextDay = true;
  }
  record.upHours = static_cast<float>(setsNextDay ? set + 24.0 - rise : set - rise);
  double transit = rise + record.upHours / 2.0;
  if (transit > 24.0) transit -= 24.0;
  record.transitHour = static_cast<int32_t>(transit);
  record.transitMinute = static_cast<int32_t>((transit - record.transitHour) * 60.0);
  record.transitFound = record.riseFound && record.setFound;
  return record;
}

MoonriseRecord computeMoonriseRecord(const MomentRecord& localMoment, double latitudeDeg,
                                     double longitudeDeg, int activeZoneHours) {
  const MoonriseRecord today = riseSetForDay(localMoment.year, localMoment.month, localMoment.day,
                                             latitudeDeg, longitudeDeg, activeZoneHours);
  MoonriseRecord nextDay;
  if (needsNextDaySet(today)) {
    MomentRecord next = localMoment;
    ++next.day;
    advanceOneDay(next);
    nextDay =
        riseSetForDay(next.year, next.month, next.day, latitudeDeg, longitudeDeg, activeZoneHours);
  }
  return combineRiseSet(today, nextDay);
}

float computeMoonArcAngle(const MoonriseRecord& record, const MomentRecord& localMoment,
                          bool rotateToSky, float typedAngle) {
  float angle = typedAngle;
  if (rotateToSky) {
    if ((!record.riseFound && !record.setFound) || record.upHours <= 0.0f) {
      // Nothing rose or set today: no arc to place the Moon on; the picture stands as after a set.
      return 90.0f;
    }
    const float rise = static_cast<float>(record.riseHour) + record.riseMinute / 60.0f;
    float now = static_cast<float>(localMoment.hour) + localMoment.minute / 60.0f;
    if (now < rise) now += 24.0f;
    angle = ((now - rise) / record.upHours) * 180.0f - 90.0f;
  }
  if (angle > 90.0f) angle = 90.0f;
  if (angle < -90.0f) angle = -90.0f;
  return angle;
}

}  // namespace cratera
