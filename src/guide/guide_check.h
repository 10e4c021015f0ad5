#pragma once

// A walk over every page of a built Guide: each page deciphered, each link and picture resolved as
// the page view resolves it and looked up among the shipped files; the page counts of
// Datafiles/pageInfo compared with the pages present. The data build runs it after building the
// tree, and a test runs it over the tree the build made.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace cratera {

struct GuideProblem {
  std::string page;    // program path of the page ("Guide\History\Page 3"), or the data file
  std::string target;  // the link, picture or page concerned
  std::string what;    // what is wrong
};

struct GuideCheck {
  int pages = 0;
  std::size_t textCharacters = 0;  // visible characters over every page
  int links = 0;                   // links followed
  int pictures = 0;                // picture references resolved
  int distinctPictures = 0;        // picture files they name
  std::vector<GuideProblem> problems;
};

// Checks the Guide of the runtime tree `runtimeDir` (the folder holding Guide/ and Datafiles/).
GuideCheck CheckGuide(const std::filesystem::path& runtimeDir);

// "<page>: <what> <target>", one problem per line.
std::string DescribeGuideProblem(const GuideProblem& problem);

}  // namespace cratera
