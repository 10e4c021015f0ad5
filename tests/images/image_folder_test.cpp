#include "images/image_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "shell/alerts.h"

namespace cratera {
namespace {

class RecordingSink final : public AlertSink {
 public:
  void alert(std::string_view, std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

class ImageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("cratera-image-folder-" + std::to_string(::testing::UnitTest::GetInstance()
                                                          ->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  void Write(const std::string& relative, const std::string& bytes = "x") {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  static std::vector<std::string> Names(const ImageFolderDB& db) {
    std::vector<std::string> names;
    for (const auto& entry : db.images) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path root_;
};

TEST_F(ImageFolderTest, AcceptsByModeSkippingEmptyAndDotNames) {
  Write("Best 100.LES");
  Write("mine.les");
  Write("Empty.LES", "");
  Write(".Hidden.LES");
  Write("notes.txt");
  Write("Copernicus.CraI");
  Write("Tycho.JPG");
  Write(".git/inside.LES");

  struct Case {
    ImageFolderMode mode;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {ImageFolderMode::kSubsets, {"Best 100.LES", "mine.les"}},
      {ImageFolderMode::kPhotographs, {"Copernicus.CraI", "Tycho.JPG"}},
  };
  for (const Case& c : cases) {
    ImageFolderDB db;
    EXPECT_EQ(BuildImageFolderDB(db, root_, 1, kCollectFiles, c.mode), c.expected.size());
    EXPECT_EQ(Names(db), c.expected);
    for (std::size_t i = 0; i < db.images.size(); ++i)
      EXPECT_TRUE(std::filesystem::exists(ImageEntryPath(db, i))) << db.images[i].name;
  }
}

TEST_F(ImageFolderTest, DepthLimitsTheDescentAndFoldersAreListed) {
  Write("Top.CraI");
  Write("Craters/Plato.CraI");
  Write("Craters/Deep/Hidden.CraI");
  Write("Maria/Imbrium.CraI");

  ImageFolderDB db;
  EXPECT_EQ(BuildImageFolderDB(db, root_, 1, kCollectFiles, ImageFolderMode::kPhotographs), 1u);
  EXPECT_EQ(BuildImageFolderDB(db, root_, 2, kCollectFiles, ImageFolderMode::kPhotographs), 3u);
  EXPECT_EQ(Names(db), (std::vector<std::string>{"Imbrium.CraI", "Plato.CraI", "Top.CraI"}));
  // Each file refers to the folder it was found in.
  for (std::size_t i = 0; i < db.images.size(); ++i)
    EXPECT_EQ(ImageEntryPath(db, i).filename().string(), db.images[i].name);
  EXPECT_EQ(BuildImageFolderDB(db, root_, -1, kCollectFiles, ImageFolderMode::kPhotographs), 4u);

  EXPECT_EQ(BuildImageFolderDB(db, root_, 1, kCollectFolders, ImageFolderMode::kPhotographs), 2u);
  std::vector<std::string> folders = db.folders;
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{"Craters", "Maria"}));
  EXPECT_TRUE(db.images.empty());
}

TEST_F(ImageFolderTest, TooManyFoldersAlertsOnceAndKeepsTheFirst) {
  for (int i = 0; i < 25; ++i) std::filesystem::create_directories(root_ / ("F" + std::to_string(i)));
  RecordingSink sink;
  ScopedAlertSink scoped(&sink);
  ImageFolderDB db;
  EXPECT_EQ(BuildImageFolderDB(db, root_, 1, kCollectFolders, ImageFolderMode::kPhotographs),
            kMaxFolderFolders);
  EXPECT_EQ(sink.texts, std::vector<std::string>{"Too many Folders!"});
}

TEST_F(ImageFolderTest, MissingStartFolderListsNothing) {
  ImageFolderDB db;
  db.images.push_back({"stale", 0});
  EXPECT_EQ(BuildImageFolderDB(db, root_ / "absent", 2, kCollectFiles, ImageFolderMode::kSubsets),
            0u);
  EXPECT_TRUE(db.images.empty());
}

}  // namespace
}  // namespace cratera
