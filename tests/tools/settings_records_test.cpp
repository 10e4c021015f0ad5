#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "shell/color.h"
#include "shell/pstring.h"
#include "tools/display_options.h"
#include "tools/scope_data.h"
#include "tools/user_subset.h"

namespace cratera {
namespace {

// The bytes of a record as they are stored.
template <typename Record>
std::vector<uint8_t> StoredBytes(const Record& record) {
  std::vector<uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

std::string Hex(const std::vector<uint8_t>& bytes, size_t offset, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (size_t i = offset; i < offset + count && i < bytes.size(); ++i) {
    if (!text.empty()) text += ' ';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

// Bytes at fixed offsets of the default records: the stored format, independent of the field
// names (little-endian integers, IEEE floats).
struct ByteCase {
  const char* name;
  std::function<std::vector<uint8_t>()> record;
  size_t offset;
  const char* expectedHex;
};

class StoredLayoutTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(StoredLayoutTest, DefaultRecordHasTheExpectedBytes) {
  const ByteCase& c = GetParam();
  const std::vector<uint8_t> bytes = c.record();
  const size_t count = (std::strlen(c.expectedHex) + 1) / 3;
  EXPECT_EQ(Hex(bytes, c.offset, count), c.expectedHex) << "at offset " << c.offset;
}

std::vector<uint8_t> Options() {
  return StoredBytes(DefaultDisplayOptions(MeasurementSystem::us));
}
std::vector<uint8_t> Scope() {
  return StoredBytes(DefaultScopeData());
}
std::vector<uint8_t> Subset() {
  return StoredBytes(DefaultUserSubset(false));
}

constexpr size_t kType = 108;  // first TypeAttributes in UserSubset
constexpr size_t kTypeSize = 80;

INSTANTIATE_TEST_SUITE_P(
    Offsets, StoredLayoutTest,
    ::testing::Values(
        ByteCase{"options_version_revision", Options, 0, "01 00 28 00"},
        ByteCase{"options_metric_us", Options, 24, "00 00 00 00"},
        ByteCase{"options_photo", Options, 36, "01 00 00 00"},
        ByteCase{"options_last_age_14_75", Options, 56, "00 00 6c 41"},
        ByteCase{"options_grid_spacing_sound_choice", Options, 64, "1e 00 01 00"},
        ByteCase{"options_latitude_longitude_zero", Options, 328, "00 00 00 00 00 00 00 00"},
        ByteCase{"options_auto_save", Options, 340, "01 00 00 00"},
        ByteCase{"options_map_frame", Options, 384,
                 "00 00 00 00 00 00 00 00 d0 07 00 00 d0 07 00 00"},
        ByteCase{"options_main_window_empty", Options, 400,
                 "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
        ByteCase{"options_feature_info_rect", Options, 432,
                 "05 00 00 00 58 02 00 00 7c 01 00 00 da 02 00 00"},
        ByteCase{"options_reserved_0_then_1", Options, 524, "00 00 00 00 01 00 00 00"},
        ByteCase{"options_moon_map_terminator_chapter", Options, 536, "01 00 58 02 01 00"},
        ByteCase{"options_grid_color", Options, 548, "c0 c0 c0 00"},
        ByteCase{"options_feature_info_style_size_face", Options, 552, "0c 00 00 00 54 69 6d 65"},
        ByteCase{"options_feature_info_style_color", Options, 592, "b0 60 50 00"},
        ByteCase{"options_favorites_style_size", Options, 1112, "0c 00"},
        ByteCase{"options_globe_pronounce", Options, 1176,
                 "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"},
        ByteCase{"options_city_index_and_padding", Options, 1200, "00 00 00 00"},
        ByteCase{"scope_name_empty", Scope, 0, "00"},
        ByteCase{"scope_diameter_focal_length_ratio", Scope, 80,
                 "00 00 c0 40 00 00 40 42 00 00 00 41"},
        ByteCase{"scope_field_eyepiece_barlow", Scope, 92, "00 00 0c 42 00 00 c8 41 00 00 80 3f"},
        ByteCase{"subset_version", Subset, 0, "02 00 00 00 01 00 00 00 00 00 00 00"},
        ByteCase{"subset_size_bounds", Subset, 20, "00 00 20 42 00 00 20 41"},
        ByteCase{"subset_name_from", Subset, 28, "01 41 00"},
        ByteCase{"subset_name_to", Subset, 60, "01 5a 00"},
        ByteCase{"subset_latitude_longitude", Subset, 92,
                 "00 00 b4 c2 00 00 b4 42 00 00 b4 c2 00 00 b4 42"},
        ByteCase{"subset_crater_label_style", Subset, kType + kTypeSize + 4,
                 "01 00 00 00 0c 00 00 00 54 69 6d 65 73"},
        ByteCase{"subset_crater_color_zoom_brighten_shadow", Subset, kType + kTypeSize + 48,
                 "ff ff a0 00 00 00 00 00 01 00 00 00 01 00 00 00"},
        ByteCase{"subset_crater_position_marks", Subset, kType + kTypeSize + 72,
                 "00 00 08 00 00 01 01 00"},
        ByteCase{"subset_mare_size_24", Subset, kType + 2 * kTypeSize + 8, "18 00"},
        ByteCase{"subset_landing_site_tail", Subset, kType + 6 * kTypeSize + 72,
                 "00 00 02 00 08 00 01 01"},
        ByteCase{"subset_last_type_black", Subset, kType + 13 * kTypeSize + 48, "00 00 00 00"}),
    [](const auto& info) { return std::string(info.param.name); });

// Defaults of DisplayOptions named by field: every value a first start relies on.
struct OptionCase {
  const char* name;
  std::function<int64_t(const DisplayOptions&)> field;
  int64_t expected;
};

class DisplayOptionsDefaultTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(DisplayOptionsDefaultTest, HasTheFirstStartValue) {
  const DisplayOptions options = DefaultDisplayOptions(MeasurementSystem::metric);
  EXPECT_EQ(GetParam().field(options), GetParam().expected);
}

#define FIELD(f) [](const DisplayOptions& o) -> int64_t { return o.f; }

INSTANTIATE_TEST_SUITE_P(
    Fields, DisplayOptionsDefaultTest,
    ::testing::Values(
        OptionCase{"version", FIELD(version), 1}, OptionCase{"revision", FIELD(revision), 40},
        OptionCase{"modernNaming", FIELD(modernNaming), 0},
        OptionCase{"northUp", FIELD(northUp), 1}, OptionCase{"eastOnRight", FIELD(eastOnRight), 1},
        OptionCase{"metric", FIELD(metric), 1},
        OptionCase{"showGridlines", FIELD(showGridlines), 1},
        OptionCase{"labelGridlines", FIELD(labelGridlines), 1},
        OptionCase{"showMoonPhoto", FIELD(showMoonPhoto), 1},
        OptionCase{"startupSound", FIELD(startupSound), 0},
        OptionCase{"gridSpacing", FIELD(gridSpacing), 30},
        OptionCase{"startupSoundChoice", FIELD(startupSoundChoice), 1},
        OptionCase{"subsetNameEmpty", FIELD(subsetName.bytes[0]), 0},
        OptionCase{"zoneHoursWest", FIELD(zoneHoursWest), 0},
        OptionCase{"autoSaveOnQuit", FIELD(autoSaveOnQuit), 1},
        OptionCase{"longitudeAutomatic", FIELD(longitudeAutomatic), 1},
        OptionCase{"hideTerminatorOffSoTheNightShows", FIELD(hideTerminator), 0},
        OptionCase{"autoScaleText", FIELD(autoScaleText), 0},
        OptionCase{"findZoomIn", FIELD(findZoomIn), 0},
        OptionCase{"findCenter", FIELD(findCenter), 1},
        OptionCase{"featureInfoOpen", FIELD(featureInfoOpen), 1},
        OptionCase{"guideOpen", FIELD(guideOpen), 1},
        OptionCase{"clearViewOpen", FIELD(clearViewOpen), 1},
        OptionCase{"phaseDetailsOpen", FIELD(phaseDetailsOpen), 1},
        OptionCase{"calendarOpen", FIELD(calendarOpen), 1},
        OptionCase{"liveIdentification", FIELD(liveIdentification), 1},
        OptionCase{"dmsFormat", FIELD(dmsFormat), 1}, OptionCase{"moonMap", FIELD(moonMap), 1},
        OptionCase{"terminatorUpdateSeconds", FIELD(terminatorUpdateSeconds), 600},
        OptionCase{"guideChapter", FIELD(guideChapter), 1},
        OptionCase{"imageEffectsOpen", FIELD(imageEffectsOpen), 0},
        OptionCase{"terminatorListOpen", FIELD(terminatorListOpen), 0},
        OptionCase{"favoritesOpen", FIELD(favoritesOpen), 1},
        OptionCase{"pronounceFeatures", FIELD(pronounceFeatures), 1},
        OptionCase{"rotateToSky", FIELD(rotateToSky), 0},
        OptionCase{"cityIndex", FIELD(cityIndex), 0}),
    [](const auto& info) { return std::string(info.param.name); });

#undef FIELD

TEST(DisplayOptionsDefaults, MetricFollowsTheMeasurementSystem) {
  EXPECT_EQ(DefaultDisplayOptions(MeasurementSystem::metric).metric, 1);
  EXPECT_EQ(DefaultDisplayOptions(MeasurementSystem::us).metric, 0);
}

TEST(DisplayOptionsDefaults, FloatsRectanglesAndStyles) {
  const DisplayOptions o = DefaultDisplayOptions(MeasurementSystem::metric);
  EXPECT_EQ(o.lastAge, 14.75f);
  EXPECT_EQ(o.latitude, 0.0f);
  EXPECT_EQ(o.longitude, 0.0f);
  const struct {
    const char* name;
    Rect actual;
    Rect expected;
  } rects[] = {
      {"mapFrame", o.mapFrame, {0, 0, 2000, 2000}},
      {"mainWindowRect", o.mainWindowRect, {0, 0, 0, 0}},
      {"featureInfoRect", o.featureInfoRect, {5, 600, 380, 730}},
      {"guideRect", o.guideRect, {375, 60, 700, 430}},
      {"clearViewRect", o.clearViewRect, {5, 40, 200, 200}},
      {"phaseDetailsRect", o.phaseDetailsRect, {545, 40, 815, 520}},
      {"calendarRect", o.calendarRect, {130, 45, 450, 450}},
      {"imageEffectsRect", o.imageEffectsRect, {40, 40, 305, 150}},
      {"terminatorListRect", o.terminatorListRect, {195, 400, 380, 600}},
      {"toolbarRect", o.toolbarRect, {410, 40, 610, 100}},
      {"closeupsRect", o.closeupsRect, {5, 190, 195, 400}},
      {"historyRect", o.historyRect, {5, 400, 195, 600}},
      {"eclipsesRect", o.eclipsesRect, {195, 200, 465, 400}},
      {"browserRect", o.browserRect, {40, 50, 350, 250}},
      {"favoritesRect", o.favoritesRect, {100, 150, 330, 430}},
      {"globeRect", o.globeRect, {0, 0, 0, 0}},
  };
  for (const auto& r : rects) {
    EXPECT_TRUE(r.actual == r.expected) << r.name << ": " << r.actual.left << "," << r.actual.top
                                        << "," << r.actual.right << "," << r.actual.bottom;
  }
  EXPECT_TRUE(IsEmptyRect(o.mainWindowRect));
  TextStyle expectedStyle;
  DefaultTextStyle(expectedStyle);
  for (TextStyle DisplayOptions::*member : kDisplayOptionsTextStyles) {
    EXPECT_EQ(std::memcmp(&(o.*member), &expectedStyle, sizeof expectedStyle), 0);
  }
}

TEST(ScopeDataDefaults, SixInchFEightWithTwentyFiveMillimetreEyepiece) {
  const ScopeData scope = DefaultScopeData();
  EXPECT_EQ(scope.telescopeName[0], 0);
  EXPECT_EQ(scope.focalLengthGiven, 0);
  EXPECT_EQ(scope.barlowInUse, 0);
  EXPECT_EQ(scope.scopeMetric, 0);
  EXPECT_EQ(scope.objectiveDiameter, 6.0f);
  EXPECT_EQ(scope.focalLength, 48.0f);
  EXPECT_EQ(scope.focalRatio, 8.0f);
  EXPECT_EQ(scope.eyepieceApparentField, 35.0f);
  EXPECT_EQ(scope.eyepieceFocalLength, 25.0f);
  EXPECT_EQ(scope.barlowFactor, 1.0f);
}

// Per-type defaults of the subset, with the photo shown.
struct TypeCase {
  int code;
  Color color;
  int showLabel;
  int labelPosition;
  int markKind;
  int wrapLabel;
  int leaderLine;
  int labelShadow;
  int size;
};

class UserSubsetTypeDefaultTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(UserSubsetTypeDefaultTest, TypeHasItsDefaults) {
  const TypeCase& c = GetParam();
  const UserSubset subset = DefaultUserSubset(false);
  const TypeAttributes& t = subset.typeAttributes[c.code];
  EXPECT_EQ(t.labelStyle.color, c.color);
  EXPECT_EQ(t.showLabel, c.showLabel);
  EXPECT_EQ(t.labelPosition, c.labelPosition);
  EXPECT_EQ(t.markKind, c.markKind);
  EXPECT_EQ(t.wrapLabel, c.wrapLabel);
  EXPECT_EQ(t.leaderLine, c.leaderLine);
  EXPECT_EQ(t.labelStyle.labelShadow, c.labelShadow);
  EXPECT_EQ(t.labelStyle.size, c.size);
  // Common to every type.
  EXPECT_EQ(t.showSize, 0);
  EXPECT_EQ(t.labelLimit, 0);
  EXPECT_EQ(t.arrowHead, 1);
  EXPECT_EQ(t.labelStyle.styleBits, 0);
  EXPECT_STREQ(t.labelStyle.faceName, "Times New Roman");
  EXPECT_EQ(t.labelStyle.fontHandle, 0u);
  EXPECT_EQ(t.labelStyle.scalesWithZoom, 0);
  EXPECT_EQ(t.labelStyle.brightenWithoutPhoto, 1);
  EXPECT_EQ(t.labelStyle.rotation, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Types, UserSubsetTypeDefaultTest,
    ::testing::Values(TypeCase{0, RgbColor(0xBE, 0xEE, 0xB2), 0, 4, 0, 1, 0, 1, 12},
                      TypeCase{1, RgbColor(0xFF, 0xFF, 0xA0), 1, 8, 0, 1, 0, 1, 12},
                      TypeCase{2, RgbColor(0xF0, 0xF0, 0xF0), 1, 4, 0, 1, 0, 1, 24},
                      TypeCase{3, RgbColor(0xC0, 0xFF, 0xFA), 1, 4, 0, 1, 0, 1, 12},
                      TypeCase{4, RgbColor(0xDF, 0x8C, 0xFF), 0, 4, 0, 1, 0, 1, 12},
                      TypeCase{5, RgbColor(0xBD, 0x88, 0x48), 0, 4, 0, 1, 0, 1, 12},
                      TypeCase{6, RgbColor(0x80, 0x00, 0x40), 1, 2, 8, 0, 1, 0, 12},
                      TypeCase{7, RgbColor(0xF0, 0x80, 0x80), 0, 4, 0, 1, 0, 1, 12},
                      TypeCase{8, RgbColor(0x80, 0xF0, 0xF0), 0, 4, 0, 1, 0, 1, 12},
                      TypeCase{9, RgbColor(0x40, 0x40, 0xF0), 0, 4, 0, 1, 0, 1, 12},
                      TypeCase{10, RgbColor(0xCE, 0xCE, 0xA0), 0, 4, 0, 1, 0, 1, 12},
                      TypeCase{11, RgbColor(0xFF, 0x40, 0x40), 0, 4, 0, 1, 0, 1, 12},
                      TypeCase{12, RgbColor(0xF0, 0xD0, 0xF0), 0, 4, 0, 1, 0, 1, 12},
                      TypeCase{13, RgbColor(0, 0, 0), 0, 4, 0, 1, 0, 1, 12}),
    [](const auto& info) { return "type" + std::to_string(info.param.code); });

TEST(UserSubsetDefaults, FilterBounds) {
  const UserSubset s = DefaultUserSubset(false);
  EXPECT_EQ(s.subsetVersion, 2);
  EXPECT_EQ(s.sizeAboveOn, 1);
  EXPECT_EQ(s.sizeAbove, 40.0f);
  EXPECT_EQ(s.sizeBelowOn, 0);
  EXPECT_EQ(s.sizeBelow, 10.0f);
  EXPECT_EQ(s.nameRangeOn, 0);
  EXPECT_EQ(PStringText(s.nameFrom), "A");
  EXPECT_EQ(PStringText(s.nameTo), "Z");
  EXPECT_EQ(s.latitudeRangeOn, 0);
  EXPECT_EQ(s.latitudeMin, -90.0f);
  EXPECT_EQ(s.latitudeMax, 90.0f);
  EXPECT_EQ(s.longitudeMin, -90.0f);
  EXPECT_EQ(s.longitudeMax, 90.0f);
}

TEST(UserSubsetDefaults, AutoScaleReachesEveryTypeAndColoursAreThePhotographs) {
  const UserSubset subset = DefaultUserSubset(true);
  EXPECT_EQ(subset.typeAttributes[1].labelStyle.color, RgbColor(0xFF, 0xFF, 0xA0));  // crater
  for (int code = 0; code < kTypeAttributesCount; ++code)
    EXPECT_EQ(subset.typeAttributes[code].labelStyle.scalesWithZoom, 1) << "type " << code;
}

TEST(SanitizeLoaded, CutsLengthBytesAndTerminatesFaceNamesOfGarbage) {
  UserSubset subset;
  std::memset(&subset, 0xFF, sizeof subset);
  SanitizeLoaded(subset);
  EXPECT_EQ(subset.nameFrom[0], 31);
  EXPECT_EQ(subset.nameTo[0], 31);
  for (const TypeAttributes& type : subset.typeAttributes) {
    EXPECT_EQ(type.labelStyle.faceName[kFaceNameSize - 1], '\0');
  }
  ClearTypeFontHandles(subset);
  for (const TypeAttributes& type : subset.typeAttributes) {
    EXPECT_EQ(type.labelStyle.fontHandle, 0u);
  }

  DisplayOptions options;
  std::memset(&options, 0xFF, sizeof options);
  SanitizeLoaded(options);
  for (TextStyle DisplayOptions::*member : kDisplayOptionsTextStyles) {
    EXPECT_EQ((options.*member).fontHandle, 0u);
    EXPECT_EQ((options.*member).faceName[kFaceNameSize - 1], '\0');
  }

  ScopeData scope;
  std::memset(&scope, 0xFF, sizeof scope);
  SanitizeLoaded(scope);
  EXPECT_EQ(scope.telescopeName[0], 63);
}

}  // namespace
}  // namespace cratera
