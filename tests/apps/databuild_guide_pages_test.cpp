// The Guide's pages in the data build: UTF-8 sources written in Windows-1252 and enciphered,
// pictures copied, faults named by page and line, and the page counts in pageInfo.

#include "guide_build.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "catalogue/datafile.h"

namespace cratera {
namespace {

namespace fs = std::filesystem;

TEST(GuidePageText, IsWrittenInWindows1252OrTheBuildNamesThePageAndLine) {
  std::string out, error;
  ASSERT_TRUE(GuidePageToWindows1252(
      "\xEF\xBB\xBF" "Daubr\xC3\xA9" "e \xE2\x80\x9C" "quoted\xE2\x80\x9D \xE2\x80\x94 10\xC2\xB0",
      "Page 1.html", out, error))
      << error;
  EXPECT_EQ(out, "Daubr\xE9" "e \x93quoted\x94 \x97 10\xB0");

  struct Fault {
    std::string_view text;
    std::string_view message;
  };
  const Fault faults[] = {
      {"one\ntwo \xE2\x86\x92 three", "Origins/Page 2.html line 2: the character U+2192"},
      {"one\ntwo\nbad \xC3", "Origins/Page 2.html line 3: not UTF-8 text"},
      {"\xC0\xAF", "Origins/Page 2.html line 1: not UTF-8 text"},
      {"\xE0\x80\xAF", "Origins/Page 2.html line 1: not UTF-8 text"},
  };
  for (const Fault& fault : faults) {
    EXPECT_FALSE(GuidePageToWindows1252(fault.text, "Origins/Page 2.html", out, error));
    EXPECT_EQ(error.rfind(fault.message, 0), 0u) << error;
  }
}

class GuideBuildTest : public ::testing::Test {
 protected:
  GuideBuildTest()
      : root_(fs::temp_directory_path() /
              ("cratera-guidebuild-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(root_);
  }
  ~GuideBuildTest() override { fs::remove_all(root_); }

  void Source(const std::string& path, const std::string& text) {
    const fs::path file = root_ / "data" / "guide" / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string Built(const std::string& path) {
    DataBuffer buffer;
    if (LoadDataFile(root_ / "bin" / "Guide" / path, buffer) != 0) return "(unreadable)";
    return std::string(buffer.text());
  }
  std::string Plain(const std::string& path) {
    std::ifstream in(root_ / "bin" / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path root_;
};

TEST_F(GuideBuildTest, EnciphersThePagesCopiesThePicturesAndCountsEveryChapter) {
  Source("History/Page 1.html", "<BODY>Galil\xC3\xA9" "e</BODY>\n");
  Source("History/Page 2.html", "<BODY>Two</BODY>\n");
  Source("History/Tycho.jpg", "\xFF\xD8\xFF picture");
  Source("Credits/Page 1.html", "Thanks");
  // An earlier build's third page of History is gone from the sources.
  fs::create_directories(root_ / "bin" / "Guide" / "History");
  std::ofstream(root_ / "bin" / "Guide" / "History" / "Page 3") << "old";
  // Nightly views as the build's own step writes them.
  for (const int day : {1, 14})
    for (int page = 1; page <= (day == 14 ? 3 : 2); ++page) {
      const fs::path file = root_ / "bin" / "Guide" / "Nightly Views" /
                            ("Day " + std::to_string(day)) / ("Page " + std::to_string(page));
      fs::create_directories(file.parent_path());
      std::ofstream(file) << "x";
    }

  std::string error;
  ASSERT_TRUE(BuildGuidePages(root_ / "data", root_ / "bin", error)) << error;
  ASSERT_TRUE(WriteGuidePageInfo(root_ / "bin", error)) << error;
  EXPECT_EQ(Built("History/Page 1"), "<BODY>Galil\xE9" "e</BODY>\n");
  EXPECT_EQ(Built("Credits/Page 1"), "Thanks");
  EXPECT_EQ(Plain("Guide/History/Tycho.jpg"), "\xFF\xD8\xFF picture");
  EXPECT_FALSE(fs::exists(root_ / "bin" / "Guide" / "History" / "Page 3"));

  std::string expected;
  for (int position = 1; position <= 43; ++position) {
    const int count = position == 3 ? 2 : position == 14 ? 1 : position == 17 ? 2
                      : position == 30 ? 3 : 0;
    expected += std::to_string(count) + "\n";
  }
  EXPECT_EQ(Plain("Datafiles/pageInfo"), expected);
}

TEST_F(GuideBuildTest, AGapInAChaptersPagesOrAnUnwritableCharacterFailsTheBuild) {
  Source("Origins/Page 1.html", "one");
  Source("Origins/Page 3.html", "three");
  std::string error;
  EXPECT_FALSE(BuildGuidePages(root_ / "data", root_ / "bin", error));
  EXPECT_NE(error.find("Page 2.html is missing"), std::string::npos) << error;

  Source("Origins/Page 2.html", "two\n\xE2\x88\x9E");
  EXPECT_FALSE(BuildGuidePages(root_ / "data", root_ / "bin", error));
  EXPECT_NE(error.find("Page 2.html line 2: the character U+221E"), std::string::npos) << error;
}

}  // namespace
}  // namespace cratera
