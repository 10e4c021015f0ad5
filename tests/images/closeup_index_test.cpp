#include "images/closeup_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/alerts.h"
#include "support/closeup_photos.h"

namespace cratera {
namespace {

using testing_closeups::CloseupFolder;

// A table of entries in one folder, in the order given.
ImageFolderDB Table(const std::vector<std::string>& names) {
  ImageFolderDB db;
  db.folders.push_back("Images/Closeups/Craters/");
  for (const std::string& name : names) db.images.push_back({name, 0});
  return db;
}

TEST(ImageDisplayName, DropsTheExtensionAndAnyUnderscoreSuffix) {
  struct Case {
    const char* file;
    const char* shown;
  };
  const Case cases[] = {
      {"Copernicus.CraI", "Copernicus"},
      {"Copernicus _2.CraI", "Copernicus"},
      {"Copernicus_wide.CraI", "Copernicus"},
      {"Mare Imbrium.CraI", "Mare Imbrium"},
      {"Apollo 11.v2.CraI", "Apollo 11.v2"},
      {"NoExtension", "NoExtension"},
      {"Schr\xC3\xB6ter.CraI", "Schr\xF6ter"},  // a UTF-8 file name becomes Windows-1252
  };
  for (const Case& c : cases) EXPECT_EQ(ImageDisplayName(c.file), c.shown) << c.file;
}

TEST(FindImageByName, MatchesWholeNamesFoldingCaseAccentsAndDots) {
  ImageFolderDB db = Table({"plato.CraI", "Cross.CraI", "Copernicus.CraI", "Schroter.CraI",
                            "St George.CraI", "Mare Imbrium.CraI", "Hadley Rille.CraI"});
  SortImageFolderDB(db);
  const auto at = [&](const char* name) -> std::string {
    const std::size_t i = FindImageByName(db, name);
    return i < db.images.size() ? ImageDisplayName(db.images[i].name) : "(none)";
  };
  EXPECT_EQ(at("Plato"), "plato");
  EXPECT_EQ(at("Schr\xF6ter"), "Schroter");  // accents folded
  EXPECT_EQ(at("St. George"), "St George");  // dots removed
  // A lettered crater, and a name with a word more, show the shorter name's photograph.
  EXPECT_EQ(at("Plato A"), "plato");
  EXPECT_EQ(at("Copernicus H"), "Copernicus");
  // Only whole names: another feature's photograph is never shown for a part of its name, and
  // the retry drops one word only.
  EXPECT_EQ(at("Ross"), "(none)");
  EXPECT_EQ(at("Mare"), "(none)");
  EXPECT_EQ(at("Mare Imbrium Delta Zeta"), "(none)");
  EXPECT_EQ(at(" A"), "(none)");
  EXPECT_EQ(at(""), "(none)");
  EXPECT_EQ(FindImageByName(ImageFolderDB{}, "Plato"), 0u);
}

TEST(NearestImageByName, FindsThePlaceInTheSortedTable) {
  ImageFolderDB db =
      Table({"Tycho.CraI", "aristarchus.CraI", "Hell Q.CraI", "Copernicus.CraI", "Hell.CraI"});
  SortImageFolderDB(db);
  std::vector<std::string> order;
  for (const ImageFolderEntry& entry : db.images) order.push_back(entry.name);
  ASSERT_EQ(order, (std::vector<std::string>{"aristarchus.CraI", "Copernicus.CraI", "Hell.CraI",
                                             "Hell Q.CraI", "Tycho.CraI"}));
  struct Case {
    const char* name;
    std::size_t index;
  };
  const Case cases[] = {{"A", 0},      {"copernicus", 1}, {"D", 2},     {"Hell", 2},
                        {"Hell Q", 3}, {"K", 4},          {"Tycho", 4}, {"Z", 5}};
  for (const Case& c : cases) EXPECT_EQ(NearestImageByName(db, c.name), c.index) << c.name;
}

class RecordingSink final : public AlertSink {
 public:
  void alert(std::string_view, std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

TEST(LoadImageEntry, LoadsEncipheredPhotographsAndWrapsTheIndex) {
  CloseupFolder photos;
  photos.Add("Craters", "Copernicus.CraI", 40, 30);
  photos.Add("Maria", "Mare Imbrium.CraI", 24, 16);
  ImageFolderDB db;
  ASSERT_EQ(BuildImageFolderDB(db, photos.root(), 2, kCollectFiles,
                               ImageFolderMode::kPhotographs),
            2u);
  SortImageFolderDB(db);
  std::string name;
  std::unique_ptr<ImageObject> object;
  ASSERT_EQ(LoadImageEntry(db, 0, name, object), ImageEntryStatus::kLoaded);
  EXPECT_EQ(name, "Copernicus");
  EXPECT_EQ(object->bounds, (Rect{0, 0, 40, 30}));
  // Below the first is the last; past the last is the first.
  ASSERT_EQ(LoadImageEntry(db, -1, name, object), ImageEntryStatus::kLoaded);
  EXPECT_EQ(name, "Mare Imbrium");
  ASSERT_EQ(LoadImageEntry(db, 2, name, object), ImageEntryStatus::kLoaded);
  EXPECT_EQ(name, "Copernicus");
}

TEST(LoadImageEntry, EntriesThatNameNoFileFailWithTheirAlerts) {
  RecordingSink sink;
  ScopedAlertSink scoped(&sink);
  std::string name = "stale";
  std::unique_ptr<ImageObject> object;

  EXPECT_EQ(LoadImageEntry(ImageFolderDB{}, 0, name, object), ImageEntryStatus::kEmptyIndex);
  EXPECT_TRUE(name.empty());

  ImageFolderDB orphan = Table({"Plato.CraI"});
  orphan.images[0].folder = -1;
  EXPECT_EQ(LoadImageEntry(orphan, 0, name, object), ImageEntryStatus::kNoFolder);

  ImageFolderDB deep = Table({std::string(60, 'x') + ".CraI"});
  deep.folders[0] = std::string(190, 'f') + "/";
  EXPECT_EQ(LoadImageEntry(deep, 0, name, object), ImageEntryStatus::kPathTooLong);

  ImageFolderDB missing = Table({"Nowhere.CraI"});
  missing.folders[0] = "/nonexistent-cratera-folder/";
  EXPECT_EQ(LoadImageEntry(missing, 0, name, object), ImageEntryStatus::kNotLoaded);
  EXPECT_EQ(name, "Nowhere");  // the caller names the photograph in its message
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(sink.texts, (std::vector<std::string>{"Oops!", "too long a path!"}));
}

TEST(BuildImageFolderDB, RefusesPhotographsPastTheLimitWithTwoAlerts) {
  CloseupFolder photos;
  const std::filesystem::path folder = photos.root() / "Many";
  std::filesystem::create_directories(folder);
  for (std::size_t i = 0; i < kMaxFolderImages + 3; ++i)
    std::ofstream(folder / ("P" + std::to_string(i) + ".CraI")) << "x";
  RecordingSink sink;
  ScopedAlertSink scoped(&sink);
  ImageFolderDB db;
  EXPECT_EQ(BuildImageFolderDB(db, photos.root(), 2, kCollectFiles, ImageFolderMode::kPhotographs),
            kMaxFolderImages);
  EXPECT_EQ(sink.texts, (std::vector<std::string>{",Too many Images to Browse, using all we can!",
                                                  "3 Too many Images Found to Browse."}));
}

}  // namespace
}  // namespace cratera
