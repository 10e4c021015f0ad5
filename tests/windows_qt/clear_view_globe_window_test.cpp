// Clear View and the Globe in a started program with the map and its tools attached as the atlas
// attaches them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "support/shell_recorders.h"
#include "mapview/magnifier.h"
#include "mapview/qt/map_photo.h"
#include "mapview/qt/map_tools_qt.h"
#include "mapview/qt/map_view.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "windows/qt/clear_view_window.h"
#include "windows/qt/globe_window.h"

namespace cratera {
namespace {

constexpr QRgb kRed = 0xFFFF0000;

class ClearViewGlobeTest : public ::testing::Test {
 protected:
  ClearViewGlobeTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-clearview-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(test_support::TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    view_ = std::make_unique<MapView>(*program_);
    tools_ = std::make_unique<MapTools>(*program_, *view_);
    clearView_ = std::make_unique<ClearViewWindow>(*program_, *view_, *tools_);
    globe_ = std::make_unique<GlobeWindow>(*program_, *view_);
    program_->core.AppStartup(StartupOptions{false, false});
  }
  ~ClearViewGlobeTest() override {
    globe_.reset();
    clearView_.reset();
    tools_.reset();
    view_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  QImage Painted(int kind) {
    KindWindow* window = program_->core.windowOfKind(kind);
    program_->port.RefreshWindow(window);
    return program_->port.Surface(window);
  }

  std::filesystem::path folder_;
  FixedClock clock_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<MapView> view_;
  std::unique_ptr<MapTools> tools_;
  std::unique_ptr<ClearViewWindow> clearView_;
  std::unique_ptr<GlobeWindow> globe_;
};

TEST_F(ClearViewGlobeTest, WithoutThePhotographClearViewShowsOnlyItsCrossHair) {
  program_->settings.displayOptions.showMoonPhoto = 0;
  program_->core.OpenKindWindow(kClearViewKind);
  KindWindow* window = program_->core.windowOfKind(kClearViewKind);
  ASSERT_NE(window, nullptr);
  const Rect client = program_->port.PortRect(window);
  const Point centre = RectMidpoint(client);
  const QImage surface = Painted(kClearViewKind);

  EXPECT_EQ(surface.pixel(4, centre.y), kRed);
  EXPECT_EQ(surface.pixel(client.right - 4, centre.y), kRed);
  EXPECT_EQ(surface.pixel(centre.x, 4), kRed);
  EXPECT_EQ(surface.pixel(centre.x, client.bottom - 4), kRed);
  // The middle is left blank: the ticks point at the centre without reaching it.
  EXPECT_EQ(surface.pixel(centre.x, centre.y), surface.pixel(2, 2));
  EXPECT_NE(surface.pixel(centre.x, centre.y), kRed);
}

TEST_F(ClearViewGlobeTest, ClearViewDrawsThePhotographWithoutTakingTheMapsScaledCopy) {
  const std::filesystem::path data = CRATERA_RUNTIME_DIR;
  if (!std::filesystem::exists(data / "Images" / "Clementine" / "fullmoon.jpg"))
    GTEST_SKIP() << "no photographs: build cratera_runtime_data first";
  // The map reads its photographs from the data tree, as the atlas does from its folder.
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(data);
  DisplayOptions& options = program_->settings.displayOptions;
  if (options.showMoonPhoto) program_->core.OptionsMenuCommand(6);  // off
  options.moonMap = 2;                                               // "Clementine - Std Res"
  program_->core.OptionsMenuCommand(6);                              // Show Moon Photo
  view_->RepaintMap();
  const QSize mapCopy = view_->photo().scaledCopySize();

  // The magnifier draws at twice the map's size around the pointer while the map keeps its copy,
  // so that neither has to scale the whole photograph again at its next paint.
  options.liveIdentification = 0;
  program_->core.OpenKindWindow(kClearViewKind);
  const QImage surface = Painted(kClearViewKind);
  EXPECT_EQ(view_->photo().scaledCopySize(), mapCopy);
  EXPECT_FALSE(mapCopy.isEmpty());
  const Point centre = RectMidpoint(program_->port.PortRect(
      program_->core.windowOfKind(kClearViewKind)));
  EXPECT_NE(surface.pixel(centre.x + 3, centre.y + 3), kRed);
  std::filesystem::current_path(saved);
}

TEST_F(ClearViewGlobeTest, TheWindowsMenuOpensTheGlobeWhichTurnsWithoutDisturbingTheMap) {
  program_->core.WindowsMenuCommand(14);
  KindWindow* window = program_->core.windowOfKind(kGlobeKind);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(program_->settings.displayOptions.globeOpen, 0);
  const ProjectionParams before = view_->geometry().projection().params();

  // The first movement turns the Globe by the pointer's whole distance from the corner.
  program_->core.mouseMoved(*window, QPoint(40, 25));
  EXPECT_EQ(globe_->turn().tiltXDeg, 40);
  EXPECT_EQ(globe_->turn().tiltYDeg, 25);
  const QImage surface = Painted(kGlobeKind);
  int drawn = 0;
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x)
      if (qGray(surface.pixel(x, y)) < 128) ++drawn;
  EXPECT_GT(drawn, 500);
  EXPECT_EQ(view_->geometry().projection().params(), before);

  // Closing and opening again keeps the turn.
  program_->core.CloseKindWindow(*window);
  EXPECT_EQ(program_->settings.displayOptions.globeOpen, 0);
  program_->core.WindowsMenuCommand(14);
  EXPECT_EQ(globe_->turn().tiltXDeg, 40);
}

}  // namespace
}  // namespace cratera
