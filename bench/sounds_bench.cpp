// Speaking a name, from the request to the sound handed to the device: reading, deciphering and
// reading the WAV of a recording of the built tree, and starting its player thread. And the data
// build's rebuild of the recordings when every one is up to date: a glance at each file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/feature_values.h"
#include "recordings.h"
#include "tools/sounds.h"
#include "tools/spoken_names.h"

namespace cratera {
namespace {

// Takes every sound at once, as a device with room to spare would.
class SwallowingDevice final : public SoundDevice {
 public:
  bool open(const PcmFormat&) override { return true; }
  bool write(std::span<const uint8_t>) override { return true; }
  void close(bool) override {}
};

void BM_SayARecordedName(benchmark::State& state) {
  const std::filesystem::path runtime = CRATERA_RUNTIME_DIR;
  if (!std::filesystem::exists(RecordingPath(runtime / kSoundFolder, "Copernicus"))) {
    state.SkipWithError("the runtime tree has no recordings");
    return;
  }
  SoundPlayer player(std::make_unique<SwallowingDevice>());
  Sounds sounds(player, runtime);
  for (auto _ : state) {
    sounds.Say("Copernicus");  // stops (joins) the previous one first
    player.Stop();
  }
}
BENCHMARK(BM_SayARecordedName)->Unit(benchmark::kMicrosecond);

void BM_RebuildUpToDateRecordings(benchmark::State& state) {
  const std::filesystem::path runtime = CRATERA_RUNTIME_DIR;
  Catalogue catalogue;
  if (LoadCatalogueData(catalogue, runtime) != 0) {
    state.SkipWithError("no built catalogue");
    return;
  }
  std::vector<std::string_view> names;
  for (const FeatureRecord& record : catalogue.records()) names.push_back(NameText(record));
  const std::vector<std::string> texts = SpokenTexts(names);
  // A copy of the built recordings, so that the shipped tree is never written to.
  const std::filesystem::path copy =
      std::filesystem::temp_directory_path() / ("cratera-recordings-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(copy);
  std::filesystem::copy(runtime / kSoundFolder, copy);
  RecordingReport report;
  std::string error;
  for (auto _ : state) {
    if (!RecordTexts(texts, copy, {}, report, error) || report.recorded != 0) {
      state.SkipWithError(error.empty() ? "recordings were not up to date" : error.c_str());
      break;
    }
  }
  state.counters["texts"] = static_cast<double>(texts.size());
  std::filesystem::remove_all(copy);
}
BENCHMARK(BM_RebuildUpToDateRecordings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cratera
