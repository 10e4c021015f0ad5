// Fuzz target: mending a damaged observing log before it is shown or appended to.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/fuzz/fuzz_check.h"
#include "tools/observing_log.h"

namespace cratera::fuzz {

// Repairs `data` as a log; a repaired log must need no further repair, and the page shown must be
// the repaired log followed by the table's end. Returns 1 when the log had rows.
inline int FuzzObservingLog(const uint8_t* data, size_t size) {
  const std::string_view log(reinterpret_cast<const char*>(data), size);
  const std::string repaired = RepairedLog(log);
  CRATERA_FUZZ_CHECK(RepairedLog(repaired) == repaired);
  const std::string page = LogPage(log);
  CRATERA_FUZZ_CHECK(page.size() > repaired.size() && page.compare(0, repaired.size(), repaired) == 0);
  return repaired.find("<TR><TD>") != std::string::npos ? 1 : 0;
}

}  // namespace cratera::fuzz

#ifndef CRATERA_FUZZ_NO_ENTRY_POINT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cratera::fuzz::FuzzObservingLog(data, size);
  return 0;
}
#endif
