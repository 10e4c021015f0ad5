// Start-up of the atlas to its main window shown, offscreen, on the shipped data tree: the
// catalogue load, the settings, the first recompute, the companion windows and the first paint.
// The About box is skipped (it waits for the user).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "atlas.h"
#include "offscreen_application.h"
#include "shell/qt/program.h"

namespace cratera {
namespace {

void BM_StartupToMainWindowShown(benchmark::State& state) {
  OffscreenApplication();
  const std::filesystem::path data = CRATERA_RUNTIME_DIR;
  std::filesystem::current_path(data);
  const std::filesystem::path settings =
      std::filesystem::temp_directory_path() / "cratera-startup-bench";
  std::filesystem::remove_all(settings);
  const SystemClock clock;
  std::size_t features = 0;
  for (auto _ : state) {
    auto program = std::make_unique<Program>(settings, clock);
    auto atlas = AttachAtlas(*program);
    program->core.AppStartup(StartupOptions{false, false});
    QApplication::processEvents();
    benchmark::DoNotOptimize(program->core.mainWindow()->isVisible());
    features = static_cast<std::size_t>(program->catalogue.count());
    // Tear-down is not start-up.
    state.PauseTiming();
    atlas.reset();
    program.reset();
    state.ResumeTiming();
  }
  state.counters["features"] = static_cast<double>(features);
  std::filesystem::remove_all(settings);
}
BENCHMARK(BM_StartupToMainWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cratera
