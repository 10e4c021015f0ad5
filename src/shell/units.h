#pragma once

// The program's unit conversions, one home for each: miles and kilometres, degrees and radians.

namespace cratera {

// Distances are kept in km; miles are derived with 39370 inches per km, 12 inches per foot and
// 5280 feet per mile (so a mile is 63360 / 39370 = 1.6093472 km, the US survey mile).
inline constexpr double kInchesPerKm = 39370.0;
inline constexpr double kInchesPerFoot = 12.0;
inline constexpr double kFeetPerMile = 5280.0;
inline constexpr double kInchesPerMile = kInchesPerFoot * kFeetPerMile;

// Miles of `km` kilometres; a whole number of miles is this truncated toward zero.
constexpr double MilesFromKm(double km) { return km * kInchesPerKm / kInchesPerMile; }
// Kilometres of `miles` miles.
constexpr double KmFromMiles(double miles) { return miles * kInchesPerMile / kInchesPerKm; }

// Degrees per radian as the program uses it everywhere: this value, not 57.29577951….
inline constexpr double kDegreesPerRadian = 57.295827909;

}  // namespace cratera
