// The close-up photographs of the data build: rendering single close-ups from the relief map at
// the sizes the build makes (a small crater at the narrowest frame, a 100 km crater, a mare at
// the widest frame), and the whole step into a fresh tree and again over a built one.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "closeup_photos.h"
#include "closeup_projection.h"
#include "images/jpeg_decode.h"

namespace cratera {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::path(CRATERA_SOURCE_DIR) / "data";

void RenderAt(benchmark::State& state, double lat, double lon, double sizeKm) {
  DecodedImage relief;
  if (!DecodeJpegFile(kDataDir / "images/moon-relief-4k.jpg", relief)) {
    state.SkipWithError("no relief map");
    return;
  }
  const EquirectangularMap map{relief.pixels.get(), relief.width, relief.height,
                               ImageRowBytes(relief.width, relief.channels)};
  const MapPyramid pyramid(map);
  const double frame = CloseupFrameKm(sizeKm);
  const CloseupView view{lat, lon, frame, CloseupSide(frame, MapKmPerPixel(map), 400)};
  for (auto _ : state) {
    const auto image = RenderCloseup(pyramid, view);
    benchmark::DoNotOptimize(image.data());
  }
  state.counters["side"] = view.side;
}

void BM_RenderSmallCrater(benchmark::State& state) {
  RenderAt(state, -10.5, -20.3, 20);
}
BENCHMARK(BM_RenderSmallCrater)->Unit(benchmark::kMillisecond);

void BM_RenderCopernicus(benchmark::State& state) {
  RenderAt(state, 9.62, -20.08, 96);
}
BENCHMARK(BM_RenderCopernicus)->Unit(benchmark::kMillisecond);

void BM_RenderMareImbrium(benchmark::State& state) {
  RenderAt(state, 34.7, -14.9, 1146);
}
BENCHMARK(BM_RenderMareImbrium)->Unit(benchmark::kMillisecond);

// The whole step: a fresh tree each time, then a rebuild over the same tree.
void BM_CloseupStep(benchmark::State& state) {
  const bool rebuild = state.range(0) != 0;
  const fs::path tree =
      fs::temp_directory_path() / ("cratera-closeup-bench-" + std::to_string(::getpid()));
  fs::remove_all(tree);
  CloseupPhotosReport report;
  std::string error;
  // The step prints its counts; keep the benchmark's table readable.
  std::fflush(stdout);
  const int savedOutput = ::dup(STDOUT_FILENO);
  const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  ::dup2(nothing, STDOUT_FILENO);
  if (rebuild && !BuildCloseupPhotos(kDataDir, tree, report, error))
    state.SkipWithError(error.c_str());
  for (auto _ : state) {
    if (!rebuild) {
      state.PauseTiming();
      fs::remove_all(tree);
      state.ResumeTiming();
    }
    if (!BuildCloseupPhotos(kDataDir, tree, report, error)) state.SkipWithError(error.c_str());
  }
  std::fflush(stdout);
  ::dup2(savedOutput, STDOUT_FILENO);
  ::close(savedOutput);
  ::close(nothing);
  state.counters["pictures"] = static_cast<double>(report.closeups + report.guidePictures);
  state.counters["written"] = static_cast<double>(report.written);
  fs::remove_all(tree);
}
BENCHMARK(BM_CloseupStep)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"rebuild"})
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
}  // namespace cratera
