// The Guide's chapters and pages: the page-count file, choosing chapters, stepping pages, the
// buttons that stay enabled, and the glossary page of a word.

#include "guide/guide_chapters.h"

#include <gtest/gtest.h>

#include <string>

namespace cratera {
namespace {

// A page-count file of `lines` lines, line n holding n + 1.
std::string CountLines(int lines) {
  std::string text;
  for (int n = 0; n < lines; ++n) text += std::to_string(n + 1) + "\n";
  return text;
}

TEST(GuidePageCounts, ReadsOneShortNumberPerLineAndKeepsItsLowByte) {
  GuidePageCounts counts;
  counts.counts[6] = 99;  // not named by any line: kept
  ParseGuidePageCounts("7\n  12\n-1\n300\nabc\n\n9", counts);
  EXPECT_EQ(counts.lines, 6) << "text after the last line feed is not read";
  EXPECT_EQ(counts.counts[0], 7);
  EXPECT_EQ(counts.counts[1], 12);
  EXPECT_EQ(counts.counts[2], 255);       // -1 as a byte
  EXPECT_EQ(counts.counts[3], 300 & 0xFF);
  EXPECT_EQ(counts.counts[4], 0);         // no digits
  EXPECT_EQ(counts.counts[5], 0);
  EXPECT_EQ(counts.counts[6], 99);
  EXPECT_FALSE(counts.tooManyChapters());
}

TEST(GuidePageCounts, FortyNineLinesAreTooManyChaptersAndTheExtraCountsAreDropped) {
  GuidePageCounts counts;
  ParseGuidePageCounts(CountLines(48), counts);
  EXPECT_FALSE(counts.tooManyChapters());
  ParseGuidePageCounts(CountLines(49), counts);
  EXPECT_TRUE(counts.tooManyChapters());
  EXPECT_EQ(counts.counts[47], 48);
}

GuideState StateWithCounts(std::string_view pageInfo) {
  GuideState state;
  ParseGuidePageCounts(pageInfo, state.pageCounts);
  return state;
}

// The shipped layout: 14 chapters, the separator and heading at 0, then 27 nightly views.
constexpr std::string_view kPageInfo =
    "4\n1\n3\n2\n2\n2\n7\n5\n2\n2\n2\n26\n9\n1\n0\n0\n"
    "2\n2\n2\n2\n2\n2\n2\n2\n2\n2\n2\n2\n2\n3\n2\n2\n2\n2\n2\n2\n2\n2\n2\n2\n2\n2\n2\n";

TEST(GuideChapters, ChoosingAChapterShowsItsFirstPageUnderItsFolder) {
  GuideState state = StateWithCounts(kPageInfo);
  SelectGuideChapter(state, 7);
  EXPECT_EQ(StepGuidePage(state, 0), kGuideFirstPage);
  StepGuidePage(state, 1);
  StepGuidePage(state, 1);
  EXPECT_EQ(GuideTitle(state), "Origins Page 3 of 7");
  EXPECT_EQ(GuidePagePath(state), "Guide\\Origins\\Page 3");

  SelectGuideChapter(state, 30);  // "Full Moon - Day 14"
  EXPECT_EQ(GuideEntryText(30), "Full Moon - Day 14");
  StepGuidePage(state, 0);
  EXPECT_EQ(GuidePagePath(state), "Guide\\Nightly Views\\Day 14\\Page 1");
  EXPECT_EQ(GuideTitle(state), "Day 14 Page 1 of 3");
  SelectGuideChapter(state, 20);
  EXPECT_EQ(state.chapterFolder, "Day 4");  // "Crescent - day 4"
}

TEST(GuideChapters, TheSeparatorAndTheHeadingKeepThePreviousChapter) {
  GuideState state = StateWithCounts(kPageInfo);
  SelectGuideChapter(state, 3);
  StepGuidePage(state, 1);
  state.openedForHelp = true;
  for (const int position : {kGuideSeparatorEntry, kGuideNightlyHeadingEntry}) {
    SelectGuideChapter(state, position);
    EXPECT_EQ(state.currentChapter, position);
    EXPECT_FALSE(state.openedForHelp) << "a pick by the user";
    EXPECT_EQ(state.chapterFolder, "History");
    EXPECT_EQ(state.currentPage, 2);
    EXPECT_EQ(state.pageCount, 3);
  }
}

TEST(GuideChapters, StepsStayWithinTheChapterAndSetTheButtons) {
  struct Case {
    int pageCount, startPage, step, page, result;
    bool prev, next;
  };
  const Case cases[] = {
      {7, 1, 0, 1, kGuideFirstPage, false, true},   {7, 1, 1, 2, kGuideMiddlePage, true, true},
      {7, 6, 1, 7, kGuideLastPage, true, false},    {7, 7, 1, 7, kGuideLastPage, true, false},
      {7, 1, -1, 1, kGuideFirstPage, false, true},  {1, 1, 0, 1, kGuideFirstPage, false, false},
      {1, 1, 1, 1, kGuideFirstPage, false, false},
      // No page counts at all: "Page 1 of 0", Prev off and Next on.
      {0, 1, 0, 1, kGuideFirstPage, false, true},   {0, 1, 1, 1, kGuideFirstPage, false, true},
  };
  for (const Case& c : cases) {
    GuideState state;
    state.pageCount = c.pageCount;
    state.currentPage = c.startPage;
    const int result = StepGuidePage(state, c.step);
    EXPECT_EQ(state.currentPage, c.page) << c.pageCount << " " << c.startPage << " " << c.step;
    EXPECT_EQ(result, c.result) << c.pageCount << " " << c.startPage << " " << c.step;
    const GuideButtons buttons = GuideButtonsFor(result, state.pageCount);
    EXPECT_EQ(buttons.prev, c.prev) << c.pageCount << " " << c.startPage << " " << c.step;
    EXPECT_EQ(buttons.next, c.next) << c.pageCount << " " << c.startPage << " " << c.step;
  }
}

TEST(GuideChapters, AWordOpensTheGlossaryPageOfItsInitial) {
  EXPECT_EQ(DefinitionsPagePath("Mascon"), "Guide\\Definitions\\Page 13");
  EXPECT_EQ(DefinitionsPagePath("albedo"), "Guide\\Definitions\\Page 1");
  EXPECT_EQ(DefinitionsPagePath("Z"), "Guide\\Definitions\\Page 26");
  for (const std::string_view word : {"", "[bracket", "`x", "\xC9toile"})
    EXPECT_FALSE(DefinitionsPagePath(word)) << word;
}

TEST(GuideChapters, OnlyChaptersHaveFolders) {
  EXPECT_EQ(GuideChapterFolder(2), "Observing Tools");
  EXPECT_EQ(GuideChapterFolder(43), "Day 27");
  for (const int position : {0, 15, 16, 44}) EXPECT_FALSE(GuideChapterFolder(position));
  EXPECT_EQ(GuidePageInfoPath(), "Datafiles\\pageInfo");
}

}  // namespace
}  // namespace cratera
