// Runs every parser's fuzz target for a bounded time on the seed corpus kept beside this file
// (corpus/<target>/), and fails on a crash, a sanitizer report or a broken invariant. The targets
// are the same files a coverage-guided fuzzer builds (see catalogue/fuzz/README.md); this run is
// the regression net of every build. CRATERA_FUZZ_SECONDS sets the time per target.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define CRATERA_FUZZ_NO_ENTRY_POINT
#include "catalogue/fuzz/alternate_names_fuzz.cpp"
#include "catalogue/fuzz/catalogue_fuzz.cpp"
#include "catalogue/fuzz/cipher_fuzz.cpp"
#include "catalogue/fuzz/feature_details_fuzz.cpp"
#include "catalogue/fuzz/fuzz_driver.h"
#include "catalogue/fuzz/subset_list_fuzz.cpp"
#include "guide/fuzz/page_markup_fuzz.cpp"
#include "images/fuzz/jpeg_fuzz.cpp"
#include "mapview/fuzz/photo_set_info_fuzz.cpp"
#include "shell/alerts.h"
#include "tools/fuzz/cities_fuzz.cpp"
#include "tools/fuzz/favorite_file_fuzz.cpp"
#include "tools/fuzz/observing_log_fuzz.cpp"
#include "tools/fuzz/settings_records_fuzz.cpp"
#include "tools/fuzz/wav_fuzz.cpp"

namespace cratera::fuzz {
namespace {

using Target = int (*)(const uint8_t*, size_t);

struct FuzzCase {
  const char* name;  // the corpus folder
  Target target;
  std::string interestingBytes;
};

void PrintTo(const FuzzCase& c, std::ostream* out) { *out << c.name; }

// Alerts raised by the parsers ("Decode error", ...) are expected here; keep them off the log.
class SilentAlerts : public AlertSink {
 public:
  void alert(std::string_view, std::string_view) override {}
};

std::vector<std::string> ReadCorpus(const std::string& name) {
  std::vector<std::string> seeds;
  const std::filesystem::path folder =
      std::filesystem::path(CRATERA_SOURCE_DIR) / "tests/fuzz/corpus" / name;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::sort(seeds.begin(), seeds.end());  // the same order on every file system
  return seeds;
}

std::chrono::milliseconds TimePerTarget() {
  const char* text = std::getenv("CRATERA_FUZZ_SECONDS");
  const double seconds = text ? std::atof(text) : 1.5;
  return std::chrono::milliseconds(static_cast<long>(std::max(0.1, seconds) * 1000));
}

class FuzzSuite : public ::testing::TestWithParam<FuzzCase> {};

TEST_P(FuzzSuite, RunsForItsTimeWithoutFault) {
  const FuzzCase& c = GetParam();
  const std::vector<std::string> seeds = ReadCorpus(c.name);
  ASSERT_FALSE(seeds.empty()) << "no seeds in corpus/" << c.name;
  SilentAlerts silent;
  ScopedAlertSink scoped(&silent);

  // Rounds of deterministic mutations, each round from its own seed, until the time is up.
  const auto end = std::chrono::steady_clock::now() + TimePerTarget();
  DriverStats total;
  uint32_t round = 1;
  do {
    const DriverStats stats = RunFuzzTarget(c.target, seeds, c.interestingBytes, 250, round++);
    total.inputs += stats.inputs;
    total.productive += stats.productive;
  } while (std::chrono::steady_clock::now() < end);

  RecordProperty("executions", total.inputs);
  std::printf("%s: %d executions, %d productive\n", c.name, total.inputs, total.productive);
  // The seeds themselves must reach the parser's records, or the run explores only the rejects.
  EXPECT_GT(total.productive, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Parsers, FuzzSuite,
    ::testing::Values(
        FuzzCase{"catalogue", FuzzCatalogueText, std::string("\n\r \t/EWNS\xCA\xC3\xA9\0", 14)},
        FuzzCase{"alternate_names", FuzzAlternateNames, std::string("\r\n/#\xC3\xA9\0", 7)},
        FuzzCase{"feature_details", FuzzFeatureDetails, std::string("\r\xA5|/\0", 5)},
        FuzzCase{"cities", FuzzCities, std::string("\t\n\r /\xA0\0", 7)},
        FuzzCase{"page_markup", FuzzPageMarkup, std::string("<>/=\"&;. \n", 10)},
        FuzzCase{"subset_list", FuzzSubsetList, std::string("\r\n \0", 4)},
        FuzzCase{"cipher", FuzzCipher, std::string("/ _aZ9\0\xFF", 8)},
        FuzzCase{"photo_set_info", FuzzPhotoSetInfo, std::string("\n/ -.e\0", 7)},
        FuzzCase{"observing_log", FuzzObservingLog, std::string("<>/TRD\n", 7)},
        FuzzCase{"settings_records", FuzzSettingsRecords, std::string("\0\x02\xFF\x1F", 4)},
        FuzzCase{"favorite_file", FuzzFavoriteFile, std::string("\0\x02\xFF\x1F", 4)},
        FuzzCase{"wav", FuzzWav, std::string("RIFFWAVEfmt data\0\x01\x02\x10\xFF", 21)},
        FuzzCase{"jpeg", FuzzJpegDecode, std::string("\xFF\xD8\xD9\xC0\xC2\xC4\xDA\xDB\0", 9)}),
    [](const ::testing::TestParamInfo<FuzzCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cratera::fuzz
