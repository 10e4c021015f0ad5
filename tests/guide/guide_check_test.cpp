// Checking a built Guide: the links and pictures of a page found and resolved as the page view
// resolves them, a small tree with the faults a page can have, and the walk over every page of
// the Guide that the data build shipped.

#include "guide/guide_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "catalogue/cipher.h"
#include "guide/page_references.h"

namespace cratera {
namespace {

namespace fs = std::filesystem;

TEST(PageReferences, AreFoundAndResolvedAsThePageViewDoes) {
  const PageReferences found = FindPageReferences(
      "<TITLE>x</TITLE><BODY>See <A HREF=\"Page 2\">more</A>, the "
      "<a href=\"../Definitions/Page 13\">mare</a> and "
      "<A HREF=\"http://example.org/moon\">a site</A>.<P>"
      "<IMG SRC=\"Tycho.jpg\" ALIGN=RIGHT><IMG ALT=\"x\" SRC=\"Skipped.jpg\">"
      "<IMG SRC=\"../Nightly Views/Day 7/Moon.jpg\">"
      "&quot;Quoted&quot; AT&T <IMG SRC=\"Swallowed.jpg\"> ok;"
      "</BODY><A HREF=\"After.htm\">x</A>",
      "Guide\\History\\");
  std::vector<std::pair<PageReference::Kind, std::string>> resolved;
  for (const PageReference& r : found.references) resolved.emplace_back(r.kind, r.resolved);
  using K = PageReference::Kind;
  const std::vector<std::pair<PageReference::Kind, std::string>> expected = {
      {K::kLink, "Guide\\History\\PAGE 2"},
      {K::kLink, "Guide\\DEFINITIONS\\PAGE 13"},
      {K::kLink, ""},  // an external address is not followed
      {K::kImage, "Guide\\History\\TYCHO.JPG"},
      // "IMG ALT=" is taken as italics; the entity swallows text up to its semicolon, tag and
      // all; nothing after "/BODY" counts.
      {K::kImage, "Guide\\NIGHTLY VIEWS\\DAY 7\\MOON.JPG"},
  };
  EXPECT_EQ(resolved, expected);
  EXPECT_EQ(found.links, 3);
}

TEST(PageReferences, LinkTargetsAreCutToWhatALinkSlotHolds) {
  const std::string longName(80, 'X');
  const PageReferences found =
      FindPageReferences("<A HREF=\"" + longName + "\">x</A>", "Guide\\Credits\\");
  ASSERT_EQ(found.references.size(), 1u);
  EXPECT_EQ(found.references[0].resolved.size(), 63u);
}

// A runtime tree written by the test: enciphered pages, plain pictures, a page-count file.
class GuideTree {
 public:
  GuideTree()
      : root_(fs::temp_directory_path() /
              ("cratera-guidecheck-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "Datafiles");
  }
  ~GuideTree() { fs::remove_all(root_); }

  void Page(const std::string& path, std::string text) {
    const fs::path file = root_ / "Guide" / path;
    fs::create_directories(file.parent_path());
    text.resize((text.size() + kCipherBlockBytes - 1) / kCipherBlockBytes * kCipherBlockBytes,
                '\0');
    ASSERT_EQ(EncipherBuffer(reinterpret_cast<uint8_t*>(text.data()), text.size()), 0);
    std::ofstream(file, std::ios::binary) << text;
  }
  void Plain(const std::string& path, const std::string& bytes) {
    const fs::path file = root_ / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // Counts for the 43 list positions; unnamed ones are 0.
  void PageInfo(std::vector<std::pair<int, int>> counts) {
    std::string text;
    for (int position = 1; position <= 43; ++position) {
      int count = 0;
      for (const auto& [p, c] : counts)
        if (p == position) count = c;
      text += std::to_string(count) + "\n";
    }
    Plain("Datafiles/pageInfo", text);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "rest of a picture";

std::vector<std::string> Problems(const GuideCheck& check) {
  std::vector<std::string> lines;
  for (const GuideProblem& p : check.problems) lines.push_back(DescribeGuideProblem(p));
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(GuideCheck, ASoundTreeHasNoProblemsAndItsPagesAndPicturesAreCounted) {
  GuideTree tree;
  tree.Page("History/Page 1",
            "<BODY>Read <A HREF=\"Page 2\">on</A>. <IMG SRC=\"Tycho.jpg\"> "
            "<A HREF=\"../Nightly Views/Day 7/Page 1\">day 7</A></BODY>");
  tree.Page("History/Page 2", "<BODY><IMG SRC=\"tycho.JPG\">Back <A HREF=\"Page 1\">x</A>");
  tree.Page("Nightly Views/Day 7/Page 1", "<IMG SRC=\"Moon.jpg\">");
  tree.Plain("Guide/History/Tycho.jpg", kJpeg);
  tree.Plain("Guide/Nightly Views/Day 7/Moon.jpg", kJpeg);
  std::vector<std::pair<int, int>> counts = {{3, 2}, {23, 1}};
  for (int page = 1; page <= 26; ++page) tree.Page("Definitions/Page " + std::to_string(page), "A");
  counts.emplace_back(12, 26);
  tree.PageInfo(counts);

  const GuideCheck check = CheckGuide(tree.root());
  EXPECT_EQ(Problems(check), std::vector<std::string>{});
  EXPECT_EQ(check.pages, 29);
  EXPECT_EQ(check.links, 3);
  EXPECT_EQ(check.pictures, 3);
  EXPECT_EQ(check.distinctPictures, 2);
  EXPECT_GT(check.textCharacters, 20u);
}

TEST(GuideCheck, NamesThePageAndTheTargetOfEveryFault) {
  GuideTree tree;
  std::string crowded = "<BODY>";
  for (int i = 0; i < 40; ++i) crowded += "<A HREF=\"Page 1\">x</A>";
  tree.Page("Credits/Page 1", crowded);
  tree.Page("Credits/Page 2",
            "<A HREF=\"Page 9\">gone</A><A HREF=\"Page 9\">again</A><IMG SRC=\"Missing.jpg\">"
            "<IMG SRC=\"Png.jpg\">"
            "<IMG SRC=\"http://x/y.jpg\">");
  tree.Page("Credits/Page 3", "not counted");
  tree.Plain("Guide/Credits/Png.jpg", "\x89PNG");
  tree.PageInfo({{14, 2}, {12, 1}});

  EXPECT_EQ(Problems(CheckGuide(tree.root())),
            (std::vector<std::string>{
                "Datafiles\\pageInfo: counts 1 glossary pages (a word's initial letter opens one "
                "of 26) in \"Definitions\"",
                "Datafiles\\pageInfo: counts a missing page \"Guide\\Definitions\\Page 1\"",
                "Datafiles\\pageInfo: does not count the page \"Guide\\Credits\\Page 3\"",
                "Guide\\Credits\\Page 1: shows the alert \"Too Many Links!\" (at most 39 links) "
                "with \"40 links\"",
                "Guide\\Credits\\Page 2: links to a missing page \"PAGE 9\"",
                "Guide\\Credits\\Page 2: shows a missing picture \"MISSING.JPG\"",
                "Guide\\Credits\\Page 2: shows a picture from outside the Guide "
                "\"HTTP://X/Y.JPG\"",
                "Guide\\Credits\\Page 2: shows a picture that is not a plain JPEG file \"PNG.JPG\"",
            }));
}

// Every page the data build shipped: each link leads to a page and each picture to a plain JPEG
// file beside the program, and pageInfo counts exactly the pages there.
TEST(ShippedGuide, EveryLinkAndPictureLeadsToAShippedFile) {
  const fs::path runtime = CRATERA_RUNTIME_DIR;
  if (!fs::exists(runtime / "Datafiles" / "pageInfo"))
    GTEST_SKIP() << "the runtime data tree has not been built";
  const GuideCheck check = CheckGuide(runtime);
  for (const GuideProblem& problem : check.problems) ADD_FAILURE() << DescribeGuideProblem(problem);
  std::printf("The shipped Guide: %d pages, %zu characters of text, %d links, %d pictures "
              "(%d files)\n",
              check.pages, check.textCharacters, check.links, check.pictures,
              check.distinctPictures);
  RecordProperty("pages", check.pages);
  RecordProperty("pictures", check.distinctPictures);
}

}  // namespace
}  // namespace cratera
