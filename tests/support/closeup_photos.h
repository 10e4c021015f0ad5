#pragma once

// A folder of close-up photographs for the tests: small two-tone JPEGs, enciphered as the
// shipped ones are, under <temporary folder>/<group>/<name>.CraI. Removed with the object.

#include <turbojpeg.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue/cipher.h"

namespace cratera::testing_closeups {

// A width × height JPEG whose upper half has one colour and lower half is white, so that a
// picture drawn upside down shows.
inline std::vector<std::uint8_t> TwoToneJpeg(int width, int height, std::uint8_t red,
                                             std::uint8_t green, std::uint8_t blue) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int i = 0; i < width * height; ++i) {
    if (i / width < height / 2)
      pixels.insert(pixels.end(), {red, green, blue});
    else
      pixels.insert(pixels.end(), {255, 255, 255});
  }
  void* compressor = tjInitCompress();
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<std::uint8_t> jpeg;
  if (tjCompress2(compressor, pixels.data(), width, 0, height, TJPF_RGB, &buffer, &size,
                  TJSAMP_444, 95, 0) == 0)
    jpeg.assign(buffer, buffer + size);
  tjFree(buffer);
  tjDestroy(compressor);
  return jpeg;
}

class CloseupFolder {
 public:
  CloseupFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("cratera-closeups-" + std::string(info ? info->name() : "fixture") + "-" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~CloseupFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  CloseupFolder(const CloseupFolder&) = delete;
  CloseupFolder& operator=(const CloseupFolder&) = delete;

  const std::filesystem::path& root() const { return root_; }

  // Writes <group>/<fileName> (a whole file name, extension included) as an enciphered JPEG.
  void Add(const std::string& group, const std::string& fileName, int width = 40,
           int height = 30) {
    std::vector<std::uint8_t> bytes = TwoToneJpeg(width, height, 90, 140, 200);
    bytes.resize((bytes.size() + kCipherBlockBytes) / kCipherBlockBytes * kCipherBlockBytes, 0);
    ASSERT_EQ(EncipherBuffer(bytes.data(), bytes.size()), 0);
    const std::filesystem::path path = root_ / group / fileName;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path root_;
};

}  // namespace cratera::testing_closeups
