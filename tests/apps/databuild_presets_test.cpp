#include "presets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "catalogue/display_filter.h"
#include "catalogue/feature_types.h"
#include "images/image_folder.h"

namespace cratera {
namespace {

std::set<int> ShownTypes(const UserSubset& subset) {
  std::set<int> shown;
  for (int code = 1; code < kTypeAttributesCount; ++code)
    if (TypeShowsSomething(subset.typeAttributes[code])) shown.insert(code);
  return shown;
}

TEST(DatabuildPresets, EachPresetIsWrittenWholeAndListed) {
  const auto folder = std::filesystem::temp_directory_path() / "cratera-presets-test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::string error;
  ASSERT_TRUE(BuildPresets(folder, error)) << error;

  const auto presets = ShippedPresets();
  ASSERT_GE(presets.size(), 5u);
  ImageFolderDB db;
  EXPECT_EQ(BuildImageFolderDB(db, folder, 1, kCollectFiles, ImageFolderMode::kSubsets),
            presets.size());
  std::set<std::string> listed;
  for (const auto& entry : db.images) listed.insert(entry.name);

  std::set<std::string> contents;
  for (const Preset& preset : presets) {
    EXPECT_TRUE(listed.count(preset.name + ".LES")) << preset.name;
    std::ifstream in(folder / (preset.name + ".LES"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(bytes.size(), sizeof(UserSubset)) << preset.name;
    UserSubset read;
    std::memcpy(&read, bytes.data(), sizeof read);
    EXPECT_EQ(read.subsetVersion, kUserSubsetVersion);
    EXPECT_FALSE(ShownTypes(read).empty()) << preset.name;
    contents.insert(bytes);
  }
  // No two presets show the same thing.
  EXPECT_EQ(contents.size(), presets.size());
  std::filesystem::remove_all(folder);
}

TEST(DatabuildPresets, PresetsShowWhatTheirNamesSay) {
  struct Case {
    std::string name;
    std::set<int> types;
    int sizeAboveOn;
    float sizeAbove;
  };
  const Case cases[] = {
      {"Craters over 40 km", {kCrater}, 1, 40},
      {"Craters over 100 km", {kCrater}, 1, 100},
      {"Maria and lakes", {kMare, kLacus, kSinus}, 0, 0},
      {"Landing sites", {kLandingSite}, 0, 0},
      {"Rilles and valleys", {kRima, kVallis, kCatena}, 0, 0},
  };
  const auto presets = ShippedPresets();
  for (const Case& c : cases) {
    const auto it = std::find_if(presets.begin(), presets.end(),
                                 [&](const Preset& p) { return p.name == c.name; });
    ASSERT_NE(it, presets.end()) << c.name;
    EXPECT_EQ(ShownTypes(it->subset), c.types) << c.name;
    EXPECT_EQ(it->subset.sizeAboveOn, c.sizeAboveOn) << c.name;
    if (c.sizeAboveOn) {
      EXPECT_EQ(it->subset.sizeAbove, c.sizeAbove) << c.name;
    }
  }
  const auto everything = std::find_if(presets.begin(), presets.end(), [](const Preset& p) {
    return p.name == "Everything labelled";
  });
  ASSERT_NE(everything, presets.end());
  EXPECT_EQ(ShownTypes(everything->subset).size(), static_cast<size_t>(kFeatureTypeCount));
}

}  // namespace
}  // namespace cratera
