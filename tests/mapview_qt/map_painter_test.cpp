// The map's painting through a recording port: the terminator for several colongitudes, label
// placement under the four orientations, the selected feature's inverted blink, the eyepiece
// circle's alert, printing, the status line and skipping what lies off the window.

#include "support/shell_recorders.h"
#include "mapview/qt/map_painter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "astronomy/pipeline.h"
#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "catalogue/feature_types.h"
#include "catalogue/feature_values.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/painter_canvas.h"
#include "shell/qt/port.h"
#include "shell/qt/recording_canvas.h"
#include "tools/display_options.h"
#include "tools/user_subset.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using test_support::RecordingPresenter;

struct TextCall {
  int x = 0;
  int y = 0;
  std::string text;
};

// "text 12,34 \"Name\"" → (12, 34, Name).
std::optional<TextCall> ParseText(const std::string& line) {
  TextCall call;
  char quoted[256] = {0};
  if (std::sscanf(line.c_str(), "text %d,%d \"%255[^\"]\"", &call.x, &call.y, quoted) != 3)
    return std::nullopt;
  call.text = quoted;
  return call;
}

// "strokePath l,t,r,b" or "fillPath l,t,r,b ..." → the rectangle.
std::optional<Rect> ParseBox(const std::string& line, const char* prefix) {
  Rect r{};
  const std::string format = std::string(prefix) + " %d,%d,%d,%d";
  if (std::sscanf(line.c_str(), format.c_str(), &r.left, &r.top, &r.right, &r.bottom) != 4)
    return std::nullopt;
  return r;
}

constexpr Color kLit = MakeColor(0xE000, 0xE000, 0xE000);
constexpr Color kNight = MakeColor(0x1000, 0x1000, 0x1000);

class MapPainterTest : public testing::Test {
 protected:
  MapPainterTest()
      : port_([this](QPaintDevice* device) {
          return std::make_unique<RecordingCanvas>(&log_,
                                                   std::make_unique<PainterCanvas>(device));
        }),
        options_(DefaultDisplayOptions(MeasurementSystem::metric)),
        subset_(DefaultUserSubset(false)),
        filter_(catalogue_, subset_, options_),
        painter_(MapScene{port_, options_, subset_, catalogue_, geometry_, filter_, sky_}) {
    window_.resize(1048, 735);  // the map area is 720 pixels tall above the status line
    port_.RegisterWindow(&window_);
    options_.mapFrame = kFrame;
    options_.hideTerminator = 1;
    options_.showGridlines = 0;
    geometry_.InitialiseDrawnMap(options_.mapFrame, true, true);
    // Nothing shows until a test says so.
    for (TypeAttributes& a : subset_.typeAttributes) {
      a.showSize = a.showLabel = 0;
      a.markKind = 0;
      a.labelStyle.labelShadow = 0;
    }
    subset_.sizeAboveOn = 0;
    subset_.longitudeMin = -90;
    subset_.longitudeMax = 90;
    options_.longitudeAutomatic = 0;
    sky_.colongitude = 0;
    sky_.lastAge = 7;
  }

  ~MapPainterTest() override {
    if (port_.Printing()) port_.EndPrinting();
    port_.UnregisterWindow(&window_);
  }

  // A catalogue of `count` features, all at the centre until a test places them.
  void MakeCatalogue(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "F" + std::to_string(i) + " 0.0 N 0.0E 10 100 1 0 2 0 0 1 1 0\n";
    ASSERT_EQ(ReadCatalogueText(catalogue_, text), 0);
    ASSERT_EQ(catalogue_.count(), count);
  }

  FeatureRecord& Feature(int i) { return catalogue_.records()[static_cast<std::size_t>(i)]; }

  void Place(int i, const std::string& name, float lat, float lon, int km, int type) {
    FeatureRecord& f = Feature(i);
    SetName(f, name);
    f.latitude = lat;
    f.longitude = lon;
    f.diameterKm = static_cast<int16_t>(km);
    f.featureType = static_cast<uint8_t>(type);
  }

  void Filter() { ASSERT_EQ(filter_.RebuildDisplayList(kDropUserSubset), 0); }

  void Paint() {
    log_.clear();
    port_.SetPort(&window_);
    port_.BeginPortPaint(&window_);
    painter_.PaintMap();
    port_.EndPortPaint(&window_);
  }

  std::vector<std::string> Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : log_)
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
  }

  std::vector<TextCall> Texts() const {
    std::vector<TextCall> texts;
    for (const std::string& line : Lines("text "))
      if (auto call = ParseText(line)) texts.push_back(*call);
    return texts;
  }

  Color PixelAt(int x, int y) const {
    const QRgb p = port_.Surface(&window_).pixel(x, y);
    return RgbColor(static_cast<uint8_t>(qRed(p)), static_cast<uint8_t>(qGreen(p)),
                    static_cast<uint8_t>(qBlue(p)));
  }

  // The window pixel of a point on the disc's equator at `longitudeDeg`, north up, east right.
  int EquatorX(double longitudeDeg) const {
    return kCentre.x + static_cast<int>(std::lround(kRadius * std::sin(longitudeDeg * M_PI / 180)));
  }

  static constexpr Rect kFrame{24, 10, 724, 710};
  static constexpr Point kCentre{374, 360};
  static constexpr int kRadius = 350;

  RecordingPresenter presenter_;
  ScopedAlertPresenter scopedPresenter_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink scopedBeeps_{&beeps_};
  std::vector<std::string> log_;
  Port port_;
  QWidget window_;
  Catalogue catalogue_;
  DisplayOptions options_;
  UserSubset subset_;
  MapGeometry geometry_;
  AstronomyState sky_;
  DisplayFilter filter_;
  MapPainter painter_;
};

// ---- The terminator ----

struct TerminatorCase {
  const char* name;
  double colongitude;
  float ageDays;
  double terminatorDeg;          // where the red line runs on the equator
  std::vector<double> dayDeg;    // equator longitudes that stay lit
  std::vector<double> nightDeg;  // equator longitudes in the dark night
};

class TerminatorTest : public MapPainterTest,
                       public testing::WithParamInterface<TerminatorCase> {};

TEST_P(TerminatorTest, LiesAtTheColongitudesLongitudeWithTheNightOnItsSide) {
  const TerminatorCase& c = GetParam();
  options_.hideTerminator = 0;
  sky_.colongitude = c.colongitude;
  sky_.lastAge = c.ageDays;
  Paint();

  // The line: a 2-pixel red pen along the meridian, whose equator point is the farthest from the
  // central meridian.
  const std::vector<std::string> strokes = Lines("strokePath");
  ASSERT_EQ(strokes.size(), 1u);
  const std::optional<Rect> line = ParseBox(strokes[0], "strokePath");
  ASSERT_TRUE(line);
  const int lineX = c.terminatorDeg >= 0 ? line->right : line->left;
  EXPECT_NEAR(lineX, EquatorX(c.terminatorDeg), 3);
  EXPECT_EQ(Lines("pen #dd0000 2 geometric").size(), 1u);

  for (const double lon : c.dayDeg)
    EXPECT_EQ(PixelAt(EquatorX(lon), kCentre.y + 40), kLit) << "longitude " << lon;
  for (const double lon : c.nightDeg)
    EXPECT_EQ(PixelAt(EquatorX(lon), kCentre.y + 40), kNight) << "longitude " << lon;
}

INSTANTIATE_TEST_SUITE_P(
    Colongitudes, TerminatorTest,
    testing::Values(
        TerminatorCase{"FirstQuarterNightWest", 0, 7.4f, 0, {20, 60}, {-20, -60}},
        TerminatorCase{"FullMoonOnTheWestLimbNothingDark", 90, 14.7f, -90, {-75, -30, 0, 30, 75},
                       {}},
        TerminatorCase{"LastQuarterNightEast", 180, 22.1f, 0, {-20, -60}, {20, 60}},
        TerminatorCase{"NewMoonWholeDiscDark", 270, 29.4f, -90, {}, {-75, -30, 0, 30, 75}},
        TerminatorCase{"Colongitude300AtSixtyEastNightWest", 300, 2.5f, 60, {70}, {-30, 0, 50}}),
    [](const testing::TestParamInfo<TerminatorCase>& info) { return info.param.name; });

TEST_F(MapPainterTest, TheHalfToneBandIsMultipliedThroughTheCheckerAndTheNightIsFilledNearlyBlack) {
  options_.hideTerminator = 0;
  Paint();
  const std::vector<std::string> fills = Lines("fillPath");
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_NE(fills[0].find("#505050 checker"), std::string::npos) << fills[0];
  EXPECT_NE(fills[1].find("#101010"), std::string::npos) << fills[1];
  // The multiply is on for the checker alone.
  const auto multiplyAt = std::find(log_.begin(), log_.end(), "rasterOp multiply");
  ASSERT_NE(multiplyAt, log_.end());
  EXPECT_EQ(multiplyAt[1].rfind("fillPath", 0), 0u);
  EXPECT_EQ(multiplyAt[2], "rasterOp copy");
  // Within the band every other pixel keeps the map (multiplied by white), the others are darkened.
  const int x = EquatorX(-1);
  const Color a = PixelAt(x, kCentre.y + 40);
  const Color b = PixelAt(x + 1, kCentre.y + 40);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a == kLit || b == kLit);
}

// The half-tone band over a photograph of one colour: the darkened pixels keep the photograph's
// hue, every channel scaled by the same factor, so a grey stays grey and a near-grey does not
// break into blue and yellow speckles (a bitwise AND with the grey keeps or drops bits of each
// channel on its own: 127, 128, 129 would become 80, 0, 0).
struct HalfToneCase {
  const char* name;
  Color photo;
};

class HalfToneBandTest : public MapPainterTest,
                         public testing::WithParamInterface<HalfToneCase> {};

TEST_P(HalfToneBandTest, DarkensEveryChannelByTheSameFactor) {
  const Color photo = GetParam().photo;
  options_.hideTerminator = 0;
  options_.showMoonPhoto = 1;
  painter_.SetPhotoPainter([photo](Port& port, const Rect& disc) {
    port.SetForeColor(photo);
    port.PaintRect(disc);
    return true;
  });
  sky_.colongitude = 0;  // the terminator at longitude 0, the band from -2 to 0
  sky_.lastAge = 7;
  Paint();

  const auto channels = [](Color c) {
    return std::array<double, 3>{double(ColorRed(c)), double(ColorGreen(c)), double(ColorBlue(c))};
  };
  const std::array<double, 3> lit = channels(photo);
  constexpr double kFactorTolerance = 0.02;  // a channel rounds to a whole level
  int darkened = 0;
  for (int x = EquatorX(-2) + 2; x < EquatorX(0) - 2; ++x) {
    for (int y = kCentre.y + 40; y < kCentre.y + 42; ++y) {
      const Color pixel = PixelAt(x, y);
      if (pixel == photo) continue;
      ++darkened;
      const std::array<double, 3> got = channels(pixel);
      const double factor = got[0] / lit[0];
      ASSERT_LT(factor, 0.5) << "pixel " << x << "," << y << " is hardly darkened";
      for (int c = 1; c < 3; ++c)
        ASSERT_NEAR(got[c] / lit[c], factor, kFactorTolerance)
            << "channel " << c << " of pixel " << x << "," << y << ": " << got[0] << ", "
            << got[1] << ", " << got[2];
    }
  }
  EXPECT_GE(darkened, 4);
}

INSTANTIATE_TEST_SUITE_P(
    PhotoColours, HalfToneBandTest,
    testing::Values(HalfToneCase{"Grey", RgbColor(192, 192, 192)},
                    HalfToneCase{"NearGrey", RgbColor(127, 128, 129)},
                    HalfToneCase{"Warm", RgbColor(210, 160, 110)}),
    [](const testing::TestParamInfo<HalfToneCase>& info) { return info.param.name; });

// ---- Labels ----

struct LabelCase {
  const char* name;
  bool northUp;
  bool eastOnRight;
  int position;
  int expectRight;  // +1 the text starts right of the feature, -1 it ends left of it
  int expectBelow;  // +1 the baseline is below the feature, -1 above it
};

class LabelPlacementTest : public MapPainterTest,
                           public testing::WithParamInterface<LabelCase> {};

TEST_P(LabelPlacementTest, KeepsItsSideOfTheFeatureOnTheScreen) {
  const LabelCase& c = GetParam();
  MakeCatalogue(1);
  Place(0, "Plato", 0, 0, 100, kCrater);
  TypeAttributes& a = subset_.typeAttributes[kCrater];
  a.showLabel = 1;
  a.labelPosition = static_cast<int16_t>(c.position);
  options_.northUp = c.northUp;
  options_.eastOnRight = c.eastOnRight;
  Filter();
  Paint();

  const std::vector<TextCall> texts = Texts();
  const auto label = std::find_if(texts.begin(), texts.end(),
                                  [](const TextCall& t) { return t.text == "Plato"; });
  ASSERT_NE(label, texts.end());
  // The feature at latitude 0, longitude 0 is at the disc centre in every orientation.
  if (c.expectRight > 0) {
    EXPECT_GT(label->x, kCentre.x);
  } else {
    EXPECT_LT(label->x + 20, kCentre.x);  // "Plato" is more than 20 pixels wide
  }
  if (c.expectBelow > 0) {
    EXPECT_GT(label->y, kCentre.y);
  } else {
    EXPECT_LT(label->y, kCentre.y);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, LabelPlacementTest,
    testing::Values(LabelCase{"NorthUpUpperRight", true, true, 2, +1, -1},
                    LabelCase{"NorthUpLowerLeft", true, true, 6, -1, +1},
                    LabelCase{"HalfTurnUpperRight", false, false, 2, +1, -1},
                    LabelCase{"HalfTurnLowerLeft", false, false, 6, -1, +1},
                    LabelCase{"MirroredUpperRight", true, false, 2, +1, -1},
                    LabelCase{"MirroredLowerLeft", true, false, 6, -1, +1},
                    LabelCase{"UpsideDownUpperRight", false, true, 2, +1, -1},
                    LabelCase{"UpsideDownLowerLeft", false, true, 6, -1, +1}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST_F(MapPainterTest, ALimitedLabelDropsItsFirstWordAndTheShadowGoesFirstOnePixelDownRight) {
  MakeCatalogue(1);
  Place(0, "Mare Imbrium", 33, -16, 1120, kMare);
  TypeAttributes& a = subset_.typeAttributes[kMare];
  a.showLabel = 1;
  a.labelLimit = 5;
  a.labelPosition = 4;
  a.labelStyle.labelShadow = 1;
  Filter();
  Paint();
  const std::vector<TextCall> texts = Texts();
  ASSERT_EQ(texts.size(), 2u + 1u);  // shadow, label, status line
  EXPECT_EQ(texts[0].text, "Imbri");
  EXPECT_EQ(texts[1].text, "Imbri");
  EXPECT_EQ(texts[0].x, texts[1].x + 1);
  EXPECT_EQ(texts[0].y, texts[1].y + 1);
  // The shadow in the shell's dark grey, the label in the type's (brightened) colour.
  const std::vector<std::string> colours = Lines("textColor");
  const auto shadow = std::find(colours.begin(), colours.end(), "textColor #505050");
  ASSERT_NE(shadow, colours.end());
}

TEST_F(MapPainterTest, TheSelectedFeatureInItsOnPhaseIsDrawnInvertedOverTheMap) {
  MakeCatalogue(2);
  Place(0, "Plato", 51, -9, 101, kCrater);
  Place(1, "Tycho", -43, -11, 85, kCrater);
  TypeAttributes& a = subset_.typeAttributes[kCrater];
  a.showLabel = 1;
  a.markKind = 3;  // a filled square
  a.labelStyle.color = RgbColor(40, 100, 200);
  a.labelStyle.brightenWithoutPhoto = 0;
  Filter();
  filter_.SetSelected(&Feature(1));

  painter_.SetBlinkOn(false);
  Paint();
  EXPECT_TRUE(Lines("textColor #d79b37").empty());

  painter_.SetBlinkOn(true);
  Paint();
  // Colour NOT: (40, 100, 200) becomes (215, 155, 55); the selected one is drawn once more,
  // inverted, after the map was copied to the window, and without a shadow.
  const std::vector<std::string> inverted = Lines("textColor #d79b37");
  EXPECT_EQ(inverted.size(), 1u);
  const std::vector<TextCall> texts = Texts();
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[texts.size() - 2].text, "Tycho");  // the last before the status line
  const Point tycho = geometry_.ProjectFeature(Feature(1));
  EXPECT_EQ(PixelAt(tycho.x, tycho.y), RgbColor(215, 155, 55));

  // Off again: DrawSelectedFeature copies the painted map back.
  painter_.SetBlinkOn(false);
  port_.SetPort(&window_);
  painter_.DrawSelectedFeature();
  EXPECT_EQ(PixelAt(tycho.x, tycho.y), RgbColor(40, 100, 200));
}

TEST_F(MapPainterTest, TheSelectionOfATypeThatShowsNothingBlinksWithOutlineAndLabel) {
  MakeCatalogue(2);
  Place(0, "Plato", 51, -9, 101, kCrater);
  Place(1, "Montes Alpes", 46, -1, 281, kMons);
  subset_.typeAttributes[kCrater].showLabel = 1;
  Filter();
  ASSERT_EQ(filter_.displayedCount(), 1);
  filter_.SetSelected(&Feature(1));
  painter_.SetBlinkOn(true);
  Paint();
  const std::vector<TextCall> texts = Texts();
  // Wrapped on two lines (the default subset wraps).
  const bool labelled = std::any_of(texts.begin(), texts.end(),
                                    [](const TextCall& t) { return t.text == "Montes"; });
  EXPECT_TRUE(labelled);
  EXPECT_FALSE(Lines("polygon").empty());  // its size outline
}

// ---- Outlines, marks, leader lines ----

TEST_F(MapPainterTest, OutlinesMarksAndLeaderLinesFollowTheTypeAttributes) {
  MakeCatalogue(3);
  Place(0, "Ptolemaeus", -9, -2, 153, kCrater);
  Place(1, "Apollo 11", 0.7f, 23.5f, 0, kLandingSite);
  Place(2, "Vallis Alpes", 49, 3, 166, kVallis);
  Feature(2).elongation = 8;
  Feature(2).ellipseAngle = 50;
  for (const int type : {kCrater, kVallis}) subset_.typeAttributes[type].showSize = 1;
  TypeAttributes& landing = subset_.typeAttributes[kLandingSite];
  landing.showSize = 1;  // landing sites never get an outline
  landing.showLabel = 1;
  landing.markKind = 8;
  landing.leaderLine = 1;
  landing.arrowHead = 1;
  landing.labelPosition = 2;
  Filter();
  Paint();
  // Two closed outlines (circle and ellipse) and no arrow head: the landing site is under 7 km.
  EXPECT_EQ(Lines("polygon").size(), 2u);
  EXPECT_EQ(Lines("ellipse").size(), 2u);  // the disc and the landing site's circle mark
  const Point site = geometry_.ProjectFeature(Feature(1));
  const std::string leaderStart = "line " + std::to_string(site.x) + "," + std::to_string(site.y);
  const std::vector<std::string> lines = Lines(leaderStart);
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(MapPainterTest, FeaturesThatCannotReachTheWindowAreSkipped) {
  MakeCatalogue(2);
  Place(0, "Grimaldi", -5, -68, 173, kCrater);
  Place(1, "Langrenus", -9, 61, 132, kCrater);
  subset_.typeAttributes[kCrater].showSize = 1;
  subset_.typeAttributes[kCrater].showLabel = 1;
  Filter();
  // Only the western half of the disc is in the window.
  OffsetRect(options_.mapFrame, 700, 0);
  Paint();
  EXPECT_EQ(painter_.features().drawnCount(), 1);
  EXPECT_EQ(painter_.features().skippedCount(), 1);
  const std::vector<TextCall> texts = Texts();
  EXPECT_TRUE(std::none_of(texts.begin(), texts.end(),
                           [](const TextCall& t) { return t.text == "Langrenus"; }));
}

// ---- Eyepiece ----

TEST_F(MapPainterTest, AnEyepieceCircleLargerThanTheWindowIsOfferedOnceAndOnlyWhenReady) {
  bool ready = false;
  painter_.SetFovAlertReady([&] { return ready; });
  options_.showEyepieceFov = 1;
  options_.eyepieceFieldDegrees = 2.0f;  // a circle of 2,800 pixels: larger than the window
  Paint();
  QApplication::processEvents();
  EXPECT_TRUE(presenter_.texts.empty());
  EXPECT_FALSE(painter_.eyepiece().canBeShown);
  // Clipped to the disc instead of the circle.
  EXPECT_FALSE(Lines("clipPath 24,10,724,710").empty());

  ready = true;
  Paint();
  Paint();
  QApplication::processEvents();
  ASSERT_EQ(presenter_.texts.size(), 1u);
  EXPECT_EQ(presenter_.texts[0].rfind("The Eyepiece Field of View cannot be shown.", 0), 0u);

  // A field that fits: the surround, the circle clip and the grey circle 3 pixels outside it.
  options_.eyepieceFieldDegrees = 0.25f;  // radius 175
  Paint();
  const EyepieceCircle& circle = painter_.eyepiece();
  EXPECT_TRUE(circle.canBeShown);
  EXPECT_EQ(circle.radius, 175);
  EXPECT_EQ(circle.centre, (Point{524, 367}));  // the client area's centre
  EXPECT_FALSE(Lines("fillRect 0,0,1048,720 #404040").empty());
  EXPECT_FALSE(Lines("clipPath 349,192,699,542").empty());
  EXPECT_FALSE(Lines("ellipse 346,189,702,545").empty());
  EXPECT_FALSE(Lines("pen #e0e0e0 2 geometric").empty());

  // Too large again: offered again.
  options_.eyepieceFieldDegrees = 2.0f;
  Paint();
  QApplication::processEvents();
  EXPECT_EQ(presenter_.texts.size(), 2u);
}

// ---- Printing ----

TEST_F(MapPainterTest, APrintedMapHasTheTerminatorLineWithoutTheNightFillsOnAWhiteDisc) {
  MakeCatalogue(1);
  Place(0, "Copernicus", 9.6f, -20, 93, kCrater);
  subset_.typeAttributes[kCrater].showLabel = 1;
  options_.hideTerminator = 0;
  Filter();
  QImage page(800, 1000, QImage::Format_RGB32);
  page.fill(Qt::white);
  port_.SetPort(&window_);
  ASSERT_TRUE(port_.BeginPrinting(&page, 800, 300));
  log_.clear();
  painter_.PaintPage(Rect{0, 0, 800, 800}, Rect{0, 0, 1048, 735});
  port_.EndPrinting();
  EXPECT_TRUE(Lines("fillPath").empty());
  EXPECT_TRUE(Lines("rasterOp multiply").empty());
  EXPECT_EQ(Lines("strokePath").size(), 1u);
  EXPECT_FALSE(Lines("pen #dd0000 2 geometric").empty());
  EXPECT_FALSE(Lines("ellipse").empty());
  EXPECT_NE(Lines("ellipse")[0].find("fill #ffffff"), std::string::npos);
  const std::vector<TextCall> texts = Texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const TextCall& t) { return t.text == "Copernicus"; }));
  // The window keeps its projection.
  EXPECT_EQ(geometry_.projection().frame(), kFrame);
}

// ---- Grid and status line ----

TEST_F(MapPainterTest, TheGridDrawsMeridiansThenParallelsWithTheirNumbers) {
  options_.showGridlines = 1;
  options_.gridSpacing = 30;
  options_.labelGridlines = 1;
  Paint();
  // -90..90 every 30 degrees: 7 meridians from pole to pole, then the parallels (those at the
  // poles are points), the equator from limb to limb.
  std::vector<Rect> boxes;
  for (const std::string& line : Lines("strokePath")) boxes.push_back(*ParseBox(line, "strokePath"));
  ASSERT_GE(boxes.size(), 12u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(boxes[i].top, 10) << i;
    EXPECT_EQ(boxes[i].bottom, 709) << i;
  }
  EXPECT_EQ(boxes[0].left, 24);
  EXPECT_EQ(boxes[6].right, 723);
  EXPECT_TRUE(std::any_of(boxes.begin() + 7, boxes.end(),
                          [](const Rect& r) { return r == Rect{24, 359, 723, 359}; }));
  const std::vector<TextCall> texts = Texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                          [](const TextCall& t) { return t.text == "-60"; }));
}

struct StatusCase {
  const char* name;
  bool hasList;
  int count;
  int discWidth;
  bool metric;
  float zoom;
  const char* expected;
};

class StatusLineTextTest : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusLineTextTest, CountsResolutionAndZoom) {
  const StatusCase& c = GetParam();
  EXPECT_EQ(StatusLineText(c.hasList, c.count, c.discWidth, c.metric, c.zoom), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLineTextTest,
    testing::Values(
        StatusCase{"Metric", true, 123, 2000, true, 1.0f,
                   "123 Features shown. Detail seen:  1.11  km /pixel  Photo zoom: 100%"},
        StatusCase{"Miles", true, 7, 2000, false, 1.0f,
                   "7 Features shown. Detail seen:  0.69  miles /pixel  Photo zoom: 100%"},
        StatusCase{"ZoomedIn", true, 0, 4000, true, 2.0f,
                   "0 Features shown. Detail seen:  0.55  km /pixel  Photo zoom: 200%"},
        StatusCase{"NoListYet", false, 0, 2000, true, 0.4f, "  Photo zoom: 40%"}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST_F(MapPainterTest, TheStatusLineIsCentredAtTheBottomInBlackBold) {
  painter_.SetHasDisplayedList(true);
  Paint();
  const std::vector<TextCall> texts = Texts();
  ASSERT_FALSE(texts.empty());
  const TextCall& status = texts.back();
  EXPECT_EQ(status.y, 735 - 4);
  EXPECT_EQ(status.text.rfind("0 Features shown.", 0), 0u);
  EXPECT_FALSE(Lines("fillRect 0,720,1048,735 #ffffff").empty());
  EXPECT_FALSE(Lines("font Arial 12 bold").empty());
}

TEST_F(MapPainterTest, WithOffscreenDrawingOffTheMapIsDrawnDirectly) {
  painter_.SetOffscreenDrawing(false);
  Paint();
  EXPECT_EQ(beeps_.count, 0);
  EXPECT_EQ(painter_.offscreen(), nullptr);
  EXPECT_EQ(PixelAt(kCentre.x, kCentre.y), kLit);
}

// ---- Labels that avoid each other ----

class AvoidLabelOverlapTest : public MapPainterTest {
 protected:
  // Three craters at one spot, their labels to the right; the smallest is a Best 100 feature.
  void MakeCrowd() {
    MakeCatalogue(3);
    Place(0, "Meton", 73.6f, 18.8f, 130, kCrater);
    Place(1, "Barrow", 73.6f, 18.8f, 92, kCrater);
    Place(2, "Nansen", 73.6f, 18.8f, 80, kCrater);
    Feature(2).interestLevel = 5;
    TypeAttributes& a = subset_.typeAttributes[kCrater];
    a.showLabel = 1;
    a.markKind = 1;
    a.labelPosition = 5;
    Filter();
  }

  // The label boxes of the paint (the status line left out).
  std::vector<QRect> LabelBoxes() {
    const QFontMetrics metrics(port_.FontForStyle(subset_.typeAttributes[kCrater].labelStyle));
    std::vector<QRect> boxes;
    for (const TextCall& t : Texts()) {
      if (t.y >= 720) continue;  // the status line
      boxes.emplace_back(t.x, t.y - metrics.ascent(),
                         metrics.horizontalAdvance(QString::fromStdString(t.text)),
                         metrics.height());
    }
    return boxes;
  }

  std::optional<TextCall> TextOf(const std::string& name) {
    for (const TextCall& t : Texts())
      if (t.text == name) return t;
    return std::nullopt;
  }
};

TEST_F(AvoidLabelOverlapTest, CrowdedLabelsMoveOrGoAndTheMostInterestingKeepsItsPlace) {
  MakeCrowd();
  Paint();
  const std::optional<TextCall> preferred = TextOf("Nansen");
  ASSERT_TRUE(preferred);
  std::vector<QRect> boxes = LabelBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_TRUE(boxes[0].intersects(boxes[1]));  // piled up without the option

  options_.avoidLabelOverlap = 1;
  Paint();
  const std::optional<TextCall> placed = TextOf("Nansen");
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->x, preferred->x);
  EXPECT_EQ(placed->y, preferred->y);
  boxes = LabelBoxes();
  ASSERT_GE(boxes.size(), 2u);  // the others moved around the crater rather than all going
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j;
  // Every mark is still drawn.
  EXPECT_EQ(painter_.features().drawnCount(), 3);
}

TEST_F(AvoidLabelOverlapTest, ASelectedFeatureWhoseLabelWasLeftOutBlinksWithIt) {
  // More labels at one spot than there are places around it.
  constexpr int kCount = 12;
  MakeCatalogue(kCount);
  for (int i = 0; i < kCount; ++i)
    Place(i, "Crowd" + std::to_string(i), 10, 10, 200 - 10 * i, kCrater);
  subset_.typeAttributes[kCrater].showLabel = 1;
  options_.avoidLabelOverlap = 1;
  Filter();
  Paint();
  const std::size_t shown = LabelBoxes().size();
  ASSERT_LT(shown, static_cast<std::size_t>(kCount));
  // The largest keeps its label; the smallest lost it.
  EXPECT_TRUE(TextOf("Crowd0"));
  const std::string last = "Crowd" + std::to_string(kCount - 1);
  ASSERT_FALSE(TextOf(last));

  filter_.SetSelected(&Feature(kCount - 1));
  painter_.SetBlinkOn(true);
  log_.clear();
  painter_.DrawSelectedFeature();
  const std::vector<TextCall> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, last);
}

}  // namespace
}  // namespace cratera
