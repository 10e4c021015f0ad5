#include "astronomy/colongitude.h"

#include <cmath>

namespace cratera {
namespace {

// The method's own degree-to-radian factor (six significant digits), used in both directions.
constexpr double kRad = 0.0174533;
// π as the two quadrant corrections of the arctangent take it.
constexpr double kQuadrantPi = 3.14159;
// Inclination of the mean lunar equator to the ecliptic, degrees (Meeus, Astronomical Algorithms).
constexpr double kInclinationDeg = 1.54242;

struct SunFromMoon {
  double l0Deg;  // A − F in degrees, not reduced
  double sinW;
  double cosBetaH;
  double sinBetaH;
};

// Steps 1–5 of the method up to l0; b0 is left to the caller that wants it.
SunFromMoon sunFromMoon(double jd) {
  const double t = (jd - 2451545.0) / 36525.0;
  const double t2 = t * t;
  const double t3 = t2 * t;

  // 1. The Sun, low accuracy.
  const double l0Sun = 280.466 + 36000.8 * t;  // degrees
  const double m = (357.529 + 35999.0 * t - 0.0001536 * t2 + t3 / 24490000.0) * kRad;
  const double c = (1.915 - 0.004817 * t - 0.000014 * t2) * std::sin(m) +
                   (0.01999 - 0.000101 * t) * std::sin(2.0 * m) + 0.00029 * std::sin(3.0 * m);
  const double e = 0.01671 - 0.00004204 * t - 0.0000001236 * t2;
  const double rKm = 0.99972 * 149598500.0 / (1.0 + e * std::cos(m + c * kRad));
  const double lambdaSunDeg =
      l0Sun + c - 0.00569 - 0.00478 * std::sin((125.04 - 1934.1 * t) * kRad);

  // 2. The Moon, leading terms; the linear coefficients are the whole numbers of the method.
  const double f = (93.2721 + 483202.0 * t - 0.003403 * t2 - t3 / 3526000.0) * kRad;
  const double lMoon = (218.316 + 481268.0 * t) * kRad;
  const double omega = (125.045 - 1934.14 * t + 0.002071 * t2 + t3 / 450000.0) * kRad;
  const double mMoon = (134.963 + 477199.0 * t + 0.008997 * t2 + t3 / 69700.0) * kRad;
  const double twoD = 2.0 * (297.85 + 445267.0 * t - 0.00163 * t2 + t3 / 545900.0) * kRad;
  const double lambda =
      lMoon + (6.289 * std::sin(mMoon) + 1.274 * std::sin(twoD - mMoon) + 0.6583 * std::sin(twoD) +
               0.2136 * std::sin(2.0 * mMoon) - 0.1851 * std::sin(m) - 0.1143 * std::sin(2.0 * f)) *
                  kRad;
  const double betaDeg = 5.128 * std::sin(f) + 0.2806 * std::sin(mMoon + f) +
                         0.2777 * std::sin(mMoon - f) + 0.1732 * std::sin(twoD - f);
  const double deltaKm = 385000.0 - 20954.0 * std::cos(mMoon) - 3699.0 * std::cos(twoD - mMoon) -
                         2956.0 * std::cos(twoD);

  // 3. Direction of the Sun seen from the Moon; 180/π is the inverse of the method's factor.
  const double q = deltaKm / rKm;
  const double lambdaH =
      (lambdaSunDeg + 180.0 +
       q * (1.0 / kRad) * std::cos(betaDeg * kRad) * std::sin(lambdaSunDeg * kRad - lambda)) *
      kRad;
  const double betaH = q * betaDeg * kRad;

  // 4. Nutation in longitude, arcseconds.
  const double deltaPsi = -17.2 * std::sin(omega) - 1.32 * std::sin(2.0 * l0Sun * kRad) -
                          0.23 * std::sin(2.0 * lMoon) + 0.21 * std::sin(2.0 * omega);

  // 5. Selenographic longitude of the Sun.
  const double w = lambdaH - (deltaPsi / 3600.0) * kRad - omega;
  const double inclination = kInclinationDeg * kRad;
  const double sinW = std::sin(w);
  const double cosBetaH = std::cos(betaH);
  const double sinBetaH = std::sin(betaH);
  const double y = sinW * cosBetaH * std::cos(inclination) - sinBetaH * std::sin(inclination);
  const double x = std::cos(w) * cosBetaH;
  double a;
  if (x == 0.0) {
    // The arctangent of ±infinity, by the sign of y, before the corrections below.
    a = y < 0.0 ? -1.5707963267948966 : 1.5707963267948966;
  } else {
    a = std::atan(y / x);
  }
  if (y * x < 0.0) a += kQuadrantPi;
  if (y < 0.0) a += kQuadrantPi;
  return {(a - f) / kRad, sinW, cosBetaH, sinBetaH};
}

}  // namespace

SelenographicSun selenographicSun(double jd) {
  const SunFromMoon s = sunFromMoon(jd);
  const double inclination = kInclinationDeg * kRad;
  const double b0 =
      std::asin(-s.sinW * s.cosBetaH * std::sin(inclination) - s.sinBetaH * std::cos(inclination));
  return {s.l0Deg, b0};
}

double computeColongitude(double jd) {
  double l0 = sunFromMoon(jd).l0Deg;
  // 6. Reduce into [0, 360) by the truncated quotient, then turn longitude into colongitude.
  l0 -= 360.0 * std::trunc(l0 / 360.0);
  if (l0 < 0.0) l0 += 360.0;
  double c0 = l0 <= 90.0 ? 90.0 - l0 : 450.0 - l0;
  // 450 − l0 rounds to exactly 360 for an l0 within a few units in the last place above 90; that
  // colongitude is 0 in the range promised.
  if (c0 >= 360.0) c0 -= 360.0;
  return c0;
}

TerminatorPlace TerminatorFromColongitude(double colongitudeDeg) {
  double k = std::fmod(colongitudeDeg, 360.0);
  if (k < 0.0) k += 360.0;
  TerminatorPlace place;
  double a = 0;
  if (k > 270.0) {
    place.nightLimbDeg = -90.0;
    a = k - 270.0;
  } else if (k > 90.0) {
    place.nightLimbDeg = 90.0;
    a = k - 90.0;
  } else {
    place.nightLimbDeg = -90.0;
    a = k + 90.0;
  }
  place.longitudeDeg = 180.0 - a - 90.0;
  return place;
}

}  // namespace cratera
