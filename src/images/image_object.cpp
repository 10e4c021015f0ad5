#include "images/image_object.h"

#include <cstdlib>
#include <fstream>
#include <utility>

namespace cratera {

std::int32_t RecordWidth(const ImageRecord& record) { return record.header.width; }

std::int32_t RecordHeight(const ImageRecord& record) {
  const std::int32_t height = record.header.height;
  // Stored negated (rows top-down); a positive height is read the same way.
  return height < 0 ? -height : height;
}

std::int32_t RecordBytesPerPixel(const ImageRecord& record) {
  switch (record.header.bitsPerPixel) {
    case 24:
      return 3;
    case 32:
      return 4;
    default:
      return 0;
  }
}

std::int64_t RecordRowBytes(const ImageRecord& record) {
  return ImageRowBytes(RecordWidth(record), RecordBytesPerPixel(record));
}

PixelView RecordPixels(ImageRecord& record) {
  const std::int32_t bytesPerPixel = RecordBytesPerPixel(record);
  if (!record.pixels || bytesPerPixel == 0) return PixelView{};
  return PixelView{record.pixels.get(), RecordWidth(record), RecordHeight(record),
                   RecordRowBytes(record), bytesPerPixel};
}

void BuildImageRecord(DecodedImage&& decoded, ImageRecord& record) {
  record = ImageRecord{};
  if (!decoded.pixels) return;
  record.header.headerSize = sizeof(BitmapInfoHeader);
  record.header.width = decoded.width;
  record.header.height = -decoded.height;
  record.header.planes = 1;
  record.header.bitsPerPixel = decoded.channels == 3 ? 24 : decoded.channels == 4 ? 32 : 0;
  record.pixels = std::move(decoded.pixels);
  decoded = DecodedImage{};
}

namespace {

std::unique_ptr<ImageObject> DecodeIntoNewObject(const std::filesystem::path& path) {
  auto object = std::make_unique<ImageObject>();
  DecodedImage decoded;
  if (DecodeJpegFile(path, decoded)) {
    object->bounds = Rect{0, 0, decoded.width, decoded.height};
    BuildImageRecord(std::move(decoded), object->record);
  }
  return object;
}

// True when the file begins with the JPEG start-of-image marker, FF D8.
bool BeginsWithJpegMarker(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  char marker[2] = {};
  return in.read(marker, sizeof marker) && static_cast<unsigned char>(marker[0]) == 0xFF &&
         static_cast<unsigned char>(marker[1]) == 0xD8;
}

}  // namespace

std::unique_ptr<ImageObject> LoadImageObject(const FileReference& file) {
  return DecodeIntoNewObject(file.path);
}

int LoadDataImageObject(const FileReference& file, const std::filesystem::path& temporaryFolder,
                        std::unique_ptr<ImageObject>& object) {
  FileReference source = file;
  const int status = DecipherFileToTemp(source, temporaryFolder);
  if (status != 0) {
    // Not enciphered (or missing): the file itself is tried as a plain JPEG.
    object = DecodeIntoNewObject(file.path);
    return status;
  }
  {
    const TempFileRemover removeAfterDecoding(source.path);
    object = DecodeIntoNewObject(source.path);
  }
  // A plain JPEG whose length is a whole number of blocks (a user's own photograph) deciphers
  // into noise: when that does not decode and the file is a JPEG, it is decoded as it is.
  if (!object->record.pixels && BeginsWithJpegMarker(file.path))
    object = DecodeIntoNewObject(file.path);
  return status;
}

int LoadDataImageObject(const FileReference& file, std::unique_ptr<ImageObject>& object) {
  return LoadDataImageObject(file, DefaultTemporaryFolder(), object);
}

void FreeImageObject(std::unique_ptr<ImageObject>& object) { object.reset(); }

}  // namespace cratera
