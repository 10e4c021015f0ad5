#pragma once

// Playing WAV sounds held in memory: asynchronously on a worker thread (a new sound stops the one
// playing) or synchronously on the caller's. Without a sound device every request is dropped at
// once, silently.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "tools/wav_sound.h"

namespace cratera {

// Where samples go: the system's sound device, or a recorder in tests. A device is used by one
// thread at a time: the player never calls it from two threads at once.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Gets ready to play samples of `format`; false when it cannot (no device, a format it does
  // not take). Nothing else is called after a false.
  virtual bool open(const PcmFormat& format) = 0;
  // Plays whole frames, waiting while the device has no room for them; false on failure.
  virtual bool write(std::span<const uint8_t> frames) = 0;
  // Ends the sound: with `drain`, after everything written has been heard; without, at once.
  virtual void close(bool drain) = 0;
};

class SoundPlayer {
 public:
  // Samples are handed to the device in slices this long, so that a stop takes effect within
  // one slice.
  static constexpr int kSliceMs = 40;

  // `device` may be null: then nothing is ever played.
  explicit SoundPlayer(std::unique_ptr<SoundDevice> device);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Stops what is playing, keeps `wav` as the playing sound and starts playing it without
  // waiting. False (and nothing plays) when it is not a WAV file the player reads or there is no
  // device.
  bool PlayAsync(std::vector<uint8_t> wav);
  // Stops what is playing and plays `wav` to its end before returning. False when it is not a
  // WAV file the player reads, there is no device or the device failed.
  bool PlaySync(std::span<const uint8_t> wav);
  // Stops the asynchronous sound, if any, and releases its bytes.
  void Stop();

 private:
  // Plays `sound` on the device until its end or until a stop is asked for.
  bool Play(const WavSound& sound);

  std::unique_ptr<SoundDevice> device_;
  std::vector<uint8_t> playing_;  // the bytes of the asynchronous sound, alive while it plays
  std::thread worker_;
  std::atomic<bool> stopRequested_{false};
};

}  // namespace cratera
