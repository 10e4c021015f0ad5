// The map attached to a started program, headless, with the built catalogue: registration with
// the core, the pipeline, the settings and printing; the first picture; the blink through the
// core's hooks; zooming; a photograph that cannot be had. Pictures of the map at three phases,
// north up and south up, are checked pixel by pixel and kept for a look when
// CRATERA_KEEP_MAP_SHOTS is set.

#include "support/shell_recorders.h"
#include "mapview/qt/map_view.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "catalogue/display_filter.h"
#include "catalogue/feature_types.h"
#include "shell/beep.h"
#include "shell/command_map.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/menu_bar.h"
#include "shell/qt/print_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using test_support::RecordingPresenter;

MomentRecord Utc(int year, int month, int day, int hour, int minute) {
  MomentRecord m;
  m.year = static_cast<int16_t>(year);
  m.month = static_cast<int16_t>(month);
  m.day = static_cast<int16_t>(day);
  m.hour = static_cast<int16_t>(hour);
  m.minute = static_cast<int16_t>(minute);
  return m;
}

// The runtime data tree of the build, when it has been built.
std::filesystem::path RuntimeDir() { return std::filesystem::path(CRATERA_RUNTIME_DIR); }
bool HaveCatalogue() {
  return std::filesystem::exists(RuntimeDir() / "Datafiles" / "Full DB");
}

// Runs in the data tree (the catalogue is read from the working folder) with a settings folder
// of its own; a started program with the map attached, its main window's client 1048 × 735.
class MapViewTest : public testing::Test {
 protected:
  MapViewTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-mapview-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())),
        savedDir_(std::filesystem::current_path()),
        clock_(Utc(2024, 3, 17, 4, 11)) {
    std::filesystem::remove_all(folder_);
    if (HaveCatalogue()) std::filesystem::current_path(RuntimeDir());
  }

  ~MapViewTest() override {
    view_.reset();
    program_.reset();
    std::filesystem::current_path(savedDir_);
    std::filesystem::remove_all(folder_);
  }

  // Starts with the drawn map at full size from the client origin and the terminator shown (a
  // first start shows the photograph, the whole disc fitted to the window).
  void Start() {
    program_ = std::make_unique<Program>(folder_, clock_);
    view_ = std::make_unique<MapView>(*program_);
    program_->core.AppStartup(StartupOptions{false, false});
    SizeClient(1048, 735);
    if (options().showMoonPhoto) program_->core.OptionsMenuCommand(6);
    program_->core.OptionsMenuCommand(4);  // Full Size
    program_->core.OptionsMenuCommand(1);  // Home
    view_->RecomputeGeometry();
    options().hideTerminator = 0;
    Repaint();
  }

  // The whole disc in the window: zoomed out until it is at most 820 pixels across, the frame
  // at the origin.
  void WholeDisc() {
    for (int i = 0; i < 10 && RectWidth(options().mapFrame) > 820; ++i)
      program_->core.OptionsMenuCommand(3);  // Zoom Out
    program_->core.OptionsMenuCommand(1);    // Home
    Repaint();
  }

  void SizeClient(int width, int height) {
    QWidget* frame = main().window();
    const QSize chrome = frame->size() - main().size();
    frame->resize(width + chrome.width(), height + chrome.height());
    QApplication::processEvents();
  }

  void Repaint() { program_->port.RefreshWindow(&main()); }
  QImage Picture() const { return program_->port.Surface(program_->core.mainWindow()); }

  KindWindow& main() { return *program_->core.mainWindow(); }
  DisplayOptions& options() { return program_->settings.displayOptions; }

  std::filesystem::path folder_;
  std::filesystem::path savedDir_;
  FixedClock clock_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter alerts_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beepSink_{&beeps_};
  std::unique_ptr<Program> program_;
  std::unique_ptr<MapView> view_;
};

TEST_F(MapViewTest, RegistersWithTheProgramAndRemovesItselfWhenItGoes) {
  Start();
  AppCore& core = program_->core;
  EXPECT_TRUE(core.routes(kMainMapKind).paint);
  EXPECT_TRUE(core.mapHooks().blinkTick);
  EXPECT_TRUE(core.mapHooks().zoomIn);
  EXPECT_TRUE(program_->recomputeHooks.terminatorGeometry);
  EXPECT_TRUE(program_->recomputeHooks.displayFilter);
  EXPECT_TRUE(program_->settings.labelFontHooks().releaseTypeFonts);

  view_.reset();
  EXPECT_FALSE(core.routes(kMainMapKind).paint);
  EXPECT_FALSE(core.mapHooks().blinkTick);
  EXPECT_FALSE(core.mapHooks().setupMap);
  EXPECT_FALSE(program_->recomputeHooks.repaintMap);
  EXPECT_FALSE(program_->settings.labelFontHooks().rebuildLabelFonts);
  // A paint now goes to the core's own empty window.
  Repaint();
}

TEST_F(MapViewTest, LeavesThePipelinesFilterStepToTheFiltersOwner) {
  program_ = std::make_unique<Program>(folder_, clock_);
  int refilters = 0;
  program_->recomputeHooks.displayFilter = [&](const AstronomyState&) { ++refilters; };
  DisplayFilter filter(program_->catalogue, program_->settings.userSubset, options());
  view_ = std::make_unique<MapView>(*program_, filter);
  program_->core.AppStartup(StartupOptions{false, false});
  EXPECT_EQ(refilters, 1);
  EXPECT_EQ(&view_->filter(), &filter);
  view_.reset();
  EXPECT_TRUE(program_->recomputeHooks.displayFilter);

  // An owner that registers its step after the map keeps it when the map goes.
  program_->recomputeHooks.displayFilter = nullptr;
  view_ = std::make_unique<MapView>(*program_, filter);
  ASSERT_TRUE(program_->recomputeHooks.displayFilter);
  program_->recomputeHooks.displayFilter = [&](const AstronomyState&) { ++refilters; };
  view_.reset();
  EXPECT_TRUE(program_->recomputeHooks.displayFilter);
}

TEST_F(MapViewTest, StartUpDrawsTheDiscWithTheSunlitFeaturesAndTheStatusLine) {
  Start();
  const QImage picture = Picture();
  ASSERT_EQ(picture.width(), 1048);
  ASSERT_EQ(picture.height(), 735);
  // The disc at (0, 0, 2000, 2000): its upper left quarter fills the window, all of it west of
  // the first quarter's terminator (longitude about +7 degrees) and so nearly black, grid
  // lines and the limb aside.
  const QRgb night = qRgb(16, 16, 16);
  int nightPixels = 0;
  for (int x = 300; x < 1000; x += 50) nightPixels += picture.pixel(x, 700) == night ? 1 : 0;
  EXPECT_GE(nightPixels, 12);
  EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 255, 255));  // outside the disc
  // The status line's strip is white with black text.
  bool black = false;
  for (int x = 0; x < 1048 && !black; ++x)
    for (int y = 720; y < 735 && !black; ++y) black = picture.pixel(x, y) == qRgb(0, 0, 0);
  EXPECT_TRUE(black);
  if (HaveCatalogue()) {
    EXPECT_GT(view_->filter().displayedCount(), 50);
    // Only the sunlit side, east of the terminator: the automatic range starts there.
    const UserSubset& subset = program_->settings.userSubset;
    EXPECT_NEAR(subset.longitudeMin, 0, 10);
    EXPECT_EQ(subset.longitudeMax, 90);
    for (const FeatureRecord* record : view_->filter().displayed())
      EXPECT_GE(record->longitude, subset.longitudeMin);
    EXPECT_EQ(view_->painter().statusLine().text().rfind(
                  std::to_string(view_->filter().displayedCount()) + " Features shown.", 0),
              0u);
  }
}

TEST_F(MapViewTest, TheBlinkTogglesThroughTheCoresTickAndInvertsTheSelectedFeature) {
  if (!HaveCatalogue()) GTEST_SKIP() << "the runtime data has not been built";
  Start();
  WholeDisc();
  DisplayFilter& filter = view_->filter();
  // A displayed feature inside the window.
  const FeatureRecord* chosen = nullptr;
  for (const FeatureRecord* record : filter.displayed()) {
    const Point p = view_->geometry().ProjectFeature(*record);
    if (p.x > 100 && p.x < 900 && p.y > 100 && p.y < 600) {
      chosen = record;
      break;
    }
  }
  ASSERT_NE(chosen, nullptr);
  filter.SetSelected(chosen, true);
  MapHooks& hooks = program_->core.mapHooks();
  ASSERT_TRUE(hooks.hasSelection());
  program_->port.SetPort(&main());
  const QImage before = Picture();

  hooks.blinkTick();  // a new selection starts "on"
  EXPECT_TRUE(view_->blinkOn());
  const QImage on = Picture();
  EXPECT_NE(on, before);
  hooks.blinkTick();
  EXPECT_FALSE(view_->blinkOn());
  EXPECT_EQ(Picture(), before);  // the painted map copied back
  hooks.blinkTick();
  EXPECT_TRUE(view_->blinkOn());

  // A selection not made by a click changes phase every second tick.
  filter.SetSelected(nullptr);
  filter.SetSelected(chosen, false);
  view_->SelectionChanged(false);
  hooks.blinkTick();
  EXPECT_TRUE(view_->blinkOn());
  hooks.blinkTick();
  EXPECT_FALSE(view_->blinkOn());

  // Stopped by the tools: normal colours, and the ticks leave it alone.
  view_->StartSelectionBlink();
  EXPECT_TRUE(view_->blinkOn());
  view_->StopSelectionBlink();
  EXPECT_FALSE(view_->blinkOn());
  EXPECT_EQ(Picture(), before);
  for (int i = 0; i < 3; ++i) hooks.blinkTick();
  EXPECT_FALSE(view_->blinkOn());
}

TEST_F(MapViewTest, ZoomCommandsRescaleTheFrameAndReleaseTheTypeFonts) {
  Start();
  Repaint();
  UserSubset& subset = program_->settings.userSubset;
  const int labelled = 1;  // craters are labelled by default
  const std::uint32_t font = subset.typeAttributes[labelled].labelStyle.fontHandle;
  ASSERT_NE(font, 0u);
  program_->core.OptionsMenuCommand(2);  // Zoom In
  EXPECT_FLOAT_EQ(view_->geometry().zoom(), 1.2f);
  EXPECT_EQ(RectWidth(options().mapFrame), 2400);
  // Released and made again by the repaint (font ids are never reused).
  EXPECT_NE(subset.typeAttributes[labelled].labelStyle.fontHandle, font);
  EXPECT_FALSE(program_->port.Fonts().Contains(font));
  EXPECT_NE(view_->painter().statusLine().text().find("Photo zoom: 120%"), std::string::npos)
      << view_->painter().statusLine().text();
  program_->core.OptionsMenuCommand(4);  // Full Size
  EXPECT_EQ(RectWidth(options().mapFrame), 2000);
}

TEST_F(MapViewTest, AMissingPhotographSwitchesThePhotoOff) {
  Start();
  // A data tree without photograph sets.
  const std::filesystem::path empty = folder_ / "empty-tree";
  std::filesystem::create_directories(empty);
  std::filesystem::current_path(empty);
  program_->core.OptionsMenuCommand(6);  // Show Moon Photo
  EXPECT_EQ(options().showMoonPhoto, 0);
  QAction* item = program_->core.menus().action(kOptionsMenu, 6);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(view_->geometry().discBaseRect(), kDrawnMapDisc);
}

TEST_F(MapViewTest, TheMapPrintsAsAPage) {
  Start();
  const std::filesystem::path pdf = folder_ / "map.pdf";
  std::filesystem::create_directories(folder_);
  program_->port.SetPort(&main());
  ASSERT_TRUE(PrintPageToPdf(kPrintMap, pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  // The window's projection is back.
  EXPECT_EQ(view_->geometry().projection().frame(), options().mapFrame);
}

// ---- Pictures ----

struct ShotCase {
  const char* name;
  MomentRecord utc;
  bool northUp;
  bool photo;
  // Equator pixels (x, from the disc's centre as a fraction of the radius, north up) that are lit
  // and dark.
  std::vector<double> litAt;
  std::vector<double> darkAt;
};

class MapShots : public MapViewTest, public testing::WithParamInterface<ShotCase> {};

TEST_P(MapShots, ShowTheLitPartOfTheDisc) {
  const ShotCase& c = GetParam();
  clock_.set(c.utc);
  Start();
  if (!c.northUp) program_->core.OptionsMenuCommand(7);  // Moon North Up off
  if (c.photo) {
    if (!std::filesystem::exists("Maps")) GTEST_SKIP() << "no photograph sets in the data";
    program_->core.OptionsMenuCommand(6);  // Show Moon Photo
    ASSERT_EQ(options().showMoonPhoto, 1);
    ASSERT_NE(view_->geometry().discBaseRect(), kDrawnMapDisc);
  }
  WholeDisc();
  const QImage picture = Picture();
  const Rect frame = options().mapFrame;
  const int cx = (frame.left + frame.right) / 2;
  const int cy = (frame.top + frame.bottom) / 2;
  const int r = RectWidth(frame) / 2;
  auto pixelAt = [&](double f) {
    // South up mirrors east and west.
    const int x = cx + static_cast<int>(std::lround((c.northUp ? f : -f) * r));
    return picture.pixel(x, cy + 3);
  };
  for (const double f : c.litAt) EXPECT_NE(pixelAt(f), qRgb(16, 16, 16)) << "at " << f;
  for (const double f : c.darkAt) EXPECT_EQ(pixelAt(f), qRgb(16, 16, 16)) << "at " << f;

  if (const char* keep = std::getenv("CRATERA_KEEP_MAP_SHOTS")) {
    const std::filesystem::path out = std::filesystem::path(keep) / (std::string(c.name) + ".png");
    EXPECT_TRUE(picture.save(QString::fromStdString(out.string())));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, MapShots,
    testing::Values(
        // Samples stay off the grid lines (every 30 degrees).
        ShotCase{"FirstQuarterNorthUp", Utc(2024, 3, 17, 4, 11), true, false, {0.42, 0.9}, {-0.42, -0.9}},
        ShotCase{"FirstQuarterSouthUp", Utc(2024, 3, 17, 4, 11), false, false, {0.42, 0.9}, {-0.42, -0.9}},
        ShotCase{"FullMoonNorthUp", Utc(2024, 3, 25, 7, 0), true, false, {-0.8, 0.12, 0.8}, {}},
        ShotCase{"FullMoonSouthUp", Utc(2024, 3, 25, 7, 0), false, false, {-0.8, 0.12, 0.8}, {}},
        ShotCase{"CrescentNorthUp", Utc(2024, 3, 13, 12, 0), true, false, {0.92}, {-0.42, 0.12, 0.42}},
        ShotCase{"CrescentSouthUp", Utc(2024, 3, 13, 12, 0), false, false, {0.92}, {-0.42, 0.12, 0.42}},
        ShotCase{"PhotoFirstQuarterNorthUp", Utc(2024, 3, 17, 4, 11), true, true, {0.42, 0.9},
                 {-0.42, -0.9}},
        ShotCase{"PhotoFirstQuarterSouthUp", Utc(2024, 3, 17, 4, 11), false, true, {0.42, 0.9},
                 {-0.42, -0.9}},
        ShotCase{"PhotoFullMoonNorthUp", Utc(2024, 3, 25, 7, 0), true, true, {}, {}},
        ShotCase{"PhotoFullMoonSouthUp", Utc(2024, 3, 25, 7, 0), false, true, {}, {}},
        ShotCase{"PhotoCrescentNorthUp", Utc(2024, 3, 13, 12, 0), true, true, {},
                 {-0.42, 0.12, 0.42}},
        ShotCase{"PhotoCrescentSouthUp", Utc(2024, 3, 13, 12, 0), false, true, {},
                 {-0.42, 0.12, 0.42}}),
    [](const testing::TestParamInfo<ShotCase>& info) { return info.param.name; });

}  // namespace
}  // namespace cratera

namespace cratera {
namespace {

TEST_F(MapViewTest, TurningADraggedPhotographKeepsItsZoom) {
  if (!HaveCatalogue()) GTEST_SKIP() << "the runtime data has not been built";
  Start();
  program_->core.OptionsMenuCommand(6);  // the photograph
  program_->core.OptionsMenuCommand(3);  // Zoom Out
  const float zoom = view_->geometry().zoom();
  view_->Pan(-800, -500);  // dragged up and left, as a user looks at the south-east
  for (const int item : {7, 8, 7, 8}) {  // North Up, East on Right, and back
    program_->core.OptionsMenuCommand(item);
    EXPECT_FLOAT_EQ(view_->geometry().zoom(), zoom) << "Options item " << item;
  }
}

TEST_F(MapViewTest, HidingAndShowingThePhotographKeepsFoundFeaturesAndLabelColours) {
  if (!HaveCatalogue()) GTEST_SKIP() << "the runtime data has not been built";
  Start();
  program_->core.OptionsMenuCommand(6);  // the photograph again
  DisplayFilter& filter = view_->filter();
  // A feature that Find adds to the list (it is not shown by the subset).
  const FeatureRecord* found = nullptr;
  for (const FeatureRecord& record : program_->catalogue.records())
    if (!filter.IsInDisplayList(&record) && filter.IsOnVisibleSide(record)) {
      found = &record;
      break;
    }
  ASSERT_NE(found, nullptr);
  filter.SetSelected(found, true);
  filter.AddToDisplayList(found);
  const Color crater = program_->settings.userSubset.typeAttributes[kCrater].labelStyle.color;

  program_->core.OptionsMenuCommand(6);  // hidden
  EXPECT_TRUE(filter.IsInDisplayList(found));
  // File/New while it is hidden, then the photograph comes back: the labels are as before.
  program_->settings.ResetUserSubset();
  program_->core.OptionsMenuCommand(6);
  EXPECT_EQ(program_->settings.userSubset.typeAttributes[kCrater].labelStyle.color, crater);
  filter.AddToDisplayList(found);
  program_->core.OptionsMenuCommand(6);
  program_->core.OptionsMenuCommand(6);
  EXPECT_TRUE(filter.IsInDisplayList(found));
}

}  // namespace
}  // namespace cratera
