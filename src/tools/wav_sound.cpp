#include "tools/wav_sound.h"

#include <algorithm>

namespace cratera {
namespace {

constexpr int kPcmFormatTag = 1;
constexpr int kExtensibleFormatTag = 0xFFFE;
constexpr int kMaxSampleRate = 192000;

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}

bool IsTag(const uint8_t* p, std::string_view tag) {
  return std::equal(tag.begin(), tag.end(), p,
                    [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutU16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
  out.insert(out.end(), tag.begin(), tag.end());
}

std::optional<PcmFormat> ParseFormat(const uint8_t* p, std::size_t size) {
  if (size < 16) return std::nullopt;
  int tag = ReadU16(p);
  // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of its sub-format GUID.
  if (tag == kExtensibleFormatTag && size >= 26) tag = ReadU16(p + 24);
  PcmFormat format;
  format.channels = ReadU16(p + 2);
  const uint32_t rate = ReadU32(p + 4);
  format.bitsPerSample = ReadU16(p + 14);
  if (tag != kPcmFormatTag || (format.channels != 1 && format.channels != 2) ||
      (format.bitsPerSample != 8 && format.bitsPerSample != 16) || rate == 0 ||
      rate > kMaxSampleRate)
    return std::nullopt;
  format.sampleRate = static_cast<int>(rate);
  return format;
}

// The ISFT text inside a LIST chunk of type INFO, without its terminating NULs.
std::string_view ParseSoftware(const uint8_t* p, std::size_t size) {
  if (size < 4 || !IsTag(p, "INFO")) return {};
  std::size_t at = 4;
  while (at + 8 <= size) {
    const std::size_t length = std::min<std::size_t>(ReadU32(p + at + 4), size - at - 8);
    if (IsTag(p + at, "ISFT")) {
      std::string_view text(reinterpret_cast<const char*>(p + at + 8), length);
      return text.substr(0, text.find('\0'));
    }
    at += 8 + length + (length & 1);
  }
  return {};
}

}  // namespace

std::optional<WavSound> ParseWav(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || !IsTag(bytes.data(), "RIFF") || !IsTag(bytes.data() + 8, "WAVE"))
    return std::nullopt;
  std::optional<PcmFormat> format;
  std::string_view software;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    const std::size_t available = bytes.size() - at - 8;
    const std::size_t size = std::min<std::size_t>(ReadU32(chunk + 4), available);
    if (IsTag(chunk, "fmt ")) {
      format = ParseFormat(chunk + 8, size);
      if (!format) return std::nullopt;
    } else if (IsTag(chunk, "LIST")) {
      software = ParseSoftware(chunk + 8, size);
    } else if (IsTag(chunk, "data")) {
      if (!format) return std::nullopt;  // samples before their format
      const std::size_t whole = size / format->frameBytes() * format->frameBytes();
      return WavSound{*format, bytes.subspan(at + 8, whole), software};
    }
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

std::vector<uint8_t> MakeWav(const PcmFormat& format, std::span<const uint8_t> samples,
                             std::string_view software) {
  std::vector<uint8_t> list;
  if (!software.empty()) {
    // NUL-terminated and padded to an even length, as INFO texts are.
    const std::size_t textBytes = (software.size() + 2) & ~std::size_t{1};
    PutTag(list, "INFO");
    PutTag(list, "ISFT");
    PutU32(list, static_cast<uint32_t>(textBytes));
    PutTag(list, software);
    list.resize(list.size() + textBytes - software.size(), 0);
  }
  const std::size_t dataPadding = samples.size() & 1;
  std::vector<uint8_t> out;
  out.reserve(44 + list.size() + 8 + samples.size() + dataPadding);
  PutTag(out, "RIFF");
  PutU32(out, 0);  // set below
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, kPcmFormatTag);
  PutU16(out, static_cast<uint16_t>(format.channels));
  PutU32(out, static_cast<uint32_t>(format.sampleRate));
  PutU32(out, static_cast<uint32_t>(format.sampleRate * format.frameBytes()));
  PutU16(out, static_cast<uint16_t>(format.frameBytes()));
  PutU16(out, static_cast<uint16_t>(format.bitsPerSample));
  if (!list.empty()) {
    PutTag(out, "LIST");
    PutU32(out, static_cast<uint32_t>(list.size()));
    out.insert(out.end(), list.begin(), list.end());
  }
  PutTag(out, "data");
  PutU32(out, static_cast<uint32_t>(samples.size()));
  out.insert(out.end(), samples.begin(), samples.end());
  if (dataPadding) out.push_back(0);
  const uint32_t riffSize = static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riffSize >> (8 * i));
  return out;
}

}  // namespace cratera
