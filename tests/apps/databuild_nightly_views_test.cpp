#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/feature_types.h"
#include "nightly_views.h"
#include "shell/pstring.h"

namespace cratera {
namespace {

FeatureRecord Feature(const char* name, float latitude, float longitude, int16_t km,
                      uint8_t type = kCrater, uint8_t level = 5) {
  FeatureRecord record;
  const PString p = MakePString(name);
  std::copy(p.bytes, p.bytes + 1 + p.bytes[0], record.name.begin());
  record.latitude = latitude;
  record.longitude = longitude;
  record.diameterKm = km;
  record.featureType = type;
  record.interestLevel = level;
  return record;
}

std::vector<std::string> ChosenNames(const std::vector<NightlyFeature>& chosen) {
  std::vector<std::string> names;
  for (const NightlyFeature& f : chosen) names.emplace_back(PStringText(f.record->name.data()));
  return names;
}

// Signed difference of two longitudes, in (-180, 180].
double LongitudeGap(double a, double b) {
  double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
  return d;
}

TEST(NightlyViews, TerminatorFollowsTheAge) {
  // Colongitude 0 is first quarter: the Sun rises on the central meridian, and at new Moon on
  // the east limb.
  EXPECT_NEAR(MorningTerminatorLongitude(0), 0, 1e-9);
  EXPECT_NEAR(MorningTerminatorLongitude(270), 90, 1e-9);
  EXPECT_NEAR(MorningTerminatorLongitude(90), -90, 1e-9);
  EXPECT_NEAR(MorningTerminatorLongitude(355), 5, 1e-9);

  struct Case {
    int day;
    double morning;  // east positive
    double evening;
  };
  // 12.19 degrees a day from 270 at new Moon.
  for (const Case& c : {Case{1, 77.8, -102.2}, Case{7, 4.7, -175.3}, Case{14, -80.7, 99.3},
                        Case{21, -166.0, 14.0}, Case{27, 120.8, -59.2}}) {
    const NightlySky sky = MeanNightlySky(c.day);
    EXPECT_NEAR(LongitudeGap(sky.morningTerminatorDeg, c.morning), 0, 3.0) << c.day;
    EXPECT_NEAR(LongitudeGap(sky.eveningTerminatorDeg, c.evening), 0, 3.0) << c.day;
    EXPECT_NEAR(LongitudeGap(sky.colongitudeDeg, -sky.morningTerminatorDeg), 0, 1e-9);
  }
  EXPECT_LT(MeanNightlySky(1).illuminatedFraction, 0.05);
  EXPECT_NEAR(MeanNightlySky(7).illuminatedFraction, 0.5, 0.1);
  EXPECT_GT(MeanNightlySky(14).illuminatedFraction, 0.95);
  EXPECT_NEAR(MeanNightlySky(22).illuminatedFraction, 0.5, 0.1);
}

TEST(NightlyViews, SunAltitudeAtTheTerminatorAndBeyond) {
  // Colongitude 0: sunrise on the central meridian, noon at 90° E, sunset at 180°.
  EXPECT_NEAR(SunAltitudeDeg(0, 0, 0, 0), 0, 1e-9);
  EXPECT_NEAR(SunAltitudeDeg(0, 0, 0, 90), 90, 1e-9);
  EXPECT_NEAR(SunAltitudeDeg(0, 0, 0, 10), 10, 1e-9);
  EXPECT_NEAR(SunAltitudeDeg(0, 0, 0, -10), -10, 1e-9);
  EXPECT_NEAR(SunAltitudeDeg(0, 0, 60, 90), 30, 1e-9);    // lower towards the poles
  EXPECT_NEAR(SunAltitudeDeg(0, 1.5, 90, 0), 1.5, 1e-9);  // the pole sees the Sun's latitude
}

TEST(NightlyViews, ChoosesShowpiecesInLowSunOnly) {
  NightlySky sky;
  sky.day = 7;
  sky.colongitudeDeg = 355;  // the Sun rises at 5° E
  const std::vector<FeatureRecord> records = {
      Feature("AtDawn", 10, 9, 60),                  // 4° past the terminator: chosen
      Feature("InTheNight", 0, -25, 100),            // 30° into the night
      Feature("AtNoon", 0, 70, 100),                 // high Sun
      Feature("Dull", 0, 8, 50, kCrater, 1),         // low interest
      Feature("Site", 0, 8, 1, kLandingSite, 5),     // a landing site, too small to see
      Feature("Polar", 80, 60, 100, kCrater, 6),     // always in low Sun
      Feature("SouthRille", -20, 12, 200, kRima, 3)  // chosen, south of AtDawn
  };
  const auto chosen = ChooseNightlyFeatures(records, sky, 10);
  EXPECT_EQ(ChosenNames(chosen), (std::vector<std::string>{"AtDawn", "SouthRille"}));
  for (const NightlyFeature& f : chosen) {
    EXPECT_FALSE(f.evening);
    EXPECT_GE(f.sunAltitudeDeg, kLowSunMinDeg);
    EXPECT_LE(f.sunAltitudeDeg, kLowSunMaxDeg);
  }

  // After full Moon the Sun sets on the west side of the evening terminator's line.
  sky.colongitudeDeg = 166;  // sunset at 14° E
  const std::vector<FeatureRecord> dusk = {Feature("AtDusk", 0, 8, 80)};
  const auto evening = ChooseNightlyFeatures(dusk, sky, 10);
  ASSERT_EQ(evening.size(), 1u);
  EXPECT_TRUE(evening[0].evening);
}

TEST(NightlyViews, KeepsTheMostInterestingAndListsThemNorthToSouth) {
  NightlySky sky;
  sky.colongitudeDeg = 0;
  const std::vector<FeatureRecord> records = {Feature("SmallFascinating", 30, 5, 20, kCrater, 3),
                                              Feature("Best", -40, 5, 30, kCrater, 5),
                                              Feature("BigFascinating", 50, 5, 90, kCrater, 3),
                                              Feature("Exceptional", 0, 5, 150, kCrater, 6)};
  EXPECT_EQ(ChosenNames(ChooseNightlyFeatures(records, sky, 3)),
            (std::vector<std::string>{"BigFascinating", "Exceptional", "Best"}));
}

// Every page of every day: a title, well-formed glossary links that resolve within a link slot,
// at most 40 of them, and only the day's own picture.
TEST(NightlyViews, EveryPageIsWellFormed) {
  Catalogue catalogue;
  if (LoadCatalogueData(catalogue, CRATERA_RUNTIME_DIR) != 0) GTEST_SKIP() << "no built catalogue";
  const std::regex tag("<([^<>]*)>");
  const std::regex link("<A HREF=\"\\.\\./\\.\\./Definitions/Page ([0-9]+)\">([^<]+)</A>");
  for (int day = kFirstNightlyDay; day <= kLastNightlyDay; ++day) {
    const NightlySky sky = MeanNightlySky(day);
    const auto features = ChooseNightlyFeatures(catalogue.records(), sky, kMaxNightlyFeatures);
    EXPECT_GE(features.size(), day >= 13 && day <= 16 ? 0u : 4u) << day;
    const auto pages = NightlyViewPages(sky, features);
    ASSERT_GE(pages.size(), 1u);
    ASSERT_LE(pages.size(), 2u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const std::string& page = pages[p];
      SCOPED_TRACE("Day " + std::to_string(day) + " Page " + std::to_string(p + 1));
      EXPECT_EQ(page.rfind("<TITLE>Day " + std::to_string(day) + "</TITLE>", 0), 0u);
      EXPECT_NE(page.find("</BODY>"), std::string::npos);
      EXPECT_EQ(page.find('&'), std::string::npos);  // no entities
      EXPECT_EQ(page.find("IMG SRC=\"Moon.jpg\"") != std::string::npos, p == 0);
      int opened = 0, links = 0;
      for (std::sregex_iterator t(page.begin(), page.end(), tag), end; t != end; ++t) {
        const std::string text = (*t)[1];
        if (text.rfind("A HREF=", 0) == 0) ++opened;
        if (text == "/A") --opened;
        EXPECT_TRUE(opened == 0 || opened == 1) << text;
        if (text.rfind("IMG", 0) == 0) {
          EXPECT_EQ(text, "IMG SRC=\"Moon.jpg\" ALIGN=\"BOTTOM\"");
        }
      }
      EXPECT_EQ(opened, 0);
      for (std::sregex_iterator l(page.begin(), page.end(), link), end; l != end; ++l) {
        ++links;
        const int letter = std::stoi((*l)[1]);
        const std::string shown = (*l)[2];
        EXPECT_EQ(letter, std::toupper(static_cast<unsigned char>(shown[0])) - 'A' + 1) << shown;
        // From "Guide/Nightly Views/Day N/" up two levels: "Guide/Definitions/Page n".
        EXPECT_GE(letter, 1);
        EXPECT_LE(letter, 26);
      }
      // Every A HREF is one of the glossary links.
      std::size_t hrefs = 0;
      for (std::size_t at = page.find("<A HREF"); at != std::string::npos;
           at = page.find("<A HREF", at + 1))
        ++hrefs;
      EXPECT_EQ(static_cast<int>(hrefs), links);
      EXPECT_LE(links, 39);  // the 40th link raises an alert in the page view
    }
  }
}

TEST(NightlyViews, BuildWritesEnciphered27DaysAndDropsStalePages) {
  const std::filesystem::path root = CRATERA_RUNTIME_DIR;
  if (!std::filesystem::exists(CatalogueFilePath(root))) GTEST_SKIP() << "no built catalogue";
  const auto out = std::filesystem::temp_directory_path() / "cratera-nightly-test";
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out / "Datafiles");
  for (const auto& file :
       {CatalogueFilePath(root), AlternateNamesFilePath(root), FeatureDetailsFilePath(root)})
    std::filesystem::copy_file(file, out / "Datafiles" / file.filename());

  std::string error;
  EXPECT_FALSE(BuildNightlyViews(out / "nowhere", error));
  EXPECT_FALSE(error.empty());

  // A page left over from an earlier build with more pages.
  const auto day14 = NightlyViewFolder(out, 14);
  std::filesystem::create_directories(day14);
  { std::ofstream(day14 / "Page 3") << "old"; }
  ASSERT_TRUE(BuildNightlyViews(out, error)) << error;
  for (int day = kFirstNightlyDay; day <= kLastNightlyDay; ++day) {
    DataBuffer page;
    ASSERT_EQ(LoadDataFile(NightlyViewFolder(out, day) / "Page 1", page), 0) << day;
    const std::string text(reinterpret_cast<const char*>(page.data()), page.length);
    EXPECT_EQ(text.rfind("<TITLE>Day " + std::to_string(day) + "<", 0), 0u) << day;
  }
  EXPECT_FALSE(std::filesystem::exists(day14 / "Page 3"));
  EXPECT_FALSE(std::filesystem::exists(NightlyViewFolder(out, 28)));
  std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace cratera
