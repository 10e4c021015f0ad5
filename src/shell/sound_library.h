#pragma once

// The system's sound library (ALSA), looked up at run time so that the program needs no sound
// library to start: the few entry points that the alert tone and the spoken sounds use, with the
// values of its public constants.

namespace cratera {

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

  Open open = nullptr;
  SetParams setParams = nullptr;
  WriteInterleaved writeInterleaved = nullptr;
  Recover recover = nullptr;
  NonBlock nonBlock = nullptr;
  Simple prepare = nullptr;
  Simple drain = nullptr;
  Simple drop = nullptr;
  Simple close = nullptr;
};

// The library, loaded at the first call and kept for the program's life, with its messages on
// standard error silenced (it reports a missing sound card by itself; a silent program is the
// intended outcome on such a machine). Null when it or one of the entry points is missing.
const SoundLibrary* SystemSoundLibrary();

}  // namespace cratera
