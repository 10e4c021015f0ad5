// Costs of the Moon's phase computations that every recompute of the current moment runs (the
// colongitude, the phase quantities and age, the phase times); the Calendar asks computePhaseInfo
// for each day of a month.
#include <benchmark/benchmark.h>

#include "astronomy/apsides.h"
#include "astronomy/colongitude.h"
#include "astronomy/phase.h"

namespace {

// A spread of dates over 1900–2100 so that no single lunation or branch is favoured.
double dateOf(int64_t i) {
  return 2415020.5 + static_cast<double>((i * 7919) % 73000) + 0.37;
}

void BM_FindPhaseTimes(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(cratera::findPhaseTimes(dateOf(i++)));
}
BENCHMARK(BM_FindPhaseTimes);

void BM_ComputePhaseInfo(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(cratera::computePhaseInfo(dateOf(i++)));
}
BENCHMARK(BM_ComputePhaseInfo);

void BM_ComputeColongitude(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(cratera::computeColongitude(dateOf(i++)));
}
BENCHMARK(BM_ComputeColongitude);

void BM_FillMonthApsides(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) {
    const int month = static_cast<int>(i % 12) + 1;
    const int year = 1950 + static_cast<int>((i / 12) % 100);
    benchmark::DoNotOptimize(cratera::fillMonthApsides(year, month));
    ++i;
  }
}
BENCHMARK(BM_FillMonthApsides);

void BM_ApsisPassage(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cratera::apsisPassage(-600.0 + 0.5 * static_cast<double>(i % 2400)));
    ++i;
  }
}
BENCHMARK(BM_ApsisPassage);

}  // namespace
