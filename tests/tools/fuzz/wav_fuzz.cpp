// Fuzz target: the WAV reader of the recorded sounds ("Audio/").

#include <cstddef>
#include <cstdint>
#include <span>

#include "catalogue/fuzz/fuzz_check.h"
#include "tools/wav_sound.h"

namespace cratera::fuzz {

// Parses `data` as a WAV file and checks that what it points at lies inside the input; returns 1
// when a sound was read.
inline int FuzzWav(const uint8_t* data, size_t size) {
  const auto sound = ParseWav(std::span<const uint8_t>(data, size));
  if (!sound) return 0;
  const auto inside = [&](const void* begin, size_t length) {
    const auto* p = static_cast<const uint8_t*>(begin);
    return length == 0 || (p >= data && p + length <= data + size);
  };
  CRATERA_FUZZ_CHECK(sound->format.channels == 1 || sound->format.channels == 2);
  CRATERA_FUZZ_CHECK(sound->format.bitsPerSample == 8 || sound->format.bitsPerSample == 16);
  CRATERA_FUZZ_CHECK(sound->format.sampleRate >= 1 && sound->format.sampleRate <= 192000);
  CRATERA_FUZZ_CHECK(inside(sound->samples.data(), sound->samples.size()));
  CRATERA_FUZZ_CHECK(sound->samples.size() % sound->format.frameBytes() == 0);
  CRATERA_FUZZ_CHECK(inside(sound->software.data(), sound->software.size()));
  return 1;
}

}  // namespace cratera::fuzz

#ifndef CRATERA_FUZZ_NO_ENTRY_POINT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cratera::fuzz::FuzzWav(data, size);
  return 0;
}
#endif
