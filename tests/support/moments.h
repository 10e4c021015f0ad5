#pragma once

// A moment record for a calendar date and time of day, its weekday filled in.

#include <cstdint>

#include "astronomy/moment.h"

namespace cratera::test_support {

inline MomentRecord MomentAt(int year, int month, int day, int hour = 0, int minute = 0,
                             int second = 0) {
  MomentRecord m;
  m.year = static_cast<int16_t>(year);
  m.month = static_cast<int16_t>(month);
  m.day = static_cast<int16_t>(day);
  m.weekday = static_cast<int16_t>(weekdayOf(year, month, day));
  m.hour = static_cast<int16_t>(hour);
  m.minute = static_cast<int16_t>(minute);
  m.second = static_cast<int16_t>(second);
  return m;
}

}  // namespace cratera::test_support
