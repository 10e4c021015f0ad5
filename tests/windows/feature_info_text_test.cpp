// The Feature Information window's texts: header lines, the "Best seen" line and the body.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/feature_values.h"
#include "windows/feature_info_text.h"

namespace cratera {
namespace {

DataBuffer BufferFrom(std::string_view bytes) {
  DataBuffer buffer;
  buffer.bytes = std::make_unique<uint8_t[]>(bytes.size() + 8);
  std::memcpy(buffer.bytes.get(), bytes.data(), bytes.size());
  buffer.length = bytes.size();
  return buffer;
}

FeatureRecord Crater(int diameterKm, int depthOrYear) {
  FeatureRecord record;
  SetName(record, "Copernicus");
  record.latitude = 9.62f;
  record.longitude = -20.08f;
  record.diameterKm = static_cast<int16_t>(diameterKm);
  record.depthOrYear = static_cast<int16_t>(depthOrYear);
  record.featureType = 1;
  record.interestLevel = 5;
  record.atlasRefs = static_cast<uint16_t>((150 << 7) | 32);
  record.plateRefs = 0x593;  // plate 12, letter B, digit 3
  return record;
}

TEST(FeatureInfoNumbersTest, RatioMilesFeetAndHeader) {
  EXPECT_EQ(DepthRatio(30, 3000), 60);  // r = 52.8
  EXPECT_EQ(DepthRatio(100, 3000), 180);  // r = 176
  EXPECT_EQ(DepthRatio(10, 5000), 10);  // r = 10.56
  EXPECT_EQ(DepthRatio(30, 0), 0);
  EXPECT_EQ(FeetFromMetres(3000), 9840);
  EXPECT_EQ(FeatureHeaderHeight(12), 57);
  EXPECT_EQ(FeatureHeaderHeight(2), 20);
}

TEST(FeatureHeaderTest, CraterInBothUnits) {
  const FeatureRecord crater = Crater(30, 3000);
  const FeatureHeaderLines metric = BuildFeatureHeader(crater, "", false, true);
  EXPECT_EQ(metric.name, "Copernicus");
  EXPECT_EQ(metric.interest, "    [ Best 100 ]");
  EXPECT_EQ(metric.position, "Lat 9.62\xB0 N  Long 20.08\xB0 W");
  EXPECT_EQ(metric.size, "Dia:  30 km   Depth: 3000 meters  Ratio: 60");
  EXPECT_EQ(metric.references, "Zelvorn: 32  Quentari: 150  Holbraxe: 12B3");

  const FeatureHeaderLines imperial = BuildFeatureHeader(crater, "", true, false);
  EXPECT_EQ(imperial.position, "Lat 9\xB0 37' 12\" N  Long 20\xB0 4' 48\" W");
  EXPECT_EQ(imperial.size, "Dia:  18 miles   Depth: 9840 feet  Ratio: 60");
}

struct SizeCase {
  const char* name;
  int diameterKm;
  int elongation;
  int depthOrYear;
  int type;
  bool metric;
  const char* expected;
};

class SizeLineTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeLineTest, Line) {
  const SizeCase& c = GetParam();
  FeatureRecord record = Crater(c.diameterKm, c.depthOrYear);
  record.elongation = static_cast<int8_t>(c.elongation);
  record.featureType = static_cast<uint8_t>(c.type);
  EXPECT_EQ(BuildFeatureHeader(record, "", false, c.metric).size, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SizeLineTest,
    ::testing::Values(
        SizeCase{"one_km_is_no_mile", 1, 0, 0, 1, false, "Dia:  0 miles   "},
        SizeCase{"two_km_is_one_mile", 2, 0, 0, 1, false, "Dia:  1 miles   "},
        SizeCase{"landing_site_year", 0, 0, 1969, 6, true, "Year: 1969"},
        SizeCase{"elongated_long_second", 30, -2, 0, 1, true, "Dia:  15 km x 30 km   "},
        SizeCase{"elongated_long_first", 30, 3, 0, 1, true, "Dia:  30 km x 10 km   "},
        SizeCase{"elongated_in_miles", 100, 2, 0, 4, false, "Dia:  62 miles x 31 miles   "},
        SizeCase{"height_has_no_ratio", 20, 0, -2000, 4, true, "Dia:  20 km   Height: 2000 meters"},
        SizeCase{"height_in_feet", 20, 0, -1000, 4, false, "Dia:  12 miles   Height: 3280 feet"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FeatureHeaderTest, AlternateNameAndInterest) {
  FeatureRecord mare = Crater(1123, 0);
  SetName(mare, "Mare Imbrium");
  mare.featureType = 2;
  mare.interestLevel = 2;
  mare.atlasRefs = 0;
  mare.plateRefs = 0;
  const FeatureHeaderLines lines = BuildFeatureHeader(mare, "Sea of Showers", false, true);
  EXPECT_EQ(lines.name, "Mare Imbrium (Sea of Showers)");
  EXPECT_EQ(lines.interest, "  [ Interesting ]");
  EXPECT_EQ(lines.references, "");
  mare.interestLevel = 1;  // never shown
  EXPECT_EQ(BuildFeatureHeader(mare, "", false, true).interest, "");
  mare.plateRefs = 0x593;
  EXPECT_EQ(BuildFeatureHeader(mare, "", false, true).references, "  Holbraxe: 12B3");
}

TEST(BestSeenTest, Lines) {
  EXPECT_EQ(BestSeenLine(0.0),
            "<b>Best seen:</b> Day 8 (1 days after First Quarter), Day 22 (1 days after Third "
            "Quarter).<BR><P>");
  EXPECT_EQ(BestSeenLine(90.0), "");
  EXPECT_EQ(BestSeenLine(-90.0), "<b>Best seen:</b> Full Moon<BR><P>");
  EXPECT_EQ(BestSeenLine(45.0),
            "<b>Best seen:</b> Day 4 (4 days after New Moon), Day 18 (4 days after Full "
            "Moon).<BR><P>");
  EXPECT_EQ(BestSeenLine(5.0),
            "<b>Best seen:</b> Day 7 (First Quarter), Day 21 (Third Quarter).<BR><P>");
  EXPECT_EQ(BestSeenLine(-70.0),
            "<b>Best seen:</b> Day 14 (Full Moon), Day 27 (6 days after Third "
            "Quarter).<BR><P>");
}

class FeatureTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ReadCatalogueText(catalogue,
                                "Copernicus 9.62 N 20.08W 93 3760 1 0 5 0 0 32 150 1427\n"
                                "Mare\xCAImbrium 32.8 N 15.6W 1123 0 2 0 6 0 0 20 80 0\n"
                                "Mons\xCAPico 45.7 N 8.9W 25 -2400 4 0 3 0 0 10 40 0\n"
                                "Tiny 1 N 1E 1 0 1 0 1 0 0 0 0 0\n"),
              0);
    ReadFeatureDetails(catalogue,
                       BufferFrom("\xA5" "Copernicus\r\nCopernicus, Nicholas; Polish astronomer.\r\n"
                                  "\xA5" "Copernicus\r\nA fine crater.\r\n"
                                  "\xA5" "Mare Imbrium\r\n\"Sea of Showers.\"\r\n"
                                  "\xA5" "Mare Imbrium\r\n\xBC" "imbrium.txt\r\nSee above.\r\n"
                                  "\xA5" "Mons Pico\r\nThe peak.\r\n"
                                  "\xA5" "Mons Pico\r\nAlone.\r\n"
                                  "\xA5" "Tiny\r\nab"
                                  "\xA5" "Tiny\r\n\r\n"
                                  "\xA5"));
    ASSERT_EQ(catalogue.count(), 4);
  }
  const FeatureRecord& Record(int i) { return catalogue.records()[static_cast<std::size_t>(i)]; }

  Catalogue catalogue;
  IncludedFileReader reader = [this](std::string_view path) -> std::optional<std::string> {
    readPaths.emplace_back(path);
    if (path == "Datafiles\\imbrium.txt") return std::string("Included <B>text</B>.\n");
    return std::nullopt;
  };
  std::vector<std::string> readPaths;
};

TEST_F(FeatureTextTest, OriginFollowsItsTypePrefix) {
  EXPECT_EQ(BuildFeatureText(catalogue, Record(0), FeatureTextMode::kOrigin, reader),
            "Named after Copernicus, Nicholas; Polish astronomer.\r\n");
  EXPECT_EQ(BuildFeatureText(catalogue, Record(1), FeatureTextMode::kOrigin, reader),
            "Name means \"Sea of Showers.\"\r\n");
  EXPECT_EQ(BuildFeatureText(catalogue, Record(2), FeatureTextMode::kOrigin, reader),
            "The peak.\r\n");
}

TEST_F(FeatureTextTest, NotesFollowTheBestSeenLine) {
  EXPECT_EQ(BuildFeatureText(catalogue, Record(0), FeatureTextMode::kNotes, reader),
            BestSeenLine(Record(0).longitude) + "A fine crater.\r\n");
}

TEST_F(FeatureTextTest, MarkedTextStartsWithTheFileItNames) {
  EXPECT_EQ(BuildFeatureText(catalogue, Record(1), FeatureTextMode::kNotes, reader),
            BestSeenLine(Record(1).longitude) + "Included <B>text</B>.See above.\r\n");
  EXPECT_EQ(readPaths, std::vector<std::string>{"Datafiles\\imbrium.txt"});
  // Without the file, the rest of the text alone.
  const IncludedFileReader none = [](std::string_view) { return std::nullopt; };
  EXPECT_EQ(BuildFeatureText(catalogue, Record(1), FeatureTextMode::kNotes, none),
            BestSeenLine(Record(1).longitude) + "See above.\r\n");
}

TEST_F(FeatureTextTest, ShortTextsCountAsEmpty) {
  EXPECT_EQ(BuildFeatureText(catalogue, Record(3), FeatureTextMode::kOrigin, reader), "");
  EXPECT_EQ(BuildFeatureText(catalogue, Record(3), FeatureTextMode::kNotes, reader),
            BestSeenLine(1.0));
}

}  // namespace
}  // namespace cratera
