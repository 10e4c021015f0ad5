// The Phase Details window in a started program: open at the first start, its text and phase
// icons painted, and repainted by the recompute pipeline when the moment moves.

#include "windows/qt/phase_details_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "astronomy/clock.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "support/shell_recorders.h"
#include "windows/phase_details_text.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using test_support::RecordingPresenter;

class PhaseDetailsWindowTest : public ::testing::Test {
 protected:
  PhaseDetailsWindowTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-phasedetails-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(test_support::TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    phase_ = std::make_unique<PhaseDetailsWindow>(*program_);
    program_->core.AppStartup(StartupOptions{false, false});
  }
  ~PhaseDetailsWindowTest() override {
    phase_.reset();
    program_.reset();
    std::filesystem::remove_all(folder_);
  }

  KindWindow* window() { return program_->core.windowOfKind(kPhaseDetailsKind); }
  QImage Painted() {
    program_->port.RefreshWindow(window());
    return program_->port.Surface(window());
  }
  std::vector<PhaseDetailsLine> Lines() {
    const DisplayOptions& options = program_->settings.displayOptions;
    return BuildPhaseDetails(program_->astronomy, options.phaseDetailsStyle.size,
                             options.dmsFormat != 0, options.metric != 0);
  }

  std::filesystem::path folder_;
  FixedClock clock_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter alerts_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beepSink_{&beeps_};
  std::unique_ptr<Program> program_;
  std::unique_ptr<PhaseDetailsWindow> phase_;
};

// Pixels in a band of rows that are not the cleared white.
int InkedPixels(const QImage& surface, int top, int bottom, int left = 0) {
  int inked = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, surface.height()); ++y)
    for (int x = left; x < surface.width(); ++x)
      if (surface.pixel(x, y) != 0xFFFFFFFF) ++inked;
  return inked;
}

TEST_F(PhaseDetailsWindowTest, PaintsItsLinesAndPhaseIconsAfterStartUp) {
  ASSERT_NE(window(), nullptr);  // open at the first start
  const QImage surface = Painted();
  const int size = program_->settings.displayOptions.phaseDetailsStyle.size;
  const std::vector<PhaseDetailsLine> lines = Lines();
  // The first line's text (the date) is drawn; the band above the first line's top stays clear.
  EXPECT_GT(InkedPixels(surface, lines[0].y - size, lines[0].y + 3), 20);
  EXPECT_EQ(InkedPixels(surface, 0, 1), 0);

  // Each phase icon at its place: the middle of the disc dark for the new Moons, lit for the
  // full Moon, half and half for the quarters (lit on the right for the first quarter).
  int icons = 0;
  int seen = 0;
  for (const PhaseDetailsLine& line : lines) {
    if (line.icon == 0) continue;
    ++icons;
    if (line.iconY + kPhaseIconSide > surface.height()) continue;  // below what the window shows
    ++seen;
    const int cx = line.iconX + kPhaseIconSide / 2;
    const int cy = line.iconY + kPhaseIconSide / 2;
    const int left = qGray(surface.pixel(cx - 6, cy));
    const int right = qGray(surface.pixel(cx + 6, cy));
    SCOPED_TRACE(line.text);
    switch (line.icon) {
      case kNewMoonIcon:
        EXPECT_LT(std::max(left, right), 120);
        break;
      case kFullMoonIcon:
        EXPECT_GT(std::min(left, right), 180);
        break;
      case kFirstQuarterIcon:
        EXPECT_LT(left + 60, right);
        break;
      case kLastQuarterIcon:
        EXPECT_GT(left, right + 60);
        break;
      default:
        ADD_FAILURE() << "icon " << line.icon;
    }
  }
  EXPECT_EQ(icons, 5);
  EXPECT_GE(seen, 4) << "window height " << surface.height();
}

TEST_F(PhaseDetailsWindowTest, TheRecomputeRepaintsIt) {
  ASSERT_NE(window(), nullptr);
  const QImage before = Painted();
  // Half an hour on: the pipeline repaints the window with the new time on the date line.
  ASSERT_EQ(stepMoment(program_->astronomy, program_->clock, program_->recomputeHooks, 1800), 1);
  const QImage after = program_->port.Surface(window());
  const int size = program_->settings.displayOptions.phaseDetailsStyle.size;
  EXPECT_NE(before.copy(0, 0, before.width(), size + 6), after.copy(0, 0, after.width(), size + 6));
}

}  // namespace
}  // namespace cratera
