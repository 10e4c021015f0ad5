#pragma once

// The Guide's pages in the runtime tree. The sources are data/guide/<Chapter>/Page <N>.html in
// UTF-8, N from 1 without gaps; each becomes Guide/<Chapter>/Page <N> (no extension) in the
// program's Windows-1252 bytes, enciphered. Plain .jpg pictures beside the pages are copied as
// they are (the page view reads pictures unenciphered). Datafiles/pageInfo, one decimal line per
// chapter-list position, is counted from the pages in the tree, so it is written after every
// other step that writes pages.

#include <filesystem>
#include <string>
#include <string_view>

namespace cratera {

// The page's UTF-8 text in Windows-1252. False, with `error` naming `pageName` and the line, for
// malformed UTF-8 or a character the code page cannot hold. A leading byte-order mark is dropped.
[[nodiscard]] bool GuidePageToWindows1252(std::string_view utf8, const std::string& pageName,
                                          std::string& out, std::string& error);

// Builds Guide/<Chapter>/ under `outDir` from `dataSourceDir`/guide for the fourteen chapters:
// the pages enciphered, the pictures copied, built pages beyond the sources removed. Folders
// under guide/ that are not chapters are left alone. False with a message for a gap in a
// chapter's pages, a page that cannot be converted, or a file that cannot be written. Prints
// the number of pages per chapter.
[[nodiscard]] bool BuildGuidePages(const std::filesystem::path& dataSourceDir,
                                   const std::filesystem::path& outDir, std::string& error);

// The pages of a chapter in the tree: Page 1, Page 2, … up to the first one missing.
int CountBuiltGuidePages(const std::filesystem::path& chapterFolder);

// Writes Datafiles/pageInfo under `outDir`: 43 lines, the page counts of the fourteen chapters,
// 0 for the separator and the heading, then the nightly views Day 1 to Day 27, each counted from
// the pages under Guide/ (Guide/Nightly Views/Day <N>/ for the nightly views).
[[nodiscard]] bool WriteGuidePageInfo(const std::filesystem::path& outDir, std::string& error);

}  // namespace cratera
