#pragma once

// The telescope calculator: from the telescope and eyepiece of the ScopeData record, the
// magnification, the true field of view, the resolving power (the Airy disk) and the smallest
// feature of the Moon the instrument shows, with the two result texts of the Telescope Info
// dialog; and the reading of the dialog's fields into the record, refusing what is not a usable
// number. Plain C++.

#include <optional>
#include <string>

#include "tools/scope_data.h"

namespace cratera {

inline constexpr double kMillimetresPerInch = 25.4;
// Dawes' limit: arc seconds resolved by a 1-inch objective.
inline constexpr double kDawesArcSecondsInch = 4.56;
// Miles of the Moon's surface per arc second seen from the Earth.
inline constexpr double kMoonMilesPerArcSecond = 1.2;
// The Moon's apparent diameter in degrees: a wider eyepiece field shows all of it.
inline constexpr double kMoonApparentDegrees = 0.6;

struct ScopeResults {
  float magnification = 0;
  float trueField = 0;             // degrees
  float resolution = 0;            // arc seconds
  float smallestFeatureMiles = 0;  // miles of the Moon's surface
};

// The results. A quantity whose inputs are not all positive (a record stored with a zero
// diameter, say) is 0, so that nothing is ever divided by zero.
[[nodiscard]] ScopeResults CalculateScope(const ScopeData& scope);

// "Magnification: 48.8 …(8x per inch)\rTrue FOV: 0.72 degrees (43.1 min)".
[[nodiscard]] std::string MagnificationText(const ScopeData& scope, const ScopeResults& results);
// "Airy disk: 0.76 \" (arc sec)\rSmallest feature: 0.91  miles ". With `metricDistances` the
// smallest feature is in km, or in m (whole metres) below 1 km.
[[nodiscard]] std::string ResolutionText(const ScopeResults& results, bool metricDistances);

// Whether a field of `trueField` degrees is wider than the Moon.
[[nodiscard]] inline bool FieldWiderThanMoon(double trueField) {
  return trueField > kMoonApparentDegrees;
}

// The focal length when it is given, the focal ratio otherwise, derived from the others; the
// ratio stays as it is when the diameter is not positive.
void DeriveFocalValues(ScopeData& scope);

// The dialog's input fields as typed.
enum class ScopeField { Diameter, FocalLength, FocalRatio, ApparentField, EyepieceFocalLength, BarlowFactor };

struct ScopeFields {
  bool metric = false;
  bool focalLengthGiven = false;
  bool barlowInUse = false;
  std::string diameter, focalLength, focalRatio, apparentField, eyepieceFocalLength, barlowFactor;
};

struct ScopeFieldError {
  ScopeField field;
  std::string message;
};

// The largest value a field takes.
inline constexpr double kLargestScopeValue = 100000;

// Reads the fields into `scope` and derives the other of focal length and focal ratio. Every
// field that is used must hold a number greater than zero and below kLargestScopeValue: the
// derived one of focal length and ratio is not read, nor is the Barlow factor when no Barlow lens
// is used (it is kept when it is a usable number). On a fault `scope` is left as it was and the
// first faulty field is returned with its message.
[[nodiscard]] std::optional<ScopeFieldError> ReadScopeFields(const ScopeFields& fields,
                                                             ScopeData& scope);

}  // namespace cratera
