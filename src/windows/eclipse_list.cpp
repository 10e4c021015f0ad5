#include "windows/eclipse_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "shell/format.h"

namespace cratera {
namespace {

constexpr unsigned kClockFlags = kTimeColons | kTimeTwelveHour;
constexpr unsigned kDurationFlags = 0x01;

// Month lengths for a date of any year.
constexpr int kLongestMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

std::string Formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Builds one eclipse's items; y is the baseline of the next line of text.
class Builder {
 public:
  Builder(EclipseListLayout& layout, int y) : layout_(layout), h_(layout.lineHeight), y_(y) {}

  void Line(std::string text) {
    layout_.items.push_back({EclipseMark::kText, y_, std::move(text)});
    y_ += h_;
  }
  // A short rule half a line under the last line; the next line starts half a line lower.
  void ShortRule() {
    const int lastBaseline = y_ - h_;
    layout_.items.push_back({EclipseMark::kShortRule, lastBaseline + h_ / 2, {}});
    y_ += h_ / 2;
  }
  // 1.5 lines of space, then the double rule.
  void DoubleRule() {
    const int lastBaseline = y_ - h_;
    const int ruleY = lastBaseline + (3 * h_) / 2;
    layout_.items.push_back({EclipseMark::kDoubleRule, ruleY, {}});
    y_ = ruleY + 2 + h_;
  }
  // Where the next block starts (above its first baseline by one line).
  int BlockEnd() const { return y_ - h_; }

 private:
  EclipseListLayout& layout_;
  int h_;
  int y_;
};

void AddEclipse(Builder& b, const EclipseRecord& e) {
  char heading[64];
  std::snprintf(heading, sizeof heading, "%.*s %d/%d/%d",
                static_cast<int>(eclipseKindLabel(e.kind).size()), eclipseKindLabel(e.kind).data(),
                e.month, e.day, e.year);
  b.Line(heading);
  b.Line("Maximum At:      " + FormatTime(e.hour, e.minute, 0, kClockFlags));
  if (e.totalSemiduration >= 1)
    b.Line("Totality Lasts:  " + EclipseDuration(2 * e.totalSemiduration));
  if (e.partialSemiduration >= 1)
    b.Line("Umbra Lasts:     " + EclipseDuration(2 * e.partialSemiduration));
  b.Line("Penumbra Lasts:  " + EclipseDuration(2 * e.penumbralSemiduration));
  b.ShortRule();

  const double t = e.hour + e.minute / 60.0;
  b.Line("Penumbral first contact: " + EclipseClockTime(t - e.penumbralSemiduration / 60));
  b.Line("Umbral first contact:   " + EclipseClockTime(t - e.partialSemiduration / 60));
  b.Line("Totality starts:        " + EclipseClockTime(t - e.totalSemiduration / 60));
  b.ShortRule();
  b.Line("Totality ends:          " + EclipseClockTime(t + e.totalSemiduration / 60));
  b.Line("Umbral last contact:   " + EclipseClockTime(t + e.partialSemiduration / 60));
  b.Line("Penumbral last contact: " + EclipseClockTime(t + e.penumbralSemiduration / 60));

  if (e.umbralMagnitude > 0) b.Line(Formatted("Umbral Mag:      %.1f", e.umbralMagnitude));
  b.Line(Formatted("Penumbral Mag:   %.1f", e.penumbralMagnitude));
  b.DoubleRule();
}

int ClampYear(int year) {
  return std::clamp(year, static_cast<int>(std::numeric_limits<int16_t>::min()),
                    static_cast<int>(std::numeric_limits<int16_t>::max()));
}

}  // namespace

std::string EclipseListHeading(int fromYear, int toYear, int count) {
  char text[96];
  std::snprintf(text, sizeof text, "For the Years %d - %d: %d Found", fromYear, toYear, count);
  return text;
}

std::string EclipseClockTime(double hours) {
  double t = std::fmod(hours, 24.0);
  if (t < 0) t += 24.0;
  const int hour = static_cast<int>(t);
  const int minute = std::min(59, static_cast<int>((t - hour) * 60.0));
  return FormatTime(hour % 24, minute, 0, kClockFlags);
}

std::string EclipseDuration(double minutes) {
  const int whole = static_cast<int>(minutes);
  return FormatTime(whole / 60, whole % 60, 0, kDurationFlags);
}

int EclipseListLayout::ScrollLines(int viewHeight) const {
  if (lineHeight <= 0) return 0;
  const int hidden = height() - viewHeight;
  if (hidden <= 0) return 0;
  return std::min(kMaxEclipseScrollLines, (hidden + lineHeight - 1) / lineHeight);
}

std::size_t EclipseListLayout::FirstEclipseBelow(int y) const {
  if (blockTop.size() < 2) return 0;
  // The first block whose end (the next block's top) lies below y.
  const auto end = std::upper_bound(blockTop.begin() + 1, blockTop.end(), y);
  return static_cast<std::size_t>(end - (blockTop.begin() + 1));
}

EclipseListLayout LayOutEclipseList(const std::vector<EclipseRecord>& eclipses, int lineHeight) {
  EclipseListLayout layout;
  layout.lineHeight = std::max(1, lineHeight);
  layout.items.reserve(eclipses.size() * 16);
  layout.firstItem.reserve(eclipses.size() + 1);
  layout.blockTop.reserve(eclipses.size() + 1);
  int top = 0;
  for (const EclipseRecord& e : eclipses) {
    layout.firstItem.push_back(layout.items.size());
    layout.blockTop.push_back(top);
    Builder builder(layout, top + layout.lineHeight);
    AddEclipse(builder, e);
    top = builder.BlockEnd();
  }
  layout.firstItem.push_back(layout.items.size());
  layout.blockTop.push_back(top);
  return layout;
}

FindEclipsesCheck CheckFindEclipses(FindEclipsesFields fields) {
  FindEclipsesCheck check;
  fields.fromYear = ClampYear(fields.fromYear);
  fields.toYear = ClampYear(fields.toYear);
  if (fields.toYear < fields.fromYear) {
    fields.toYear = fields.fromYear;
    check.beep = check.keepOpen = true;
  } else if (fields.toYear - fields.fromYear > kMaxEclipseYearSpan) {
    fields.toYear = fields.fromYear + kMaxEclipseYearSpan;
    check.beep = check.keepOpen = true;
  }
  fields.month = std::clamp(fields.month, 1, 12);
  fields.day = std::clamp(fields.day, 1, kLongestMonth[fields.month - 1]);
  if (!fields.showTotal && !fields.showPartial) {
    fields.showPartial = true;
    check.beep = check.keepOpen = true;
  }
  check.fields = fields;
  return check;
}

EclipseSearch SearchFromFields(const FindEclipsesFields& fields, EclipseSearch base) {
  base.fromYear = static_cast<int16_t>(ClampYear(fields.fromYear));
  base.toYear = static_cast<int16_t>(ClampYear(fields.toYear));
  base.dateOnly = fields.dateOnly;
  base.onlyMonth = fields.month;
  base.onlyDay = fields.day;
  base.showTotal = fields.showTotal;
  base.showPartial = fields.showPartial;
  return base;
}

FindEclipsesFields FieldsFromSearch(const EclipseSearch& search) {
  FindEclipsesFields fields;
  fields.fromYear = search.fromYear;
  fields.toYear = search.toYear;
  fields.dateOnly = search.dateOnly;
  fields.month = search.onlyMonth;
  fields.day = search.onlyDay;
  fields.showTotal = search.showTotal;
  fields.showPartial = search.showPartial;
  return fields;
}

}  // namespace cratera
