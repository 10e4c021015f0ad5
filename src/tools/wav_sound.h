#pragma once

// Sounds as RIFF WAVE files held in memory: uncompressed PCM, one or two channels, 8 or 16 bits.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace cratera {

struct PcmFormat {
  int channels = 1;        // 1 or 2, interleaved
  int sampleRate = 0;      // frames per second
  int bitsPerSample = 16;  // 8 (unsigned) or 16 (signed, little-endian)

  std::size_t frameBytes() const {
    return static_cast<std::size_t>(channels) * static_cast<std::size_t>(bitsPerSample / 8);
  }
  bool operator==(const PcmFormat&) const = default;
};

// The samples of a WAV file, pointing into the bytes it was parsed from.
struct WavSound {
  PcmFormat format;
  std::span<const uint8_t> samples;  // whole frames only
  std::string_view software;         // the LIST/INFO "ISFT" text, empty when there is none
};

// Reads a WAV file from memory. Chunks other than "fmt ", "data" and LIST/INFO are skipped. A data
// chunk that claims more bytes than there are (a file written as a stream, or cut short) keeps
// what is there; a trailing partial frame is dropped. Nothing for anything that is not PCM with
// one or two channels of 8 or 16 bits at a sample rate of 1 to 192000.
std::optional<WavSound> ParseWav(std::span<const uint8_t> bytes);

// A WAV file of `samples` in `format`, with `software` (when not empty) as its ISFT text.
std::vector<uint8_t> MakeWav(const PcmFormat& format, std::span<const uint8_t> samples,
                             std::string_view software = {});

}  // namespace cratera
