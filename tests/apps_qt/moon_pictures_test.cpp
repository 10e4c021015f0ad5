#include "moon_pictures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>

#include "mapview/qt/map_photo.h"

namespace cratera {
namespace {

// Mean grey of the pixels in columns [x0, x1) of the middle third of the rows.
double MeanGrey(const QImage& image, int x0, int x1) {
  double sum = 0;
  int count = 0;
  for (int y = image.height() / 3; y < 2 * image.height() / 3; ++y)
    for (int x = x0; x < x1; ++x) {
      sum += qGray(image.pixel(x, y));
      ++count;
    }
  return count ? sum / count : 0;
}

bool HasPhotograph() {
  return !MoonMapNames(CRATERA_RUNTIME_DIR).empty();
}

// North up and east on the right: the waxing Moon is lit on the right (east, where the Sun
// rises first), the waning Moon on the left; the sky around the disc is black.
TEST(MoonPictures, LitSideFollowsTheAge) {
  if (!HasPhotograph()) GTEST_SKIP() << "no Moon photograph in the runtime tree";
  const int side = kNightlyPictureSide;
  struct Case {
    int day;
    bool leftLit;
    bool rightLit;
  };
  for (const Case& c :
       {Case{3, false, true}, Case{7, false, true}, Case{14, true, true}, Case{21, true, false}}) {
    const QImage picture = DrawMoonAtAge(CRATERA_RUNTIME_DIR, c.day, side);
    ASSERT_FALSE(picture.isNull()) << c.day;
    EXPECT_EQ(picture.size(), QSize(side, side));
    EXPECT_LT(qGray(picture.pixel(2, 2)), 10) << c.day;  // the sky
    // Strips just inside the west (left) and east (right) limbs.
    const double left = MeanGrey(picture, side / 25, side / 10);
    const double right = MeanGrey(picture, side - side / 10, side - side / 25);
    EXPECT_EQ(left > 60, c.leftLit) << "day " << c.day << " left " << left;
    EXPECT_EQ(right > 60, c.rightLit) << "day " << c.day << " right " << right;
  }
}

TEST(MoonPictures, WritesPlainJpegWhole) {
  const auto folder = std::filesystem::temp_directory_path() / "cratera-moon-pictures-test";
  std::filesystem::remove_all(folder);
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::gray);
  std::string error;
  ASSERT_TRUE(WriteJpeg(image, folder / "Day 1" / "Moon.jpg", error)) << error;
  const QImage read(QString::fromStdString((folder / "Day 1" / "Moon.jpg").string()), "JPG");
  EXPECT_EQ(read.size(), image.size());
  EXPECT_FALSE(WriteJpeg(QImage(), folder / "Empty.jpg", error));
  EXPECT_FALSE(std::filesystem::exists(folder / "Empty.jpg"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cratera
