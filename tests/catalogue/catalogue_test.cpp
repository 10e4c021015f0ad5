#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/catalogue_parse.h"
#include "catalogue/catalogue_test_support.h"
#include "catalogue/feature_types.h"
#include "catalogue/feature_values.h"
#include "string_table.h"

namespace cratera {
namespace {

using testing::BufferFrom;
using testing::Enciphered;
using testing::RecordingSink;
using testing::TempFolder;

// A catalogue line with the given name, alternate-name flag and diameter; the other fields fixed.
std::string recordLine(std::string_view name, int flag = 0, int diameterKm = 10) {
  return std::string(name) + " 1.5 N 2.5E " + std::to_string(diameterKm) + " 100 1 " +
         std::to_string(flag) + " 2 0 0 1 1 0\n";
}

std::vector<std::string> namesOf(std::span<const FeatureRecord> records) {
  std::vector<std::string> names;
  for (const FeatureRecord& record : records) names.emplace_back(NameText(record));
  return names;
}

// ---- One record line ----

struct LineCase {
  const char* name;
  std::string line;
  std::string_view wantName;
  float latitude;
  float longitude;
  int diameterKm;
  int depthOrYear;
  int featureType;
  int altNameFlag;
  int interestLevel;
  int elongation;
  int ellipseAngle;
  int chart;
  int page;
  uint64_t plateRefs;
};

class RecordLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(RecordLine, ReadsEveryField) {
  const LineCase& c = GetParam();
  const std::optional<FeatureRecord> record = ParseCatalogueLine(c.line);
  ASSERT_TRUE(record.has_value()) << c.line;
  EXPECT_EQ(NameText(*record), c.wantName);
  EXPECT_EQ(record->name[0], c.wantName.size());
  EXPECT_FLOAT_EQ(record->latitude, c.latitude);
  EXPECT_FLOAT_EQ(record->longitude, c.longitude);
  EXPECT_EQ(record->diameterKm, c.diameterKm);
  EXPECT_EQ(record->depthOrYear, c.depthOrYear);
  EXPECT_EQ(record->featureType, c.featureType);
  EXPECT_EQ(record->altNameLength, c.altNameFlag);
  EXPECT_EQ(record->interestLevel, c.interestLevel);
  EXPECT_EQ(record->elongation, c.elongation);
  EXPECT_EQ(record->ellipseAngle, c.ellipseAngle);
  EXPECT_EQ(ZelvornChart(record->atlasRefs), c.chart);
  EXPECT_EQ(QuentariPage(record->atlasRefs), c.page);
  EXPECT_EQ(record->plateRefs, c.plateRefs);
  EXPECT_EQ(record->closeupState, -1);
  EXPECT_EQ(record->originLength, 0u);
  EXPECT_EQ(record->notesLength, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, RecordLine,
    ::testing::Values(
        LineCase{"south and west", "Fernelius 10.5 S 20.25W 12 2100 1 0 3 0 0 45 200 0",
                 "Fernelius", -10.5f, -20.25f, 12, 2100, 1, 0, 3, 0, 0, 45, 200, 0},
        LineCase{"east longitude", "Eudoxus 54.8 N 54.8E 67 3430 1 1 6 0 0 13 60 1427",
                 "Eudoxus", 54.8f, 54.8f, 67, 3430, 1, 1, 6, 0, 0, 13, 60, 1427},
        LineCase{"west longitude", "Grimaldi 5.2 S 54.8W 222 -2700 1 0 2 -2 45 50 180 0",
                 "Grimaldi", -5.2f, -54.8f, 222, -2700, 1, 0, 2, -2, 45, 50, 180, 0},
        LineCase{"letters against numbers and tabs", "Apollo\xCA" "11\t0.67S\t23.47E\t0\t1969\t6"
                 "\t0\t5\t0\t0\t0\t0\t0\r",
                 "Apollo 11", -0.67f, 23.47f, 0, 1969, 6, 0, 5, 0, 0, 0, 0, 0},
        LineCase{"eight-bit fields keep the low byte", "X 1 N 2E 3 4 257 256 259 254 -5 7 9 0",
                 "X", 1.f, 2.f, 3, 4, 1, 0, 3, -2, -5, 7, 9, 0},
        LineCase{"signed extremes", "X 1 N 2E -32768 +32767 1 0 1 0 0 0 0 -9223372036854775808",
                 "X", 1.f, 2.f, -32768, 32767, 1, 0, 1, 0, 0, 0, 0, 0x8000000000000000ull},
        LineCase{"largest atlas references", "X 1 N 2E 3 4 1 0 1 0 0 127 511 9223372036854775807",
                 "X", 1.f, 2.f, 3, 4, 1, 0, 1, 0, 0, 127, 511, 9223372036854775807ull},
        LineCase{"name cut to 31 characters",
                 "Abcdefghijklmnopqrstuvwxyz0123456789 1 N 2E 3 4 1 0 1 0 0 0 0 0 extra fields",
                 "Abcdefghijklmnopqrstuvwxyz01234", 1.f, 2.f, 3, 4, 1, 0, 1, 0, 0, 0, 0, 0},
        LineCase{"accented name", "Mo\xC3\xA9 1 N 2E 3 4 1 0 1 0 0 0 0 0", "Mo\xE9", 1.f, 2.f, 3,
                 4, 1, 0, 1, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<LineCase>& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(RecordLine, InterestOfFerneliusIsFascinating) {
  const auto record = ParseCatalogueLine("Fernelius 10.5 S 20.25W 12 2100 1 0 3 0 0 45 200 0");
  ASSERT_TRUE(record);
  EXPECT_EQ(stringResource(InterestLevelString(record->interestLevel)), "Fascinating");
  EXPECT_EQ(FormatPlateRefs(record->plateRefs), "");
  EXPECT_EQ(record->elongation, 0);
}

TEST(RecordLine, RefusesIncompleteOrUnreadableLines) {
  const char* lines[] = {
      "Name 10.5 S 20.25W 12 2100 1 0 3 0 0 45 200",      // thirteen fields
      "Name",                                             // one field
      "Name x S 20.25W 12 2100 1 0 3 0 0 45 200 0",       // latitude not a number
      "Name 10.5 S 20.25X 12 2100 1 0 3 0 0 45 200 0",    // longitude with a stray letter
      "Name 10.5 S 54.8e 12 2100 1 0 3 0 0 45 200 0",     // lower-case hemisphere
      "Name 10.5 S W 12 2100 1 0 3 0 0 45 200 0",         // longitude without a number
      "Name 10.5 S 20.25W 40000 2100 1 0 3 0 0 45 200 0", // diameter beyond 16 bits
      "Name 10.5 S 20.25W 12 2100 1 0 3 0 0 45 200 x",    // plate references not a number
      "Name 10.5 S 20.25W 12 2.5 1 0 3 0 0 45 200 0",     // a fraction splits the fields
      "Name inf S 20.25W 12 2100 1 0 3 0 0 45 200 0",     // not a finite latitude
      "Name 1e39 S 20.25W 12 2100 1 0 3 0 0 45 200 0",    // beyond a float
      "Name 10.5 S 20.25W 12 2100 1 0 3 0 0 45 200 99999999999999999999",
      "Name 10.5 S 20.25W 12 2100 1 0 3 0 0 45 200 9223372036854775808",   // one past int64
      "Name 10.5 S 20.25W 12 2100 1 0 3 0 0 45 200 18446744073709551626",  // wraps to 10 in 64 bits
      "Name 10.5 S 20.25W -32769 2100 1 0 3 0 0 45 200 0",
      "Name 10.5 S 20.25W +-1 2100 1 0 3 0 0 45 200 0",
  };
  for (const char* line : lines) EXPECT_FALSE(ParseCatalogueLine(line).has_value()) << line;
}

// ---- The catalogue text ----

TEST(CatalogueText, SplitsAtLineFeedsAndReadsOnlyFinishedLines) {
  // A: LF then CR (the CR after the LF is skipped); B: CR LF (the CR ends the line as white
  // space); a blank line; C: LF; D: no line feed after it, so it is not read.
  std::string b = recordLine("B");
  b.insert(b.size() - 1, "\r");
  const std::string d = recordLine("D");
  const std::string text = "// header comment\n" + recordLine("A") + "\r" + b + "  \t\n" +
                           recordLine("C") + "// between\n" + d.substr(0, d.size() - 1);
  std::vector<FeatureRecord> records;
  const CatalogueParseResult result = ParseCatalogueText(text, records);
  EXPECT_EQ(namesOf(records), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(result.skippedLines, 0);
  EXPECT_FALSE(result.tooManyRecords);
}

TEST(CatalogueText, SkipsAndCountsBadLinesAndStopsAtNul) {
  const std::string text = recordLine("A") + "Broken 1 N\n" + recordLine("B") +
                           "Name 10.5 S 20.25X 12 2100 1 0 3 0 0 45 200 0\n" + recordLine("C") +
                           std::string(1, '\0') + recordLine("AfterNul");
  std::vector<FeatureRecord> records;
  const CatalogueParseResult result = ParseCatalogueText(text, records);
  EXPECT_EQ(namesOf(records), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(result.skippedLines, 2);
}

std::string manyRecords(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += recordLine("F" + std::to_string(i), 0, i % 300);
  return text;
}

TEST(CatalogueText, FullTableAndOneRecordTooMany) {
  struct Case {
    int lines;
    int wantRecords;
    size_t wantAlerts;
  };
  for (const Case c : {Case{kMaxFeatureRecords, kMaxFeatureRecords, 0},
                       Case{kMaxFeatureRecords + 1, kMaxFeatureRecords, 1},
                       Case{kMaxFeatureRecords + 40, kMaxFeatureRecords, 1}}) {
    RecordingSink sink;
    ScopedAlertSink scope(&sink);
    Catalogue catalogue;
    ASSERT_EQ(ReadCatalogueText(catalogue, manyRecords(c.lines)), 0);
    EXPECT_EQ(catalogue.count(), c.wantRecords) << c.lines << " lines";
    EXPECT_EQ(sink.texts.size(), c.wantAlerts) << c.lines << " lines";
    EXPECT_EQ(catalogue.loadReport().tooManyFeatures, c.wantAlerts != 0);
    EXPECT_EQ(NameText(catalogue.records().back()), "F5699");
    EXPECT_EQ(catalogue.records().size() * sizeof(FeatureRecord), 501600u);
  }
}

// ---- Alternate names ----

// Four records; the first, third and fourth carry the alternate-name flag.
Catalogue flaggedCatalogue() {
  Catalogue catalogue;
  const std::string text =
      recordLine("One", 1) + recordLine("Two", 0) + recordLine("Three", 1) + recordLine("Four", 7);
  EXPECT_EQ(ReadCatalogueText(catalogue, text), 0);
  return catalogue;
}

std::vector<std::string> alternateNames(const Catalogue& catalogue) {
  std::vector<std::string> names;
  for (const FeatureRecord& record : catalogue.records())
    names.emplace_back(catalogue.alternateName(record));
  return names;
}

TEST(AlternateNames, GoToFlaggedRecordsInOrderWithEitherLineBreak) {
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"CR LF", "#Sea of Crises\r\nBay\r\n// a comment\r\nCaf\xC3\xA9 Lake"},
      {"LF CR", "#Sea of Crises\n\rBay\n\r// a comment\n\rCaf\xC3\xA9 Lake\n\r"},
  };
  for (const Case& c : cases) {
    Catalogue catalogue = flaggedCatalogue();
    ReadAlternateNames(catalogue, BufferFrom(c.file));
    EXPECT_EQ(alternateNames(catalogue),
              (std::vector<std::string>{"Sea of Crises", "", "Bay", "Caf\xE9 Lake"}))
        << c.name;
    const std::span<const FeatureRecord> records = catalogue.records();
    EXPECT_EQ(records[0].altNameOffset, 0u) << c.name;  // the placeholder byte
    EXPECT_EQ(records[0].altNameLength, 13) << c.name;
    EXPECT_EQ(records[1].altNameLength, 0) << c.name;
    EXPECT_EQ(records[3].altNameLength, 9) << c.name;
    EXPECT_EQ(catalogue.loadReport().alternateNamesGiven, 3) << c.name;
    EXPECT_EQ(catalogue.loadReport().flaggedWithoutName, 0) << c.name;
  }
}

TEST(AlternateNames, FlaggedRecordsBeyondTheLastEntryHaveNone) {
  Catalogue catalogue = flaggedCatalogue();
  ReadAlternateNames(catalogue, BufferFrom("#Only one\r\n// trailing comment\r\n"));
  EXPECT_EQ(alternateNames(catalogue), (std::vector<std::string>{"Only one", "", "", ""}));
  EXPECT_EQ(catalogue.records()[2].altNameLength, 0);
  EXPECT_EQ(catalogue.records()[3].altNameLength, 0);
  EXPECT_EQ(catalogue.loadReport().flaggedWithoutName, 2);
}

TEST(AlternateNames, LongEntryKeeps255Characters) {
  Catalogue catalogue = flaggedCatalogue();
  ReadAlternateNames(catalogue, BufferFrom("#" + std::string(300, 'x') + "\r\nNext"));
  EXPECT_EQ(catalogue.alternateName(catalogue.records()[0]), std::string(255, 'x'));
  EXPECT_EQ(catalogue.alternateName(catalogue.records()[2]), "Next");
}

TEST(AlternateNames, MissingFileLeavesNoFeatureWithAnAlternateName) {
  const TempFolder folder;
  Catalogue catalogue = flaggedCatalogue();
  LoadAlternateNames(catalogue, folder.path() / "Datafiles" / "Alternate Names");
  for (const FeatureRecord& record : catalogue.records()) {
    EXPECT_EQ(record.altNameLength, 0);
    EXPECT_EQ(catalogue.alternateName(record), "");
  }
  EXPECT_FALSE(catalogue.loadReport().alternateNamesRead);
  EXPECT_EQ(FindByAlternateName(catalogue, "a"), nullptr);
}

// ---- Feature details ----

Catalogue plainCatalogue(int records) {
  Catalogue catalogue;
  std::string text;
  for (int i = 0; i < records; ++i) text += recordLine("R" + std::to_string(i));
  EXPECT_EQ(ReadCatalogueText(catalogue, text), 0);
  return catalogue;
}

TEST(FeatureDetails, TwoTextsPerRecordWithCommentsAndRepeats) {
  Catalogue catalogue = plainCatalogue(3);
  const std::string file = std::string("ignored preamble") +
                           "\xA5Origin 0\rNamed for a scholar.\r" +
                           "\xA5Notes 0\rA fine crater.\r// editor's remark\r\r" +
                           "\xA5|\r" +                          // record 1 repeats record 0's origin
                           "\xA5Notes 1\rTerraced walls\x8E.\r" +  // Mac é becomes Windows é
                           "\xA5Origin 2\rLast one.\r";         // record 2 gets no notes
  ReadFeatureDetails(catalogue, BufferFrom(file));
  const std::span<const FeatureRecord> r = catalogue.records();
  EXPECT_EQ(catalogue.originText(r[0]), "\xA5Origin 0\rNamed for a scholar.\r");
  EXPECT_EQ(catalogue.notesText(r[0]), "\xA5Notes 0\rA fine crater.\r");
  EXPECT_EQ(r[1].originOffset, r[0].originOffset);
  EXPECT_EQ(r[1].originLength, r[0].originLength);
  EXPECT_EQ(catalogue.notesText(r[1]), "\xA5Notes 1\rTerraced walls\xE9.\r");
  EXPECT_EQ(catalogue.originText(r[2]), "\xA5Origin 2\rLast one.\r");
  EXPECT_EQ(catalogue.notesText(r[2]), "");
  EXPECT_EQ(r[2].notesLength, 0u);
  EXPECT_TRUE(catalogue.loadReport().detailsEndedEarly);
  EXPECT_FALSE(catalogue.loadReport().detailRepeatInFirstRecord);
  EXPECT_EQ(DetailBody(catalogue.originText(r[0])), "Named for a scholar.\r");
}

TEST(FeatureDetails, RepeatInTheFirstRecordLeavesItsSpanEmpty) {
  Catalogue catalogue = plainCatalogue(2);
  ReadFeatureDetails(catalogue, BufferFrom("\xA5|\r\xA5N0\rnotes\r\xA5O1\ro\r\xA5|\r"));
  const std::span<const FeatureRecord> r = catalogue.records();
  EXPECT_EQ(r[0].originOffset, 0u);
  EXPECT_EQ(r[0].originLength, 0u);
  EXPECT_EQ(catalogue.notesText(r[0]), "\xA5N0\rnotes\r");
  EXPECT_EQ(catalogue.notesText(r[1]), "\xA5N0\rnotes\r");
  EXPECT_TRUE(catalogue.loadReport().detailRepeatInFirstRecord);
  EXPECT_FALSE(catalogue.loadReport().detailsEndedEarly);
}

TEST(FeatureDetails, CommentsStayInsideTheirText) {
  // A "|" inside a comment is not a repeat mark; a comment without a carriage return ends at
  // the next marker instead of swallowing it.
  Catalogue catalogue = plainCatalogue(2);
  ReadFeatureDetails(catalogue, BufferFrom("\xA5O0\rsee a/b // x|y\r\xA5N0\rn // open"
                                           "\xA5O1\ro\xA5N1\r|"));
  const std::span<const FeatureRecord> r = catalogue.records();
  EXPECT_EQ(catalogue.originText(r[0]), "\xA5O0\rsee a/b ");
  EXPECT_EQ(catalogue.notesText(r[0]), "\xA5N0\rn ");
  EXPECT_EQ(catalogue.originText(r[1]), "\xA5O1\ro");
  EXPECT_EQ(catalogue.notesText(r[1]), catalogue.notesText(r[0]));
}

TEST(FeatureDetails, MissingFileLeavesEmptyTexts) {
  const TempFolder folder;
  Catalogue catalogue = plainCatalogue(2);
  ReadFeatureDetails(catalogue, BufferFrom("\xA5O\ro\r\xA5N\rn\r"));
  EXPECT_EQ(LoadFeatureDetails(catalogue, folder.path() / "missing"), 1);
  for (const FeatureRecord& record : catalogue.records()) {
    EXPECT_EQ(catalogue.originText(record), "");
    EXPECT_EQ(catalogue.notesText(record), "");
  }
}

TEST(FeatureDetails, HeadingLineIsSkippedUpToCarriageReturnAndLineFeed) {
  EXPECT_EQ(DetailBody("\xA5Heading\r\nBody"), "Body");
  EXPECT_EQ(DetailBody("\xA5Heading\rBody\r\nmore"), "Body\r\nmore");
  EXPECT_EQ(DetailBody("\xA5No heading end"), "");
}

// ---- Sort and search ----

TEST(Catalogue, SortsBySizeLargestFirstKeepingFileOrderForEqualSizes) {
  Catalogue catalogue;
  ASSERT_EQ(ReadCatalogueText(catalogue, recordLine("a", 0, 5) + recordLine("b", 0, 30) +
                                             recordLine("c", 0, 5) + recordLine("d", 0, 100) +
                                             recordLine("e", 0, 30)),
            0);
  SortBySize(catalogue);
  EXPECT_EQ(namesOf(catalogue.records()), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
}

TEST(Catalogue, FindByAlternateNameSearchesFromTheLastRecord) {
  Catalogue catalogue;
  ASSERT_EQ(ReadCatalogueText(catalogue, recordLine("Crisium", 1) + recordLine("Plain", 0) +
                                             recordLine("Serenitatis", 1) +
                                             recordLine("Iridum", 1)),
            0);
  ReadAlternateNames(catalogue, BufferFrom("#Sea of Crises\r\nSea of Serenity\r\nBay of Rainbows"));
  struct Case {
    const char* text;
    const char* wantName;  // nullptr: no match
  };
  for (const Case c : {Case{"SEA OF", "Serenitatis"}, Case{"crises", "Crisium"},
                       Case{"rainbows", "Iridum"}, Case{"Bay of Rainbows", "Iridum"},
                       Case{"Bay of Rainbows!", nullptr}, Case{"Plain", nullptr},
                       Case{"", nullptr}}) {
    const FeatureRecord* found = FindByAlternateName(catalogue, c.text);
    if (c.wantName == nullptr) {
      EXPECT_EQ(found, nullptr) << c.text;
    } else {
      ASSERT_NE(found, nullptr) << c.text;
      EXPECT_EQ(NameText(*found), c.wantName) << c.text;
    }
  }
}

// ---- Packed values and type tables ----

TEST(FeatureValues, PlateReferences) {
  struct Case {
    uint64_t plateRefs;
    const char* want;
  };
  const uint64_t plate5A1 = (4u << 7) | 1u;
  const uint64_t plate16H9 = (15u << 7) | (7u << 4) | 9u;
  for (const Case c : {Case{0, ""}, Case{0x593, "12B3"}, Case{0x593 | plate5A1 << 11, "12B3, 5A1"},
                       Case{0x590 | plate5A1 << 11, "5A1"},  // digit 0: an empty entry
                       Case{plate16H9 << 44, "16H9"},
                       Case{0x593 | 0x593ull << 55, "12B3"}}) {  // bits above five entries unused
    EXPECT_EQ(FormatPlateRefs(c.plateRefs), c.want) << std::hex << c.plateRefs;
  }
}

TEST(FeatureValues, OutlineAxes) {
  struct Case {
    int diameterKm, elongation, firstKm, secondKm;
  };
  for (const Case c : {Case{30, 0, 30, 30}, Case{30, -2, 15, 30}, Case{30, 2, 30, 15},
                       Case{31, -2, 15, 31}, Case{100, -128, 0, 100}}) {
    const FeatureAxes axes = AxesOf(c.diameterKm, c.elongation);
    EXPECT_EQ(axes.firstKm, c.firstKm) << c.diameterKm << " / " << c.elongation;
    EXPECT_EQ(axes.secondKm, c.secondKm) << c.diameterKm << " / " << c.elongation;
  }
}

TEST(FeatureTypes, MenuTableLabelsAndPrefixes) {
  struct Row {
    const char* label;
    int code;
    const char* prefix;
  };
  const Row menu[] = {{"All Features", 0, ""},
                      {"Craters", 1, "Named after "},
                      {"Catena               (Crater Chain)", 9, "Named from "},
                      {"Mare                   (Seas)", 2, "Name means "},
                      {"Sinus                  (Bays)", 12, ""},
                      {"Lacus                 (Lakes)", 3, "Name means "},
                      {"Mons, Montes    (Mountain, Range)", 4, ""},
                      {"Promontoriums   (Prominence)", 7, ""},
                      {"Dorsa, Dorsum   (Wrinkle Ridges)", 10, "Named after "},
                      {"Vallis                  (Valleys)", 5, "Named from "},
                      {"Rupes                (Cliffs, Scarps)", 8, "Named after "},
                      {"Rima, Rimae      (Fissures)", 11, "Named from "},
                      {"Landings            (Spacecraft)", 6, ""},
                      {"Others                (Domes, Palus, etc)", 13, ""}};
  for (int position = 0; position <= kFeatureTypeCount; ++position) {
    const Row& row = menu[position];
    EXPECT_EQ(stringResource(FeatureTypeMenuString(position)), row.label) << position;
    EXPECT_EQ(FeatureTypeFromMenuPosition(position), row.code) << position;
    EXPECT_EQ(MenuPositionOfFeatureType(row.code), position) << position;
    EXPECT_EQ(OriginPrefix(row.code), row.prefix) << position;
  }
  EXPECT_EQ(FeatureTypeFromMenuPosition(14), 0);
  EXPECT_EQ(OriginPrefix(14), "");
}

TEST(FeatureTypes, InterestLevelTexts) {
  const char* want[] = {"Difficult / low interest", "Interesting", "Fascinating",
                        "Difficult / low interest", "Best 100", "Exceptional", "Unusual",
                        "Highly unusual"};
  for (int level = 1; level <= kInterestLevelCount; ++level)
    EXPECT_EQ(stringResource(InterestLevelString(level)), want[level - 1]) << level;
  EXPECT_EQ(InterestLevelString(0), 0);
  EXPECT_EQ(InterestLevelString(9), 0);
}

// ---- Reading the enciphered files ----

TEST(CatalogueFiles, StartUpSequenceReadsAttachesThenSorts) {
  const TempFolder folder;
  folder.write("Datafiles/Full DB",
               Enciphered("// three features\r\n" + recordLine("Small", 1, 5) +
                          recordLine("Large", 0, 500) + recordLine("Middle", 1, 50)));
  folder.write("Datafiles/Alternate Names", Enciphered("#Little one\r\nMedium one\r\n"));
  folder.write("Datafiles/Feature Details",
               Enciphered("\xA5S\rsmall origin\r\xA5S\rsmall notes\r\xA5L\rlarge origin\r"
                          "\xA5L\rlarge notes\r\xA5M\rmiddle origin\r\xA5M\rmiddle notes\r"));
  Catalogue catalogue;
  ASSERT_EQ(LoadCatalogueData(catalogue, folder.path()), 0);
  EXPECT_EQ(namesOf(catalogue.records()), (std::vector<std::string>{"Large", "Middle", "Small"}));
  const std::span<const FeatureRecord> r = catalogue.records();
  EXPECT_EQ(catalogue.alternateName(r[0]), "");
  EXPECT_EQ(catalogue.alternateName(r[1]), "Medium one");
  EXPECT_EQ(catalogue.alternateName(r[2]), "Little one");
  EXPECT_EQ(DetailBody(catalogue.originText(r[0])), "large origin\r");
  EXPECT_EQ(DetailBody(catalogue.notesText(r[1])), "middle notes\r");
  EXPECT_EQ(DetailBody(catalogue.originText(r[2])), "small origin\r");
  EXPECT_EQ(FindByAlternateName(catalogue, "LITTLE"), &r[2]);
}

TEST(CatalogueFiles, MissingCatalogueLeavesAnEmptyTable) {
  const TempFolder folder;
  folder.write("Datafiles/Full DB", Enciphered(recordLine("Before")));
  Catalogue catalogue;
  ASSERT_EQ(LoadCatalogue(catalogue, CatalogueFilePath(folder.path())), 0);
  ASSERT_EQ(catalogue.count(), 1);
  std::filesystem::remove(CatalogueFilePath(folder.path()));
  EXPECT_EQ(LoadCatalogueData(catalogue, folder.path()), 1);
  EXPECT_TRUE(catalogue.empty());
}

// The files the data build ships, when they have been built: every line reads, every flagged
// feature gets its alternate name and every feature its two texts.
TEST(CatalogueFiles, ShippedFilesReadCleanly) {
  const std::filesystem::path root = CRATERA_RUNTIME_DIR;
  if (!std::filesystem::exists(CatalogueFilePath(root)))
    GTEST_SKIP() << "the data build has not made " << CatalogueFilePath(root);
  RecordingSink sink;
  ScopedAlertSink scope(&sink);
  Catalogue catalogue;
  ASSERT_EQ(LoadCatalogueData(catalogue, root), 0);
  const CatalogueLoadReport& report = catalogue.loadReport();
  EXPECT_GT(catalogue.count(), 0);
  EXPECT_EQ(report.skippedLines, 0);
  EXPECT_FALSE(report.tooManyFeatures);
  EXPECT_TRUE(report.alternateNamesRead);
  EXPECT_EQ(report.flaggedWithoutName, 0);
  EXPECT_TRUE(report.detailsRead);
  EXPECT_FALSE(report.detailsEndedEarly);
  EXPECT_FALSE(report.detailRepeatInFirstRecord);
  EXPECT_TRUE(sink.texts.empty());
  for (const FeatureRecord& record : catalogue.records()) {
    EXPECT_TRUE(std::isfinite(record.latitude) && std::fabs(record.latitude) <= 90.f)
        << NameText(record);
    EXPECT_TRUE(record.featureType >= 1 && record.featureType <= kFeatureTypeCount)
        << NameText(record);
    EXPECT_EQ(catalogue.alternateName(record).size(), record.altNameLength) << NameText(record);
  }
}

}  // namespace
}  // namespace cratera
