#include "guide/guide_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "catalogue/datafile.h"
#include "guide/guide_chapters.h"
#include "guide/page_context.h"
#include "guide/page_paths.h"
#include "guide/page_references.h"

namespace cratera {
namespace {

namespace fs = std::filesystem;

// Glossary pages, one per initial letter: a double-clicked word that names no feature opens
// the page of its initial.
constexpr int kGlossaryPages = 26;

bool IsPageFileName(const std::string& name) {
  constexpr std::string_view kPrefix = "Page ";
  if (name.size() <= kPrefix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0)
    return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kPrefix.size()), name.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// The program path of a file under the runtime tree ("Guide\History\Page 3").
std::string ProgramPathOf(const fs::path& runtimeDir, const fs::path& file) {
  std::string path;
  for (const fs::path& part : file.lexically_relative(runtimeDir)) {
    if (!path.empty()) path += '\\';
    path += part.string();
  }
  return path;
}

bool IsRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// What the page view finds at a resolved path, remembered per file.
class ShippedFiles {
 public:
  explicit ShippedFiles(fs::path root) : root_(std::move(root)) {}

  // Empty when the page view can read the page there, else what is wrong.
  std::string PageProblem(const std::string& programPath) {
    const fs::path file = PageFilePath(root_, programPath);
    const auto known = pages_.find(file);
    if (known != pages_.end()) return known->second;
    std::string problem;
    DataBuffer buffer;
    if (!IsRegularFile(file)) {
      problem = "links to a missing page";
    } else if (LoadDataFile(file, buffer) != 0) {
      problem = "links to a page that cannot be deciphered";
    }
    pages_.emplace(file, problem);
    return problem;
  }

  // Empty when a plain JPEG picture lies there, else what is wrong.
  std::string PictureProblem(const std::string& programPath, fs::path& file) {
    file = PageFilePath(root_, programPath);
    const auto known = pictures_.find(file);
    if (known != pictures_.end()) return known->second;
    std::string problem;
    DataBuffer buffer;
    if (!IsRegularFile(file)) {
      problem = "shows a missing picture";
    } else if (ReadWholeFile(file, buffer) != 0 || buffer.length < 3 || buffer.data()[0] != 0xFF ||
               buffer.data()[1] != 0xD8 || buffer.data()[2] != 0xFF) {
      problem = "shows a picture that is not a plain JPEG file";
    }
    pictures_.emplace(file, problem);
    return problem;
  }

 private:
  fs::path root_;
  std::map<fs::path, std::string> pages_;
  std::map<fs::path, std::string> pictures_;
};

void CheckPage(const fs::path& runtimeDir, const fs::path& file, ShippedFiles& shipped,
               std::set<fs::path>& pictureFiles, GuideCheck& check) {
  const std::string page = ProgramPathOf(runtimeDir, file);
  ++check.pages;
  DataBuffer buffer;
  if (LoadDataFile(file, buffer) != 0) {
    check.problems.push_back({page, "", "cannot be deciphered"});
    return;
  }
  const PageReferences found =
      FindPageReferences(buffer.text(), SetBaseFolderFromPath(page, 1));
  check.textCharacters += found.textCharacters;
  // A page that names the same missing target twice is reported once.
  std::set<std::pair<std::string, std::string>> reported;
  const auto report = [&](const std::string& target, std::string what) {
    if (reported.emplace(target, what).second)
      check.problems.push_back({page, target, std::move(what)});
  };
  if (found.links >= kMaxPageLinks)
    check.problems.push_back({page, std::to_string(found.links) + " links",
                              "shows the alert \"Too Many Links!\" (at most 39 links) with"});
  for (const PageReference& reference : found.references) {
    if (reference.kind == PageReference::Kind::kLink) {
      if (reference.resolved.empty()) continue;  // an external address, never followed
      ++check.links;
      if (std::string problem = shipped.PageProblem(reference.resolved); !problem.empty())
        report(reference.value, std::move(problem));
      continue;
    }
    ++check.pictures;
    if (reference.resolved.empty()) {
      report(reference.value, "shows a picture from outside the Guide");
      continue;
    }
    fs::path pictureFile;
    if (std::string problem = shipped.PictureProblem(reference.resolved, pictureFile);
        !problem.empty()) {
      report(reference.value, std::move(problem));
    } else {
      pictureFiles.insert(pictureFile);
    }
  }
}

// The pages each chapter counts must be there, and every page there must be counted.
void CheckPageCounts(const fs::path& runtimeDir, const std::set<fs::path>& pageFiles,
                     GuideCheck& check) {
  const std::string pageInfo = GuidePageInfoPath();
  DataBuffer buffer;
  if (ReadWholeFile(PageFilePath(runtimeDir, pageInfo), buffer) != 0) {
    check.problems.push_back({pageInfo, "", "is missing"});
    return;
  }
  GuideState state;
  ParseGuidePageCounts(buffer.text(), state.pageCounts);
  if (state.pageCounts.tooManyChapters())
    check.problems.push_back({pageInfo, "", std::string(kTooManyGuideChapters)});
  for (int position = 1; position <= kGuideListEntries; ++position) {
    if (!GuideChapterFolder(position)) continue;
    SelectGuideChapter(state, position);
    for (state.currentPage = 1; state.currentPage <= state.pageCount; ++state.currentPage) {
      const std::string page = GuidePagePath(state);
      if (!IsRegularFile(PageFilePath(runtimeDir, page)))
        check.problems.push_back({pageInfo, page, "counts a missing page"});
    }
    const fs::path beyond = PageFilePath(runtimeDir, GuidePagePath(state));
    if (pageFiles.count(beyond) != 0)
      check.problems.push_back(
          {pageInfo, ProgramPathOf(runtimeDir, beyond), "does not count the page"});
    if (position == kGuideDefinitionsChapter && state.pageCount < kGlossaryPages)
      check.problems.push_back(
          {pageInfo, "Definitions",
           "counts " + std::to_string(state.pageCount) +
               " glossary pages (a word's initial letter opens one of 26) in"});
  }
}

}  // namespace

GuideCheck CheckGuide(const fs::path& runtimeDir) {
  GuideCheck check;
  std::set<fs::path> pageFiles;
  std::error_code error;
  for (fs::recursive_directory_iterator it(runtimeDir / "Guide", error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error) && IsPageFileName(it->path().filename().string()))
      pageFiles.insert(it->path());
  }
  if (pageFiles.empty()) {
    check.problems.push_back({"Guide", "", "holds no pages"});
    return check;
  }
  ShippedFiles shipped(runtimeDir);
  std::set<fs::path> pictureFiles;
  for (const fs::path& file : pageFiles) CheckPage(runtimeDir, file, shipped, pictureFiles, check);
  check.distinctPictures = static_cast<int>(pictureFiles.size());
  CheckPageCounts(runtimeDir, pageFiles, check);
  return check;
}

std::string DescribeGuideProblem(const GuideProblem& problem) {
  std::string text = problem.page + ": " + problem.what;
  if (!problem.target.empty()) text += " \"" + problem.target + "\"";
  return text;
}

}  // namespace cratera
