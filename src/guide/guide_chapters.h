#pragma once

// The Guide's chapters and pages: the chapter list (14 chapters, a separator, a heading and the 27
// nightly views), the page counts read from Datafiles/pageInfo, the page a chapter and page number
// name, and the stepping with Prev and Next. The window layer shows what this decides.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cratera {

// Positions in the chapter list, from 1.
inline constexpr int kGuideListEntries = 43;
inline constexpr int kGuideProseChapters = 14;
inline constexpr int kGuideDefinitionsChapter = 12;
inline constexpr int kGuideHelpChapter = 13;
inline constexpr int kGuideSeparatorEntry = 15;
inline constexpr int kGuideNightlyHeadingEntry = 16;
inline constexpr int kGuideFirstNightlyEntry = 17;
inline constexpr int kGuideNightlyViews = 27;
// The page-count table has room for this many chapters.
inline constexpr int kMaxGuideChapters = 48;

// String resources: the list's entries, and the parts of page paths.
inline constexpr int kFirstGuideEntryString = 501;
inline constexpr int kGuideFolderString = 13003;          // "Guide\"
inline constexpr int kGuidePageString = 13004;            // "\Page "
inline constexpr int kGuideNightlyFolderString = 13006;   // "Nightly Views\"
inline constexpr int kGuidePageInfoString = 13032;        // "pageInfo"

inline constexpr std::string_view kTooManyGuideChapters = "Too Many Guide Chapters";

// The entry text at a list position ("Introduction", "Full Moon - Day 14"); empty outside 1..43.
std::string_view GuideEntryText(int position);

// The folder of a chapter: its own entry text for positions 1 to 14, "Day n" for the nightly
// view of day n (positions 17 and above); nothing for the separator and the heading.
std::optional<std::string> GuideChapterFolder(int position);

// "Datafiles\pageInfo".
std::string GuidePageInfoPath();

// The page counts of Datafiles/pageInfo: one decimal number per line, each line ended by a line
// feed (text after the last line feed is not read), index = chapter position - 1; only the low
// 8 bits of each number are kept. `lines` counts every line read; counts beyond the 48th are
// dropped (the caller warns with kTooManyGuideChapters when lines exceeds 48).
struct GuidePageCounts {
  std::array<std::uint8_t, kMaxGuideChapters> counts{};
  int lines = 0;
  bool tooManyChapters() const { return lines > kMaxGuideChapters; }
};
// Reads the text into `counts` (entries not named by a line keep their values).
void ParseGuidePageCounts(std::string_view text, GuidePageCounts& counts);

// What the Guide shows.
struct GuideState {
  int currentChapter = 1;     // list position of the chosen entry
  std::string chapterFolder;  // folder of the last real chapter chosen
  int currentPage = 1;        // 1..pageCount once a page is shown
  int pageCount = 0;
  GuidePageCounts pageCounts;
  bool openedForHelp = false;  // brought up by Help Topics, and no chapter chosen since
};

// Results of ShowGuidePage.
inline constexpr int kGuideLastPage = 1;
inline constexpr int kGuideFirstPage = -1;
inline constexpr int kGuideMiddlePage = 0;

// The list's entry at `position` was chosen: it becomes the current chapter (and clears
// openedForHelp). The separator and the heading change nothing more; a chapter sets its folder,
// page 1 and its page count.
void SelectGuideChapter(GuideState& state, int position);

// Steps the page (-1 Prev, +1 Next, 0 the same page) and keeps it within 1..pageCount: the
// result is kGuideLastPage when it reached pageCount, kGuideFirstPage when it is page 1 (this
// wins when both hold), else kGuideMiddlePage.
int StepGuidePage(GuideState& state, int step);

// "<folder> Page n of m".
std::string GuideTitle(const GuideState& state);

// The program path of the current page: "Guide\<folder>\Page n", with "Nightly Views\" before the
// folder for the nightly views.
std::string GuidePagePath(const GuideState& state);

// Which of Prev and Next a ShowGuidePage result leaves enabled: the last page disables Next, the
// first disables Prev, and a one-page chapter disables both.
struct GuideButtons {
  bool prev = true;
  bool next = true;
};
GuideButtons GuideButtonsFor(int showResult, int pageCount);

// The glossary page for a word that names no feature: "Guide\Definitions\Page n" with n the
// word's initial letter (A = 1 … Z = 26); nothing when it does not start with a letter.
std::optional<std::string> DefinitionsPagePath(std::string_view word);

}  // namespace cratera
