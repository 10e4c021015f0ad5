/*
 * Exercises FavoritesList over a per-test temporary folder with a shipped presets folder and a
 * separate user presets folder. Before each test, one shipped preset, "Landing sites", is written
 * as the raw bytes of a default UserSubset. The tests cover which names a new favorite may take,
 * and saving, listing, loading and deleting. They also cover files that are too short or carry
 * another subset version, and a missing shipped folder.
 */
#include "windows/favorites.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace cratera {
namespace {

class FavoritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is named after the running test so that tests do not share files. remove_all first
    // clears anything left by an earlier run. Only the shipped folder is created here; the user
    // folder is made by Save, as the later checks on user() show.
    root_ = std::filesystem::temp_directory_path() /
            (std::string("cratera-favorites-") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(shipped());
    WriteShipped("Landing sites", DefaultUserSubset(false));
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path shipped() const { return root_ / "program" / "Presets"; }
  std::filesystem::path user() const { return root_ / "data" / "Presets"; }

  // The preset file is the UserSubset object written byte for byte, so its size is
  // sizeof(UserSubset).
  void WriteShipped(const std::string& name, const UserSubset& subset) {
    std::ofstream(shipped() / (name + ".LES"), std::ios::binary)
        .write(reinterpret_cast<const char*>(&subset), sizeof subset);
  }

  // Display names in the order the list holds its entries.
  static std::vector<std::string> Names(const FavoritesList& list) {
    std::vector<std::string> names;
    for (const Favorite& favorite : list.entries()) names.push_back(FavoriteDisplayName(favorite));
    return names;
  }

  std::filesystem::path root_;
  FileTable files_;
};

// Name matching is exact. Empty names and names already used, by the user or by a shipped preset,
// are refused. A change of letter case or a trailing space makes a new name, so "craters" saves
// beside "Craters", bringing the count to three.
TEST_F(FavoritesTest, NamesAreComparedByteForByte) {
  FavoritesList list(shipped(), user());
  ASSERT_TRUE(list.Reload());
  ASSERT_EQ(list.Save("Craters", DefaultUserSubset(false), files_),
            FavoritesList::SaveResult::kSaved);

  struct Case {
    std::string name;
    bool usable;
  };
  const Case cases[] = {
      {"", false},              // empty
      {"Craters", false},       // the user's own
      {"Landing sites", false}, // a shipped preset's
      {"craters", true},        // differs only in letter case
      {"CRATERS", true},
      {"Landing Sites", true},
      {"Craters ", true},
  };
  for (const Case& c : cases) EXPECT_EQ(list.NameUsable(c.name), c.usable) << '"' << c.name << '"';
  EXPECT_EQ(list.Save("Landing sites", DefaultUserSubset(false), files_),
            FavoritesList::SaveResult::kNameRefused);
  EXPECT_EQ(list.Save("craters", DefaultUserSubset(false), files_),
            FavoritesList::SaveResult::kSaved);
  EXPECT_EQ(list.count(), 3);
}

TEST_F(FavoritesTest, AFavoriteIsWrittenListedLoadedAndDeleted) {
  FavoritesList list(shipped(), user());
  ASSERT_TRUE(list.Reload());
  EXPECT_EQ(Names(list), std::vector<std::string>{"Landing sites"});

  // Changing a field and the final byte lets the memcmp after Load show that the whole record
  // survived the round trip.
  UserSubset saved = DefaultUserSubset(false);
  saved.sizeAbove = 77;
  saved.typeAttributes[13].leaderLine = 1;  // the last byte
  ASSERT_EQ(list.Save("Mine", saved, files_), FavoritesList::SaveResult::kSaved);
  // The shipped presets come first; nothing is written beside them.
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Landing sites", "Mine"}));
  EXPECT_FALSE(list.entries()[1].shipped);
  EXPECT_EQ(std::filesystem::file_size(user() / "Mine.LES"), sizeof(UserSubset));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(shipped()), {}), 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(user()), {}), 1);

  UserSubset loaded = DefaultUserSubset(false);
  // Load returns false when it succeeds; the test at 791 expects true for the files that fail.
  EXPECT_FALSE(list.Load(1, loaded, files_, {}));
  EXPECT_EQ(std::memcmp(&loaded, &saved, sizeof loaded), 0);

  // A shipped preset cannot be deleted, and its file stays on disk. After "Mine" is removed only
  // one entry is left, so index 1 no longer exists.
  EXPECT_EQ(list.Delete(0), FavoritesList::DeleteResult::kShipped);
  EXPECT_TRUE(std::filesystem::exists(shipped() / "Landing sites.LES"));
  EXPECT_EQ(list.Delete(1), FavoritesList::DeleteResult::kDeleted);
  EXPECT_EQ(Names(list), std::vector<std::string>{"Landing sites"});
  EXPECT_FALSE(std::filesystem::exists(user() / "Mine.LES"));
  EXPECT_EQ(list.Delete(1), FavoritesList::DeleteResult::kNoSuchEntry);
}

TEST_F(FavoritesTest, AForeignOrShortFileFailsToLoad) {
  // A text file shorter than a subset, and a full-size subset with subsetVersion 1, must both fail
  // to load. Only the preset written in SetUp loads.
  std::ofstream(shipped() / "Short.LES", std::ios::binary) << "not a subset";
  UserSubset wrongVersion = DefaultUserSubset(false);
  wrongVersion.subsetVersion = 1;
  WriteShipped("Old", wrongVersion);
  FavoritesList list(shipped(), user());
  ASSERT_TRUE(list.Reload());
  for (int i = 0; i < list.count(); ++i) {
    UserSubset subset = DefaultUserSubset(false);
    EXPECT_EQ(list.Load(i, subset, files_, {}), list.entries()[i].fileName != "Landing sites.LES")
        << list.entries()[i].fileName;
  }
}

TEST_F(FavoritesTest, MissingPresetsFolderIsReportedAndUserFavoritesStillListed) {
  // Save works even though the shipped folder does not exist. Reload then reports that folder as
  // missing but still lists the user's favorite.
  FavoritesList list(root_ / "absent", user());
  ASSERT_EQ(list.Save("Mine", DefaultUserSubset(false), files_),
            FavoritesList::SaveResult::kSaved);
  EXPECT_FALSE(list.Reload());
  EXPECT_EQ(Names(list), std::vector<std::string>{"Mine"});
}

}  // namespace
}  // namespace cratera
