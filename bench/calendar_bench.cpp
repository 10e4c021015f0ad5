// The Calendar window, offscreen: painting the detailed month, a small Moon and its age in every
// day, and the simple month with its banner and phase Moons.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>

#include "offscreen_application.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "windows/qt/calendar_window.h"

namespace cratera {
namespace {

MomentRecord SomeMoment() {
  MomentRecord m{};
  m.year = 2010;
  m.month = 3;
  m.day = 10;
  m.weekday = 4;
  m.hour = 21;
  m.minute = 45;
  return m;
}

void PaintCalendar(benchmark::State& state, bool detailed) {
  OffscreenApplication();
  const std::filesystem::path settings =
      std::filesystem::temp_directory_path() / "cratera-calendar-bench";
  std::filesystem::remove_all(settings);
  const FixedClock clock(SomeMoment());
  {
    Program program(settings, clock);
    CalendarWindow calendar(program);
    program.core.AppStartup(StartupOptions{false, false});
    program.core.OpenKindWindow(kCalendarKind, true);
    KindWindow* window = program.core.windowOfKind(kCalendarKind);
    window->resize(560, 460);
    program.port.ResizeSurface(window);
    program.settings.displayOptions.detailedCalendar = detailed ? 1 : 0;
    for (auto _ : state) program.port.RefreshWindow(window);
  }
  std::filesystem::remove_all(settings);
}

void BM_CalendarPaintDetailed(benchmark::State& state) {
  PaintCalendar(state, true);
}
BENCHMARK(BM_CalendarPaintDetailed)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_CalendarPaintSimple(benchmark::State& state) {
  PaintCalendar(state, false);
}
BENCHMARK(BM_CalendarPaintSimple)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
}  // namespace cratera
