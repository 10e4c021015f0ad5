#include "astronomy/moment.h"

#include <cmath>

namespace cratera {
namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

int32_t julianDayNumber(int year, int month, int day) {
  int32_t y = year;
  int32_t m = month;
  if (m > 2) {
    m -= 3;
  } else {
    m += 9;
    y -= 1;
  }
  const int32_t century = y / 100;
  const int32_t yearOfCentury = y % 100;
  return (146097 * century) / 4 + (1461 * yearOfCentury) / 4 + (153 * m + 2) / 5 + day + 1721119;
}

double julianDate(int year, int month, int day, int hour, int minute) {
  return julianDayNumber(year, month, day) - 0.5 + (hour * 3600.0 + minute * 60.0) / 86400.0;
}

double julianDate(const MomentRecord& moment) {
  return julianDate(moment.year, moment.month, moment.day, moment.hour, moment.minute);
}

CalendarDate calendarFromJulian(double jd) {
  double j = std::floor(jd + 0.5) - 1721119.0;
  double y = std::floor((4.0 * j - 1.0) / 146097.0);
  j = 4.0 * j - 1.0 - 146097.0 * y;
  double d = std::floor(j / 4.0);
  j = std::floor((4.0 * d + 3.0) / 1461.0);
  d = 4.0 * d + 3.0 - 1461.0 * j;
  d = std::floor((d + 4.0) / 4.0);
  double m = std::floor((5.0 * d - 3.0) / 153.0);
  d = 5.0 * d - 3.0 - 153.0 * m;
  d = std::floor((d + 5.0) / 5.0);
  y = 100.0 * y + j;
  if (m < 10.0) {
    m += 3.0;
  } else {
    m -= 9.0;
    y += 1.0;
  }
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

TimeOfDay timeFromJulian(double jd) {
  const auto seconds =
      static_cast<long>((jd + 0.5 - std::floor(jd + 0.5)) * 86400.0);  // truncated
  return {static_cast<int>(seconds / 3600), static_cast<int>((seconds / 60) % 60),
          static_cast<int>(seconds % 60)};
}

bool isLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int month, int year) {
  if (month < 1 || month > 12) return 31;
  if (month == 2 && isLeapYear(year)) return 29;
  return kMonthLengths[month - 1];
}

int weekdayOf(int year, int month, int day) {
  // The Julian Day Number of a Sunday is ≡ 6 (mod 7).
  const int32_t jdn = julianDayNumber(year, month, day);
  return static_cast<int>((jdn + 1) % 7) + 1;
}

void advanceOneDay(MomentRecord& record) {
  record.weekday = static_cast<int16_t>(record.weekday >= 7 ? 1 : record.weekday + 1);
  if (record.day > daysInMonth(record.month, record.year)) {
    record.day = 1;
    if (record.month >= 12) {
      record.month = 1;
      ++record.year;
    } else {
      ++record.month;
    }
  }
}

void retreatOneDay(MomentRecord& record) {
  record.weekday = static_cast<int16_t>(record.weekday <= 1 ? 7 : record.weekday - 1);
  --record.day;
  if (record.day < 1) {
    if (record.month <= 1) {
      record.month = 12;
      --record.year;
    } else {
      --record.month;
    }
    record.day = static_cast<int16_t>(daysInMonth(record.month, record.year));
  }
}

namespace {

// Carries in wide integers so that a large step cannot overflow the 16-bit fields on the way.
void normaliseFields(MomentRecord& record, int hour, int minute, int second) {
  minute += second / 60;
  second %= 60;
  if (second < 0) {
    second += 60;
    --minute;
  }
  hour += minute / 60;
  minute %= 60;
  if (minute < 0) {
    minute += 60;
    --hour;
  }
  int dayCarry = hour / 24;
  hour %= 24;
  if (hour < 0) {
    hour += 24;
    --dayCarry;
  }
  record.second = static_cast<int16_t>(second);
  record.minute = static_cast<int16_t>(minute);
  record.hour = static_cast<int16_t>(hour);
  for (; dayCarry > 0; --dayCarry) {
    ++record.day;
    advanceOneDay(record);
  }
  for (; dayCarry < 0; ++dayCarry) retreatOneDay(record);
}

}  // namespace

void normaliseMoment(MomentRecord& record) {
  normaliseFields(record, record.hour, record.minute, record.second);
}

void addSecondsToMoment(MomentRecord& record, int seconds) {
  normaliseFields(record, record.hour + seconds / 3600, record.minute + (seconds % 3600) / 60,
                  record.second + seconds % 60);
}

MomentRecord momentToLocal(const MomentRecord& ut, int activeZoneHours) {
  // Normalised in both directions: a zone east of Greenwich can push the hour past 23.
  MomentRecord local = ut;
  normaliseFields(local, ut.hour - activeZoneHours, ut.minute, ut.second);
  return local;
}

MomentRecord localToMoment(const MomentRecord& local, int activeZoneHours) {
  MomentRecord ut = local;
  normaliseFields(ut, local.hour + activeZoneHours, local.minute, local.second);
  return ut;
}

}  // namespace cratera
