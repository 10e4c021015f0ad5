// Fuzz target: the image-information file ("imagesInfo") of a Moon photograph set.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalogue/fuzz/fuzz_check.h"
#include "mapview/photo_set_info.h"

namespace cratera::fuzz {

// Parses `data` and checks the count against the records kept; returns how many images were read.
inline int FuzzPhotoSetInfo(const uint8_t* data, size_t size) {
  const auto info =
      ParsePhotoSetInfo(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!info) return 0;
  CRATERA_FUZZ_CHECK(info->count >= 1 && info->count <= kMaxPhotoSetImages);
  CRATERA_FUZZ_CHECK(info->images.size() == static_cast<size_t>(info->count));
  for (int age = 0; age <= 30; ++age) {
    const int index = PhotoIndexForAge(info->count, age);
    CRATERA_FUZZ_CHECK(index >= 0 && index < info->count);
  }
  for (const PhotoImageInfo& image : info->images) {
    // Values that reach whole pixels must fit them.
    for (float v : {image.discLeft, image.discTop, image.discRight, image.discBottom})
      CRATERA_FUZZ_CHECK(std::fabs(v) <= 1e6f);
    (void)PhotoDiscRect(image);
  }
  return info->count;
}

}  // namespace cratera::fuzz

#ifndef CRATERA_FUZZ_NO_ENTRY_POINT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cratera::fuzz::FuzzPhotoSetInfo(data, size);
  return 0;
}
#endif
