#pragma once

// Encoding the pictures the data build makes as JPEG files.

#include <cstdint>
#include <memory>
#include <vector>

namespace cratera {

// One encoder, reused for many pictures; not shared between threads.
class JpegEncoder {
 public:
  JpegEncoder();

  // False when the encoder could not be made; Encode then fails.
  [[nodiscard]] bool Ready() const { return handle_ != nullptr; }

  // Encodes width × height blue-green-red pixels, rows from the top, each row padded to a
  // multiple of 4 bytes (the display layout, see images/jpeg_decode.h), with 4:2:0 chroma at
  // `quality` (1..100). False, with `jpeg` left alone, on failure.
  [[nodiscard]] bool Encode(const std::uint8_t* pixels, std::int32_t width, std::int32_t height,
                            int quality, std::vector<std::uint8_t>& jpeg);

 private:
  struct Deleter {
    void operator()(void* handle) const;
  };
  std::unique_ptr<void, Deleter> handle_;
};

}  // namespace cratera
