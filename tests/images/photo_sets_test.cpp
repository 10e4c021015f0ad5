// The Moon photograph sets of the built runtime tree: their information records, and whether the
// photographs show the near side where the atlas's projection puts each feature. Skipped when
// the runtime tree has not been built.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue/datafile.h"
#include "images/image_object.h"
#include "images/jpeg_decode.h"
#include "shell/units.h"

namespace cratera {
namespace {

const std::filesystem::path kRuntimeDir = CRATERA_RUNTIME_DIR;
const std::filesystem::path kReliefMap =
    std::filesystem::path(CRATERA_SOURCE_DIR) / "data" / "images" / "moon-relief-4k.jpg";

struct PhotoSetCase {
  const char* folder;   // under Images/
  const char* mapName;  // the entry in Maps/
  int side;             // image and disc, pixels
};

void PrintTo(const PhotoSetCase& c, std::ostream* out) { *out << c.folder; }

const PhotoSetCase kSets[] = {
    {"Clementine", "Clementine - Std Res", 1000},
    {"ClementineHigh", "Clementine - High Res", 2400},
};

// The atlas's projection of (lat, lon) into a disc whose bounding square is (0, 0, side, side):
// north up, east on the right, no tilt, no longitude shift, no rotation.
void Project(double latDeg, double lonDeg, int side, double& h, double& v) {
  const int centre = side / 2;
  const double radius = side / 2;
  const double scale = radius * 200;
  const double r = scale / 40000;
  const double theta = (90 - latDeg) / kDegreesPerRadian;
  const double phi = (lonDeg - 90) / kDegreesPerRadian;
  const double x = -r * std::cos(theta);
  const double y = r * std::sin(theta) * std::cos(phi);
  const double z = r * std::sin(theta) * std::sin(phi);
  const double w = -z + radius;
  h = y * scale / w + centre;
  v = centre - (-x) * scale / w;
}

// The grey level (green byte) of a 3-byte-per-pixel picture at a pixel.
double Grey(const std::uint8_t* pixels, std::int64_t rowBytes, int x, int y) {
  return pixels[y * rowBytes + x * 3 + 1];
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sa += a[i];
    sb += b[i];
    saa += a[i] * a[i];
    sbb += b[i] * b[i];
    sab += a[i] * b[i];
  }
  const double cov = sab / n - (sa / n) * (sb / n);
  const double va = saa / n - (sa / n) * (sa / n);
  const double vb = sbb / n - (sb / n) * (sb / n);
  return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "cratera-photos-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class PhotoSetTest : public testing::TestWithParam<PhotoSetCase> {
 protected:
  static void SetUpTestSuite() {
    map_ = new DecodedImage;
    if (!DecodeJpegFile(kReliefMap, *map_)) map_->pixels.reset();
  }
  static void TearDownTestSuite() {
    delete map_;
    map_ = nullptr;
  }

  void SetUp() override {
    folder_ = kRuntimeDir / "Images" / GetParam().folder;
    if (!std::filesystem::exists(folder_ / "imagesInfo")) {
      GTEST_SKIP() << "the runtime tree has no " << folder_ << " (build cratera_runtime_data)";
    }
  }

  // The map's grey level at (lat, lon), bilinear.
  static double MapGrey(double latDeg, double lonDeg) {
    const DecodedImage& map = *map_;
    const std::int64_t rowBytes = ImageRowBytes(map.width, map.channels);
    const double u = (lonDeg + 180) / 360 * map.width - 0.5;
    const double v = (90 - latDeg) / 180 * map.height - 0.5;
    const int x = static_cast<int>(std::floor(u));
    const int y = static_cast<int>(std::floor(v));
    const double fu = u - x;
    const double fv = v - y;
    const std::uint8_t* p = map.pixels.get();
    return (Grey(p, rowBytes, x, y) * (1 - fu) + Grey(p, rowBytes, x + 1, y) * fu) * (1 - fv) +
           (Grey(p, rowBytes, x, y + 1) * (1 - fu) + Grey(p, rowBytes, x + 1, y + 1) * fu) * fv;
  }

  // The correlation between the photograph and the map over a grid of points around
  // (lat, lon), `halfSpanDeg` degrees of latitude either way (longitude widened by the
  // latitude's cosine). The photograph is read `offsetDeg` further north than the map.
  double Agreement(const ImageObject& photo, double latDeg, double lonDeg, double halfSpanDeg,
                   double offsetDeg = 0) const {
    const int side = GetParam().side;
    const std::int64_t rowBytes = RecordRowBytes(photo.record);
    std::vector<double> photoGrey;
    std::vector<double> mapGrey;
    constexpr int kSteps = 12;
    for (int i = -kSteps; i <= kSteps; ++i) {
      for (int j = -kSteps; j <= kSteps; ++j) {
        const double lat = latDeg + halfSpanDeg * i / kSteps;
        const double lon =
            lonDeg + halfSpanDeg * j / kSteps / std::cos(latDeg / 57.29577951308232);
        double h = 0;
        double v = 0;
        Project(lat + offsetDeg, lon, side, h, v);
        photoGrey.push_back(Grey(photo.record.pixels.get(), rowBytes, static_cast<int>(h),
                                 static_cast<int>(v)));
        mapGrey.push_back(MapGrey(lat, lon));
      }
    }
    return Correlation(photoGrey, mapGrey);
  }

  std::filesystem::path folder_;
  static DecodedImage* map_;
};

DecodedImage* PhotoSetTest::map_ = nullptr;

TEST_P(PhotoSetTest, InformationRecordDescribesOneNearSideImageFillingThePicture) {
  DataBuffer info;
  ASSERT_EQ(LoadDataFile(folder_ / "imagesInfo", info), 0);
  std::istringstream lines{std::string(info.text())};
  std::string count, name, topLeft, bottomRight, tilts;
  ASSERT_TRUE(std::getline(lines, count) && std::getline(lines, name) &&
              std::getline(lines, topLeft) && std::getline(lines, bottomRight) &&
              std::getline(lines, tilts));
  short images = 0;
  EXPECT_EQ(std::sscanf(count.c_str(), "%hd", &images), 1);
  EXPECT_EQ(images, 1);
  EXPECT_EQ(name, "//fullmoon.jpg");
  float left = -1, top = -1, right = 0, bottom = 0, tiltX = 1, tiltY = 1, shift = 1;
  EXPECT_EQ(std::sscanf(topLeft.c_str(), "%f %f", &left, &top), 2);
  EXPECT_EQ(std::sscanf(bottomRight.c_str(), "%f %f", &right, &bottom), 2);
  EXPECT_EQ(std::sscanf(tilts.c_str(), "%f %f %f", &tiltX, &tiltY, &shift), 3);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(right, GetParam().side);
  EXPECT_EQ(bottom, GetParam().side);
  EXPECT_EQ(tiltX, 0);
  EXPECT_EQ(tiltY, 0);
  EXPECT_EQ(shift, 0);

  std::ifstream entry(kRuntimeDir / "Maps" / GetParam().mapName);
  const std::string folderName((std::istreambuf_iterator<char>(entry)), {});
  EXPECT_EQ(folderName, std::string(GetParam().folder) + "\n");
}

TEST_P(PhotoSetTest, PhotographShowsEachPlaceWhereTheAtlasProjectsIt) {
  ASSERT_NE(map_->pixels, nullptr) << "cannot read " << kReliefMap;
  TempFolder temporary;
  std::unique_ptr<ImageObject> photo;
  ASSERT_EQ(LoadDataImageObject(FileReference{folder_ / "fullmoon.jpg", 0}, temporary.path(),
                                photo),
            0);
  const int side = GetParam().side;
  ASSERT_NE(photo->record.pixels, nullptr);
  EXPECT_EQ(photo->bounds, (Rect{0, 0, side, side}));
  EXPECT_EQ(photo->record.header.bitsPerPixel, 24);
  EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));

  // Dark sky in the corners.
  const std::int64_t rowBytes = RecordRowBytes(photo->record);
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{side - 3, 2}, std::pair{2, side - 3},
                             std::pair{side - 3, side - 3}}) {
    EXPECT_LT(Grey(photo->record.pixels.get(), rowBytes, x, y), 8) << x << "," << y;
  }

  // The whole near side within 70 degrees of the centre, then single craters (latitude,
  // longitude east positive, a half-span of about one crater diameter). The right geometry gives
  // 0.95 to 0.99 at the craters; reading the photograph half a degree (15 km) off already drops
  // below 0.8, and a degree and a half off below 0.3.
  EXPECT_GT(Agreement(*photo, 0, 0, 70), 0.95);
  struct Crater {
    const char* name;
    double latDeg;
    double lonDeg;
    double halfSpanDeg;
  };
  const Crater craters[] = {{"Copernicus", 9.62, -20.08, 3.0},
                            {"Tycho", -43.31, -11.36, 3.0},
                            {"Plato", 51.62, -9.38, 3.0}};
  for (const Crater& crater : craters) {
    EXPECT_GT(Agreement(*photo, crater.latDeg, crater.lonDeg, crater.halfSpanDeg), 0.9)
        << crater.name;
  }
  // The measure tells a misplaced crater apart.
  EXPECT_LT(Agreement(*photo, craters[0].latDeg, craters[0].lonDeg, craters[0].halfSpanDeg, 1.5),
            0.5);
}

INSTANTIATE_TEST_SUITE_P(Sets, PhotoSetTest, testing::ValuesIn(kSets),
                         [](const testing::TestParamInfo<PhotoSetCase>& info) {
                           return std::string(info.param.folder);
                         });

}  // namespace
}  // namespace cratera
