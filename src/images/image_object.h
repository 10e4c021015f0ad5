#pragma once

// The image that windows hold: a bounds rectangle and a device-independent pixel image, loaded
// from a plain or an enciphered JPEG file and drawn stretched into a rectangle (the drawing is
// in images/qt/image_draw.h).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "catalogue/datafile.h"
#include "images/jpeg_decode.h"
#include "images/pixel_view.h"
#include "shell/geometry.h"

namespace cratera {

// The standard 40-byte bitmap-information header, as filled for a decoded image.
struct BitmapInfoHeader {
  std::uint32_t headerSize;    // 40
  std::int32_t width;          // pixels
  std::int32_t height;         // minus the pixel height: rows are stored top-down
  std::uint16_t planes;        // 1
  std::uint16_t bitsPerPixel;  // 24 for 3 channels, 32 for 4, 0 for anything else
  std::uint32_t compression;   // 0: uncompressed, as are the fields below
  std::uint32_t imageBytes;
  std::int32_t xPixelsPerMetre;
  std::int32_t yPixelsPerMetre;
  std::uint32_t coloursUsed;
  std::uint32_t coloursImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// The image as handed to the display: the header, one spare colour entry (together the 44-byte
// bitmap-information block) and the pixel buffer, which the record owns. A record whose decode
// failed is all zero, with no pixels.
struct ImageRecord {
  BitmapInfoHeader header{};
  std::uint32_t spareColour = 0;
  std::unique_ptr<std::uint8_t[]> pixels;
};

struct ImageObject {
  Rect bounds{};  // (0, 0, width, height)
  ImageRecord record;
};

// Dimensions of a record's pixels, from its header: the width, the pixel height (the header's
// height is stored negated), bytes per pixel (3, 4, or 0 when the image does not display) and
// the stored row length.
std::int32_t RecordWidth(const ImageRecord& record);
std::int32_t RecordHeight(const ImageRecord& record);
std::int32_t RecordBytesPerPixel(const ImageRecord& record);
std::int64_t RecordRowBytes(const ImageRecord& record);

// The record's pixels for the in-place operations; an empty view when there are none.
PixelView RecordPixels(ImageRecord& record);

// Builds `record` from a decode, taking its buffer: header size 40, the width, minus the
// height, 1 plane, 24 or 32 bits, the rest 0. An empty decode leaves the record all zero.
void BuildImageRecord(DecodedImage&& decoded, ImageRecord& record);

// A new object from a plain JPEG file. When the file does not decode the object has no
// pixels and bounds (0, 0, 0, 0): it draws nothing, which tells the caller it was not loaded.
std::unique_ptr<ImageObject> LoadImageObject(const FileReference& file);

// A new object from an enciphered image file (the map photographs, the browser's pictures):
// the file is deciphered into a temporary plain file in `temporaryFolder`, decoded, and the
// temporary file removed. When deciphering fails (a missing file, or one whose length is not a
// whole number of cipher blocks) the named file itself is decoded, so a plain JPEG whose length
// is not a multiple of 8 still loads. A plain JPEG of whole blocks deciphers into noise: when
// the deciphered bytes do not decode and the file begins with the JPEG marker FF D8, the file
// is decoded as it is. Always sets `object`; returns the deciphering status (0 when the file
// was deciphered, whichever bytes then made the picture).
[[nodiscard]] int LoadDataImageObject(const FileReference& file,
                                      const std::filesystem::path& temporaryFolder,
                                      std::unique_ptr<ImageObject>& object);
// The same with the temporary file in DefaultTemporaryFolder().
[[nodiscard]] int LoadDataImageObject(const FileReference& file,
                                      std::unique_ptr<ImageObject>& object);

// Frees the pixels and the object; `object` is null afterwards.
void FreeImageObject(std::unique_ptr<ImageObject>& object);

}  // namespace cratera
