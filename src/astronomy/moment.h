#pragma once

#include <cstdint>

namespace cratera {

// An instant as calendar fields. The program keeps the current moment in Universal Time and a
// copy in the user's zone time for display; both use this record.
struct MomentRecord {
  int16_t year = 2000;   // full Gregorian year
  int16_t month = 1;     // 1–12
  int16_t day = 1;       // 1–31
  int16_t weekday = 7;   // 1–7, 1 = Sunday
  int16_t hour = 0;      // 0–23
  int16_t minute = 0;    // 0–59
  int16_t second = 0;    // 0–59
};
static_assert(sizeof(MomentRecord) == 14, "seven 16-bit fields");

struct CalendarDate {
  int year;
  int month;  // 1–12
  int day;    // 1–31
};

struct TimeOfDay {
  int hour;
  int minute;
  int second;
};

// Julian Day Number of a Gregorian date by the integer formula of ACM Collected Algorithms No. 199.
// julianDayNumber(2000, 1, 1) == 2451545.
int32_t julianDayNumber(int year, int month, int day);

// Julian date of a Gregorian date and time of day (Universal Time), seconds not used.
// Hour and minute may lie outside their ranges; they are taken arithmetically.
double julianDate(int year, int month, int day, int hour, int minute);
double julianDate(const MomentRecord& moment);

// The inverse of Algorithm 199 on floor(jd + 0.5).
CalendarDate calendarFromJulian(double jd);

// Time of day of a Julian date, truncated to whole seconds.
TimeOfDay timeFromJulian(double jd);

// Whether a year of the (proleptic) Gregorian calendar is a leap year: divisible by 4, except
// the centuries not divisible by 400 (2000 is one, 2100 is not).
bool isLeapYear(int year);

// Length of a month of the Gregorian calendar; February has 29 days in leap years. The one rule
// for every date the program checks, steps or shows.
int daysInMonth(int month, int year);

// Day of the week of a Gregorian date, 1 = Sunday … 7 = Saturday.
int weekdayOf(int year, int month, int day);

// Steps the weekday and, when the day (already incremented by the caller) exceeds the month's
// length, moves to the first of the next month (and year).
void advanceOneDay(MomentRecord& record);

// Steps the record back one day: weekday back (Sunday wraps to Saturday), the previous month's
// last day when the day falls below 1.
void retreatOneDay(MomentRecord& record);

// Carries seconds into minutes, minutes into hours and hours into days, in both directions.
void normaliseMoment(MomentRecord& record);

// Adds a signed number of seconds (whole hours to the hour, whole minutes to the minute, the
// rest to the second) and normalises. The clock part of stepping the moment.
void addSecondsToMoment(MomentRecord& record, int seconds);

// Zone time of a Universal-Time record: hour − activeZoneHours, normalised into 0–23 with the
// date moved back or forward as needed.
MomentRecord momentToLocal(const MomentRecord& ut, int activeZoneHours);

// Universal Time of a zone-time record: hour + activeZoneHours, normalised.
MomentRecord localToMoment(const MomentRecord& local, int activeZoneHours);

}  // namespace cratera
