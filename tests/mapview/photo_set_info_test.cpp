// The image-information file of a Moon photograph set.

#include "mapview/photo_set_info.h"

#include <gtest/gtest.h>

#include <string>

namespace cratera {
namespace {

TEST(PhotoSetInfo, ReadsANearSideSetWithItsFileNameDiscAndView) {
  const auto info = ParsePhotoSetInfo("1\n//fullmoon.jpg\n10.0 12.0\n990.0 994.0\n1.5 -2.0 3.25\n");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->count, 1);
  EXPECT_TRUE(info->nearSide);
  EXPECT_FALSE(info->several());
  ASSERT_EQ(info->images.size(), 1u);
  const PhotoImageInfo& image = info->images[0];
  EXPECT_EQ(image.fileName, "fullmoon.jpg");
  EXPECT_FLOAT_EQ(image.discRight, 990.0f);
  EXPECT_FLOAT_EQ(image.tiltXDeg, 1.5f);
  EXPECT_FLOAT_EQ(image.tiltYDeg, -2.0f);
  EXPECT_FLOAT_EQ(image.longitudeShiftDeg, 3.25f);
  // Made square by its width.
  EXPECT_EQ(PhotoDiscRect(image), (Rect{10, 12, 990, 992}));
}

TEST(PhotoSetInfo, AFarSideSetOfSeveralImagesWithAndWithoutNames) {
  const auto info = ParsePhotoSetInfo(
      "-2\r\n0 0\r\n100 100\r\n0 0 0\r\n// second.jpg \r\n0 0\r\n200 200\r\n0 0 180\r\n");
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->nearSide);
  EXPECT_TRUE(info->several());
  ASSERT_EQ(info->images.size(), 2u);
  EXPECT_EQ(info->images[0].fileName, "");
  EXPECT_EQ(info->images[1].fileName, "second.jpg");
  EXPECT_FLOAT_EQ(info->images[1].longitudeShiftDeg, 180.0f);
}

TEST(PhotoSetInfo, RefusesWhatItCannotRead) {
  for (const char* text : {"", "none\n", "0\n", "65\n", "1\n0 0\n100 100\n", "1\n0 0\nx y\n0 0 0\n",
                           "2\n0 0\n100 100\n0 0 0\n", "-2147483648\n", "1\ninf 0\n100 100\n0 0 0\n",
                           "1\n0 0\n1e30 100\n0 0 0\n", "1\n0 0\n100 100\nnan 0 0\n"})
    EXPECT_FALSE(ParsePhotoSetInfo(text)) << "\"" << text << "\"";
}

TEST(PhotoSetInfo, PicksTheImageOfTheMoonsAge) {
  EXPECT_EQ(PhotoIndexForAge(1, 12.0), 0);
  EXPECT_EQ(PhotoIndexForAge(4, 0.5), 0);
  EXPECT_EQ(PhotoIndexForAge(4, 7.4), 1);
  EXPECT_EQ(PhotoIndexForAge(4, 14.8), 2);
  EXPECT_EQ(PhotoIndexForAge(4, 22.1), 3);
  EXPECT_EQ(PhotoIndexForAge(4, 29.0), 0);
}

}  // namespace
}  // namespace cratera
