// The Eclipses window's text: the lines of each eclipse, the contact times, the layout the window
// draws from, the searches it shows and the Find Eclipses dialog's corrections.

#include "windows/eclipse_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cratera {
namespace {

// Every LayOutEclipseList call in these tests gets this as its second argument, so all the layouts
// share one line spacing.
constexpr int kLine = 15;

// Collects the text lines of one eclipse and skips its rule marks. The items of eclipse e run from
// firstItem[e] up to firstItem[e + 1]. The layout keeps one more firstItem entry than there are
// eclipses, so the last eclipse also has an end.
std::vector<std::string> TextsOf(const EclipseListLayout& layout, std::size_t eclipse) {
  std::vector<std::string> texts;
  for (std::size_t i = layout.firstItem[eclipse]; i < layout.firstItem[eclipse + 1]; ++i)
    if (layout.items[i].mark == EclipseMark::kText) texts.push_back(layout.items[i].text);
  return texts;
}

// rfind(start, 0) can only match at position 0, so this is a prefix test. An empty list of texts
// gives false.
bool HasLineStarting(const std::vector<std::string>& texts, const std::string& start) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& t) { return t.rfind(start, 0) == 0; });
}

// Only the year range is set; every other search field keeps its EclipseSearch default.
EclipseSearch Years(int from, int to) {
  EclipseSearch search;
  search.fromYear = static_cast<int16_t>(from);
  search.toYear = static_cast<int16_t>(to);
  return search;
}

// Searches 2010 alone and lays out what it finds. The partial of 26 June has an umbra line but no
// totality line, while the total of 21 December has both. The lines checked in the inner loop
// appear for either kind.
TEST(EclipseListTest, The2010ListHasThePartialOfJuneAndTheTotalOfDecember) {
  const EclipseSearchResult result = runEclipseSearch(Years(2010, 2010), 0);
  const EclipseListLayout layout = LayOutEclipseList(result.found, kLine);
  ASSERT_EQ(layout.firstItem.size(), result.found.size() + 1);

  struct Expected {
    std::string heading;
    bool umbra, totality;
  };
  const Expected expected[] = {
      {"Partial Eclipse: 6/26/2010", true, false},
      {"Total Eclipse:   12/21/2010", true, true},
  };
  for (const Expected& e : expected) {
    // The heading is rebuilt from the record (kind label, a space, then month/day/year with no
    // zero padding). The find therefore picks the record whose block should open with that
    // heading, wherever it falls in the list.
    const auto at = std::find_if(result.found.begin(), result.found.end(), [&](const auto& r) {
      return std::string(eclipseKindLabel(r.kind)) + " " + std::to_string(r.month) + "/" +
                 std::to_string(r.day) + "/" + std::to_string(r.year) ==
             e.heading;
    });
    ASSERT_NE(at, result.found.end()) << e.heading;
    const std::vector<std::string> texts =
        TextsOf(layout, static_cast<std::size_t>(at - result.found.begin()));
    EXPECT_EQ(texts.front(), e.heading);
    EXPECT_EQ(HasLineStarting(texts, "Umbra Lasts:     "), e.umbra) << e.heading;
    EXPECT_EQ(HasLineStarting(texts, "Totality Lasts:  "), e.totality) << e.heading;
    for (const char* always :
         {"Maximum At:      ", "Penumbra Lasts:  ", "Penumbral first contact: ",
          "Umbral first contact:   ", "Totality starts:        ", "Totality ends:          ",
          "Umbral last contact:   ", "Penumbral last contact: ", "Umbral Mag:      ",
          "Penumbral Mag:   "})
      EXPECT_TRUE(HasLineStarting(texts, always)) << e.heading << ": " << always;
  }
  for (const EclipseRecord& r : result.found) EXPECT_EQ(r.year, 2010);
  // The heading names the year range and the count of eclipses found.
  EXPECT_EQ(EclipseListHeading(2010, 2010, 2), "For the Years 2010 - 2010: 2 Found");
}

TEST(EclipseListTest, ContactsThatDoNotOccurShowGreatestEclipseAndTimesWrapTheDay) {
  EclipseRecord partial;
  partial.kind = kPartialEclipse;
  partial.month = 6;
  partial.day = 26;
  partial.year = 2010;
  partial.hour = 0;
  partial.minute = 30;
  partial.umbralMagnitude = 0.5;
  partial.penumbralMagnitude = 1.5;
  partial.penumbralSemiduration = 150;  // 2.5 h before 0:30 is 22:00 of the day before
  partial.partialSemiduration = 60;
  // Semidurations are in minutes around the 0:30 maximum. 60 gives umbral contacts at 23:30 and
  // 1:30, with "Umbra Lasts" 2 hours. 150 gives penumbral contacts ending at 3:00, with "Penumbra
  // Lasts" 5 hours. There is no totality, so both totality lines show the maximum, 12:30 AM.
  const EclipseListLayout layout = LayOutEclipseList({partial}, kLine);
  const std::vector<std::string> texts = TextsOf(layout, 0);
  const std::string expected[] = {
      "Partial Eclipse: 6/26/2010",
      "Maximum At:      12:30 AM",
      "Umbra Lasts:     2 Hrs. 00 Min. ",
      "Penumbra Lasts:  5 Hrs. 00 Min. ",
      "Penumbral first contact: 10:00 PM",
      "Umbral first contact:   11:30 PM",
      "Totality starts:        12:30 AM",
      "Totality ends:          12:30 AM",
      "Umbral last contact:   1:30 AM",
      "Penumbral last contact: 3:00 AM",
      "Umbral Mag:      0.5",
      "Penumbral Mag:   1.5",
  };
  ASSERT_EQ(texts.size(), std::size(expected));
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i], expected[i]) << i;

  struct Case {
    double hours;
    const char* shown;
  };
  // Times wrap into one day: -0.5 becomes 23.5 (11:30 PM), 24.25 becomes 0.25 (12:15 AM), and 48
  // becomes 0 (12:00 AM). 13.999 shows 1:59 PM, so minutes are cut off rather than rounded.
  for (const Case& c : {Case{-0.5, "11:30 PM"}, Case{24.25, "12:15 AM"}, Case{13.999, "1:59 PM"},
                        Case{48.0, "12:00 AM"}})
    EXPECT_EQ(EclipseClockTime(c.hours), c.shown) << c.hours;
  // 45.9 minutes shows as 45: the fraction is dropped. The text keeps its trailing space.
  EXPECT_EQ(EclipseDuration(45.9), "0 Hrs. 45 Min. ");
}

TEST(EclipseListTest, LayoutStacksBlocksWithRulesAndFindsTheVisibleEclipse) {
  // 1900 to 2100 yields well over 400 eclipses, enough to test stacking over a long list.
  const EclipseSearchResult result = runEclipseSearch(Years(1900, 2100), 5);
  ASSERT_GT(result.found.size(), 400u);
  const EclipseListLayout layout = LayOutEclipseList(result.found, kLine);
  // blockTop holds one top per eclipse plus a closing one, so each block spans blockTop[e] to
  // blockTop[e + 1]. Each block must have exactly two short rules, end with a double rule, and
  // hold all its items strictly inside that span.
  ASSERT_EQ(layout.blockTop.size(), result.found.size() + 1);
  for (std::size_t e = 0; e < result.found.size(); ++e) {
    ASSERT_LT(layout.blockTop[e], layout.blockTop[e + 1]);
    const auto first = layout.items.begin() + static_cast<long>(layout.firstItem[e]);
    const auto last = layout.items.begin() + static_cast<long>(layout.firstItem[e + 1]);
    EXPECT_EQ(
        std::count_if(first, last, [](const auto& i) { return i.mark == EclipseMark::kShortRule; }),
        2);
    EXPECT_EQ((last - 1)->mark, EclipseMark::kDoubleRule);
    for (auto i = first; i != last; ++i) {
      EXPECT_GT(i->y, layout.blockTop[e]);
      EXPECT_LT(i->y, layout.blockTop[e + 1]);
    }
  }
  const std::size_t middle = result.found.size() / 2;
  // FirstEclipseBelow returns the block starting at or below the given y. Exactly at a block's top
  // it gives that block, and one pixel higher it gives the block before. At the full height it
  // gives the count of eclipses, one past the last.
  EXPECT_EQ(layout.FirstEclipseBelow(layout.blockTop[middle]), middle);
  EXPECT_EQ(layout.FirstEclipseBelow(layout.blockTop[middle] - 1), middle - 1);
  EXPECT_EQ(layout.FirstEclipseBelow(layout.height()), result.found.size());
  // The scroll range covers what the view does not show, in whole lines.
  EXPECT_EQ(layout.ScrollLines(layout.height()), 0);
  // A view just one pixel short of the whole height still needs a full line of scrolling, so the
  // range rounds up. An empty layout needs none.
  EXPECT_EQ(layout.ScrollLines(layout.height() - 1), 1);
  EXPECT_EQ(LayOutEclipseList({}, kLine).ScrollLines(100), 0);
}

TEST(EclipseListTest, OneDateOverTwoCenturiesAndTheKindFilters) {
  // With dateOnly set, every match across two centuries falls on 26 June. The 2010 partial must be
  // among them.
  EclipseSearch dated = Years(1900, 2100);
  dated.dateOnly = true;
  dated.onlyMonth = 6;
  dated.onlyDay = 26;
  const EclipseSearchResult onDate = runEclipseSearch(dated, 0);
  ASSERT_FALSE(onDate.found.empty());
  EXPECT_TRUE(std::any_of(onDate.found.begin(), onDate.found.end(),
                          [](const auto& r) { return r.year == 2010; }));
  for (const EclipseRecord& r : onDate.found) {
    EXPECT_EQ(r.month, 6);
    EXPECT_EQ(r.day, 26);
  }

  // The dialog's "Total" keeps kind 2 only, "Partial" kinds 0 and 1.
  struct Case {
    bool total, partial;
    std::vector<int> kinds;
  };
  for (const Case& c : {Case{true, false, {kTotalEclipse}},
                        Case{false, true, {kPenumbralEclipse, kPartialEclipse}}}) {
    // The kind filter is applied through the dialog's fields: a search is turned into fields, the
    // check boxes are changed, and the fields are turned back into a search.
    FindEclipsesFields fields = FieldsFromSearch(Years(2000, 2030));
    fields.showTotal = c.total;
    fields.showPartial = c.partial;
    const EclipseSearchResult found = runEclipseSearch(SearchFromFields(fields, {}), 0);
    ASSERT_FALSE(found.found.empty());
    for (const EclipseRecord& r : found.found)
      EXPECT_NE(std::find(c.kinds.begin(), c.kinds.end(), r.kind), c.kinds.end()) << r.year;
  }
}

// Each case gives the fields as typed, the fields CheckFindEclipses hands back, and whether it
// beeps and keeps the dialog open. A last year before the first is set to the first year. A span
// of 1001 years passes, but a longer one is cut to 1001. Month and day are quietly clamped: 13
// becomes 12, 0 becomes 1, and 31 February 2000 becomes 29. With neither kind checked, Partial is
// turned on. In every case beep and keepOpen come out equal.
TEST(EclipseListTest, FindEclipsesCorrectsWhatWasTyped) {
  struct Case {
    const char* what;
    FindEclipsesFields typed;
    FindEclipsesFields corrected;
    bool beepsAndStays;
  };
  const Case cases[] = {
      {"accepted as typed",
       {1990, 2000, true, 6, 26, true, true},
       {1990, 2000, true, 6, 26, true, true},
       false},
      {"last year before the first",
       {2010, 2005, false, 6, 1, true, true},
       {2010, 2010, false, 6, 1, true, true},
       true},
      {"a range of 1001 years",
       {1500, 2500, false, 6, 1, true, true},
       {1500, 2500, false, 6, 1, true, true},
       false},
      {"longer than 1001 years",
       {1500, 2600, false, 6, 1, true, true},
       {1500, 2500, false, 6, 1, true, true},
       true},
      {"month and day clamped",
       {2000, 2000, true, 13, 31, true, true},
       {2000, 2000, true, 12, 31, true, true},
       false},
      {"day beyond the month",
       {2000, 2000, true, 2, 31, true, true},
       {2000, 2000, true, 2, 29, true, true},
       false},
      {"month and day below one",
       {2000, 2000, true, 0, 0, true, true},
       {2000, 2000, true, 1, 1, true, true},
       false},
      {"neither kind checked",
       {2000, 2000, false, 6, 1, false, false},
       {2000, 2000, false, 6, 1, false, true},
       true},
  };
  for (const Case& c : cases) {
    const FindEclipsesCheck check = CheckFindEclipses(c.typed);
    const FindEclipsesFields& f = check.fields;
    const FindEclipsesFields& e = c.corrected;
    EXPECT_EQ(f.fromYear, e.fromYear) << c.what;
    EXPECT_EQ(f.toYear, e.toYear) << c.what;
    EXPECT_EQ(f.month, e.month) << c.what;
    EXPECT_EQ(f.day, e.day) << c.what;
    EXPECT_EQ(f.dateOnly, e.dateOnly) << c.what;
    EXPECT_EQ(f.showTotal, e.showTotal) << c.what;
    EXPECT_EQ(f.showPartial, e.showPartial) << c.what;
    EXPECT_EQ(check.beep, c.beepsAndStays) << c.what;
    EXPECT_EQ(check.keepOpen, c.beepsAndStays) << c.what;
  }
}

}  // namespace
}  // namespace cratera
