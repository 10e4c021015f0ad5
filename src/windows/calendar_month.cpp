#include "windows/calendar_month.h"

#include <algorithm>
#include <cmath>

#include "astronomy/phase.h"
#include "resources/string_table.h"

namespace cratera {
namespace {

constexpr int kFirstWeekdayName = 13601;  // Sunday … Saturday
constexpr int kFirstMonthName = 13501;    // "January " … "December ", each with a trailing blank
constexpr int kFirstPhaseAbbreviation = 13309;  // NM, FQ, FM, LQ

// The remainder in 0–6, also for negative counts.
int WeekMod(int n) {
  return ((n % 7) + 7) % 7;
}

int MonthLength(int month, int year) {
  return daysInMonth(month, year);
}

}  // namespace

CalendarMonth CalendarFromMoment(const MomentRecord& localMoment) {
  CalendarMonth month;
  month.calYear = localMoment.year;
  month.calMonth = localMoment.month;
  month.selectedDay = localMoment.day;
  month.firstWeekday = weekdayOf(localMoment.year, localMoment.month, 1);
  return month;
}

int CalendarMonthLength(const CalendarMonth& month) {
  return MonthLength(month.calMonth, month.calYear);
}

int CalendarWeekdayOf(const CalendarMonth& month, int day) {
  return WeekMod(day + month.firstWeekday - 2) + 1;
}

CalendarCell CellOfDay(int firstWeekday, int day) {
  const int index = day + firstWeekday - 2;
  CalendarCell cell;
  cell.column = WeekMod(index);
  cell.row = (index - cell.column) / 7;  // whole weeks, rounded down also before the 1st
  return cell;
}

Rect CalendarLayout::CellRect(const CalendarCell& cell) const {
  const int left = area.left + cell.column * cellWidth;
  const int top = gridTop() + cell.row * cellHeight;
  return Rect{left + 1, top + 1, left + cellWidth, top + cellHeight};
}

Rect CalendarLayout::HeadingRect(int column) const {
  const int left = area.left + column * cellWidth;
  return Rect{left, area.top, left + cellWidth, area.top + lineHeight};
}

int CalendarFooterHeight(int lineHeight) {
  return lineHeight * 3 / 2;
}

CalendarLayout LayoutCalendar(const Rect& client, int lineHeight, int pictureHeight) {
  CalendarLayout layout;
  layout.lineHeight = lineHeight;
  Rect area = client;
  if (pictureHeight > 0) area.top = client.top + pictureHeight + 2;
  const int footerHeight = CalendarFooterHeight(lineHeight);
  area.bottom = std::max(area.top, client.bottom - footerHeight);
  layout.area = area;
  layout.footer = Rect{client.left, area.bottom, client.right, area.bottom + footerHeight};
  layout.cellWidth = std::max(1, RectWidth(area) / kCalendarColumns);
  layout.cellHeight = std::max(1, (area.bottom - area.top - lineHeight) / kCalendarRows);
  return layout;
}

std::optional<int> CalendarClick(const CalendarLayout& layout, const CalendarMonth& month,
                                 Point point) {
  const Rect& area = layout.area;
  if (layout.cellWidth <= 0 || layout.cellHeight <= 0) return std::nullopt;
  if (point.x < area.left || point.x >= area.right || point.y < area.top || point.y >= area.bottom)
    return std::nullopt;
  const int column = std::min((point.x - area.left) / layout.cellWidth, kCalendarColumns - 1);
  const int row =
      point.y < layout.gridTop()
          ? -1
          : std::min((point.y - layout.gridTop()) / layout.cellHeight, kCalendarRows - 1);
  return row * 7 + column + 2 - month.firstWeekday;
}

std::optional<int> CalendarKeyDay(const CalendarMonth& month, int key) {
  const int day = month.selectedDay;
  switch (key) {
    case kCalendarPageUp:
      return 0;
    case kCalendarPageDown: {
      const int length = CalendarMonthLength(month);
      const int nextMonth = month.calMonth == 12 ? 1 : month.calMonth + 1;
      const int nextYear = month.calMonth == 12 ? month.calYear + 1 : month.calYear;
      // Clamped: the 31st of a month goes to the last day of a shorter next month rather than
      // running on into the month after it.
      return std::min(day, MonthLength(nextMonth, nextYear)) + length;
    }
    case kCalendarHome:
      return 1;
    case kCalendarLeft:
      return day - 1;
    case kCalendarRight:
      return day + 1;
    case kCalendarUp:
      return day - 7;
    case kCalendarDown:
      return day + 7;
    default:
      return std::nullopt;
  }
}

MomentRecord SelectCalendarDay(CalendarMonth& month, int day, const MomentRecord& localMoment) {
  while (day <= 0) {
    if (--month.calMonth == 0) {
      month.calMonth = 12;
      --month.calYear;
    }
    const int length = CalendarMonthLength(month);
    day += length;
    month.firstWeekday = WeekMod(month.firstWeekday - 1 - length) + 1;
  }
  while (day > CalendarMonthLength(month)) {
    const int length = CalendarMonthLength(month);
    month.firstWeekday = WeekMod(month.firstWeekday - 1 + length) + 1;
    day -= length;
    if (++month.calMonth == 13) {
      month.calMonth = 1;
      ++month.calYear;
    }
  }
  month.selectedDay = day;

  MomentRecord record = localMoment;
  record.year = static_cast<int16_t>(month.calYear);
  record.month = static_cast<int16_t>(month.calMonth);
  record.day = static_cast<int16_t>(day);
  record.weekday = static_cast<int16_t>(CalendarWeekdayOf(month, day));
  return record;
}

std::vector<CalendarPhaseMarker> CalendarPhaseMarkers(int year, int month) {
  std::vector<CalendarPhaseMarker> markers;
  for (const int start : {1, 28}) {
    const PhaseTimes times = findPhaseTimes(julianDayNumber(year, month, start) + 0.5);
    int n = 0;
    for (const double jd : {times.newMoon, times.firstQuarter, times.fullMoon, times.lastQuarter,
                            times.nextNewMoon}) {
      const CalendarDate date = calendarFromJulian(jd);
      if (date.year == year && date.month == month) {
        const int nominal = n % 28;
        markers.push_back({date.day, nominal, kFirstPhaseAbbreviation + nominal / 7});
      }
      n += 7;
    }
  }
  return markers;
}

std::vector<float> CalendarDayAges(int year, int month) {
  std::vector<float> ages;
  const int length = MonthLength(month, year);
  ages.reserve(static_cast<size_t>(length));
  for (int day = 1; day <= length; ++day)
    ages.push_back(phaseInfoForDate(year, month, day, 12, 0).ageDays);
  return ages;
}

std::string CalendarAgeText(float ageDays) {
  return "D" + std::to_string(static_cast<long>(std::lround(static_cast<double>(ageDays))));
}

std::string CalendarFooterText(const CalendarMonth& month, float lastAge) {
  const int day = month.selectedDay;
  std::string text(phaseNameForAge(lastAge));
  text += ":   ";
  text += stringResource(kFirstWeekdayName + CalendarWeekdayOf(month, day) - 1);
  text += ", ";
  text += stringResource(kFirstMonthName + month.calMonth - 1);
  text += std::to_string(day) + ", " + std::to_string(month.calYear);
  return text;
}

std::string CalendarTitle(const CalendarMonth& month) {
  return std::string(stringResource(kFirstMonthName + month.calMonth - 1));
}

std::string CalendarHeading(int column) {
  return std::string(stringResource(kFirstWeekdayName + column).substr(0, 3));
}

}  // namespace cratera
