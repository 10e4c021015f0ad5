#include "tools/system_sound_device.h"

#include "shell/sound_library.h"

namespace cratera {
namespace {

class SystemSoundDevice final : public SoundDevice {
 public:
  explicit SystemSoundDevice(const SoundLibrary& library) : library_(library) {}
  ~SystemSoundDevice() override { close(false); }
  SystemSoundDevice(const SystemSoundDevice&) = delete;
  SystemSoundDevice& operator=(const SystemSoundDevice&) = delete;

  bool open(const PcmFormat& format) override {
    // Opened without blocking, so that a device held by another program fails at once instead
    // of waiting; writes then block, which paces the player.
    if (library_.open(&pcm_, "default", SoundLibrary::kPlayback, SoundLibrary::kNonBlocking) < 0) {
      pcm_ = nullptr;
      return false;
    }
    constexpr unsigned kLatencyUs = 200000;
    const int sampleFormat = format.bitsPerSample == 8 ? SoundLibrary::kUnsigned8
                                                       : SoundLibrary::kSigned16LittleEndian;
    if (library_.nonBlock(pcm_, 0) < 0 ||
        library_.setParams(pcm_, sampleFormat, SoundLibrary::kInterleavedReadWrite,
                           static_cast<unsigned>(format.channels),
                           static_cast<unsigned>(format.sampleRate), 1, kLatencyUs) < 0) {
      library_.close(pcm_);
      pcm_ = nullptr;
      return false;
    }
    frameBytes_ = format.frameBytes();
    return true;
  }

  bool write(std::span<const uint8_t> frames) override {
    if (!pcm_) return false;
    unsigned long left = frames.size() / frameBytes_;
    const uint8_t* at = frames.data();
    while (left > 0) {
      const long written = library_.writeInterleaved(pcm_, at, left);
      if (written < 0) {
        // An underrun (the worker was late) or a suspend: recover and go on.
        if (library_.recover(pcm_, static_cast<int>(written), 1) < 0) return false;
        continue;
      }
      left -= static_cast<unsigned long>(written);
      at += static_cast<std::size_t>(written) * frameBytes_;
    }
    return true;
  }

  void close(bool drain) override {
    if (!pcm_) return;
    if (drain)
      library_.drain(pcm_);
    else
      library_.drop(pcm_);
    library_.close(pcm_);
    pcm_ = nullptr;
  }

 private:
  const SoundLibrary& library_;
  void* pcm_ = nullptr;
  std::size_t frameBytes_ = 1;
};

}  // namespace

std::unique_ptr<SoundDevice> MakeSystemSoundDevice() {
  const SoundLibrary* library = SystemSoundLibrary();
  if (!library) return nullptr;
  return std::make_unique<SystemSoundDevice>(*library);
}

}  // namespace cratera
