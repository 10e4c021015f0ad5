// Charts drawn in process as cratera-chart draws them: the photograph with the night side, the
// default labels, the legend, the scale bar and the marks, at 2000 pixels as PNG and as PDF
// (encoding included, writing to disk not).

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <filesystem>
#include <string>

#include "charts/qt/chart_maker.h"
#include "offscreen_application.h"

namespace cratera {
namespace {

void RenderChart(benchmark::State& state, ChartFormat format) {
  OffscreenApplication();
  ChartMaker maker(CRATERA_RUNTIME_DIR);
  std::string error;
  if (!maker.Load(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  ChartRequest request;
  request.utc = MomentRecord{2026, 12, 20, 1, 20, 0, 0};  // a Sunday, 20:00 UT
  request.side = 2000;
  request.format = format;
  QByteArray bytes;
  std::string note;
  for (auto _ : state) {
    if (!maker.Render(request, bytes, note, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["features"] = maker.featuresDrawn();
}

void BM_Chart2000Png(benchmark::State& state) { RenderChart(state, ChartFormat::png); }
BENCHMARK(BM_Chart2000Png)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_Chart2000Pdf(benchmark::State& state) { RenderChart(state, ChartFormat::pdf); }
BENCHMARK(BM_Chart2000Pdf)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace cratera
