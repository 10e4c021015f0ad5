// The Image Effects window's filters on the high-resolution map photograph (2400 × 2400), decoded
// from the built runtime tree as the map loads it. Each iteration works on a fresh copy, so that
// repeated passes do not drift to a flat grey; the copy is timed apart and is small beside them.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "catalogue/datafile.h"
#include "images/image_effects.h"
#include "images/jpeg_decode.h"

namespace cratera {
namespace {

const std::filesystem::path kPhotograph =
    std::filesystem::path(CRATERA_RUNTIME_DIR) / "Images" / "ClementineHigh" / "fullmoon.jpg";

// The decoded photograph, and a working copy the filters change.
struct Photograph {
  DecodedImage decoded;
  std::vector<std::uint8_t> work;
  bool ok = false;

  Photograph() {
    DataBuffer jpeg;
    if (LoadDataFile(kPhotograph, jpeg) != 0) return;
    if (!DecodeJpegBuffer(jpeg.data(), jpeg.length, decoded) || decoded.channels != 3) return;
    work.resize(static_cast<std::size_t>(rowBytes() * decoded.height));
    ok = true;
  }
  std::int64_t rowBytes() const { return ImageRowBytes(decoded.width, decoded.channels); }
  void Restore() { std::memcpy(work.data(), decoded.pixels.get(), work.size()); }
  PixelView view() {
    return PixelView{work.data(), decoded.width, decoded.height, rowBytes(), decoded.channels};
  }
};

Photograph& SharedPhotograph() {
  static Photograph photograph;
  return photograph;
}

template <typename Effect>
void RunEffect(benchmark::State& state, Effect effect) {
  Photograph& photo = SharedPhotograph();
  if (!photo.ok) {
    state.SkipWithError("no photograph: build cratera_runtime_data first");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    photo.Restore();
    state.ResumeTiming();
    effect(photo.view());
    benchmark::DoNotOptimize(photo.work.data());
  }
  state.counters["pixels"] = static_cast<double>(photo.decoded.width) * photo.decoded.height;
}

void BM_SharpenPhotograph(benchmark::State& state) {
  RunEffect(state, [](const PixelView& view) { SharpenImage(view); });
}
BENCHMARK(BM_SharpenPhotograph)->Unit(benchmark::kMillisecond);

void BM_SharpenPhotographReference(benchmark::State& state) {
  RunEffect(state, [](const PixelView& view) { SharpenImageReference(view); });
}
BENCHMARK(BM_SharpenPhotographReference)->Unit(benchmark::kMillisecond);

void BM_SmoothPhotograph(benchmark::State& state) {
  RunEffect(state, [](const PixelView& view) { SmoothImage(view); });
}
BENCHMARK(BM_SmoothPhotograph)->Unit(benchmark::kMillisecond);

void BM_SmoothPhotographReference(benchmark::State& state) {
  RunEffect(state, [](const PixelView& view) { SmoothImageReference(view); });
}
BENCHMARK(BM_SmoothPhotographReference)->Unit(benchmark::kMillisecond);

// The E key: equalise from the histogram, then the histogram again for the window.
void BM_EqualisePhotograph(benchmark::State& state) {
  RunEffect(state, [](const PixelView& view) {
    DiscHistogram histogram;
    (void)ComputeDiscHistogram(view, histogram);
    EqualizeImage(view, histogram);
    benchmark::DoNotOptimize(ComputeDiscHistogram(view, histogram));
  });
}
BENCHMARK(BM_EqualisePhotograph)->Unit(benchmark::kMillisecond);

void BM_DiscHistogramOfPhotograph(benchmark::State& state) {
  RunEffect(state, [](const PixelView& view) {
    DiscHistogram histogram;
    benchmark::DoNotOptimize(ComputeDiscHistogram(view, histogram));
  });
}
BENCHMARK(BM_DiscHistogramOfPhotograph)->Unit(benchmark::kMillisecond);

// The B slider's work after the reload: the record replayed (three sharpenings) and the
// brightness.
void BM_ReplayThreeSharpeningsAndBrightness(benchmark::State& state) {
  EffectCounts counts{};
  counts[static_cast<std::size_t>(EffectTool::sharpen)] = 3;
  counts[static_cast<std::size_t>(EffectTool::brightness)] = 70;
  RunEffect(state, [&counts](const PixelView& view) { ReplayEffects(view, counts); });
}
BENCHMARK(BM_ReplayThreeSharpeningsAndBrightness)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cratera
