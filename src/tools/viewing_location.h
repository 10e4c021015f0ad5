#pragma once

// Reading the viewing location the user typed: latitude and longitude in degrees (north and east
// positive) and the time zone in hours from Greenwich, positive west.

#include <cstdint>
#include <string>
#include <string_view>

namespace cratera {

// The fields of a typed location, for the message that names the first bad one.
enum class LocationField : uint8_t { None, Latitude, Longitude, Zone };

struct TypedLocation {
  LocationField badField = LocationField::None;  // None when every field was read
  std::string message;                           // why the bad field was refused
  float latitude = 0;
  float longitude = 0;
  int16_t zoneHoursWest = 0;
};

// The zones the world uses, in hours west of Greenwich.
inline constexpr int kEasternmostZoneHoursWest = -14;
inline constexpr int kWesternmostZoneHoursWest = 12;

// Reads the three fields. A number may carry a sign and surrounding spaces but nothing else.
// Latitude lies in −90…90 and longitude in −180…180. The zone is a whole number of hours; the
// settings keep whole hours only, so a half-hour zone typed as "5.5" or "5:30" (and quarter-hour
// ones) is rounded to the nearest hour with halves away from zero, as the list of places is built:
// India's −5:30 becomes −6 and Newfoundland's 3:30 becomes 4, moving rise and set times there by
// half an hour.
TypedLocation ReadTypedLocation(std::string_view latitude, std::string_view longitude,
                                std::string_view zone);

}  // namespace cratera
