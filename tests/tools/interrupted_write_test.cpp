// User files (settings records, the observing log and its exports, which all go through the same
// store) are written under a temporary name and renamed: a writer killed at any moment, or one
// that runs out of disk, leaves the old file whole.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "tools/observing_log.h"
#include "tools/settings_store.h"

namespace cratera {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Writer = std::function<int(const fs::path& file, const std::string& bytes)>;

struct WriterCase {
  const char* name;
  Writer write;
};

void PrintTo(const WriterCase& c, std::ostream* out) { *out << c.name; }

class InterruptedWrite : public testing::TestWithParam<WriterCase> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("cratera-interrupted-" + std::to_string(::getpid()) + "-" + GetParam().name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / "Record";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Two versions large enough that a write takes a while; they differ in every block.
  static std::string Version(char fill) { return std::string(std::size_t{1} << 19, fill); }

  fs::path folder_;
  fs::path file_;
};

TEST_P(InterruptedWrite, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
  const std::string a = Version('a');
  const std::string b = Version('b');
  ASSERT_EQ(GetParam().write(file_, a), 0);
  std::mt19937 random(7);
  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (bool second = true;; second = !second) GetParam().write(file_, second ? b : a);
    }
    ::usleep(1000 + random() % 30000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string now = Slurp(file_);
    EXPECT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
  }
}

TEST_P(InterruptedWrite, AFullDiskLeavesTheOldFileAndReportsTheFailure) {
  const std::string old = Version('o');
  ASSERT_EQ(GetParam().write(file_, old), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The process may write no file beyond 64 KiB: the next write fails as on a full disk.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1 << 16, 1 << 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int status = GetParam().write(file_, Version('n'));
    ::_exit(status != 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as a success";
  EXPECT_EQ(Slurp(file_), old);
  // Nothing but the old file is left in the folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++entries;
  EXPECT_EQ(entries, 1);
}

INSTANTIATE_TEST_SUITE_P(
    UserFiles, InterruptedWrite,
    testing::Values(WriterCase{"SettingsRecord",
                               [](const fs::path& file, const std::string& bytes) {
                                 SettingsStore store(file.parent_path());
                                 store.SetNamedAlert([](std::string_view, std::string_view) {});
                                 return store.RegistryWrite(file.filename().string(), bytes.data(),
                                                            bytes.size());
                               }},
                    WriterCase{"ObservingLogOrExport",
                               [](const fs::path& file, const std::string& bytes) {
                                 return WriteWholeFile(file, bytes);
                               }}),
    [](const testing::TestParamInfo<WriterCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cratera
