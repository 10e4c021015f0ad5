// Reading a typed viewing location: numbers with signs and spaces, the ranges of latitude,
// longitude and zone, half-hour zones rounded to whole hours, and which field a refusal names.

#include "tools/viewing_location.h"

#include <gtest/gtest.h>

namespace cratera {
namespace {

struct Accepted {
  const char* latitude;
  const char* longitude;
  const char* zone;
  float expectLatitude;
  float expectLongitude;
  int expectZone;
};

TEST(ReadTypedLocation, AcceptsNumbersWithinRange) {
  const Accepted cases[] = {
      {"42.360", "-71.060", "5", 42.36f, -71.06f, 5},
      {" +51.5 ", " -0.1", " 0 ", 51.5f, -0.1f, 0},
      {"-90", "180", "12", -90, 180, 12},
      {"90", "-180", "-14", 90, -180, -14},
      {"22.533", "88.367", "-5.5", 22.533f, 88.367f, -6},  // India, rounded away from zero
      {"22.533", "88.367", "-5:30", 22.533f, 88.367f, -6},
      {"47.56", "-52.71", "3:30", 47.56f, -52.71f, 4},     // Newfoundland
      {"47.56", "-52.71", "3.4", 47.56f, -52.71f, 3},
      {"-0.5", "0", "-0:45", -0.5f, 0, -1},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(std::string(c.latitude) + " / " + c.longitude + " / " + c.zone);
    const TypedLocation typed = ReadTypedLocation(c.latitude, c.longitude, c.zone);
    ASSERT_EQ(typed.badField, LocationField::None) << typed.message;
    EXPECT_FLOAT_EQ(typed.latitude, c.expectLatitude);
    EXPECT_FLOAT_EQ(typed.longitude, c.expectLongitude);
    EXPECT_EQ(typed.zoneHoursWest, c.expectZone);
  }
}

struct Refused {
  const char* latitude;
  const char* longitude;
  const char* zone;
  LocationField field;
};

TEST(ReadTypedLocation, RefusesTheFirstBadFieldWithAMessage) {
  const Refused cases[] = {
      {"", "0", "0", LocationField::Latitude},
      {"north", "0", "0", LocationField::Latitude},
      {"42.3N", "0", "0", LocationField::Latitude},
      {"90.01", "0", "0", LocationField::Latitude},
      {"-91", "x", "x", LocationField::Latitude},
      {"0", "", "0", LocationField::Longitude},
      {"0", "180.5", "0", LocationField::Longitude},
      {"0", "1e400", "0", LocationField::Longitude},
      {"0", "7 1", "0", LocationField::Longitude},
      {"0", "0", "", LocationField::Zone},
      {"0", "0", "EST", LocationField::Zone},
      {"0", "0", "13", LocationField::Zone},
      {"0", "0", "-14.5", LocationField::Zone},
      {"0", "0", "5:", LocationField::Zone},
      {"0", "0", "5:60", LocationField::Zone},
      {"0", "0", "5:-30", LocationField::Zone},
      {"0", "0", ":30", LocationField::Zone},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string(c.latitude) + " / " + c.longitude + " / " + c.zone);
    const TypedLocation typed = ReadTypedLocation(c.latitude, c.longitude, c.zone);
    EXPECT_EQ(typed.badField, c.field);
    EXPECT_FALSE(typed.message.empty());
  }
}

}  // namespace
}  // namespace cratera
