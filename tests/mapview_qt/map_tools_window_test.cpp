// The map tools on the real main window, with real pointer events: the click thresholds with the
// selection they make, deselection, the right click over the displayed list, live identification
// against a click selection, measuring with the Metric option on and off, and the double click.

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "map_tools_test_support.h"

namespace cratera {
namespace {

using testing::MapToolsFixture;

class MapToolsWindowTest : public MapToolsFixture {
 protected:
  // Press at `from`, move to `to`, release there, as the pointer does.
  void Drag(QPoint from, QPoint to) {
    QTest::mouseMove(&main(), from);
    QTest::mousePress(&main(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&main(), to);
    QTest::mouseRelease(&main(), Qt::LeftButton, {}, to);
  }
  void Click(QPoint at) { Drag(at, at); }

  // Feature Information as it will register: what it was asked to show, and whether opened.
  void RecordFeatureInfo() {
    tools_->hooks().featureInfo = [this](const FeatureRecord* f, bool open) {
      shown_.push_back((f ? std::string(NameText(*f)) : std::string("-")) + (open ? "+open" : ""));
    };
  }
  std::vector<std::string> shown_;
};

struct ThresholdCase {
  const char* name;
  int dx, dy;
  bool selects;
  bool scrolls;
};

class ClickThresholds : public MapToolsWindowTest,
                        public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ClickThresholds, TwoPixelsApartSelectsThreeDoesNothingFourScrolls) {
  const ThresholdCase& c = GetParam();
  const QPoint from = PixelOf("Copernicus");
  const Rect before = options().mapFrame;
  Drag(from, from + QPoint(c.dx, c.dy));
  EXPECT_EQ(SelectedName(), c.selects ? "Copernicus" : "(none)");
  EXPECT_EQ(filter().userSelection(), c.selects);
  const Rect after = options().mapFrame;
  EXPECT_EQ(after.left - before.left, c.scrolls ? c.dx : 0);
  EXPECT_EQ(after.top - before.top, c.scrolls ? c.dy : 0);
  // The disc followed the pointer: the feature is still under it.
  if (c.scrolls) {
    EXPECT_EQ(PixelOf("Copernicus"), from + QPoint(c.dx, c.dy));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClickThresholds,
                         ::testing::Values(ThresholdCase{"two_apart", 2, -2, true, false},
                                           ThresholdCase{"three_apart", 3, 0, false, false},
                                           ThresholdCase{"four_apart", 0, 4, false, true},
                                           ThresholdCase{"long_drag", -60, 35, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapToolsWindowTest, ClickSelectsClickingAgainDeselectsAndTheBlinkFollows) {
  Click(PixelOf("Eratosthenes") + QPoint(3, 1));
  EXPECT_EQ(SelectedName(), "Eratosthenes");
  EXPECT_TRUE(view_->blinkOn());
  EXPECT_EQ(filter().findBox().text, "Eratosthenes");
  Click(PixelOf("Eratosthenes"));
  EXPECT_EQ(SelectedName(), "(none)");
  EXPECT_FALSE(filter().userSelection());
  EXPECT_FALSE(view_->blinkOn());
}

TEST_F(MapToolsWindowTest, RightClickChoosesOnlyAmongTheDisplayedFeatures) {
  // "Hidden" is a mountain: its type shows nothing, so it is not displayed.
  ASSERT_FALSE(filter().IsInDisplayList(Record("Hidden")));
  const QPoint atHidden = PixelOf("Hidden");
  QTest::mouseMove(&main(), atHidden);
  QTest::mouseClick(&main(), Qt::RightButton, {}, atHidden);
  ASSERT_NE(filter().selected(), nullptr);
  EXPECT_NE(SelectedName(), "Hidden");
  EXPECT_TRUE(filter().IsInDisplayList(filter().selected()));

  // A left click there picks it from the whole catalogue.
  filter().ClearSelection();
  Click(atHidden);
  EXPECT_EQ(SelectedName(), "Hidden");

  // Outside the filter's longitude range the list offers nothing west of it.
  filter().ClearSelection();
  program_->settings.userSubset.longitudeMin = -15;
  QTest::mouseClick(&main(), Qt::RightButton, {}, PixelOf("Copernicus"));
  EXPECT_EQ(SelectedName(), "Eratosthenes");
}

TEST_F(MapToolsWindowTest, LiveIdentificationDoesNotOverrideAClickSelection) {
  options().liveIdentification = 1;
  RecordFeatureInfo();
  QTest::mouseMove(&main(), PixelOf("Origo"));
  EXPECT_EQ(shown_, (std::vector<std::string>{"Origo"}));
  EXPECT_EQ(SelectedName(), "(none)");  // hovering selects nothing

  Click(PixelOf("Copernicus"));
  ASSERT_EQ(SelectedName(), "Copernicus");
  shown_.clear();
  for (const char* name : {"Decem", "Origo", "Reinhold"}) QTest::mouseMove(&main(), PixelOf(name));
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(SelectedName(), "Copernicus");

  // Once deselected, the pointer identifies again.
  Click(PixelOf("Copernicus"));
  QTest::mouseMove(&main(), PixelOf("Decem"));
  EXPECT_EQ(shown_.back(), "Decem");
}

struct MetricCase {
  const char* name;
  bool metric;
  const char* line;
};

class MeasureDrag : public MapToolsWindowTest, public ::testing::WithParamInterface<MetricCase> {};

TEST_P(MeasureDrag, ShowsTheDistanceInTheMetricOptionsUnit) {
  const MetricCase& c = GetParam();
  if ((options().metric != 0) != c.metric) core().DispatchMenuCommand(40002);  // Options/Metric
  ASSERT_EQ(options().metric != 0, c.metric);
  RecordFeatureInfo();
  core().OpenKindWindow(kToolbarKind);
  KindWindow* toolbar = core().windowOfKind(kToolbarKind);
  ASSERT_NE(toolbar, nullptr);
  QTest::mouseClick(toolbar, Qt::LeftButton, {}, QPoint(30, 8));  // "M"
  ASSERT_EQ(actions().tool(), MapTool::measure);

  const Rect frame = options().mapFrame;
  // From a feature on to itself: nothing new.
  Drag(PixelOf("Origo"), PixelOf("Origo") + QPoint(6, 0));
  EXPECT_EQ(tools_->state().measureText, "");
  Drag(PixelOf("Origo"), PixelOf("Decem"));
  EXPECT_EQ(tools_->state().measureText, c.line);
  EXPECT_EQ(SelectedName(), "Decem");
  EXPECT_EQ(shown_.back(), "Decem");
  // Measuring does not move the map.
  EXPECT_EQ(options().mapFrame, frame);
}

INSTANTIATE_TEST_SUITE_P(Units, MeasureDrag,
                         ::testing::Values(MetricCase{"km", true, "Origo to Decem: 303.3  km "},
                                           MetricCase{"miles", false,
                                                      "Origo to Decem: 188.5  miles "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapToolsWindowTest, DoubleClickOpensFeatureInformationAndShowsTheType) {
  if (KindWindow* info = core().windowOfKind(kFeatureInfoKind)) core().CloseKindWindow(*info);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(core().windowOfKind(kFeatureInfoKind), nullptr);
  ASSERT_EQ(program_->settings.userSubset.typeAttributes[kMons].showLabel, 0);

  core().doubleClicked(main(), PixelOf("Hidden"));
  EXPECT_EQ(SelectedName(), "Hidden");
  EXPECT_TRUE(filter().userSelection());
  EXPECT_NE(core().windowOfKind(kFeatureInfoKind), nullptr);
  EXPECT_EQ(program_->settings.userSubset.typeAttributes[kMons].showLabel, 1);
  EXPECT_EQ(beeps_.count, 0);
}

TEST_F(MapToolsWindowTest, DoubleClickAwayFromEveryFeatureBeepsWhenNothingWasShown) {
  RecordFeatureInfo();
  // Zoomed out and scrolled so that the disc lies more than 1000 pixels from the corner.
  options().mapFrame = Rect{1500, 1500, 3500, 3500};
  view_->RecomputeGeometry();
  core().doubleClicked(main(), QPoint(1, 1));
  EXPECT_EQ(beeps_.count, 1);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(MapToolsWindowTest, DoubleClickThroughRealEventsOpensFeatureInformationOnTheFeature) {
  RecordFeatureInfo();
  const QPoint at = PixelOf("Reinhold");
  QTest::mouseMove(&main(), at);
  QTest::mouseDClick(&main(), Qt::LeftButton, {}, at);
  // Feature Information was opened on the feature whatever the releases did.
  ASSERT_FALSE(shown_.empty());
  EXPECT_NE(std::find(shown_.begin(), shown_.end(), "Reinhold+open"), shown_.end());
}

TEST_F(MapToolsWindowTest, TheReleaseEndingADoubleClickKeepsItsSelection) {
  // The events of a double click on a window system: press, release, press, double click,
  // release.
  const QPoint at = PixelOf("Reinhold");
  core().mouseMoved(main(), at);
  core().leftButtonDown(main(), at);
  core().leftButtonUp(main(), at);
  ASSERT_EQ(SelectedName(), "Reinhold");
  core().leftButtonDown(main(), at);
  core().doubleClicked(main(), at);
  core().leftButtonUp(main(), at);
  EXPECT_EQ(SelectedName(), "Reinhold");
  EXPECT_TRUE(filter().userSelection());
  // A click after the pointer moved on is a click again: it deselects.
  core().mouseMoved(main(), at + QPoint(1, 0));
  Click(at + QPoint(1, 0));
  EXPECT_EQ(SelectedName(), "(none)");
}

TEST_F(MapToolsWindowTest, PronounceKeyAndCommandSpeakTheSelectionWithTheOptionOff) {
  std::vector<std::string> said;
  tools_->hooks().pronounce = [&](const FeatureRecord& f) { said.emplace_back(NameText(f)); };
  options().pronounceFeatures = 0;
  Click(PixelOf("Origo"));
  EXPECT_TRUE(said.empty());
  core().HandleKey(main(), 'S');
  core().DispatchMenuCommand(5);  // Edit / Pronounce (Say)
  EXPECT_EQ(said, (std::vector<std::string>{"Origo", "Origo"}));
}

}  // namespace
}  // namespace cratera
