// The Guide's nightly views in the data build: the mean sky of a day (235 lunations of the
// colongitude and phase), the choice of features over the shipped catalogue with the pages'
// markup, and one Moon picture drawn by the map's painter offscreen. The whole set of 27 days
// should take seconds at most.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "catalogue/catalogue.h"
#include "moon_pictures.h"
#include "nightly_views.h"
#include "offscreen_application.h"

namespace cratera {
namespace {

void BM_MeanNightlySky(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MeanNightlySky(day));
    day = day % kLastNightlyDay + 1;
  }
}
BENCHMARK(BM_MeanNightlySky)->Unit(benchmark::kMillisecond);

void BM_NightlyPagesOfADay(benchmark::State& state) {
  Catalogue catalogue;
  if (LoadCatalogueData(catalogue, CRATERA_RUNTIME_DIR) != 0) {
    state.SkipWithError("no built catalogue");
    return;
  }
  const NightlySky sky = MeanNightlySky(7);
  for (auto _ : state) {
    const auto features = ChooseNightlyFeatures(catalogue.records(), sky, kMaxNightlyFeatures);
    benchmark::DoNotOptimize(NightlyViewPages(sky, features));
  }
}
BENCHMARK(BM_NightlyPagesOfADay)->Unit(benchmark::kMillisecond);

void BM_DrawMoonAtAge(benchmark::State& state) {
  OffscreenApplication();
  int day = 1;
  for (auto _ : state) {
    if (DrawMoonAtAge(CRATERA_RUNTIME_DIR, day, kNightlyPictureSide).isNull()) {
      state.SkipWithError("no Moon photograph in the runtime tree");
      return;
    }
    day = day % kLastNightlyDay + 1;
  }
}
BENCHMARK(BM_DrawMoonAtAge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cratera
