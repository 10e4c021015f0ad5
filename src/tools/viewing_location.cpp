#include "tools/viewing_location.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "shell/field_scanner.h"

namespace cratera {
namespace {

// The whole field as one signed decimal number, or nothing.
std::optional<double> WholeNumber(std::string_view text) {
  FieldScanner fields(text);
  float value = 0;
  if (!fields.number(value) || !fields.atEnd()) return std::nullopt;
  return value;
}

// "h", "h.f" or "h:mm" with an optional sign, in hours.
std::optional<double> ZoneHours(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return WholeNumber(text);
  FieldScanner hoursField(text.substr(0, colon));
  FieldScanner minutesField(text.substr(colon + 1));
  std::string_view hoursText;
  int64_t hours = 0;
  int64_t minutes = 0;
  if (!hoursField.word(hoursText) || !hoursField.atEnd()) return std::nullopt;
  FieldScanner hoursNumber(hoursText);
  if (!hoursNumber.integer(hours, -99, 99) || !hoursNumber.atEnd()) return std::nullopt;
  const std::string_view minutesText = text.substr(colon + 1);
  if (minutesText.empty() || minutesText.front() == '+' || minutesText.front() == '-')
    return std::nullopt;
  if (!minutesField.integer(minutes, 0, 59) || !minutesField.atEnd()) return std::nullopt;
  const bool negative = hoursText.front() == '-';
  const double magnitude = static_cast<double>(std::llabs(hours)) + static_cast<double>(minutes) / 60;
  return negative ? -magnitude : magnitude;
}

TypedLocation Refused(LocationField field, const char* message) {
  TypedLocation result;
  result.badField = field;
  result.message = message;
  return result;
}

}  // namespace

TypedLocation ReadTypedLocation(std::string_view latitude, std::string_view longitude,
                                std::string_view zone) {
  const std::optional<double> lat = WholeNumber(latitude);
  if (!lat || *lat < -90 || *lat > 90)
    return Refused(LocationField::Latitude,
                   "The latitude must be a number of degrees from -90 to 90, north positive.");
  const std::optional<double> lon = WholeNumber(longitude);
  if (!lon || *lon < -180 || *lon > 180)
    return Refused(LocationField::Longitude,
                   "The longitude must be a number of degrees from -180 to 180, east positive.");
  const std::optional<double> hours = ZoneHours(zone);
  // std::round takes halves away from zero.
  const double whole = hours ? std::round(*hours) : 0;
  if (!hours || whole < kEasternmostZoneHoursWest || whole > kWesternmostZoneHoursWest)
    return Refused(LocationField::Zone,
                   "The time zone must be the hours from Greenwich, west positive, from -14 to 12 "
                   "(for example 5 for New York, -1 for Paris).");
  TypedLocation result;
  result.latitude = static_cast<float>(*lat);
  result.longitude = static_cast<float>(*lon);
  result.zoneHoursWest = static_cast<int16_t>(whole);
  return result;
}

}  // namespace cratera
