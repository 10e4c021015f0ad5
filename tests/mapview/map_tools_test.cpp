// The map tools' decisions over a small catalogue on the drawn map at zoom 1: click selection
// over the catalogue and over the displayed list, deselection, live identification and its
// conditions, measuring with the Metric option, and the double click.

#include "mapview/map_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "catalogue/feature_types.h"
#include "catalogue/feature_values.h"
#include "mapview/map_geometry.h"
#include "tools/display_options.h"
#include "tools/user_subset.h"

namespace cratera {
namespace {

struct Feature {
  const char* name;
  float latitude;
  float longitude;
  int diameterKm;
  int type;
};

// Table order is the order given (no sort), so the tests know which record comes later.
const std::vector<Feature> kFeatures = {
    {"Origo", 0, 0, 40, kCrater},
    {"Decem", 0, 10, 30, kCrater},
    {"Copernicus", 9.6f, -20.0f, 93, kCrater},
    {"Kepler", 8.1f, -38.0f, 32, kCrater},
    {"Hidden", -30, 45, 20, kMons},
    {"Orientale", -20, -85, 300, kMare},
};

// Builds the text that ReadCatalogueText parses, one line per feature. Latitude is written
// unsigned, followed by a separate N or S token. Longitude is written unsigned with W or E
// attached directly. The diameter, a zero, the type and fixed trailing fields follow. Copernicus,
// for example, gives "Copernicus 9.6 N 20W 93 0 <type> 0 2 0 0 0 0 0".
std::string CatalogueText(const std::vector<Feature>& features) {
  std::string text;
  for (const Feature& f : features) {
    // snprintf truncates anything longer than the buffer; every name in kFeatures is far shorter.
    char line[200];
    std::snprintf(line, sizeof line, "%s %g %c %g%c %d 0 %d 0 2 0 0 0 0 0\n", f.name,
                  std::fabs(f.latitude), f.latitude < 0 ? 'S' : 'N', std::fabs(f.longitude),
                  f.longitude < 0 ? 'W' : 'E', f.diameterKm, f.type);
    text += line;
  }
  return text;
}

// A subset that shows craters and maria (not mountains), every longitude.
UserSubset CratersAndMaria() {
  // Value-initialised, so every type attribute not set below stays zero. That is why the mountain
  // type shows nothing, which the double-click test asserts.
  UserSubset subset{};
  subset.subsetVersion = kUserSubsetVersion;
  // Chained assignment: both minimums become -90 and both maximums 90, which covers every
  // longitude in kFeatures (-85 to 45).
  subset.latitudeMin = subset.longitudeMin = -90;
  subset.latitudeMax = subset.longitudeMax = 90;
  // The first byte is the length, as with FeatureRecord names elsewhere in these tests, so the
  // name range is the single letters A to Z.
  subset.nameFrom[0] = subset.nameTo[0] = 1;
  subset.nameFrom[1] = 'A';
  subset.nameTo[1] = 'Z';
  subset.typeAttributes[kCrater].showLabel = 1;
  subset.typeAttributes[kMare].showLabel = 1;
  return subset;
}

// Everything the hooks were asked to do, in order.
struct Calls {
  std::vector<std::string> log;
  // Produces entries such as "closeup:Copernicus", or "clearView:-" for hooks that pass no record,
  // matching the expected logs.
  void add(const std::string& what, const FeatureRecord* record) {
    log.push_back(what + ":" + (record ? std::string(NameText(*record)) : std::string("-")));
  }
  bool has(const std::string& entry) const {
    for (const std::string& e : log)
      if (e == entry) return true;
    return false;
  }
};

class MapToolsTest : public testing::Test {
 protected:
  // Members are initialised in declaration order, and filter_ and tools_ hold references to the
  // earlier members. Reordering the fields below would hand them unconstructed objects.
  MapToolsTest()
      : options_(DefaultDisplayOptions(MeasurementSystem::metric)),
        subset_(CratersAndMaria()),
        filter_(catalogue_, subset_, options_),
        tools_(catalogue_, geometry_, filter_, options_) {
    // The catalogue is filled only after filter_ and tools_ are built around it; 0 means the text
    // parsed.
    EXPECT_EQ(ReadCatalogueText(catalogue_, CatalogueText(kFeatures)), 0);
    options_.mapFrame = Rect{0, 0, 0, 0};
    // Every pixelOf call projects through geometry_, so this setup must precede any click in the
    // tests.
    geometry_.InitialiseDrawnMap(options_.mapFrame, true, true);
    // The display list is built once here. Later tests that change subset_ do not rebuild it.
    EXPECT_EQ(filter_.RebuildDisplayList(kDropUserSubset), 0);
    SelectionHooks& hooks = tools_.hooks();
    // The check inside this hook makes every test also verify ordering: the tools must set the
    // selection before calling featureInfo. A null record therefore implies an empty selection at
    // that moment.
    hooks.featureInfo = [this](const FeatureRecord* f, bool open) {
      calls_.add(open ? "info+open" : "info", f);
      // What Feature Information would read: the selection while it refreshes.
      EXPECT_EQ(filter_.selected(), f);
    };
    hooks.closeup = [this](const FeatureRecord& f) { calls_.add("closeup", &f); };
    hooks.history = [this](const FeatureRecord& f) { calls_.add("history", &f); };
    hooks.clearView = [this] { calls_.add("clearView", nullptr); };
    hooks.pronounce = [this](const FeatureRecord& f) { calls_.add("say", &f); };
    tools_.blink().stop = [this] { calls_.add("blinkStop", nullptr); };
    tools_.blink().start = [this] { calls_.add("blinkStart", nullptr); };
  }

  // Linear scan by name. An unknown name records a non-fatal failure and returns null.
  const FeatureRecord* record(const char* name) const {
    for (const FeatureRecord& r : catalogue_.records())
      if (NameText(r) == name) return &r;
    ADD_FAILURE() << "no feature " << name;
    return nullptr;
  }
  Point pixelOf(const char* name) const { return geometry_.ProjectFeature(*record(name)); }
  static Point offset(Point p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
  // A 2000-pixel-wide area whose height excludes the status line at the bottom.
  Rect mapArea() const { return {0, 0, 2000, 2000 - kStatusLineHeight}; }

  Catalogue catalogue_;
  DisplayOptions options_;
  UserSubset subset_;
  MapGeometry geometry_;
  DisplayFilter filter_;
  MapToolActions tools_;
  Calls calls_;
};

// The offset (5, -4) misses Copernicus's exact pixel but still picks it. The expected log pins the
// full hook order for a click with pronunciation on.
TEST_F(MapToolsTest, ClickSelectsTheNearestFeatureWithEverySideEffect) {
  options_.pronounceFeatures = 1;
  EXPECT_EQ(tools_.SelectAt(offset(pixelOf("Copernicus"), 5, -4), true), record("Copernicus"));
  EXPECT_TRUE(filter_.userSelection());
  EXPECT_EQ(filter_.findBox().text, "Copernicus");
  EXPECT_EQ(tools_.state().lastIdentified, record("Copernicus"));
  EXPECT_EQ(calls_.log,
            (std::vector<std::string>{"blinkStop:-", "closeup:Copernicus", "say:Copernicus",
                                      "info:Copernicus", "blinkStart:-", "history:Copernicus",
                                      "clearView:-"}));
}

TEST_F(MapToolsTest, PronouncesOnlyWithTheOptionAndOnlyAFeatureNotIdentifiedLast) {
  options_.pronounceFeatures = 0;
  // Selecting with the option off still records Kepler as lastIdentified, which blocks the
  // pronunciation two clicks later.
  tools_.SelectAt(pixelOf("Kepler"), true);
  EXPECT_FALSE(calls_.has("say:Kepler"));
  options_.pronounceFeatures = 1;
  tools_.SelectAt(pixelOf("Kepler"), true);  // deselects
  tools_.SelectAt(pixelOf("Kepler"), true);  // selects again: it was identified last
  EXPECT_FALSE(calls_.has("say:Kepler"));
  tools_.SelectAt(pixelOf("Copernicus"), true);
  EXPECT_TRUE(calls_.has("say:Copernicus"));
}

TEST_F(MapToolsTest, ClickingTheSelectedFeatureOrNowhereNearOneDeselects) {
  tools_.SelectAt(pixelOf("Origo"), true);
  ASSERT_EQ(filter_.selected(), record("Origo"));
  calls_.log.clear();
  // A click 2 pixels off the selected feature counts as clicking it, so it deselects and returns
  // null.
  EXPECT_EQ(tools_.SelectAt(offset(pixelOf("Origo"), 2, 2), true), nullptr);
  EXPECT_FALSE(filter_.userSelection());
  // The blink stops, Clear View follows; nothing else is told.
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"blinkStop:-", "clearView:-"}));

  tools_.SelectAt(pixelOf("Origo"), true);
  // Far outside the disc: nothing within 1000 pixels.
  EXPECT_EQ(tools_.SelectAt({-3000, -3000}, true), nullptr);
  // Missing every feature clears an existing selection too.
  EXPECT_EQ(filter_.selected(), nullptr);
}

TEST_F(MapToolsTest, RightClickPicksOnlyFromTheDisplayedListWithinTheLongitudeRange) {
  // "Hidden" is a mountain, not displayed: the catalogue finds it, the list does not.
  const Point atHidden = pixelOf("Hidden");
  // With true, the pick searches the whole catalogue, so the undisplayed mountain is found.
  EXPECT_EQ(tools_.SelectAt(atHidden, true), record("Hidden"));
  tools_.SelectAt(atHidden, true);  // deselect
  // With false, the pick is limited to the display list, so the nearest displayed feature is
  // returned instead.
  EXPECT_NE(tools_.SelectAt(atHidden, false), record("Hidden"));
  EXPECT_TRUE(filter_.IsInDisplayList(filter_.selected()));

  // Copernicus is displayed; with the range moved east of it, the list no longer offers it.
  filter_.ClearSelection();
  EXPECT_EQ(tools_.SelectAt(pixelOf("Copernicus"), false), record("Copernicus"));
  filter_.ClearSelection();
  // The list is not rebuilt, so the range is applied when picking. Copernicus at longitude -20
  // falls below -5 and is skipped.
  subset_.longitudeMin = -5;
  subset_.longitudeMax = 90;
  const FeatureRecord* picked = tools_.SelectAt(pixelOf("Copernicus"), false);
  ASSERT_NE(picked, nullptr);
  EXPECT_NE(picked, record("Copernicus"));
  EXPECT_GE(picked->longitude, -5.0f);
}

TEST_F(MapToolsTest, LiveIdentificationShowsANewFeatureAndLeavesTheSelectionEmpty) {
  options_.liveIdentification = 1;
  // The hook's check means Kepler is the selection during the info refresh. The selection is empty
  // again once IdentifyAt returns.
  EXPECT_EQ(tools_.IdentifyAt(pixelOf("Kepler"), mapArea()), IdentifyOutcome::shown);
  EXPECT_EQ(tools_.state().lastHovered, record("Kepler"));
  EXPECT_EQ(filter_.selected(), nullptr);
  // Unlike a click, info comes before closeup here, and there is no history, pronunciation, blink
  // restart or Clear View.
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"blinkStop:-", "info:Kepler", "closeup:Kepler"}));
  // A pixel further on the same feature only stops the blink.
  calls_.log.clear();
  EXPECT_EQ(tools_.IdentifyAt(offset(pixelOf("Kepler"), 1, 0), mapArea()),
            IdentifyOutcome::sameFeature);
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"blinkStop:-"}));
}

struct IdentifyCase {
  const char* name;
  bool live;
  bool userSelection;
  // Adding (-2000, -2000) puts the pointer outside mapArea.
  int dx, dy;        // from Kepler's pixel
  bool repeatPoint;  // the pointer did not move since the last call
  IdentifyOutcome want;
};

class IdentifyConditions : public MapToolsTest, public testing::WithParamInterface<IdentifyCase> {};

TEST_P(IdentifyConditions, RunOnlyWhenEveryConditionHolds) {
  const IdentifyCase& c = GetParam();
  options_.liveIdentification = c.live ? 1 : 0;
  // A click selection on Copernicus made before identifying; the checks below require that
  // identification leaves it in place.
  if (c.userSelection) tools_.SelectAt(pixelOf("Copernicus"), true);
  const Point start = pixelOf("Kepler");
  // Live identification is forced on for a first call at the same point, so the measured call sees
  // an unmoved pointer. The case's own setting is then restored.
  if (c.repeatPoint) {
    options_.liveIdentification = 1;
    tools_.IdentifyAt(start, mapArea());
    options_.liveIdentification = c.live ? 1 : 0;
  }
  calls_.log.clear();
  const Point p = offset(start, c.dx, c.dy);
  EXPECT_EQ(tools_.IdentifyAt(p, mapArea()), c.want);
  if (c.want == IdentifyOutcome::notRun) {
    // A refused identification calls no hook at all, not even blinkStop.
    EXPECT_TRUE(calls_.log.empty());
  }
  if (c.userSelection) {
    EXPECT_EQ(filter_.selected(), record("Copernicus"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IdentifyConditions,
    testing::Values(
        IdentifyCase{"runs", true, false, 0, 0, false, IdentifyOutcome::shown},
        IdentifyCase{"live identification off", false, false, 0, 0, false, IdentifyOutcome::notRun},
        IdentifyCase{"click selection in force", true, true, 0, 0, false, IdentifyOutcome::notRun},
        IdentifyCase{"pointer not moved", true, false, 0, 0, true, IdentifyOutcome::notRun},
        IdentifyCase{"outside the map area", true, false, -2000, -2000, false,
                     IdentifyOutcome::notRun}),
    [](const testing::TestParamInfo<IdentifyCase>& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in parameter names, so spaces
      // become underscores.
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST_F(MapToolsTest, LiveIdentificationStopsAtTheStatusLineAndTheDiscEdge) {
  options_.liveIdentification = 1;
  // The frame is scrolled so that the disc's bottom lies in the status line.
  options_.mapFrame = Rect{0, -1000, 2000, 1000};
  geometry_.SetupProjection(options_.mapFrame, true, true);
  const Rect area{0, 0, 2000, 1000 - kStatusLineHeight};
  EXPECT_EQ(tools_.IdentifyAt({1000, 990}, area), IdentifyOutcome::notRun);  // status line
  // Relative to the centre (1000, 0), (50, 900) gives 0.95² + 0.9² = 1.71 > 1, outside the
  // ellipse. (1000, 900) gives 0² + 0.9² = 0.81, inside.
  EXPECT_EQ(tools_.IdentifyAt({50, 900}, area), IdentifyOutcome::notRun);    // off the disc
  EXPECT_NE(tools_.IdentifyAt({1000, 900}, area), IdentifyOutcome::notRun);
}

struct MeasureCase {
  const char* name;
  bool metric;
  const char* want;
};

class MeasureText : public MapToolsTest, public testing::WithParamInterface<MeasureCase> {};

// Features at (0, 0) and (0, 10) are 303.3 km (188.5 miles) apart.
TEST_P(MeasureText, DraggingOnToAnotherFeatureShowsTheDistanceInTheMetricUnit) {
  const MeasureCase& c = GetParam();
  options_.metric = c.metric ? 1 : 0;
  tools_.SetTool(MapTool::measure);
  // Pressing 3 pixels off Origo starts the measurement there.
  EXPECT_EQ(tools_.StartMeasure(offset(pixelOf("Origo"), 3, 3)), record("Origo"));
  calls_.log.clear();
  // Dragging over the start itself shows nothing new.
  EXPECT_FALSE(tools_.MeasureTo(offset(pixelOf("Origo"), -6, 5)));
  EXPECT_TRUE(calls_.log.empty());
  EXPECT_EQ(tools_.state().measureText, "");

  EXPECT_TRUE(tools_.MeasureTo(offset(pixelOf("Decem"), 4, 0)));
  EXPECT_EQ(tools_.state().measureText, c.want);
  EXPECT_EQ(tools_.state().measureEnd, record("Decem"));
  EXPECT_EQ(filter_.selected(), record("Decem"));
  // Reaching a new end selects it, restarts the blink and refreshes information, with no closeup
  // or history.
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"blinkStop:-", "blinkStart:-", "info:Decem"}));
  // Further moves over the same end show nothing new.
  calls_.log.clear();
  // Returns true because a measurement is showing, yet no hook fires for an unchanged end.
  EXPECT_TRUE(tools_.MeasureTo(offset(pixelOf("Decem"), -3, 2)));
  EXPECT_TRUE(calls_.log.empty());
  // A new press starts a new measurement, which reaches the same end again.
  tools_.StartMeasure(pixelOf("Kepler"));
  EXPECT_TRUE(tools_.MeasureTo(pixelOf("Decem")));
  // Only the prefix is checked, since the Kepler-to-Decem distance is not fixed by these cases.
  EXPECT_EQ(tools_.state().measureText.rfind("Kepler to Decem: ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeasureText,
    testing::Values(MeasureCase{"km", true, "Origo to Decem: 303.3  km "},
                    MeasureCase{"miles", false, "Origo to Decem: 188.5  miles "}),
    [](const testing::TestParamInfo<MeasureCase>& info) { return std::string(info.param.name); });

TEST_F(MapToolsTest, MeasuringFromNowhereMeasuresNothing) {
  // A press near no feature starts no measurement, so later drags do nothing and select nothing.
  EXPECT_EQ(tools_.StartMeasure({-3000, -3000}), nullptr);
  EXPECT_FALSE(tools_.MeasureTo(pixelOf("Decem")));
  EXPECT_EQ(filter_.selected(), nullptr);
}

TEST_F(MapToolsTest, ChoosingAToolShowsItInFeatureInformation) {
  tools_.SetTool(MapTool::measure);
  EXPECT_EQ(tools_.tool(), MapTool::measure);
  tools_.SetTool(MapTool::identify);
  EXPECT_EQ(tools_.tool(), MapTool::identify);
  // Each SetTool refreshes information once with no record, which also requires an empty
  // selection.
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"info:-", "info:-"}));
}

TEST_F(MapToolsTest, DoubleClickSelectsOpensFeatureInformationAndShowsTheType) {
  ASSERT_FALSE(TypeShowsSomething(subset_.typeAttributes[kMons]));
  // A double click picks from the whole catalogue, selects the feature and makes its type show a
  // label. It opens information in a single hook call.
  EXPECT_TRUE(tools_.DoubleClickAt(pixelOf("Hidden")));
  EXPECT_EQ(filter_.selected(), record("Hidden"));
  EXPECT_TRUE(filter_.userSelection());
  EXPECT_EQ(subset_.typeAttributes[kMons].showLabel, 1);
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"info+open:Hidden"}));
}

TEST_F(MapToolsTest, DoubleClickFarFromEveryFeatureOpensOnlyWhenOneWasShownBefore) {
  // With nothing shown before, a far double click returns false and calls no hook.
  EXPECT_FALSE(tools_.DoubleClickAt({-3000, -3000}));
  EXPECT_TRUE(calls_.log.empty());
  tools_.SelectAt(pixelOf("Kepler"), true);
  calls_.log.clear();
  // After a selection, a far double click clears it (the hook sees null) and still opens
  // information.
  EXPECT_TRUE(tools_.DoubleClickAt({-3000, -3000}));
  EXPECT_EQ(calls_.log, (std::vector<std::string>{"info+open:-"}));
}

TEST_F(MapToolsTest, PronounceSelectionNeedsASelectionButNotTheOption) {
  options_.pronounceFeatures = 0;
  // With no selection the call fails, and with one it speaks even though pronounceFeatures is 0.
  EXPECT_FALSE(tools_.PronounceSelection());
  tools_.SelectAt(pixelOf("Kepler"), true);
  EXPECT_TRUE(tools_.PronounceSelection());
  EXPECT_TRUE(calls_.has("say:Kepler"));
}

TEST(MeasureLineText, CarriesThousandsSeparators) {
  FeatureRecord a{}, b{};
  a.name = {1, 'A'};
  b.name = {1, 'B'};
  // 1234.56 is rounded to one decimal and grouped with a comma, giving "1,234.6".
  EXPECT_EQ(MeasureLine(a, b, 1234.56, true), "A to B: 1,234.6  km ");
}

TEST(DiscTest, InsideTheInscribedEllipseOnly) {
  // Centre (200, 150), radii 100 and 50. (100, 150) lies on the left edge and counts as inside.
  // (105, 105) gives 0.95² + 0.9² = 1.71, outside. (200, 205) lies below the bottom. An empty
  // frame contains no point.
  const Rect frame{100, 100, 300, 200};
  EXPECT_TRUE(InsideDisc({200, 150}, frame));
  EXPECT_TRUE(InsideDisc({100, 150}, frame));
  EXPECT_FALSE(InsideDisc({105, 105}, frame));
  EXPECT_FALSE(InsideDisc({200, 205}, frame));
  EXPECT_FALSE(InsideDisc({0, 0}, Rect{0, 0, 0, 0}));
}

}  // namespace
}  // namespace cratera
