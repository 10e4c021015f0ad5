#include "guide/guide_chapters.h"

#include <algorithm>
#include <cstdlib>

#include "string_table.h"

namespace cratera {
namespace {

constexpr std::string_view kDatafilesFolder = "Datafiles\\";

// A line read as a short decimal number ("%hd"): leading blanks, a sign, digits; no digits read
// as 0.
std::int16_t ReadShort(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' ||
                             line[i] == '\v' || line[i] == '\f'))
    ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  std::uint32_t value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    value = (value * 10 + static_cast<std::uint32_t>(line[i] - '0')) & 0xFFFF;
  if (negative) value = (0x10000 - value) & 0xFFFF;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace

std::string_view GuideEntryText(int position) {
  if (position < 1 || position > kGuideListEntries) return {};
  return stringResource(kFirstGuideEntryString + position - 1);
}

std::optional<std::string> GuideChapterFolder(int position) {
  if (position >= 1 && position <= kGuideProseChapters)
    return std::string(GuideEntryText(position));
  if (position >= kGuideFirstNightlyEntry && position <= kGuideListEntries)
    return "Day " + std::to_string(position - kGuideNightlyHeadingEntry);
  return std::nullopt;
}

std::string GuidePageInfoPath() {
  return std::string(kDatafilesFolder) + std::string(stringResource(kGuidePageInfoString));
}

void ParseGuidePageCounts(std::string_view text, GuidePageCounts& counts) {
  counts.lines = 0;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos;
       start = end + 1, end = text.find('\n', start)) {
    const std::int16_t value = ReadShort(text.substr(start, end - start));
    if (counts.lines < kMaxGuideChapters)
      counts.counts[static_cast<std::size_t>(counts.lines)] =
          static_cast<std::uint8_t>(value & 0xFF);
    ++counts.lines;
  }
}

void SelectGuideChapter(GuideState& state, int position) {
  state.currentChapter = position;
  state.openedForHelp = false;
  const std::optional<std::string> folder = GuideChapterFolder(position);
  if (!folder) return;
  state.chapterFolder = *folder;
  state.currentPage = 1;
  state.pageCount = state.pageCounts.counts[static_cast<std::size_t>(position - 1)];
}

int StepGuidePage(GuideState& state, int step) {
  int result = kGuideMiddlePage;
  state.currentPage += step;
  if (state.currentPage >= state.pageCount) {
    state.currentPage = state.pageCount;
    result = kGuideLastPage;
  }
  if (state.currentPage <= 1) {
    state.currentPage = 1;
    result = kGuideFirstPage;
  }
  return result;
}

std::string GuideTitle(const GuideState& state) {
  return state.chapterFolder + " Page " + std::to_string(state.currentPage) + " of " +
         std::to_string(state.pageCount);
}

std::string GuidePagePath(const GuideState& state) {
  std::string path(stringResource(kGuideFolderString));
  if (state.currentChapter > kGuideSeparatorEntry) path += stringResource(kGuideNightlyFolderString);
  path += state.chapterFolder;
  path += stringResource(kGuidePageString);
  path += std::to_string(state.currentPage);
  return path;
}

GuideButtons GuideButtonsFor(int showResult, int pageCount) {
  GuideButtons buttons;
  if (showResult == kGuideLastPage) buttons.next = false;
  if (showResult == kGuideFirstPage) buttons.prev = false;
  if (pageCount == 1) buttons = GuideButtons{false, false};
  return buttons;
}

std::optional<std::string> DefinitionsPagePath(std::string_view word) {
  if (word.empty()) return std::nullopt;
  char initial = word.front();
  if (initial >= 'a' && initial <= 'z') initial = static_cast<char>(initial - 'a' + 'A');
  const int n = static_cast<unsigned char>(initial) - 64;
  if (n < 1 || n > 26) return std::nullopt;
  return std::string(stringResource(kGuideFolderString)) +
         std::string(GuideEntryText(kGuideDefinitionsChapter)) +
         std::string(stringResource(kGuidePageString)) + std::to_string(n);
}

}  // namespace cratera
