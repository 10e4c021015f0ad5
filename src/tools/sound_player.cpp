#include "tools/sound_player.h"

#include <algorithm>
#include <utility>

namespace cratera {

SoundPlayer::SoundPlayer(std::unique_ptr<SoundDevice> device) : device_(std::move(device)) {}

SoundPlayer::~SoundPlayer() { Stop(); }

void SoundPlayer::Stop() {
  if (worker_.joinable()) {
    stopRequested_ = true;
    worker_.join();
  }
  stopRequested_ = false;
  playing_.clear();
  playing_.shrink_to_fit();
}

bool SoundPlayer::Play(const WavSound& sound) {
  if (!device_->open(sound.format)) return false;
  const std::size_t frameBytes = sound.format.frameBytes();
  const std::size_t sliceBytes =
      std::max<std::size_t>(1, static_cast<std::size_t>(sound.format.sampleRate) * kSliceMs / 1000) *
      frameBytes;
  std::span<const uint8_t> rest = sound.samples;
  bool ok = true;
  while (!rest.empty() && !stopRequested_) {
    const std::span<const uint8_t> slice = rest.first(std::min(sliceBytes, rest.size()));
    if (!device_->write(slice)) {
      ok = false;
      break;
    }
    rest = rest.subspan(slice.size());
  }
  device_->close(ok && !stopRequested_);
  return ok;
}

bool SoundPlayer::PlayAsync(std::vector<uint8_t> wav) {
  Stop();
  if (!device_) return false;
  playing_ = std::move(wav);
  const std::optional<WavSound> sound = ParseWav(playing_);
  if (!sound) {
    playing_.clear();
    return false;
  }
  // The sound points into playing_, which stays untouched until the next Stop() has joined.
  worker_ = std::thread([this, sound = *sound] { Play(sound); });
  return true;
}

bool SoundPlayer::PlaySync(std::span<const uint8_t> wav) {
  Stop();
  if (!device_) return false;
  const std::optional<WavSound> sound = ParseWav(wav);
  return sound && Play(*sound);
}

}  // namespace cratera
