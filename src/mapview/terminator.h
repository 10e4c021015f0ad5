#pragma once

// The terminator's night band: where the nearly black night begins beyond the terminator. The
// terminator's longitude and the night limb come from TerminatorFromColongitude
// (astronomy/colongitude.h).

namespace cratera {

// Half a synodic month, days: past this age the Moon wanes and the night lies to the east.
inline constexpr double kWaningAfterAgeDays = 14.7652945;

// Width of the half-tone band between the terminator and the dark night, degrees of longitude.
inline constexpr double kTerminatorBandDeg = 2.0;

// The longitude of the dark night's edge: the terminator moved the band's width into the night,
// L + 2 while the Moon wanes (age above half a month), else L - 2.
double NightEdgeLongitude(double terminatorDeg, double ageDays);

}  // namespace cratera
