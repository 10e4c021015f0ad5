#include "tools/system_sound_device.h"

#include <dlfcn.h>

#include <cerrno>

namespace cratera {
namespace {

// The entry points of the sound library that playing a sound needs, with the values of its
// public constants.
struct SoundLibrary {
  using Open = int (*)(void** pcm, const char* name, int stream, int mode);
  using SetParams = int (*)(void* pcm, int format, int access, unsigned channels, unsigned rate,
                            int softResample, unsigned latencyUs);
  using WriteInterleaved = long (*)(void* pcm, const void* buffer, unsigned long frames);
  using Recover = int (*)(void* pcm, int error, int silent);
  using NonBlock = int (*)(void* pcm, int nonBlocking);
  using Simple = int (*)(void* pcm);

  static constexpr int kPlayback = 0;
  static constexpr int kNonBlocking = 1;
  static constexpr int kUnsigned8 = 1;
  static constexpr int kSigned16LittleEndian = 2;
  static constexpr int kInterleavedReadWrite = 3;

  void* handle = nullptr;
  Open open = nullptr;
  SetParams setParams = nullptr;
  WriteInterleaved writeInterleaved = nullptr;
  Recover recover = nullptr;
  NonBlock nonBlock = nullptr;
  Simple drain = nullptr;
  Simple drop = nullptr;
  Simple close = nullptr;
};

template <typename Fn>
bool LookUp(void* handle, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(handle, name));
  return fn != nullptr;
}

void IgnoreSoundLibraryMessage(const char*, int, const char*, int, const char*, ...) {}

class SystemSoundDevice final : public SoundDevice {
 public:
  explicit SystemSoundDevice(SoundLibrary library) : library_(library) {}
  ~SystemSoundDevice() override {
    if (pcm_) library_.close(pcm_);
    dlclose(library_.handle);
  }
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
        // An underrun (the worker was late) or a suspend: recover once and go on.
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
  SoundLibrary library_;
  void* pcm_ = nullptr;
  std::size_t frameBytes_ = 1;
};

}  // namespace

std::unique_ptr<SoundDevice> MakeSystemSoundDevice() {
  SoundLibrary library;
  library.handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library.handle) return nullptr;
  const bool found = LookUp(library.handle, "snd_pcm_open", library.open) &&
                     LookUp(library.handle, "snd_pcm_set_params", library.setParams) &&
                     LookUp(library.handle, "snd_pcm_writei", library.writeInterleaved) &&
                     LookUp(library.handle, "snd_pcm_recover", library.recover) &&
                     LookUp(library.handle, "snd_pcm_nonblock", library.nonBlock) &&
                     LookUp(library.handle, "snd_pcm_drain", library.drain) &&
                     LookUp(library.handle, "snd_pcm_drop", library.drop) &&
                     LookUp(library.handle, "snd_pcm_close", library.close);
  if (!found) {
    dlclose(library.handle);
    return nullptr;
  }
  // The library reports a missing card on standard error by itself; a silent atlas is the
  // intended outcome on such a machine, so its messages are silenced.
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  SetErrorHandler setErrorHandler = nullptr;
  if (LookUp(library.handle, "snd_lib_error_set_handler", setErrorHandler))
    setErrorHandler(&IgnoreSoundLibraryMessage);
  return std::make_unique<SystemSoundDevice>(library);
}

}  // namespace cratera
