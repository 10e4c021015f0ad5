// Rebuilding the Terminator List over the whole catalogue: the features within 1° of the
// terminator, sorted by latitude (the "L" order) or by name (the "A" order). Runs on the shipped
// catalogue when the data build has made it, otherwise on 5,700 records spread over the disc.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "astronomy/colongitude.h"
#include "catalogue/catalogue.h"
#include "catalogue/feature_values.h"
#include "windows/feature_lists.h"

namespace cratera {
namespace {

std::vector<FeatureRecord> WholeCatalogue() {
  Catalogue catalogue;
  if (std::filesystem::exists(CatalogueFilePath(CRATERA_RUNTIME_DIR)) &&
      LoadCatalogueData(catalogue, CRATERA_RUNTIME_DIR) == 0 && !catalogue.empty())
    return {catalogue.records().begin(), catalogue.records().end()};
  std::mt19937 random(20240101);
  std::uniform_real_distribution<float> latitude(-89.f, 89.f), longitude(-90.f, 90.f);
  std::vector<FeatureRecord> records(kMaxFeatureRecords);
  for (size_t i = 0; i < records.size(); ++i) {
    SetName(records[i], "Feature " + std::to_string(random() % 100000));
    records[i].latitude = latitude(random);
    records[i].longitude = longitude(random);
  }
  return records;
}

void RebuildAcrossTheMonth(benchmark::State& state, bool byName) {
  const std::vector<FeatureRecord> catalogue = WholeCatalogue();
  double colongitude = 0;
  size_t listed = 0;
  for (auto _ : state) {
    colongitude = colongitude >= 359 ? 0 : colongitude + 12.2;
    std::vector<const FeatureRecord*> list =
        FeaturesNearTerminator(catalogue, TerminatorFromColongitude(colongitude).longitudeDeg);
    if (byName) SortByName(list);
    else SortByLatitude(list);
    listed += list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["features"] = static_cast<double>(catalogue.size());
  state.counters["listed"] = benchmark::Counter(static_cast<double>(listed),
                                                benchmark::Counter::kAvgIterations);
}

void BM_TerminatorListByLatitude(benchmark::State& state) { RebuildAcrossTheMonth(state, false); }
BENCHMARK(BM_TerminatorListByLatitude)->Unit(benchmark::kMicrosecond);

void BM_TerminatorListByName(benchmark::State& state) { RebuildAcrossTheMonth(state, true); }
BENCHMARK(BM_TerminatorListByName)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cratera
