// The Image Effects window on a started program with the map showing the standard photograph of
// the built data tree, headless: the buttons and keys, the record of effects and its replay when
// the slider reloads the photograph, the painting, and the window without a photograph.

#include "windows/qt/image_effects_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "astronomy/clock.h"
#include "images/effect_panel.h"
#include "mapview/qt/map_view.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "support/moments.h"
#include "support/shell_recorders.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using test_support::RecordingPresenter;

std::filesystem::path RuntimeDir() { return std::filesystem::path(CRATERA_RUNTIME_DIR); }
bool HavePhotograph() {
  return std::filesystem::exists(RuntimeDir() / "Images" / "Clementine" / "fullmoon.jpg");
}

// A copy of a photograph's pixels that the effects can be worked on beside the window's.
struct PixelCopy {
  explicit PixelCopy(const PixelView& view)
      : bytes(view.pixels, view.pixels + view.rowBytes * view.height), view_(view) {
    view_.pixels = bytes.data();
  }
  const PixelView& view() const { return view_; }
  std::vector<std::uint8_t> bytes;

 private:
  PixelView view_;
};

bool SamePixels(const PixelView& a, const PixelView& b) {
  return a.width == b.width && a.height == b.height && a.rowBytes == b.rowBytes &&
         std::memcmp(a.pixels, b.pixels, static_cast<std::size_t>(a.rowBytes * a.height)) == 0;
}

// Runs in the data tree with a settings folder of its own; the map shows the standard photograph
// and the Image Effects window is open.
class ImageEffectsWindowTest : public testing::Test {
 protected:
  ImageEffectsWindowTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-imageeffects-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())),
        savedDir_(std::filesystem::current_path()),
        clock_(test_support::TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    if (HavePhotograph()) std::filesystem::current_path(RuntimeDir());
  }
  ~ImageEffectsWindowTest() override {
    effects_.reset();
    map_.reset();
    program_.reset();
    std::filesystem::current_path(savedDir_);
    std::filesystem::remove_all(folder_);
  }

  void Start(bool withPhoto) {
    program_ = std::make_unique<Program>(folder_, clock_);
    map_ = std::make_unique<MapView>(*program_);
    effects_ = std::make_unique<ImageEffectsWindow>(*program_, *map_);
    program_->core.AppStartup(StartupOptions{false, false});
    DisplayOptions& options = program_->settings.displayOptions;
    if (options.showMoonPhoto) program_->core.OptionsMenuCommand(6);  // off
    if (withPhoto) {
      options.moonMap = 2;                       // "Clementine - Std Res"
      program_->core.OptionsMenuCommand(6);      // Show Moon Photo
    }
    program_->core.OpenKindWindow(kImageEffectsKind);
    QApplication::processEvents();
  }

  KindWindow& window() { return *program_->core.windowOfKind(kImageEffectsKind); }
  PixelView photo() { return map_->photo().pixels(); }
  void ClickButton(EffectTool tool) {
    const Rect r = EffectButtonRect(static_cast<int>(tool));
    QTest::mouseClick(&window(), Qt::LeftButton, {}, QPoint(r.left + 10, r.top + 10));
  }
  void Key(Qt::Key key) { QTest::keyClick(&window(), key); }
  int Count(EffectTool tool) const {
    return effects_->effectCounts()[static_cast<std::size_t>(tool)];
  }
  QImage Painted() {
    program_->port.RefreshWindow(&window());
    return program_->port.Surface(&window());
  }

  std::filesystem::path folder_;
  std::filesystem::path savedDir_;
  FixedClock clock_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter alerts_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beepSink_{&beeps_};
  std::unique_ptr<Program> program_;
  std::unique_ptr<MapView> map_;
  std::unique_ptr<ImageEffectsWindow> effects_;
};

TEST_F(ImageEffectsWindowTest, OpensWithNoToolTheSliderInTheMiddleAndTheDiscsHistogram) {
  if (!HavePhotograph()) GTEST_SKIP() << "no photographs: build cratera_runtime_data first";
  Start(true);
  ASSERT_TRUE(map_->photo().loaded());
  EXPECT_EQ(effects_->selectedTool(), -1);
  EXPECT_EQ(effects_->sliderValue(), 50);
  ASSERT_NE(effects_->slider(), nullptr);
  EXPECT_EQ(effects_->slider()->maximum(), 0);  // no tool: nothing to slide
  EXPECT_GT(effects_->histogram().scale, 0);
  EXPECT_EQ(program_->settings.displayOptions.imageEffectsOpen, 1);

  // The histogram band framed in red from 21 pixels down to 20 above the bottom, 256 wide.
  const QImage surface = Painted();
  const int bottom = surface.height() - 20 - 1;
  EXPECT_EQ(surface.pixel(0, 21) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(surface.pixel(255, bottom) & 0xFFFFFF, 0xFF0000u);
  // Levels in the middle of the Moon's greys rise from the band's bottom in their own grey.
  int drawn = 0;
  for (int level = 40; level < 200; ++level)
    if (qGray(surface.pixel(level, bottom - 1)) == level) ++drawn;
  EXPECT_GT(drawn, 100);

  // The chosen tool's button is sunken: its face 32 grey levels darker than the others'.
  ClickButton(EffectTool::contrast);
  const QImage chosen = Painted();
  const Rect contrast = EffectButtonRect(static_cast<int>(EffectTool::contrast));
  const Rect brightness = EffectButtonRect(static_cast<int>(EffectTool::brightness));
  EXPECT_EQ(qGray(chosen.pixel(brightness.left + 3, brightness.top + 3)) -
                qGray(chosen.pixel(contrast.left + 3, contrast.top + 3)),
            32);
}

TEST_F(ImageEffectsWindowTest, ToolsLeftBehindAreRecordedAndReplayedUnderTheSlider) {
  if (!HavePhotograph()) GTEST_SKIP() << "no photographs: build cratera_runtime_data first";
  Start(true);
  const PixelCopy loaded(photo());

  for (int i = 0; i < 3; ++i) ClickButton(EffectTool::sharpen);
  EXPECT_EQ(Count(EffectTool::sharpen), 2);  // the third is still the selected tool
  PixelCopy sharpened(loaded.view());
  for (int i = 0; i < 3; ++i) SharpenImageReference(sharpened.view());
  EXPECT_TRUE(SamePixels(photo(), sharpened.view()));

  ClickButton(EffectTool::brightness);
  EXPECT_EQ(Count(EffectTool::sharpen), 3);
  EXPECT_EQ(effects_->slider()->minimum(), 1);
  EXPECT_EQ(effects_->slider()->maximum(), 100);
  EXPECT_EQ(effects_->slider()->value(), 50);

  // The slider reloads the photograph, sharpens it three times and brightens it by 129.
  effects_->slider()->setValue(100);
  EXPECT_EQ(effects_->sliderValue(), 100);
  PixelCopy expected(sharpened.view());
  AdjustBrightness(expected.view(), 129);
  EXPECT_TRUE(SamePixels(photo(), expected.view()));
  // Back to 1: from the photograph again, not from the brightened one.
  effects_->slider()->setValue(1);
  PixelCopy darker(sharpened.view());
  AdjustBrightness(darker.view(), -124);
  EXPECT_TRUE(SamePixels(photo(), darker.view()));

  // Leaving B records its value; the R key loads the photograph and keeps the record...
  ClickButton(EffectTool::smooth);
  EXPECT_EQ(Count(EffectTool::brightness), 1);
  Key(Qt::Key_R);
  EXPECT_EQ(Count(EffectTool::sharpen), 3);
  EXPECT_EQ(Count(EffectTool::brightness), 1);
  EXPECT_TRUE(SamePixels(photo(), darker.view()));

  // ... the R button clears it and shows the photograph as loaded.
  ClickButton(EffectTool::reload);
  for (int tool = 0; tool < kEffectToolCount; ++tool)
    EXPECT_EQ(effects_->effectCounts()[static_cast<std::size_t>(tool)], 0) << tool;
  EXPECT_TRUE(SamePixels(photo(), loaded.view()));
}

TEST_F(ImageEffectsWindowTest, ThresholdAndContrastFollowTheSlider) {
  if (!HavePhotograph()) GTEST_SKIP() << "no photographs: build cratera_runtime_data first";
  Start(true);
  const PixelCopy loaded(photo());
  ClickButton(EffectTool::threshold);
  effects_->slider()->setValue(49);
  effects_->slider()->setValue(50);
  PixelCopy expected(loaded.view());
  ThresholdImage(expected.view(), 128);
  EXPECT_TRUE(SamePixels(photo(), expected.view()));

  ClickButton(EffectTool::contrast);  // threshold is recorded but never replayed
  EXPECT_EQ(Count(EffectTool::threshold), 50);
  effects_->slider()->setValue(100);
  PixelCopy contrast(loaded.view());
  AdjustContrast(contrast.view(), 2.0);
  EXPECT_TRUE(SamePixels(photo(), contrast.view()));
}

TEST_F(ImageEffectsWindowTest, KeysChangeThePhotographWithoutRecordingAnything) {
  if (!HavePhotograph()) GTEST_SKIP() << "no photographs: build cratera_runtime_data first";
  Start(true);
  const PixelCopy loaded(photo());
  Key(Qt::Key_B);
  Key(Qt::Key_L);
  PixelCopy expected(loaded.view());
  AdjustBrightness(expected.view(), 12);
  AdjustContrast(expected.view(), 1.2);
  EXPECT_TRUE(SamePixels(photo(), expected.view()));
  for (int tool = 0; tool < kEffectToolCount; ++tool)
    EXPECT_EQ(effects_->effectCounts()[static_cast<std::size_t>(tool)], 0) << tool;

  // A photograph loaded again for another reason (here the R key) drops what the keys did.
  Key(Qt::Key_R);
  EXPECT_TRUE(SamePixels(photo(), loaded.view()));
}

TEST_F(ImageEffectsWindowTest, ClosingKeepsThePlaceAndReopeningSelectsNoTool) {
  if (!HavePhotograph()) GTEST_SKIP() << "no photographs: build cratera_runtime_data first";
  Start(true);
  ClickButton(EffectTool::contrast);
  program_->core.CloseKindWindow(window());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(program_->core.windowOfKind(kImageEffectsKind), nullptr);
  EXPECT_EQ(program_->settings.displayOptions.imageEffectsOpen, 0);
  EXPECT_FALSE(IsEmptyRect(program_->settings.displayOptions.imageEffectsRect));
  program_->core.OpenKindWindow(kImageEffectsKind);
  EXPECT_EQ(effects_->selectedTool(), -1);
  ASSERT_NE(effects_->slider(), nullptr);
  EXPECT_EQ(effects_->slider()->maximum(), 0);
}

TEST_F(ImageEffectsWindowTest, WithoutAPhotographNothingHappensAndNoHistogramIsDrawn) {
  Start(false);
  EXPECT_FALSE(map_->photo().loaded());
  for (const EffectTool tool : {EffectTool::sharpen, EffectTool::equalize, EffectTool::reload,
                                EffectTool::brightness})
    ClickButton(tool);
  effects_->slider()->setValue(80);
  Key(Qt::Key_A);
  Key(Qt::Key_R);
  EXPECT_EQ(effects_->histogram().scale, 0);
  EXPECT_EQ(Count(EffectTool::equalize), 0);  // cleared by R
  const QImage surface = Painted();
  // The band holds only its face colour and frame.
  const int bottom = surface.height() - 20 - 2;
  for (int level = 1; level < 255; ++level)
    EXPECT_EQ(surface.pixel(level, bottom), surface.pixel(128, bottom)) << level;
}

}  // namespace
}  // namespace cratera
