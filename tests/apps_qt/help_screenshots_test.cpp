#include "help_screenshots.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"

namespace cratera {
namespace {

// The pictures are made from a tree that shares the built data but has a Guide of its own, so
// that the test writes nothing into the built tree; the user's folders are left alone.
TEST(HelpScreenshots, EveryWindowIsPicturedWithinTheGuidesWidth) {
  const std::filesystem::path built = CRATERA_RUNTIME_DIR;
  if (!std::filesystem::exists(CatalogueFilePath(built))) GTEST_SKIP() << "no built data tree";
  const auto tree = std::filesystem::temp_directory_path() / "cratera-help-pictures-test";
  std::filesystem::remove_all(tree);
  std::filesystem::create_directories(tree / "Guide");
  for (const char* folder : {"Datafiles", "Maps", "Images", "Presets", "Audio"})
    if (std::filesystem::exists(built / folder))
      std::filesystem::create_directory_symlink(built / folder, tree / folder);

  setenv("XDG_DATA_HOME", "/nonexistent-user-data", 1);
  const auto before = std::filesystem::current_path();
  std::vector<std::string> skipped;
  std::string error;
  ASSERT_TRUE(WriteHelpScreenshots(tree, skipped, error)) << error;
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), "/nonexistent-user-data");

  const std::set<std::string> skippedNames(skipped.begin(), skipped.end());
  int made = 0;
  for (const HelpPicture& picture : HelpPictures()) {
    const auto path = tree / "Guide" / "Help" / (std::string(picture.name) + ".jpg");
    if (skippedNames.count(picture.name)) {
      EXPECT_FALSE(std::filesystem::exists(path)) << picture.name;
      continue;
    }
    const QImage image(QString::fromStdString(path.string()), "JPG");
    ASSERT_FALSE(image.isNull()) << picture.name;
    EXPECT_LE(image.width(), kHelpPictureWidth) << picture.name;
    ++made;
  }
  // The main map and the long-standing windows and dialogs at least.
  EXPECT_GE(made, 15);
  std::filesystem::remove_all(tree);
}

}  // namespace
}  // namespace cratera
