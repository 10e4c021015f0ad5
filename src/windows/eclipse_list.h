#pragma once

// The text of the Eclipses window: its heading, and each eclipse laid out as lines of text and
// rules at pixel offsets from the top of the list, for a given line height. The window draws
// what falls in its view; the Find Eclipses dialog's checks of what the user typed.

#include <cstddef>
#include <string>
#include <vector>

#include "astronomy/eclipses.h"

namespace cratera {

// Lines the keys scroll by a page.
inline constexpr int kEclipsePageLines = 14;
// The scroll bar's range is at most this many lines.
inline constexpr int kMaxEclipseScrollLines = 32766;
// The longest range of years the dialog accepts after its first year.
inline constexpr int kMaxEclipseYearSpan = 1000;
// Where the list's text and short rules start, and where the short rules end.
inline constexpr int kEclipseTextX = 5;
inline constexpr int kEclipseShortRuleRight = 200;
// The double rule ends this far short of the right edge.
inline constexpr int kEclipseDoubleRuleInset = 21;

// "For the Years 2010 - 2010: 2 Found".
std::string EclipseListHeading(int fromYear, int toYear, int count);

// A time of day in hours, brought into 0–24 h, as "9:05 PM" (whole hours, whole minutes).
std::string EclipseClockTime(double hours);
// A duration in minutes as "1 Hrs. 12 Min. " (whole hours, whole remaining minutes).
std::string EclipseDuration(double minutes);

enum class EclipseMark { kText, kShortRule, kDoubleRule };

// One thing drawn: a text line (its baseline at y), a short rule or a double rule (at y; the
// second line of a double rule is 2 pixels lower).
struct EclipseListItem {
  EclipseMark mark = EclipseMark::kText;
  int y = 0;
  std::string text;
};

struct EclipseListLayout {
  int lineHeight = 0;
  std::vector<EclipseListItem> items;
  // Per eclipse: its first item and the y where its block starts; one more entry at the end
  // (items.size(), the list's height), so that eclipse i spans [blockTop[i], blockTop[i + 1]).
  std::vector<std::size_t> firstItem;
  std::vector<int> blockTop;
  int height() const { return blockTop.empty() ? 0 : blockTop.back(); }
  // The scroll bar's range in lines: the list's height less one page of the view, at least 0,
  // at most kMaxEclipseScrollLines.
  int ScrollLines(int viewHeight) const;
  // The first eclipse whose block reaches below `y` (count when none does).
  std::size_t FirstEclipseBelow(int y) const;
};

// The lines of one eclipse, in order: kind and date, greatest eclipse, the durations that occur,
// a short rule, the three first contacts, a short rule, the three last contacts, the magnitudes,
// then 1.5 lines of space and a double rule. A contact that does not occur shows the time of
// greatest eclipse.
EclipseListLayout LayOutEclipseList(const std::vector<EclipseRecord>& eclipses, int lineHeight);

// What the Find Eclipses dialog holds.
struct FindEclipsesFields {
  int fromYear = 0;
  int toYear = 0;  // the dialog's "Search Range": the last year
  bool dateOnly = false;
  int month = 6;
  int day = 1;
  bool showTotal = true;
  bool showPartial = true;
};

struct FindEclipsesCheck {
  FindEclipsesFields fields;  // as corrected
  bool beep = false;          // a correction the user must see
  bool keepOpen = false;      // the dialog stays open with the corrected fields
};

// On OK: a last year below the first becomes the first; more than kMaxEclipseYearSpan years
// after the first becomes first + kMaxEclipseYearSpan (each beeps and keeps the dialog open);
// the month is clamped to 1–12 and the day to 1 – that month's length (February 29); with
// neither kind checked Partial is checked (beep, keep open). Years stay in the range the search
// can hold.
FindEclipsesCheck CheckFindEclipses(FindEclipsesFields fields);

// The search the dialog's fields ask for (the calendar and the rest of `base` kept).
EclipseSearch SearchFromFields(const FindEclipsesFields& fields, EclipseSearch base);
FindEclipsesFields FieldsFromSearch(const EclipseSearch& search);

}  // namespace cratera
