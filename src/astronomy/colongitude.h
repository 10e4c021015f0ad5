#pragma once

namespace cratera {

// Selenographic colongitude of the Sun, degrees in [0, 360): 0 near first quarter, 90 near full
// Moon, 180 near last quarter, 270 near new Moon. It places the terminator on the map.
// Given: jd, Julian date in Universal Time, used directly (no dynamical-time correction).
// Notes: leading terms of the lunar theory, low-accuracy Sun and nutation; good to a few tenths of
// a degree over the centuries around 2000. Degrees and radians convert with 0.0174533.
// Reference: Meeus, Astronomical Algorithms (1st ed.), chapters on the solar coordinates, the
// position of the Moon, nutation and the physical ephemeris of the Moon.
double computeColongitude(double jd);

// The selenographic position of the Sun from which the colongitude is made.
struct SelenographicSun {
  double longitudeDeg = 0;  // l0 = A − F, not reduced
  double latitudeRad = 0;   // b0, north positive
};

// Given: jd, Julian date in UT. The colongitude is 90 − l0 (reduced), or 450 − l0 above 90.
SelenographicSun selenographicSun(double jd);

// Where the terminator lies for a colongitude K (degrees, any value; reduced below 360): the
// colongitude is folded to the Sun's angle a past the terminator (K − 270 above 270, with the
// night to the west; K − 90 above 90, night to the east; else K + 90, night to the west), and
// the terminator's longitude is L = 180 − a − 90. The map draws its night from it and the
// display filter's automatic longitude range shows the sunlit side of it.
struct TerminatorPlace {
  double longitudeDeg = 0;    // L, east positive
  double nightLimbDeg = -90;  // the limb on the night side: -90 (west) or +90 (east)
};
TerminatorPlace TerminatorFromColongitude(double colongitudeDeg);

}  // namespace cratera
