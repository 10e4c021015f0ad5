#include "shell/qt/beep_tone.h"

#include <QApplication>
#include <cmath>
#include <numbers>

#include "shell/sound_library.h"

namespace cratera {
namespace {

// Keeps one playback stream open for the program's life: each tone drops what is still playing
// and queues the new samples without waiting (the stream is non-blocking).
class SoundDevicePlayer final : public TonePlayer {
 public:
  SoundDevicePlayer(const SoundLibrary& library, void* pcm) : library_(library), pcm_(pcm) {}
  ~SoundDevicePlayer() override { library_.close(pcm_); }
  SoundDevicePlayer(const SoundDevicePlayer&) = delete;
  SoundDevicePlayer& operator=(const SoundDevicePlayer&) = delete;

  bool play(std::span<const int16_t> samples, int sampleRate) override {
    if (sampleRate != kAlertToneSampleRate || samples.empty()) return false;
    library_.drop(pcm_);
    if (library_.prepare(pcm_) < 0) return false;
    return library_.writeInterleaved(pcm_, samples.data(), samples.size()) > 0;
  }

 private:
  const SoundLibrary& library_;
  void* pcm_;
};

}  // namespace

std::vector<int16_t> AlertToneSamples(int n, int sampleRate) {
  if (n <= 0 || sampleRate <= 0) return {};
  const auto count =
      static_cast<std::size_t>(sampleRate) / 1000 * kAlertToneStepMs * static_cast<std::size_t>(n);
  constexpr double kAmplitude = 16383.0;  // half of full scale: a signal, not a fright
  std::vector<int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double phase =
        2.0 * std::numbers::pi * kAlertToneHz * static_cast<double>(i) / sampleRate;
    samples[i] = static_cast<int16_t>(std::lround(kAmplitude * std::sin(phase)));
  }
  return samples;
}

std::unique_ptr<TonePlayer> MakeSoundDevicePlayer() {
  const SoundLibrary* library = SystemSoundLibrary();
  if (!library) return nullptr;
  void* pcm = nullptr;
  if (library->open(&pcm, "default", SoundLibrary::kPlayback, SoundLibrary::kNonBlocking) < 0)
    return nullptr;
  // A quarter second of buffer holds every beep the program sounds (the longest is a few steps).
  constexpr unsigned kLatencyUs = 250000;
  if (library->setParams(pcm, SoundLibrary::kSigned16LittleEndian,
                         SoundLibrary::kInterleavedReadWrite, 1, kAlertToneSampleRate, 1,
                         kLatencyUs) < 0) {
    library->close(pcm);
    return nullptr;
  }
  return std::make_unique<SoundDevicePlayer>(*library, pcm);
}

void ToneBeepSink::beep(int n) {
  if (n <= 0) return;
  if (player_ && player_->play(AlertToneSamples(n, kAlertToneSampleRate), kAlertToneSampleRate))
    return;
  QApplication::beep();
}

}  // namespace cratera
