#include "shell/format.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <limits>

namespace cratera {
namespace {

// printf into a string of any length; the callers cut the result to kMaxFormattedLength.
[[gnu::format(printf, 1, 2)]] std::string Printf(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list sizing;
  va_copy(sizing, args);
  const int length = std::vsnprintf(nullptr, 0, format, sizing);
  va_end(sizing);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(args);
  return text;
}

std::string Capped(std::string text) {
  if (text.size() > kMaxFormattedLength) text.resize(kMaxFormattedLength);
  return text;
}

// Truncation toward zero, saturating instead of overflowing for values beyond the int range
// (a NaN gives 0), so that absurd inputs give absurd texts rather than undefined behaviour.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

bool HasHemisphere(int kind) {
  return kind == kHemisphereEastWest || kind == kHemisphereNorthSouth;
}

char HemisphereLetter(int kind, bool negative) {
  if (kind == kHemisphereEastWest) return negative ? 'W' : 'E';
  if (kind == kHemisphereNorthSouth) return negative ? 'S' : 'N';
  return ' ';
}

}  // namespace

std::string FormatTime(int hour, int minute, int second, unsigned flags) {
  const bool colons = (flags & kTimeColons) != 0;
  const bool withSeconds = (flags & kTimeSeconds) != 0;
  const char* afterHour = colons ? ":" : " Hrs. ";
  const char* afterMinute = colons ? (withSeconds ? ":" : "") : " Min. ";
  const char* afterSecond = colons ? "" : " Sec.";

  if (hour < 0) hour += 24;
  const char* suffix = "";
  if ((flags & kTimeTwelveHour) != 0) {
    suffix = (hour >= 12 && hour <= 23) ? " PM" : " AM";
    if (hour > 12) hour -= 12;
    if (hour == 0) hour = 12;
  }
  if (minute < 0) minute += 60;

  std::string text = withSeconds ? Printf("%d%s%02d%s%02d%s", hour, afterHour, minute,
                                          afterMinute, second, afterSecond)
                                 : Printf("%d%s%02d%s", hour, afterHour, minute, afterMinute);
  return Capped(text + suffix);
}

std::string FormatDays(double days, bool detailed) {
  if (!detailed) return Capped(Printf("%.2f Days", days));
  // The hours and minutes are single-precision products, as the texts have always been made;
  // double products can differ by a minute when the fraction sits on a boundary.
  const int wholeDays = TruncateToInt(days);
  const float hours = static_cast<float>((days - wholeDays) * 24.0);
  const int wholeHours = TruncateToInt(hours);
  const float minutes = (hours - static_cast<float>(wholeHours)) * 60.0f;
  const int wholeMinutes = TruncateToInt(minutes);
  return Capped(Printf("%d Days %d Hrs %d Min", wholeDays, wholeHours, wholeMinutes));
}

std::string FormatAngle(double value, bool dms, int kind) {
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  int units = TruncateToInt(magnitude);
  const float minutesF = static_cast<float>((magnitude - units) * 60.0);
  const int minutes = TruncateToInt(minutesF);
  // Rounded half away from zero. The seconds are rounded but the minutes are not carried, so a
  // value a hair below a whole minute reads 60 seconds (12.99999 gives 12° 59' 60"). That is the
  // text the program has always shown, so it is kept; the numbers are bounded, so the text is
  // short whatever the value.
  const int seconds = TruncateToInt(std::round((minutesF - static_cast<float>(minutes)) * 60.0f));

  // Without a hemisphere letter the sign goes on the whole units only, so an angle between 0 and
  // -1 loses its sign (-0.5 reads 0° 30'); kept as the program has always shown it.
  if (negative && !HasHemisphere(kind)) units = -units;
  const char letter = HemisphereLetter(kind, negative);

  if (dms) {
    return Capped(Printf("%d%c %d' %d\" %c", units, kDegreeSign, minutes, seconds, letter));
  }
  return Capped(Printf("%dh %dm %c", units, minutes, letter));
}

std::string FormatDegrees(double value, bool dms, int kind) {
  if (dms) return FormatAngle(value, true, kind);
  const bool negative = value < 0;
  if (negative && HasHemisphere(kind)) value = -value;
  return Capped(Printf("%.2f%c %c", value, kDegreeSign, HemisphereLetter(kind, negative)));
}

std::string FormatHours(double value, bool hm) {
  if (hm) return FormatAngle(value, false, kHemisphereNone);
  return Capped(Printf("%.2f hrs", value));
}

std::string FormatDate(const MomentRecord& date, int style) {
  // The month and weekday are wrapped into their ranges, so that a record out of them still
  // names a month and a day.
  const int month = ((date.month - 1) % 12 + 12) % 12;
  const int weekday = ((date.weekday - 1) % 7 + 7) % 7;  // the record counts Sunday as 1
  if (style == 1) {
    // The locale's short date: the one text that follows the user's conventions.
    std::tm fields{};
    fields.tm_year = date.year - 1900;
    fields.tm_mon = month;
    fields.tm_mday = date.day;
    fields.tm_wday = weekday;
    fields.tm_isdst = -1;
    char buffer[kMaxFormattedLength + 1];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%x", &fields);
    return std::string(buffer, length);  // 0 (an empty text) when it did not fit
  }
  // The long and the numeric forms are the program's own English texts, whatever the locale:
  // the title and the windows around them are English.
  static constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (style == 2) {
    return Capped(Printf("%s., %s %02d, %d", kDayNames[weekday], kMonthNames[month], date.day,
                         static_cast<int>(date.year)));
  }
  return Capped(Printf("%02d/%02d/%02d", month + 1, date.day, ((date.year % 100) + 100) % 100));
}

std::string FormatThousands(double value, bool oneDecimal) {
  const std::string plain = oneDecimal ? Printf("%.1f", value) : Printf("%.0f", value);
  // The digit run of the integer part: after a sign, up to the decimal point. "inf" and "nan"
  // have none and stay as printed.
  std::size_t begin = 0;
  if (begin < plain.size() && (plain[begin] == '-' || plain[begin] == '+')) ++begin;
  std::size_t end = begin;
  while (end < plain.size() && plain[end] >= '0' && plain[end] <= '9') ++end;

  std::string text = plain.substr(0, begin);
  for (std::size_t i = begin; i < end; ++i) {
    if (i > begin && (end - i) % 3 == 0) text += ',';
    text += plain[i];
  }
  text += plain.substr(end);
  return Capped(text);
}

}  // namespace cratera
