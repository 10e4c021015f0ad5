// Fuzz target: user subset lists (File/Open List), plain text from anywhere.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/fuzz/fuzz_check.h"
#include "catalogue/subset_list.h"

namespace cratera::fuzz {

// Parses `data` as a list and checks the names' bounds; returns how many names were read.
inline int FuzzSubsetList(const uint8_t* data, size_t size) {
  const std::vector<std::string> names =
      ParseSubsetList(std::string_view(reinterpret_cast<const char*>(data), size));
  CRATERA_FUZZ_CHECK(names.size() <= kMaxSubsetListNames);
  std::set<std::string> seen;
  for (const std::string& name : names) {
    CRATERA_FUZZ_CHECK(name.size() > 1 && name.size() <= kMaxSubsetNameLength);
    CRATERA_FUZZ_CHECK(name.find_first_of("\r\n") == std::string::npos);
    CRATERA_FUZZ_CHECK(name.back() != ' ');
    CRATERA_FUZZ_CHECK(seen.insert(name).second);
  }
  return static_cast<int>(names.size());
}

}  // namespace cratera::fuzz

#ifndef CRATERA_FUZZ_NO_ENTRY_POINT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cratera::fuzz::FuzzSubsetList(data, size);
  return 0;
}
#endif
