#include "astronomy/eclipses.h"

#include <cmath>

#include "astronomy/moment.h"

namespace cratera {
namespace {

// The method's own value of π; its tables were made with it.
constexpr double kPi = 3.141593;
constexpr double kRadPerDeg = kPi / 180.0;

constexpr int kMaxEclipsesPerYear = 6;
constexpr int kLinesPerEclipse = 14;    // lines one eclipse takes in the list
constexpr int kMaxScrollLines = 32766;  // the scroll bar's range is a signed 16-bit number
constexpr int kMaxDisplayableEclipses = 2340;

// Fraction of a count, its whole part truncated toward zero (the sign follows the count).
double fraction(double x) {
  return x - std::trunc(x);
}

// An angle in degrees reduced through its count of revolutions, turned into radians.
double reducedRadians(double degrees) {
  return 360.0 * fraction(degrees / 360.0) * kRadPerDeg;
}

// Calendar date of a Julian day number (the day that starts at jd − 0.5), in the Gregorian or the
// Julian calendar. Reference: Meeus, Astronomical Formulae for Calculators, ch. 3.
struct DayDate {
  int year, month, day;
};
DayDate meeusDateOfDayNumber(int32_t z, bool gregorian) {
  int32_t a = z;
  if (gregorian) {
    const auto alpha = static_cast<int32_t>((z - 1867216.25) / 36524.25);
    a = z + 1 + alpha - alpha / 4;
  }
  const int32_t b = a + 1524;
  const auto c = static_cast<int32_t>((b - 122.1) / 365.25);
  const auto d = static_cast<int32_t>(365.25 * c);
  const auto e = static_cast<int32_t>((b - d) / 30.6001);
  DayDate date{};
  date.day = b - d - static_cast<int32_t>(30.6001 * e);
  date.month = e < 14 ? e - 1 : e - 13;
  date.year = date.month > 2 ? c - 4716 : c - 4715;
  return date;
}

// The date of a day number in the calendar asked for. The proleptic Gregorian one comes from the
// inverse of julianDayNumber, so that julianDate gives the eclipse back on its own day.
DayDate dateOfDayNumber(int32_t z, int year, EclipseCalendar calendar) {
  if (calendar == EclipseCalendar::kProlepticGregorian) {
    const CalendarDate date = calendarFromJulian(z);
    return {date.year, date.month, date.day};
  }
  return meeusDateOfDayNumber(z, year > 1582);
}

// Everything the eclipse test gives for one full Moon.
struct EclipseQuantities {
  int16_t kind;
  double penumbralMagnitude, umbralMagnitude;
  double penumbralSemiduration, partialSemiduration, totalSemiduration;  // minutes
};

// The lunar eclipse test at a full Moon: the Moon's least distance from the shadow axis (γ, in
// Earth radii) against the shadow radii at the Moon. Ms, Mm, F in radians. False: no eclipse.
bool lunarEclipseAt(double ms, double mm, double f, EclipseQuantities& out) {
  if (std::fabs(std::sin(f)) > 0.36) return false;  // too far from a node
  const double s = 5.19595 - 0.0048 * std::cos(ms) + 0.002 * std::cos(2 * ms) -
                   0.3283 * std::cos(mm) - 0.006 * std::cos(ms + mm) + 0.0041 * std::cos(ms - mm);
  const double c = 0.207 * std::sin(ms) + 0.0024 * std::sin(2 * ms) - 0.039 * std::sin(mm) +
                   0.0115 * std::sin(2 * mm) - 0.0073 * std::sin(ms + mm) -
                   0.0067 * std::sin(ms - mm) + 0.0117 * std::sin(2 * f);
  const double gamma = s * std::sin(f) + c * std::cos(f);
  const double u = 0.0059 + 0.0046 * std::cos(ms) - 0.0182 * std::cos(mm) +
                   0.0004 * std::cos(2 * mm) - 0.0005 * std::cos(ms + mm);
  const double absGamma = std::fabs(gamma);

  out.penumbralMagnitude = (1.5572 + u - absGamma) / 0.545;
  if (out.penumbralMagnitude <= 0) return false;
  out.umbralMagnitude = (1.0129 - u - absGamma) / 0.545;
  // Classified by how deep the Moon goes into the umbra.
  if (out.umbralMagnitude >= 1) {
    out.kind = kTotalEclipse;
  } else if (out.umbralMagnitude > 0) {
    out.kind = kPartialEclipse;
  } else {
    out.kind = kPenumbralEclipse;
  }
  const double n = (0.5458 + 0.04 * std::cos(mm)) / 60.0;  // Moon's hourly motion, per minute
  out.penumbralSemiduration = std::sqrt((1.5572 + u) * (1.5572 + u) - gamma * gamma) / n;
  out.partialSemiduration =
      out.umbralMagnitude > 0 ? std::sqrt((1.0129 - u) * (1.0129 - u) - gamma * gamma) / n : 0.0;
  out.totalSemiduration =
      out.umbralMagnitude > 1 ? std::sqrt((0.4679 - u) * (0.4679 - u) - gamma * gamma) / n : 0.0;
  return true;
}

// The year's eclipses into a fixed array; returns how many were kept and counts the rest.
int findEclipsesOfYear(int year, int zoneHoursWest, EclipseCalendar calendar,
                       EclipseRecord (&out)[kMaxEclipsesPerYear], int& dropped) {
  int count = 0;
  dropped = 0;

  // The lunation whose new Moon comes at the start of the year, and its mean elements. Rounded
  // down, not toward zero: before 1900 the count is negative, and truncation would start a
  // lunation late and miss the eclipses of early January (the total one of 1852 January 7).
  const auto k0 = static_cast<int32_t>(std::floor((year - 1900) * 12.3685));
  const double t = (year - 1899.5) / 100.0;  // Julian centuries from 1900 January 0.5
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double m =
      0.75933 + 0.530589 * k0 + 0.0001178 * t2 - 0.000000155 * t3 - 0.000837 * t - 0.000335 * t2;
  const int32_t j = 2415020 + 29 * k0 + static_cast<int32_t>(m);
  const double f = fraction(m);
  const double ms0 = 359.2242 + 360.0 * fraction(0.080848 * k0) - 0.0000333 * t2 - 0.00000347 * t3;
  const double mm0 = 306.0253 + 360.0 * fraction(0.071714 * k0) + 0.010731 * t2 + 0.00001236 * t3;
  const double f0 = 21.2964 + 360.0 * fraction(0.085196 * k0) - 0.0016528 * t2 - 0.00000239 * t3;

  // The fourteen full Moons k0 + ½, k0 + 1½, … k0 + 13½.
  for (int i = 1; i <= 27; i += 2) {
    const double x = i / 2.0;
    int32_t ji = j + 14 * i;
    double fi = f + 0.765294 * i;
    const double ms = reducedRadians(ms0 + 29.105356 * x);
    const double mm = reducedRadians(mm0 + 385.816918 * x);
    const double fl = reducedRadians(f0 + 390.670506 * x);
    // True full Moon from the mean one, plus half a minute.
    fi += -0.4068 * std::sin(mm) + (0.1734 - 0.000393 * t) * std::sin(ms) +
          0.0161 * std::sin(2 * mm) - 0.0104 * std::sin(2 * fl) - 0.0074 * std::sin(ms - mm) -
          0.0051 * std::sin(ms + mm) + 0.0021 * std::sin(2 * ms) + 0.00034722222;
    const auto whole = static_cast<int32_t>(fi);
    ji += whole;
    fi -= whole;

    EclipseQuantities q{};
    if (!lunarEclipseAt(ms, mm, fl, q)) continue;

    // Meeus's conversion: JD + 0.5 = Z + F, the day number and the fraction of the day.
    const double jdPlusHalf = ji + fi + 0.5;
    auto z = static_cast<int32_t>(jdPlusHalf);
    const double hours = (jdPlusHalf - z) * 24.0;
    int hour = static_cast<int>(hours);
    const int minute = static_cast<int>((hours - hour) * 60.0);
    // Standard zone time; the date follows the hour across midnight (and month and year ends).
    hour -= zoneHoursWest;
    while (hour < 0) {
      hour += 24;
      --z;
    }
    while (hour > 23) {
      hour -= 24;
      ++z;
    }
    const DayDate date = dateOfDayNumber(z, year, calendar);
    if (date.year != year) continue;  // the neighbouring year's full Moons

    if (count == kMaxEclipsesPerYear) {
      ++dropped;
      continue;
    }
    EclipseRecord& record = out[count++];
    record.month = static_cast<uint8_t>(date.month);
    record.day = static_cast<uint8_t>(date.day);
    record.kind = q.kind;
    record.year = static_cast<int16_t>(date.year);
    record.hour = static_cast<int16_t>(hour);
    record.minute = static_cast<int16_t>(minute);
    record.penumbralMagnitude = q.penumbralMagnitude;
    record.umbralMagnitude = q.umbralMagnitude;
    record.penumbralSemiduration = q.penumbralSemiduration;
    record.partialSemiduration = q.partialSemiduration;
    record.totalSemiduration = q.totalSemiduration;
  }
  return count;
}

bool passesFilter(const EclipseRecord& record, const EclipseSearch& search) {
  if (search.dateOnly && (record.month != search.onlyMonth || record.day != search.onlyDay)) {
    return false;
  }
  const bool isTotal = record.kind == kTotalEclipse;
  return (search.showPartial && !isTotal) || (search.showTotal && isTotal);
}

}  // namespace

std::string_view eclipseKindLabel(int kind) {
  switch (kind) {
    case kPenumbralEclipse:
      return "Penumbral Eclipse:";
    case kPartialEclipse:
      return "Partial Eclipse:";
    case kTotalEclipse:
      return "Total Eclipse:  ";
    default:
      return "";
  }
}

std::vector<EclipseRecord> eclipsesOfYear(int year, int zoneHoursWest, int* droppedCount,
                                          EclipseCalendar calendar) {
  EclipseRecord found[kMaxEclipsesPerYear];
  int dropped = 0;
  const int count = findEclipsesOfYear(year, zoneHoursWest, calendar, found, dropped);
  if (droppedCount != nullptr) *droppedCount = dropped;
  return std::vector<EclipseRecord>(found, found + count);
}

std::vector<EclipseRecord> eclipsesOfYear(int year, int zoneHoursWest, EclipseCalendar calendar) {
  return eclipsesOfYear(year, zoneHoursWest, nullptr, calendar);
}

EclipseSearchResult runEclipseSearch(const EclipseSearch& search, int zoneHoursWest) {
  EclipseSearchResult result;
  if (search.fromYear > search.toYear) return result;
  // The years are 16-bit, so at most 65536 years: the reservation is bounded.
  const int years = search.toYear - search.fromYear + 1;
  result.found.reserve(static_cast<size_t>(years) * kMaxEclipsesPerYear);

  EclipseRecord yearList[kMaxEclipsesPerYear];
  for (int year = search.fromYear; year <= search.toYear; ++year) {
    int dropped = 0;
    const int count = findEclipsesOfYear(year, zoneHoursWest, search.calendar, yearList, dropped);
    result.droppedRecords += dropped;
    for (int i = 0; i < count; ++i) {
      if (passesFilter(yearList[i], search)) result.found.push_back(yearList[i]);
    }
  }
  result.found.shrink_to_fit();

  const auto count = static_cast<long>(result.found.size());
  result.tooManyToDisplay = count > kMaxDisplayableEclipses;
  const long lines = count * kLinesPerEclipse;
  result.scrollRangeLines = static_cast<int>(lines > kMaxScrollLines ? kMaxScrollLines : lines);
  return result;
}

}  // namespace cratera
