// The Guide over the shipped pages, offscreen: what Next costs (the page deciphered, laid out for
// the scroll bar and drawn), and the data build's walk over every page, link and picture.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "guide/guide_check.h"
#include "guide/qt/guide_window.h"
#include "offscreen_application.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"

namespace cratera {
namespace {

namespace fs = std::filesystem;

MomentRecord SomeMoment() {
  MomentRecord m{};
  m.year = 2010;
  m.month = 3;
  m.day = 10;
  m.weekday = 4;
  return m;
}

// Steps through a chapter of the shipped Guide with Next and Prev, as a reader does.
void BM_GuideNextPage(benchmark::State& state) {
  OffscreenApplication();
  const fs::path runtime = CRATERA_RUNTIME_DIR;
  if (!fs::exists(runtime / "Datafiles" / "pageInfo")) {
    state.SkipWithError("the runtime data tree has not been built");
    return;
  }
  const fs::path settings = fs::temp_directory_path() / "cratera-guide-bench";
  fs::remove_all(settings);
  const FixedClock clock(SomeMoment());
  {
    Program program(settings, clock);
    PageContext pages;
    pages.root = runtime;
    GuideWindow guide(program, pages);
    program.settings.displayOptions.guideChapter = static_cast<std::int16_t>(state.range(0));
    program.core.OpenKindWindow(kGuideKind, true);
    KindWindow* window = program.core.windowOfKind(kGuideKind);
    window->resize(400, 600);
    QApplication::processEvents();
    program.core.windowResized(*window);
    const int pageCount = guide.state().pageCount;
    int step = 1;
    for (auto _ : state) {
      if (guide.state().currentPage >= pageCount) step = -1;
      if (guide.state().currentPage <= 1) step = 1;
      program.core.ControlCommand(*window, step > 0 ? kGuideNextTag : kGuidePrevTag);
      program.port.RefreshWindow(window);
    }
    state.counters["pages"] = pageCount;
  }
  fs::remove_all(settings);
}
// Introduction (pictures), History (a long table), Definitions (26 pages of entries).
BENCHMARK(BM_GuideNextPage)->Arg(1)->Arg(3)->Arg(12)->Unit(benchmark::kMicrosecond);

void BM_CheckShippedGuide(benchmark::State& state) {
  const fs::path runtime = CRATERA_RUNTIME_DIR;
  if (!fs::exists(runtime / "Datafiles" / "pageInfo")) {
    state.SkipWithError("the runtime data tree has not been built");
    return;
  }
  int pages = 0;
  for (auto _ : state) {
    const GuideCheck check = CheckGuide(runtime);
    pages = check.pages;
    benchmark::DoNotOptimize(check.problems.size());
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_CheckShippedGuide)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cratera
