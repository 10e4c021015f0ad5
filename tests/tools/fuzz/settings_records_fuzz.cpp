// Fuzz target: the three settings records as stored files of any length and content, read at
// start-up. The first three input bytes give each record's length in 8-byte steps (so records
// shorter and longer than the structures come up as often as whole ones); the rest are the bytes.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "catalogue/fuzz/fuzz_check.h"
#include "tools/settings.h"

namespace cratera::fuzz {

// A settings folder of this process, removed at exit.
inline const std::filesystem::path& SettingsFuzzFolder() {
  struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("cratera-settings-fuzz-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder folder;
  return folder.path;
}

// Returns 1 when at least one record was taken as stored (not replaced by defaults).
inline int FuzzSettingsRecords(const uint8_t* data, size_t size) {
  const std::filesystem::path& folder = SettingsFuzzFolder();
  const std::string_view names[3] = {kDisplayOptionsValueName, kScopeDataValueName,
                                     kUserSubsetValueName};
  const size_t header = std::min<size_t>(size, 3);
  size_t offset = header;
  for (size_t i = 0; i < 3; ++i) {
    const std::filesystem::path file = folder / std::string(names[i]);
    if (i >= header) {
      std::filesystem::remove(file);
      continue;
    }
    const size_t length = std::min<size_t>(size - offset, size_t{data[i]} * 8);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + offset), static_cast<std::streamsize>(length));
    offset += length;
  }
  SettingsStore store(folder);
  Settings settings(store, MeasurementSystem::metric);
  settings.LoadAllSettings();
  // The name bounds are length-prefixed texts inside 32-byte fields.
  CRATERA_FUZZ_CHECK(settings.userSubset.nameFrom[0] < kNameBoundSize);
  CRATERA_FUZZ_CHECK(settings.userSubset.nameTo[0] < kNameBoundSize);
  return settings.userSubset.subsetVersion == kUserSubsetVersion ? 1 : 0;
}

}  // namespace cratera::fuzz

#ifndef CRATERA_FUZZ_NO_ENTRY_POINT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cratera::fuzz::FuzzSettingsRecords(data, size);
  return 0;
}
#endif
