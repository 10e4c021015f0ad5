// Fuzz target: a favorite (a display subset kept as a file of its own, shipped or the user's),
// read when the user picks it in the Favorites window. The bytes are any length and content.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/fuzz/fuzz_check.h"
#include "shell/file_table.h"
#include "tools/subset_file.h"
#include "tools/user_subset.h"

namespace cratera::fuzz {

// The favorite file of this process, removed at exit; in memory where the system offers a
// folder there, since every input is written and read back.
inline const std::filesystem::path& FavoriteFuzzFile() {
  struct File {
    std::filesystem::path path =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("cratera-favorite-fuzz-" + std::to_string(::getpid()) + ".LES");
    ~File() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  };
  static const File file;
  return file.path;
}

// Reads `data` as a favorite into a working subset; whatever the bytes, the subset must be safe
// to use afterwards. Returns 1 when the favorite was taken.
inline int FuzzFavoriteFile(const uint8_t* data, size_t size) {
  const std::filesystem::path& path = FavoriteFuzzFile();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  FileTable files;
  FileRef ref = 0;
  CRATERA_FUZZ_CHECK(files.FileOpen(path.string(), false, ref) == kFileOk);
  UserSubset subset = DefaultUserSubset(true);
  const bool failed = ReadSubsetFile(files, ref, subset, LabelFontHooks{});
  CRATERA_FUZZ_CHECK(!files.IsOpen(ref));
  CRATERA_FUZZ_CHECK(failed == (size < sizeof(UserSubset) ||
                                subset.subsetVersion != kUserSubsetVersion));
  CRATERA_FUZZ_CHECK(subset.nameFrom[0] < kNameBoundSize);
  CRATERA_FUZZ_CHECK(subset.nameTo[0] < kNameBoundSize);
  for (const TypeAttributes& type : subset.typeAttributes) {
    CRATERA_FUZZ_CHECK(type.labelStyle.fontHandle == 0);
    CRATERA_FUZZ_CHECK(std::memchr(type.labelStyle.faceName, '\0', kFaceNameSize) != nullptr);
  }
  return failed ? 0 : 1;
}

}  // namespace cratera::fuzz

#ifndef CRATERA_FUZZ_NO_ENTRY_POINT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cratera::fuzz::FuzzFavoriteFile(data, size);
  return 0;
}
#endif
