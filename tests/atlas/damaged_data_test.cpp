// The atlas started on damaged files: every data file and every settings record truncated,
// bit-flipped, replaced by garbage or emptied. Each start must reach its start-up dialogs and end
// cleanly when asked, never crash (nor, in the sanitizer build, touch memory it should not), and
// a damaged settings record must be replaced by a whole one when the program saves.
//
// The cases run offscreen, several at a time; each gets a tree of its own beside a copy of the
// program, in which only the damaged file is a real file and everything else links to the built
// runtime tree.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "atlas/atlas_process.h"
#include "tools/display_options.h"
#include "tools/scope_data.h"
#include "tools/user_subset.h"

namespace cratera {
namespace {

using namespace std::chrono_literals;
using test_support::ChildProcess;
namespace fs = std::filesystem;

enum class Damage { kTruncated, kBitFlipped, kGarbage, kEmptied, kTooLong };

const char* DamageName(Damage d) {
  switch (d) {
    case Damage::kTruncated: return "truncated";
    case Damage::kBitFlipped: return "bit-flipped";
    case Damage::kGarbage: return "garbage";
    case Damage::kEmptied: return "emptied";
    case Damage::kTooLong: return "too long";
  }
  return "?";
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
}

std::string Damaged(std::string bytes, Damage damage, uint32_t seed) {
  std::mt19937 random(seed);
  switch (damage) {
    case Damage::kTruncated:
      bytes.resize(bytes.size() / 2 + (bytes.size() > 8 ? 3 : 0));  // mid-block as well
      break;
    case Damage::kBitFlipped:
      for (int i = 0; i < 24 && !bytes.empty(); ++i)
        bytes[random() % bytes.size()] ^= static_cast<char>(1u << (random() % 8));
      break;
    case Damage::kGarbage:
      for (char& c : bytes) c = static_cast<char>(random());
      break;
    case Damage::kEmptied:
      bytes.clear();
      break;
    case Damage::kTooLong:
      for (int i = 0; i < 77; ++i) bytes.push_back(static_cast<char>(random()));
      break;
  }
  return bytes;
}

// A runtime tree in `root` where `relative` (a file under the built tree) holds `bytes` and
// everything else links to the built tree; the program is a hard link to `program`.
void MakeTree(const fs::path& root, const fs::path& program, const fs::path& relative,
              const std::string& bytes) {
  const fs::path built = CRATERA_RUNTIME_DIR;
  fs::create_directories(root);
  fs::create_hard_link(program, root / "cratera");
  // Link the siblings at every level down to the damaged file; make real folders on its path.
  fs::path here;
  for (const fs::path& part : relative) {
    for (const auto& entry : fs::directory_iterator(built / here)) {
      const fs::path name = entry.path().filename();
      if (name == part || name == "cratera" || fs::exists(root / here / name)) continue;
      if (entry.is_regular_file() && (entry.status().permissions() & fs::perms::owner_exec) !=
                                         fs::perms::none)
        continue;  // the other programs are not needed
      fs::create_symlink(entry.path(), root / here / name);
    }
    here /= part;
    if (here != relative) fs::create_directories(root / here);
  }
  WriteBytes(root / relative, bytes);
}

// Whether the process has a handler for SIGTERM (or has already ended).
bool CatchesTermination(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  if (!status) return true;
  for (std::string line; std::getline(status, line);)
    if (line.rfind("SigCgt:", 0) == 0)
      return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
  return true;
}

struct StartCase {
  std::string label;
  fs::path damagedFile;    // relative to the runtime tree; empty: the shipped tree
  std::string recordName;  // a settings record to damage; empty: none
  size_t recordSize = 0;
  Damage damage = Damage::kTruncated;
};

struct StartedCase {
  StartCase c;
  fs::path folder;
  std::unique_ptr<ChildProcess> atlas;
};

class DamagedData : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("cratera-damage-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    // A copy of the program beside the trees, so that each tree can hard-link it: the program
    // finds its data beside its own (resolved) file.
    program_ = root_ / "cratera";
    fs::copy_file(CRATERA_ATLAS, program_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Starts every case, a few at a time, and records each failure with its case.
  void RunAll(const std::vector<StartCase>& cases) {
    constexpr size_t kAtOnce = 4;
    for (size_t first = 0; first < cases.size(); first += kAtOnce) {
      std::vector<StartedCase> runs;
      for (size_t i = first; i < std::min(cases.size(), first + kAtOnce); ++i)
        runs.push_back(Start(cases[i], i));
      // A termination request is only safe once the program handles it; then give it time to
      // read its data and reach its first dialog, however busy the machine is.
      for (StartedCase& run : runs)
        test_support::WaitUntil([&] { return CatchesTermination(run.atlas->pid()); }, 60s);
      ::sleep(2);
      for (StartedCase& run : runs) Finish(run);
    }
  }

  StartedCase Start(const StartCase& c, size_t index) {
    StartedCase run{c, root_ / ("case-" + std::to_string(index)), nullptr};
    const fs::path tree = run.folder / "bin";
    if (c.damagedFile.empty()) {
      MakeTree(tree, program_, "Datafiles/pageInfo",
               ReadBytes(fs::path(CRATERA_RUNTIME_DIR) / "Datafiles/pageInfo"));
    } else {
      const std::string shipped = ReadBytes(fs::path(CRATERA_RUNTIME_DIR) / c.damagedFile);
      MakeTree(tree, program_, c.damagedFile, Damaged(shipped, c.damage, uint32_t(index + 1)));
    }
    const fs::path config = run.folder / "config";
    const fs::path records = config / "Quillfen" / "Cratera";
    fs::create_directories(records);
    if (!c.recordName.empty())
      WriteBytes(records / c.recordName,
                 Damaged(std::string(c.recordSize, '\x01'), c.damage, uint32_t(index + 1)));
    run.atlas = std::make_unique<ChildProcess>(
        std::vector<std::string>{(tree / "cratera").string()},
        test_support::Environment{{"QT_QPA_PLATFORM", "offscreen"},
                                  {"XDG_CONFIG_HOME", config.string()},
                                  {"XDG_DATA_HOME", (run.folder / "data").string()},
                                  {"XDG_CACHE_HOME", (run.folder / "cache").string()},
                                  {"DISPLAY", ""}},
        run.folder / "atlas.log");
    return run;
  }

  void Finish(StartedCase& run) {
    SCOPED_TRACE(run.c.label);
    const auto log = [&] { return ReadBytes(run.folder / "atlas.log"); };
    // Still up at its first dialog (an alert about the damage, or the About box).
    ASSERT_TRUE(run.atlas->running()) << log();
    run.atlas->signal(SIGTERM);
    const std::optional<int> status = run.atlas->waitFor(30s);
    ASSERT_TRUE(status.has_value()) << "did not end when asked\n" << log();
    EXPECT_TRUE(*status == 0 || *status == 1) << "status " << *status << "\n" << log();
    EXPECT_EQ(log().find("runtime error"), std::string::npos) << log();
    EXPECT_EQ(log().find("Sanitizer"), std::string::npos) << log();
    // A damaged record was read as far as it goes and saved whole at the end.
    if (!run.c.recordName.empty()) {
      const fs::path record = run.folder / "config" / "Quillfen" / "Cratera" / run.c.recordName;
      EXPECT_EQ(fs::file_size(record), run.c.recordSize);
    }
  }

  fs::path root_;
  fs::path program_;
};

constexpr Damage kFileDamages[] = {Damage::kTruncated, Damage::kBitFlipped, Damage::kGarbage,
                                   Damage::kEmptied};

// The data files are all read before the first dialog, so an offscreen start reaches them all.
TEST_F(DamagedData, EveryDataFileDamagedEveryWay) {
  std::vector<StartCase> cases;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(CRATERA_RUNTIME_DIR) / "Datafiles"))
    files.push_back(fs::relative(entry.path(), CRATERA_RUNTIME_DIR));
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 5u);
  for (const fs::path& file : files)
    for (Damage damage : kFileDamages)
      cases.push_back({file.string() + " " + DamageName(damage), file, "", 0, damage});
  RunAll(cases);
}

TEST_F(DamagedData, EverySettingsRecordTooShortTooLongOrGarbage) {
  struct Record {
    const char* name;
    size_t size;
  };
  std::vector<StartCase> cases;
  for (const Record record : {Record{"DisplayOptions", sizeof(DisplayOptions)},
                              Record{"ScopeData", sizeof(ScopeData)},
                              Record{"UserSubset", sizeof(UserSubset)}})
    for (Damage damage : {Damage::kTruncated, Damage::kTooLong, Damage::kGarbage,
                          Damage::kEmptied})
      cases.push_back({std::string(record.name) + " " + DamageName(damage), {}, record.name,
                       record.size, damage});
  RunAll(cases);
}

}  // namespace
}  // namespace cratera
