#pragma once

#include <array>
#include <cstdint>

namespace cratera {

// One passage of the Moon through perigee or apogee.
struct ApsisEvent {
  double jd = 0;          // Julian date of the passage (UT); 0 marks an empty slot
  double apogeeFlag = 0;  // 1.0 for apogee, 0.0 for perigee
  double distanceKm = 0;
  uint8_t isPerigee = 0;  // 1 for perigee
};

// The passages of one calendar month, in time order; a month holds at most three.
using MonthApsides = std::array<ApsisEvent, 3>;

// The passage numbered k: a whole k is a perigee, a k ending in .5 an apogee (k = 0 is the perigee
// of 1999 December 22). Fills jd, apogeeFlag and distanceKm (isPerigee is left 0); any other k gives
// an empty event (jd = 0).
// Reference: Meeus, Astronomical Algorithms, 2nd ed., ch. 50 (perigee and apogee of the Moon).
ApsisEvent apsisPassage(double k);

// The perigees and apogees that fall in a calendar month (UT), in time order, isPerigee set; empty
// slots have jd = 0. The month is one of the proleptic Gregorian calendar, before 1583 too: that
// of julianDate and of the current moment, so that a month's passages carry that month's dates.
MonthApsides fillMonthApsides(int year, int month);

}  // namespace cratera
