#include "images/image_object.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "catalogue/cipher.h"
#include "images/jpeg_samples.h"

namespace cratera {
namespace {

using testing_jpeg::Compress;
using testing_jpeg::Pattern;

// The bitmap-information block keeps the standard layout.
static_assert(offsetof(BitmapInfoHeader, width) == 4);
static_assert(offsetof(BitmapInfoHeader, height) == 8);
static_assert(offsetof(BitmapInfoHeader, planes) == 12);
static_assert(offsetof(BitmapInfoHeader, bitsPerPixel) == 14);
static_assert(offsetof(BitmapInfoHeader, compression) == 16);
static_assert(offsetof(ImageRecord, spareColour) == 40);

class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "cratera-images-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }
  FileReference write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return FileReference{path_ / name, bytes.size()};
  }
  // True when `folder` holds no file (or was never made).
  static bool holdsNoFile(const std::filesystem::path& folder) {
    std::error_code status;
    if (!std::filesystem::exists(folder, status)) return !status;
    return std::filesystem::is_empty(folder, status) && !status;
  }

 private:
  std::filesystem::path path_;
};

std::vector<std::uint8_t> ColourJpeg(int width, int height) {
  return Compress(Pattern(width, height, 3, [](int x, int y, int c) { return (x + y) * 9 + c; }),
                  width, height, TJPF_RGB, TJSAMP_444, 90);
}

// A JPEG whose length is (or is not) a whole number of cipher blocks: comment segments of
// chosen length, inserted after the start-of-image marker, adjust it.
std::vector<std::uint8_t> ColourJpegOfLength(bool multipleOf8) {
  std::vector<std::uint8_t> jpeg = ColourJpeg(9, 5);
  for (int commentBytes = 0; commentBytes < 8; ++commentBytes) {
    std::vector<std::uint8_t> candidate(jpeg.begin(), jpeg.begin() + 2);
    if (commentBytes > 0) {
      const int length = 2 + commentBytes;
      candidate.insert(candidate.end(), {0xFF, 0xFE, 0, static_cast<std::uint8_t>(length)});
      candidate.insert(candidate.end(), static_cast<std::size_t>(commentBytes), 'c');
    }
    candidate.insert(candidate.end(), jpeg.begin() + 2, jpeg.end());
    if ((candidate.size() % kCipherBlockBytes == 0) == multipleOf8) return candidate;
  }
  return {};
}

// A plain JPEG with zeros after its end marker up to a whole number of cipher blocks (at least
// one byte, so the file is never already of whole blocks by chance).
std::vector<std::uint8_t> PaddedToWholeBlocks(std::vector<std::uint8_t> jpeg) {
  jpeg.push_back(0);
  jpeg.resize((jpeg.size() + kCipherBlockBytes - 1) / kCipherBlockBytes * kCipherBlockBytes, 0);
  return jpeg;
}

std::vector<std::uint8_t> Enciphered(std::vector<std::uint8_t> bytes) {
  bytes.resize((bytes.size() + 7) / 8 * 8, 0);
  if (EncipherBuffer(bytes.data(), bytes.size()) != 0) return {};
  return bytes;
}

TEST(LoadImageObject, BuildsTheRecordAndBoundsOfTheDecodedImage) {
  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::unique_ptr<ImageObject> object =
      LoadImageObject(folder.write("plain.jpg", ColourJpeg(101, 7)));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->bounds, (Rect{0, 0, 101, 7}));
  const BitmapInfoHeader& header = object->record.header;
  EXPECT_EQ(header.headerSize, 40u);
  EXPECT_EQ(header.width, 101);
  EXPECT_EQ(header.height, -7);  // rows top-down
  EXPECT_EQ(header.planes, 1);
  EXPECT_EQ(header.bitsPerPixel, 24);
  EXPECT_EQ(header.compression, 0u);
  EXPECT_EQ(header.imageBytes, 0u);
  EXPECT_EQ(header.coloursUsed, 0u);
  EXPECT_EQ(object->record.spareColour, 0u);
  ASSERT_NE(object->record.pixels, nullptr);
  EXPECT_EQ(RecordRowBytes(object->record), 304);
  const PixelView view = RecordPixels(object->record);
  EXPECT_EQ(view.width, 101);
  EXPECT_EQ(view.height, 7);
  EXPECT_EQ(view.bytesPerPixel, 3);
}

TEST(LoadImageObject, AFileThatDoesNotDecodeGivesAnObjectWithoutPixels) {
  TempFolder folder;
  for (const FileReference& file :
       {FileReference{folder.path() / "missing.jpg", 0}, folder.write("text.jpg", {'n', 'o'})}) {
    const std::unique_ptr<ImageObject> object = LoadImageObject(file);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->record.pixels, nullptr);
    EXPECT_EQ(object->bounds, (Rect{0, 0, 0, 0}));
    EXPECT_EQ(object->record.header.headerSize, 0u);
    EXPECT_EQ(RecordPixels(object->record).pixels, nullptr);
  }
}

// What LoadDataImageObject makes of each kind of file: the deciphering status and whether a
// picture came out.
struct DataImageCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  bool exists;
  int expectedStatus;
  bool expectPixels;
};

TEST(LoadDataImageObject, DeciphersDecodesAndRemovesTheTemporaryFile) {
  const DataImageCase cases[] = {
      {"enciphered JPEG", Enciphered(ColourJpeg(12, 6)), true, 0, true},
      // Deciphering refuses a length that is not a whole number of blocks: the file is
      // decoded as it is.
      {"plain JPEG, length not a multiple of 8", ColourJpegOfLength(false), true, 1, true},
      // A plain file of whole blocks deciphers "successfully" into noise, which does not decode:
      // the file, which begins with the JPEG start marker, is then decoded as it is.
      {"plain JPEG, length a multiple of 8", ColourJpegOfLength(true), true, 0, true},
      {"plain JPEG padded to a multiple of 8", PaddedToWholeBlocks(ColourJpeg(7, 3)), true, 0,
       true},
      // Noise that deciphers into noise is no picture either way.
      {"neither enciphered nor a JPEG", std::vector<std::uint8_t>(64, 0x5A), true, 0, false},
      {"missing file", {}, false, 1, false},
  };
  for (const DataImageCase& c : cases) {
    TempFolder folder;
    const std::filesystem::path temporary = folder.path() / "temp";
    const FileReference file = c.exists ? folder.write("picture.CraI", c.bytes)
                                        : FileReference{folder.path() / "picture.CraI", 0};
    std::unique_ptr<ImageObject> object;
    EXPECT_EQ(LoadDataImageObject(file, temporary, object), c.expectedStatus) << c.name;
    ASSERT_NE(object, nullptr) << c.name;
    EXPECT_EQ(object->record.pixels != nullptr, c.expectPixels) << c.name;
    EXPECT_TRUE(TempFolder::holdsNoFile(temporary)) << c.name << ": the temporary copy was not removed";
    EXPECT_EQ(file.path, folder.path() / "picture.CraI") << c.name;
    FreeImageObject(object);
    EXPECT_EQ(object, nullptr);
  }
}

TEST(LoadDataImageObject, LoadsTheSamePictureAsThePlainFile) {
  TempFolder folder;
  const std::vector<std::uint8_t> jpeg = ColourJpeg(33, 17);
  const std::unique_ptr<ImageObject> plain = LoadImageObject(folder.write("plain.jpg", jpeg));
  ASSERT_NE(plain->record.pixels, nullptr);
  const auto bytes = static_cast<std::size_t>(RecordRowBytes(plain->record) * 17);
  // Enciphered, and plain in a user's folder with a length of whole cipher blocks.
  for (const auto& [name, contents] : {std::pair{"enciphered", Enciphered(jpeg)},
                                       std::pair{"padded", PaddedToWholeBlocks(jpeg)}}) {
    std::unique_ptr<ImageObject> loaded;
    ASSERT_EQ(LoadDataImageObject(folder.write(name, contents), folder.path() / "temp", loaded), 0)
        << name;
    ASSERT_NE(loaded->record.pixels, nullptr) << name;
    EXPECT_EQ(loaded->bounds, plain->bounds) << name;
    EXPECT_TRUE(std::equal(plain->record.pixels.get(), plain->record.pixels.get() + bytes,
                           loaded->record.pixels.get()))
        << name;
  }
}

}  // namespace
}  // namespace cratera
