#include "tools/telescope.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "resources/string_table.h"
#include "shell/field_scanner.h"
#include "shell/format.h"
#include "shell/units.h"

namespace cratera {
namespace {

constexpr int kKmUnitString = 13012;     // " km "
constexpr int kMilesUnitString = 13013;  // " miles "
constexpr int kMetresUnitString = 13014;  // " m "

bool Positive(double value) { return value > 0 && std::isfinite(value); }

// A result as stored: non-finite values are 0 and the rest stays within float's range.
float Stored(double value) {
  if (!std::isfinite(value)) return 0;
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

std::string Formatted(const char* format, double a, double b, double c = 0, double d = 0) {
  char text[512];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  std::string result = text;
  if (result.size() > kMaxFormattedLength) result.resize(kMaxFormattedLength);
  return result;
}

double DiameterInches(const ScopeData& scope) {
  return scope.scopeMetric ? scope.objectiveDiameter / kMillimetresPerInch
                           : static_cast<double>(scope.objectiveDiameter);
}

const char* FieldName(ScopeField field) {
  switch (field) {
    case ScopeField::Diameter: return "Diameter";
    case ScopeField::FocalLength: return "telescope's Focal Length";
    case ScopeField::FocalRatio: return "F/#";
    case ScopeField::ApparentField: return "eyepiece's Field Of View";
    case ScopeField::EyepieceFocalLength: return "eyepiece's Focal Length";
    case ScopeField::BarlowFactor: return "Barlow Lens factor";
  }
  return "";
}

// The number a field holds, blanks around it allowed; a fault otherwise.
std::optional<ScopeFieldError> ReadNumber(ScopeField field, std::string_view text, float& out) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  const std::string name = FieldName(field);
  if (first == std::string_view::npos)
    return ScopeFieldError{field, "The " + name + " is empty: please type a number."};
  text = text.substr(first, last - first + 1);
  float value = 0;
  const char* end = text.data() + text.size();
  if (FieldScanner::parseFloat(text.data(), end, value) != end)
    return ScopeFieldError{field, "The " + name + " must be a number: \"" + std::string(text) +
                                      "\" is not one."};
  if (!(value > 0)) return ScopeFieldError{field, "The " + name + " must be greater than zero."};
  if (value >= kLargestScopeValue)
    return ScopeFieldError{field, "The " + name + " must be less than " +
                                      Formatted("%.0f", kLargestScopeValue, 0) + "."};
  out = value;
  return std::nullopt;
}

}  // namespace

ScopeResults CalculateScope(const ScopeData& scope) {
  const double focalMm = scope.scopeMetric ? static_cast<double>(scope.focalLength)
                                           : scope.focalLength * kMillimetresPerInch;
  const double diameterInches = DiameterInches(scope);
  const double eyepiece = scope.eyepieceFocalLength;

  double magnification = 0;
  double trueField = 0;
  if (Positive(eyepiece) && Positive(focalMm)) {
    magnification = focalMm / eyepiece;
    trueField = scope.eyepieceApparentField / (scope.focalLength / eyepiece);
    if (!scope.scopeMetric) trueField /= kMillimetresPerInch;
  }
  if (scope.barlowInUse) {
    if (Positive(scope.barlowFactor)) {
      magnification *= scope.barlowFactor;
      trueField /= scope.barlowFactor;
    } else {
      magnification = 0;
      trueField = 0;
    }
  }
  const double resolution = Positive(diameterInches) ? kDawesArcSecondsInch / diameterInches : 0;

  ScopeResults results;
  results.magnification = Stored(magnification);
  results.trueField = Stored(trueField);
  results.resolution = Stored(resolution);
  results.smallestFeatureMiles = Stored(kMoonMilesPerArcSecond * results.resolution);
  return results;
}

std::string MagnificationText(const ScopeData& scope, const ScopeResults& results) {
  const double diameterInches = DiameterInches(scope);
  const double perInch = Positive(diameterInches) ? results.magnification / diameterInches : 0;
  return Formatted(
      "Magnification: %.1f      \t\t(%.0fx per inch)\rTrue FOV: %.2f degrees (%.1f min)",
      results.magnification, perInch, results.trueField, results.trueField * 60.0);
}

std::string ResolutionText(const ScopeResults& results, bool metricDistances) {
  const std::string airy = Formatted("Airy disk: %.2f \" (arc sec)\r", results.resolution, 0);
  double size = results.smallestFeatureMiles;
  int unit = kMilesUnitString;
  const char* format = "Smallest feature: %.2f %s";
  if (metricDistances) {
    size = KmFromMiles(size);
    unit = kKmUnitString;
    if (size < 1) {
      size *= 1000;
      unit = kMetresUnitString;
      format = "Smallest feature: %.0f %s";
    }
  }
  char text[512];
  std::snprintf(text, sizeof text, format, size, std::string(stringResource(unit)).c_str());
  std::string result = airy + text;
  if (result.size() > kMaxFormattedLength) result.resize(kMaxFormattedLength);
  return result;
}

void DeriveFocalValues(ScopeData& scope) {
  if (scope.focalLengthGiven) {
    if (Positive(scope.objectiveDiameter))
      scope.focalRatio = Stored(static_cast<double>(scope.focalLength) / scope.objectiveDiameter);
  } else {
    scope.focalLength = Stored(static_cast<double>(scope.objectiveDiameter) * scope.focalRatio);
  }
}

std::optional<ScopeFieldError> ReadScopeFields(const ScopeFields& fields, ScopeData& scope) {
  ScopeData read = scope;
  read.scopeMetric = fields.metric ? 1 : 0;
  read.focalLengthGiven = fields.focalLengthGiven ? 1 : 0;
  read.barlowInUse = fields.barlowInUse ? 1 : 0;
  if (auto fault = ReadNumber(ScopeField::Diameter, fields.diameter, read.objectiveDiameter))
    return fault;
  if (fields.focalLengthGiven) {
    if (auto fault = ReadNumber(ScopeField::FocalLength, fields.focalLength, read.focalLength))
      return fault;
  } else if (auto fault = ReadNumber(ScopeField::FocalRatio, fields.focalRatio, read.focalRatio)) {
    return fault;
  }
  if (auto fault =
          ReadNumber(ScopeField::ApparentField, fields.apparentField, read.eyepieceApparentField))
    return fault;
  if (auto fault = ReadNumber(ScopeField::EyepieceFocalLength, fields.eyepieceFocalLength,
                              read.eyepieceFocalLength))
    return fault;
  float factor = 0;
  const auto factorFault = ReadNumber(ScopeField::BarlowFactor, fields.barlowFactor, factor);
  if (fields.barlowInUse && factorFault) return factorFault;
  if (!factorFault) read.barlowFactor = factor;
  DeriveFocalValues(read);
  scope = read;
  return std::nullopt;
}

}  // namespace cratera
