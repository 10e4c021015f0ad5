#include "shell/sound_library.h"

#include <dlfcn.h>

namespace cratera {
namespace {

template <typename Fn>
bool LookUp(void* handle, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(handle, name));
  return fn != nullptr;
}

void IgnoreSoundLibraryMessage(const char*, int, const char*, int, const char*, ...) {}

const SoundLibrary* Load() {
  static SoundLibrary library;
  void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  const bool found = LookUp(handle, "snd_pcm_open", library.open) &&
                     LookUp(handle, "snd_pcm_set_params", library.setParams) &&
                     LookUp(handle, "snd_pcm_writei", library.writeInterleaved) &&
                     LookUp(handle, "snd_pcm_recover", library.recover) &&
                     LookUp(handle, "snd_pcm_nonblock", library.nonBlock) &&
                     LookUp(handle, "snd_pcm_prepare", library.prepare) &&
                     LookUp(handle, "snd_pcm_drain", library.drain) &&
                     LookUp(handle, "snd_pcm_drop", library.drop) &&
                     LookUp(handle, "snd_pcm_close", library.close);
  if (!found) {
    dlclose(handle);
    return nullptr;
  }
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  SetErrorHandler setErrorHandler = nullptr;
  if (LookUp(handle, "snd_lib_error_set_handler", setErrorHandler))
    setErrorHandler(&IgnoreSoundLibraryMessage);
  return &library;
}

}  // namespace

const SoundLibrary* SystemSoundLibrary() {
  static const SoundLibrary* const library = Load();
  return library;
}

}  // namespace cratera
