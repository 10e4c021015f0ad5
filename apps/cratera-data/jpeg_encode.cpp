#include "jpeg_encode.h"

#include <turbojpeg.h>

#include "images/jpeg_decode.h"

namespace cratera {

void JpegEncoder::Deleter::operator()(void* handle) const {
  tjDestroy(handle);
}

JpegEncoder::JpegEncoder() : handle_(tjInitCompress()) {}

bool JpegEncoder::Encode(const std::uint8_t* pixels, std::int32_t width, std::int32_t height,
                         int quality, std::vector<std::uint8_t>& jpeg) {
  if (!handle_ || pixels == nullptr || width <= 0 || height <= 0) return false;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool encoded =
      tjCompress2(handle_.get(), pixels, width, static_cast<int>(ImageRowBytes(width, 3)), height,
                  TJPF_BGR, &buffer, &size, TJSAMP_420, quality, 0) == 0;
  if (encoded) jpeg.assign(buffer, buffer + size);
  tjFree(buffer);
  return encoded;
}

}  // namespace cratera
