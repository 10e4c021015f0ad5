#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace cratera {

// One lunar eclipse, dated in standard zone time (no daylight saving).
struct EclipseRecord {
  uint8_t month = 0;  // of greatest eclipse
  uint8_t day = 0;
  int16_t kind = 0;  // 0 penumbral, 1 partial, 2 total (by the umbral magnitude)
  int16_t year = 0;
  int16_t hour = 0;  // of greatest eclipse
  int16_t minute = 0;
  double penumbralMagnitude = 0;
  double umbralMagnitude = 0;
  double penumbralSemiduration = 0;  // minutes
  double partialSemiduration = 0;    // minutes, 0 without an umbral phase
  double totalSemiduration = 0;      // minutes, 0 without a total phase
};

enum EclipseKind : int16_t { kPenumbralEclipse = 0, kPartialEclipse = 1, kTotalEclipse = 2 };

// The list label of a kind: "Penumbral Eclipse:", "Partial Eclipse:", "Total Eclipse:  ".
std::string_view eclipseKindLabel(int kind);

// The calendar in which eclipses are dated and their year counted.
enum class EclipseCalendar {
  // Julian up to 1582, Gregorian after, as history dates them (the Eclipses window's list).
  kJulianBefore1583,
  // Gregorian throughout, the calendar of julianDate and of every other date the program
  // computes with: an eclipse dated so falls on the full Moon of the phase computations.
  kProlepticGregorian,
};

// The lunar eclipses whose greatest phase falls in `year` (zone time), in time order; at most six.
// Given: the year, the standard time zone in whole hours west of Greenwich (no daylight saving),
// the calendar of the dates.
// Returns: kind, date and time of greatest eclipse (minutes truncated), magnitudes and
// semidurations in minutes. The method tests the year's fourteen full Moons from their mean
// elements; times come within a few minutes of the published ones.
// Reference: Meeus, Astronomical Formulae for Calculators, the chapters on the phases of the Moon
// and on eclipses.
std::vector<EclipseRecord> eclipsesOfYear(
    int year, int zoneHoursWest, EclipseCalendar calendar = EclipseCalendar::kJulianBefore1583);

// The same, with the number of eclipses found beyond the sixth (which are not kept) in
// *droppedCount. A calendar year holds at most five lunar eclipses, so this stays 0 in practice.
std::vector<EclipseRecord> eclipsesOfYear(
    int year, int zoneHoursWest, int* droppedCount,
    EclipseCalendar calendar = EclipseCalendar::kJulianBefore1583);

// What the Eclipses window searches for.
struct EclipseSearch {
  int16_t fromYear = 2000;
  int16_t toYear = 2000;
  bool dateOnly = false;  // only eclipses on onlyMonth/onlyDay, any year
  int onlyMonth = 6;
  int onlyDay = 1;
  bool showTotal = true;    // kind 2
  bool showPartial = true;  // kinds 0 and 1
  EclipseCalendar calendar = EclipseCalendar::kJulianBefore1583;  // of the years and dates
};

struct EclipseSearchResult {
  std::vector<EclipseRecord> found;
  int scrollRangeLines = 0;       // 14 lines per eclipse, at most 32766
  bool tooManyToDisplay = false;  // above 2340 eclipses: the window says so and shows what fits
  int droppedRecords = 0;         // eclipses beyond six in one year, not kept ("Memory Blasted!")
};

// Every year of the range through eclipsesOfYear, filtered by date and kind, in time order.
// An empty range (fromYear > toYear) finds nothing. Memory for six eclipses a year is reserved
// before searching.
EclipseSearchResult runEclipseSearch(const EclipseSearch& search, int zoneHoursWest);

}  // namespace cratera
