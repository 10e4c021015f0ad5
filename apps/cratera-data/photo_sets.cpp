#include "photo_sets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "catalogue/cipher.h"
#include "images/jpeg_decode.h"
#include "jpeg_encode.h"
#include "photo_projection.h"

namespace cratera {
namespace {

constexpr char kReliefMap[] = "images/moon-relief-4k.jpg";
constexpr char kPhotoFile[] = "fullmoon.jpg";
constexpr int kJpegQuality = 90;

// The sets shipped, under their "Moon Map:" names and folders. The disc fills the square image
// (the image effects measure their histogram over the disc inscribed in the image's width);
// the sky shows in the corners.
struct PhotoSet {
  const char* mapName;  // the entry in Maps/, as the "Moon Map:" list shows it
  const char* folder;   // under Images/
  std::int32_t side;    // image and disc, pixels
};
constexpr PhotoSet kPhotoSets[] = {
    {"Clementine - Std Res", "Clementine", 1000},
    {"Clementine - High Res", "ClementineHigh", 2400},
};

std::string Quoted(const std::filesystem::path& path) {
  return "\"" + path.string() + "\"";
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    const ssize_t put = ::write(fd, data, length);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    length -= static_cast<std::size_t>(put);
  }
  return true;
}

// Writes the bytes to a temporary file beside `target` and renames it over `target`, so that a
// reader never meets a half-written file.
bool WriteWhole(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                std::string& error) {
  std::string temporary =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot create a file beside " + Quoted(target) + ": " + std::strerror(errno);
    return false;
  }
  // mkostemp makes the file private; a data file is for every user of the program.
  bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, bytes.data(), bytes.size());
  written = (::close(fd) == 0) && written;
  if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
    error = "cannot write " + Quoted(target) + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool WriteEnciphered(const std::filesystem::path& target, std::vector<std::uint8_t> bytes,
                     std::string& error) {
  // Zero bytes pad the data to whole cipher blocks: a JPEG decoder stops at the end-of-image
  // marker and a text reader at the first NUL.
  bytes.resize((bytes.size() + kCipherBlockBytes - 1) / kCipherBlockBytes * kCipherBlockBytes, 0);
  if (EncipherBuffer(bytes.data(), bytes.size()) != 0) {
    error = "cannot encipher " + Quoted(target);
    return false;
  }
  return WriteWhole(target, bytes, error);
}

// The set's image-information record: one near-side image, its file name, the disc's corners
// (left top, right bottom) in the image's pixels, and tilt X, tilt Y and longitude shift.
std::vector<std::uint8_t> ImagesInfoText(const PhotoSet& set) {
  char text[160];
  const int length = std::snprintf(text, sizeof text, "1\n//%s\n0.0 0.0\n%d.0 %d.0\n0.0 0.0 0.0\n",
                                   kPhotoFile, set.side, set.side);
  return std::vector<std::uint8_t>(text, text + length);
}

bool BuildSet(const EquirectangularMap& map, const PhotoSet& set,
              const std::filesystem::path& runtimeRoot, std::string& error) {
  const std::filesystem::path folder = runtimeRoot / "Images" / set.folder;
  std::error_code status;
  std::filesystem::create_directories(folder, status);
  if (status) {
    error = "cannot create " + Quoted(folder) + ": " + status.message();
    return false;
  }
  const Rect disc{0, 0, set.side, set.side};
  const std::vector<std::uint8_t> pixels = RenderNearSidePhoto(map, set.side, disc);
  std::vector<std::uint8_t> jpeg;
  JpegEncoder encoder;
  if (!encoder.Encode(pixels.data(), set.side, set.side, kJpegQuality, jpeg)) {
    error = "cannot encode the photograph of " + Quoted(folder);
    return false;
  }
  const std::string_view folderName = set.folder;
  std::vector<std::uint8_t> mapEntry(folderName.begin(), folderName.end());
  mapEntry.push_back('\n');
  return WriteEnciphered(folder / kPhotoFile, std::move(jpeg), error) &&
         WriteEnciphered(folder / "imagesInfo", ImagesInfoText(set), error) &&
         WriteWhole(runtimeRoot / "Maps" / set.mapName, mapEntry, error);
}

}  // namespace

bool buildPhotoSets(const std::filesystem::path& dataSourceDir,
                    const std::filesystem::path& runtimeRoot, std::string& error) {
  const std::filesystem::path source = dataSourceDir / kReliefMap;
  DecodedImage relief;
  if (!DecodeJpegFile(source, relief) || relief.channels != 3) {
    error = "cannot read the relief map " + Quoted(source);
    return false;
  }
  const EquirectangularMap map{relief.pixels.get(), relief.width, relief.height,
                               ImageRowBytes(relief.width, relief.channels)};
  std::error_code status;
  std::filesystem::create_directories(runtimeRoot / "Maps", status);
  if (status) {
    error = "cannot create " + Quoted(runtimeRoot / "Maps") + ": " + status.message();
    return false;
  }
  for (const PhotoSet& set : kPhotoSets) {
    if (!BuildSet(map, set, runtimeRoot, error)) return false;
  }
  return true;
}

}  // namespace cratera
