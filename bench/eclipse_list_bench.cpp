// The Eclipses window, offscreen: laying out the list of the eclipses of 1900–2100 and painting
// the window scrolled to its middle.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <filesystem>

#include "offscreen_application.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "windows/eclipse_list.h"
#include "windows/qt/eclipses_window.h"

namespace cratera {
namespace {

MomentRecord SomeMoment() {
  MomentRecord m{};
  m.year = 2010;
  m.month = 3;
  m.day = 10;
  m.weekday = 4;
  return m;
}

void BM_EclipseListLayOutAndDraw1900To2100(benchmark::State& state) {
  OffscreenApplication();
  const std::filesystem::path settings =
      std::filesystem::temp_directory_path() / "cratera-eclipse-list-bench";
  std::filesystem::remove_all(settings);
  const FixedClock clock(SomeMoment());
  {
    Program program(settings, clock);
    EclipsesWindow eclipses(program);
    program.core.AppStartup(StartupOptions{false, false});
    program.core.OpenKindWindow(kEclipsesKind, true);
    KindWindow* window = program.core.windowOfKind(kEclipsesKind);
    window->resize(360, 600);
    program.port.ResizeSurface(window);
    eclipses.search().fromYear = 1900;
    eclipses.search().toYear = 2100;
    eclipses.RunSearch();
    const auto& found = eclipses.result().found;
    program.core.verticalScroll(*window, window->scrollBar()->maximum() / 2);
    for (auto _ : state) {
      EclipseListLayout layout = LayOutEclipseList(found, eclipses.lineHeight());
      benchmark::DoNotOptimize(layout.items.data());
      program.port.RefreshWindow(window);
    }
    state.counters["eclipses"] = static_cast<double>(found.size());
  }
  std::filesystem::remove_all(settings);
}
BENCHMARK(BM_EclipseListLayOutAndDraw1900To2100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cratera
