// The close-up photographs of the data build: the view from above a feature, the names and
// folders of the files, the Guide's picture list, and the whole step over the project's data.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/datafile.h"
#include "catalogue/feature_names.h"
#include "catalogue/feature_types.h"
#include "catalogue_build.h"
#include "closeup_photos.h"
#include "closeup_plan.h"
#include "closeup_projection.h"
#include "images/closeup_index.h"
#include "images/image_folder.h"
#include "images/jpeg_decode.h"

namespace cratera {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::path(CRATERA_SOURCE_DIR) / "data";

// A grey equirectangular map, 0.5 degree per pixel, with coloured squares of 3 x 3 pixels.
class SyntheticMap {
 public:
  static constexpr std::int32_t kWidth = 720;
  static constexpr std::int32_t kHeight = 360;

  SyntheticMap() : pixels_(static_cast<std::size_t>(kWidth) * kHeight * 3, 100) {}

  void Mark(double latDeg, double lonDeg, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
    const int column = static_cast<int>(std::floor((lonDeg + 180) * 2));
    const int row = static_cast<int>(std::floor((90 - latDeg) * 2));
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = (column + dx + kWidth) % kWidth;
        const int y = std::clamp(row + dy, 0, kHeight - 1);
        std::uint8_t* pixel = pixels_.data() + (static_cast<std::size_t>(y) * kWidth + x) * 3;
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
      }
    }
  }

  EquirectangularMap View() const { return {pixels_.data(), kWidth, kHeight, kWidth * 3}; }

 private:
  std::vector<std::uint8_t> pixels_;
};

struct Centroid {
  double column = 0;
  double row = 0;
  int count = 0;
};

// Where the pixels of a colour lie: those whose `channel` clearly exceeds the grey ground.
Centroid FindColour(const std::vector<std::uint8_t>& image, std::int32_t side, int channel) {
  const std::int64_t rowBytes = ImageRowBytes(side, 3);
  Centroid found;
  double weight = 0;
  for (std::int32_t y = 0; y < side; ++y) {
    for (std::int32_t x = 0; x < side; ++x) {
      const std::uint8_t* pixel = image.data() + y * rowBytes + x * 3;
      const int others = pixel[(channel + 1) % 3] + pixel[(channel + 2) % 3];
      const double strength = pixel[channel] - others / 2.0;
      if (strength < 40) continue;
      found.column += (x + 0.5) * strength;
      found.row += (y + 0.5) * strength;
      weight += strength;
      ++found.count;
    }
  }
  if (weight > 0) {
    found.column /= weight;
    found.row /= weight;
  }
  return found;
}

TEST(DatabuildCloseups, TheFeatureIsAtTheCentreWithNorthUpAndEastOnTheRight) {
  // Centres on the near side, toward the limb and the poles, and across the map's seam.
  const struct {
    double lat;
    double lon;
  } kCentres[] = {{9.6, -20.1}, {0, 0}, {-43.3, -11.2}, {51.6, -9.3}, {70, 80}, {-5, 179.6}};
  for (const auto& centre : kCentres) {
    SCOPED_TRACE(testing::Message() << centre.lat << ", " << centre.lon);
    SyntheticMap map;
    // Red on the feature, green 3 degrees north of it, blue 3 degrees of arc east of it.
    map.Mark(centre.lat, centre.lon, 0, 0, 255);
    map.Mark(centre.lat + 3, centre.lon, 0, 255, 0);
    map.Mark(centre.lat, centre.lon + 3 / std::cos(centre.lat * std::numbers::pi / 180), 255, 0, 0);
    const CloseupView view{centre.lat, centre.lon, 600, 200};
    const std::vector<std::uint8_t> image = RenderCloseup(MapPyramid(map.View()), view);
    const Centroid red = FindColour(image, view.side, 2);
    const Centroid green = FindColour(image, view.side, 1);
    const Centroid blue = FindColour(image, view.side, 0);
    ASSERT_GT(red.count, 0);
    ASSERT_GT(green.count, 0);
    ASSERT_GT(blue.count, 0);
    // The centre within a map pixel (0.5 degree = 15 km = 5 picture pixels).
    EXPECT_NEAR(red.column, 100, 3);
    EXPECT_NEAR(red.row, 100, 3);
    // 3 degrees = 91 km = 30 pixels north (up) and east (right).
    EXPECT_NEAR(green.column, 100, 3);
    EXPECT_NEAR(green.row, 100 - 30.3, 3);
    EXPECT_NEAR(blue.row, 100, 3);
    EXPECT_NEAR(blue.column, 100 + 30.3, 4);
  }
}

TEST(DatabuildCloseups, AWideFrameShowsTheWholeDiscOverBlackSky) {
  SyntheticMap map;
  const CloseupView view{30, 40, kWidestCloseupFrameKm, 101};
  const std::vector<std::uint8_t> image = RenderCloseup(MapPyramid(map.View()), view);
  const std::int64_t rowBytes = ImageRowBytes(101, 3);
  const auto at = [&](int x, int y) {
    return image[static_cast<std::size_t>(y * rowBytes + x * 3)];
  };
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(100, 100), 0);
  EXPECT_EQ(at(50, 50), 100);
  // The limb is smoothed, and the disc's edge reaches close to the frame.
  EXPECT_EQ(at(3, 50), 100);
  EXPECT_GT(at(1, 50), 0);
}

TEST(DatabuildCloseups, AveragingCoarserCopiesAgreesWithSamplingTheMapItself) {
  // A single-level pyramid samples only the map itself, up to 6 x 6 times a pixel: the plain
  // twin of the halved copies that wide frames use.
  DecodedImage relief;
  ASSERT_TRUE(DecodeJpegFile(kDataDir / "images/moon-relief-4k.jpg", relief));
  const EquirectangularMap map{relief.pixels.get(), relief.width, relief.height,
                               ImageRowBytes(relief.width, relief.channels)};
  const MapPyramid pyramid(map);
  const MapPyramid mapOnly(map, 1);
  ASSERT_GT(pyramid.LevelCount(), 3);
  ASSERT_EQ(mapOnly.LevelCount(), 1);
  const CloseupView kViews[] = {
      {34.7, -14.9, 1000, 200},                  // Mare Imbrium's surroundings: level 1 and 2
      {-5.0, 20.0, kWidestCloseupFrameKm, 200},  // a hemisphere, limb included
      {78.0, 30.0, 700, 200},                    // near the pole, where the rows stretch
  };
  for (const CloseupView& view : kViews) {
    SCOPED_TRACE(testing::Message() << view.latitudeDeg << ", " << view.longitudeDeg);
    const std::vector<std::uint8_t> fast = RenderCloseup(pyramid, view);
    const std::vector<std::uint8_t> plain = RenderCloseup(mapOnly, view);
    ASSERT_EQ(fast.size(), plain.size());
    double total = 0;
    int largest = 0;
    for (std::size_t i = 0; i < fast.size(); ++i) {
      const int difference = std::abs(fast[i] - plain[i]);
      total += difference;
      largest = std::max(largest, difference);
    }
    // A shifted or mis-scaled level would differ by tens of grey levels over the whole picture.
    EXPECT_LT(total / static_cast<double>(fast.size()), 2.0);
    EXPECT_LT(largest, 60);
  }
}

TEST(DatabuildCloseups, PicturesNeverEnlargeTheMapMoreThanTwice) {
  // The shipped map's 4096 columns give 2.666 km per pixel.
  const double mapKm = MapKmPerPixel({nullptr, 4096, 2048, 4096 * 3});
  EXPECT_NEAR(mapKm, 2.6661, 1e-3);
  const struct {
    double frameKm;
    std::int32_t largest;
    std::int32_t side;
  } kCases[] = {
      {120, 400, 90},    // the narrowest frame
      {300, 400, 225},   // a 100 km crater
      {533, 400, 399},   //
      {534, 400, 400},   // from here on the largest side
      {3550, 400, 400},  // a mare
      {3550, 360, 360},  // a Guide picture
      {0, 400, 1},       // nothing to show
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(CloseupSide(c.frameKm, mapKm, c.largest), c.side) << c.frameKm;
  }
  EXPECT_EQ(CloseupFrameKm(0), kSmallestCloseupFrameKm);   // a spacecraft site
  EXPECT_EQ(CloseupFrameKm(93), 279);                      // Copernicus
  EXPECT_EQ(CloseupFrameKm(2568), kWidestCloseupFrameKm);  // Oceanus Procellarum
}

TEST(DatabuildCloseups, FileNamesAreWhatThePhotographSearchLooksFor) {
  const std::pair<std::string, std::string> kNames[] = {
      {"Copernicus", "Copernicus"},
      {"C. Mayer", "C Mayer"},  // the search drops dots
      {"Daubr\xC3\xA9"
       "e",
       "Daubree"},  // and folds accents
      {"M\xC3\xBC"
       "ller",
       "Muller"},                            //
      {"GRAIL Ebb/Flow", "GRAIL Ebb-Flow"},  // a slash cannot be in a file name
      {"Odd_Name", "Odd Name"},              // the listing cuts at an underscore
      {"Luna 17 (lander)", "Luna 17 (lander)"},
      {"Chang'e 3", "Chang'e 3"},
      {" . ", ""},
  };
  for (const auto& [name, file] : kNames) EXPECT_EQ(CloseupFileName(name), file) << name;

  const std::pair<std::string, std::string> kSites[] = {
      {"Apollo 11", "Apollo 11.jpg"},
      {"Chang'e 3", "Change 3.jpg"},
      {"GRAIL Ebb/Flow", "GRAIL EbbFlow.jpg"},
      {"Kaguya (SELENE)", "Kaguya SELENE.jpg"},
      {"Chandrayaan-3 Vikram", "Chandrayaan-3 Vikram.jpg"},
  };
  for (const auto& [name, file] : kSites) EXPECT_EQ(LandingSitePictureName(name), file) << name;
}

CatalogueEntry Entry(std::string name, std::string code, std::uint8_t type, std::uint8_t level) {
  CatalogueEntry entry;
  entry.sourceName = name;
  entry.name = name;
  entry.code = std::move(code);
  entry.featureType = type;
  entry.interestLevel = level;
  return entry;
}

TEST(DatabuildCloseups, ThePlanTakesInterestingFeaturesAndSitesButNoLetteredCraters) {
  const std::vector<CatalogueEntry> entries = {
      Entry("Copernicus", "AA", kCrater, 5),     Entry("Copernicus A", "SF", kCrater, 3),
      Entry("Apollo 11", "LS", kLandingSite, 2), Entry("Small", "AA", kCrater, 2),
      Entry("Mare Imbrium", "ME", kMare, 6),     Entry("Vallis Alpes", "VA", kVallis, 3),
      Entry("Zupus", "AA", kCrater, 3),          Entry("de Gasparis", "AA", kCrater, 3),
      Entry("C. Mayer", "AA", kCrater, 3),       Entry("C Mayer", "AA", kCrater, 3),
  };
  std::vector<std::string> skipped;
  const std::vector<PlannedCloseup> plan = PlanCloseups(entries, skipped);
  std::map<std::string, std::string> folderOf;
  for (const auto& closeup : plan) folderOf[closeup.fileName] = closeup.folder;
  const std::map<std::string, std::string> expected = {
      {"Copernicus", "Craters A-L"},
      {"Apollo 11", "Landing Sites"},
      {"Mare Imbrium", "Maria and Lakes"},
      {"Vallis Alpes", "Valleys and Rilles"},
      {"Zupus", "Craters M-Z"},
      {"de Gasparis", "Craters A-L"},
      {"C Mayer", "Craters A-L"},
  };
  EXPECT_EQ(folderOf, expected);
  // The second feature that would take the same file is reported, not written over the first.
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NE(skipped[0].find("\"C Mayer\""), std::string::npos) << skipped[0];
  for (const auto& closeup : plan)
    EXPECT_EQ(closeup.spacecraftSite, closeup.fileName == "Apollo 11") << closeup.fileName;
}

PlannedCloseup InFolder(std::string folder) {
  PlannedCloseup closeup;
  closeup.folder = std::move(folder);
  return closeup;
}

TEST(DatabuildCloseups, FoldersStayWithinWhatTheAtlasLists) {
  std::vector<PlannedCloseup> plan(kMostCloseupFolders);
  for (std::size_t i = 0; i < plan.size(); ++i) plan[i].folder = "Group " + std::to_string(i);
  std::string error;
  EXPECT_TRUE(CheckCloseupFolders(plan, error)) << error;
  plan.push_back(InFolder("One more"));
  EXPECT_FALSE(CheckCloseupFolders(plan, error));
  EXPECT_NE(error.find("21 folders"), std::string::npos) << error;

  std::vector<PlannedCloseup> crowded(kMostCloseupsPerFolder + 1, InFolder("Craters"));
  EXPECT_FALSE(CheckCloseupFolders(crowded, error));
  EXPECT_NE(error.find("\"Craters\""), std::string::npos) << error;
  crowded.pop_back();
  EXPECT_TRUE(CheckCloseupFolders(crowded, error)) << error;

  EXPECT_FALSE(CheckCloseupFolders({InFolder("Craters v.2")}, error));
}

TEST(DatabuildCloseups, TheGuidePictureListIsCheckedRowByRow) {
  std::vector<GuidePictureRow> rows;
  std::string error;
  const std::string header = std::string(kGuidePicturesHeader) + "\n";
  ASSERT_TRUE(ParseGuidePictures(header + "Basic Facts\tTycho.jpg\tTycho\t\n"
                                          "\n"
                                          "History\tPlato.JPG\tPlato\t250\n"
                                          "Origins\tImbrium.jpg\tMare Imbrium\n",
                                 "pictures.tsv", rows, error))
      << error;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].folder, "Basic Facts");
  EXPECT_EQ(rows[0].widthKm, 0);
  EXPECT_EQ(rows[1].widthKm, 250);
  EXPECT_EQ(rows[1].line, 4);
  EXPECT_EQ(rows[2].feature, "Mare Imbrium");

  const std::pair<std::string, std::string> kBad[] = {
      {"Basic Facts\tTycho.jpg\n", "four tab-separated fields"},
      {"../Images\tTycho.jpg\tTycho\t\n", "not one folder name"},
      {"Basic Facts\tsub/Tycho.jpg\tTycho\t\n", "not a plain name"},
      {"Basic Facts\tTycho.png\tTycho\t\n", "ending in .jpg"},
      {"Basic Facts\tTycho.jpg\t\t\n", "no feature"},
      {"Basic Facts\tTycho.jpg\tTycho\t-5\n", "not a number"},
      {"Basic Facts\tTycho.jpg\tTycho\t80 km\n", "not a number"},
  };
  for (const auto& [row, problem] : kBad) {
    EXPECT_FALSE(ParseGuidePictures(header + "History\tPlato.jpg\tPlato\t\n" + row, "pictures.tsv",
                                    rows, error))
        << row;
    EXPECT_NE(error.find("pictures.tsv:3: "), std::string::npos) << error;
    EXPECT_NE(error.find(problem), std::string::npos) << error;
  }
  EXPECT_FALSE(ParseGuidePictures("folder\tfile\tfeature\n", "pictures.tsv", rows, error));
  EXPECT_NE(error.find("header"), std::string::npos) << error;
}

// The whole step over the project's catalogue and relief map, into a fresh tree.
class CloseupStep : public testing::Test {
 protected:
  void SetUp() override {
    // One folder per process: the test runner may run these tests side by side.
    root_ = fs::temp_directory_path() / ("cratera-closeups-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    // The project's sources, with a picture list of our own.
    fs::create_directories(root_ / "data" / "guide");
    fs::create_directory_symlink(kDataDir / "catalogue", root_ / "data" / "catalogue");
    fs::create_directory_symlink(kDataDir / "images", root_ / "data" / "images");
  }
  void TearDown() override { fs::remove_all(root_); }

  void WritePictureList(const std::string& rows) {
    std::ofstream(root_ / "data" / "guide" / "pictures.tsv", std::ios::binary)
        << kGuidePicturesHeader << "\n"
        << rows;
  }

  fs::path root_;
};

TEST_F(CloseupStep, BuildsEveryPictureOnceAndRebuildsNothing) {
  WritePictureList("Basic Facts\tPlato.jpg\tPlato\t\nBasic Facts\tWide.jpg\tPlato\t2000\n");
  const fs::path tree = root_ / "bin";
  CloseupPhotosReport report;
  std::string error;
  ASSERT_TRUE(BuildCloseupPhotos(root_ / "data", tree, report, error)) << error;
  EXPECT_GT(report.closeups, 700u);
  EXPECT_LE(report.folders, kMostCloseupFolders);
  EXPECT_EQ(report.written, report.closeups + report.guidePictures);

  // Plato (100.7 km) is framed 302 km wide: 226 pixels. The close-up deciphers to a JPEG.
  DataBuffer plain;
  ASSERT_EQ(LoadDataFile(tree / "Images/Closeups/Craters M-Z/Plato.CraI", plain), 0);
  DecodedImage photo;
  ASSERT_TRUE(DecodeJpegBuffer(plain.data(), plain.length, photo));
  EXPECT_EQ(photo.width, 226);
  EXPECT_EQ(photo.height, 226);
  ASSERT_TRUE(DecodeJpegFile(tree / "Guide/Basic Facts/Wide.jpg", photo));
  EXPECT_EQ(photo.width, 360);
  ASSERT_TRUE(DecodeJpegFile(tree / "Guide/Man on the Moon/Apollo 11.jpg", photo));
  EXPECT_EQ(photo.width, 300);
  EXPECT_TRUE(fs::exists(tree / "Images/Closeups/Landing Sites/Apollo 11.CraI"));
  EXPECT_FALSE(fs::exists(tree / "Images/Closeups/Craters A-L/Copernicus A.CraI"));

  // The atlas's photograph search finds each feature's own photograph under its loaded name,
  // and a lettered crater its parent's.
  CatalogueBuild catalogue;
  ASSERT_TRUE(BuildCatalogue(kDataDir / "catalogue", catalogue, error)) << error;
  std::vector<std::string> skipped;
  const std::vector<PlannedCloseup> plan = PlanCloseups(catalogue.selection.entries, skipped);
  std::map<std::string, std::string> loadedNames;  // source name -> name as the atlas loads it
  for (const CatalogueEntry& entry : catalogue.selection.entries) {
    std::string name = entry.name;
    std::size_t length = name.size();
    ConvertAccents(name.data(), length);
    loadedNames[entry.sourceName] = name.substr(0, length);
  }
  ImageFolderDB db;
  BuildImageFolderDB(db, tree / kCloseupsFolder, 2, kCollectFiles, ImageFolderMode::kPhotographs);
  SortImageFolderDB(db);
  ASSERT_EQ(db.images.size(), plan.size());
  const auto foundFor = [&](const std::string& sourceName) -> std::string {
    const std::size_t index = FindImageByName(db, loadedNames.at(sourceName));
    return index < db.images.size() ? db.images[index].name : "nothing";
  };
  for (const PlannedCloseup& closeup : plan)
    EXPECT_EQ(foundFor(closeup.sourceName), closeup.fileName + ".CraI") << closeup.sourceName;
  EXPECT_EQ(foundFor("Copernicus B"), "Copernicus.CraI");
  EXPECT_EQ(foundFor("Messier A"), "Messier.CraI");

  // A stale photograph goes; everything else is left as it was.
  std::ofstream(tree / "Images/Closeups/Craters A-L/Gone.CraI") << "old";
  fs::create_directories(tree / "Images/Closeups/Old Folder");
  std::ofstream(tree / "Images/Closeups/Old Folder/Gone.CraI") << "old";
  const auto before = fs::last_write_time(tree / "Images/Closeups/Craters M-Z/Plato.CraI");
  CloseupPhotosReport again;
  ASSERT_TRUE(BuildCloseupPhotos(root_ / "data", tree, again, error)) << error;
  EXPECT_EQ(again.written, 0u);
  EXPECT_EQ(again.removed, 2u);
  EXPECT_FALSE(fs::exists(tree / "Images/Closeups/Old Folder"));
  EXPECT_EQ(fs::last_write_time(tree / "Images/Closeups/Craters M-Z/Plato.CraI"), before);

  // A picture that went missing is made again, and only that one.
  fs::remove(tree / "Guide/Man on the Moon/Apollo 11.jpg");
  ASSERT_TRUE(BuildCloseupPhotos(root_ / "data", tree, again, error)) << error;
  EXPECT_EQ(again.written, 1u);
  EXPECT_TRUE(fs::exists(tree / "Guide/Man on the Moon/Apollo 11.jpg"));
}

TEST_F(CloseupStep, AGuidePictureThatCannotBeMadeNamesItsRow) {
  const std::pair<std::string, std::string> kRows[] = {
      {"Basic Facts\tX.jpg\tNo Such Crater\t\n", "the feature \"No Such Crater\" is not in"},
      {"Basic Facts\tPlato.jpg\tTycho\t\n", "already made by line 2"},
      {"Man on the Moon\tApollo 11.jpg\tPlato\t\n", "already made for a landing site"},
  };
  for (const auto& [row, problem] : kRows) {
    WritePictureList("Basic Facts\tPlato.jpg\tPlato\t\n" + row);
    CloseupPhotosReport report;
    std::string error;
    EXPECT_FALSE(BuildCloseupPhotos(root_ / "data", root_ / "bin", report, error)) << row;
    EXPECT_NE(error.find("pictures.tsv:3: "), std::string::npos) << error;
    EXPECT_NE(error.find(problem), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace cratera
