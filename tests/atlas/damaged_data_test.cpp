// The atlas started on damaged files: every data file and every settings record truncated,
// bit-flipped, replaced by garbage or emptied. Each start must reach its start-up dialogs and end
// cleanly when asked, never crash (nor, in the sanitizer build, touch memory it should not), and
// a damaged settings record must be replaced by a whole one when the program saves.
//
// The cases run offscreen, several at a time; each gets a tree of its own beside a copy of the
// program, in which only the damaged file is a real file and everything else links to the built
// runtime tree. The photographs, Guide pages, favorites and sounds are read only once the About
// box has been closed, by the windows that the settings restore open: those cases run on a
// virtual display, where the About box is closed with a key as a person would close it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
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
using test_support::Environment;
using test_support::StartVirtualDisplay;
using test_support::FindProgram;
using test_support::RunCommand;
using test_support::WaitUntil;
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
  // Never outside the case's tree, nor through a link: the damaged file must belong to this tree
  // alone, not to the built one.
  for (const fs::path& part : relative)
    if (part == "..") throw std::runtime_error(relative.string() + " leads out of the tree");
  for (fs::path path = root / relative; path != root; path = path.parent_path())
    if (fs::is_symlink(path)) throw std::runtime_error(path.string() + " links to the built tree");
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
  // Past the About box with its windows restored open (on the virtual display), then `key`
  // (key names apart by blanks, `keyTimes` over) pressed in the window titled `keyWindow`.
  bool restored = false;
  const char* keyWindow = nullptr;
  const char* key = nullptr;
  int keyTimes = 1;
};

struct StartedCase {
  StartCase c;
  fs::path folder;
  std::unique_ptr<ChildProcess> atlas;
  timespec damagedAt{};  // when the damaged file was written
  bool pastAboutBox = false;
};

// The settings of someone who has used the atlas before: a viewing place (so no location
// dialog), a main window place, and the windows that read the other folders open: the Moon
// photograph on the map, the Guide at a chapter with pictures, the Browser on its first
// close-up, the Favorites, and the start-up sound.
DisplayOptions RestoredSettings() {
  DisplayOptions o = DefaultDisplayOptions(MeasurementSystem::metric);
  o.latitude = 51.5f;
  o.longitude = -0.1f;
  o.mainWindowRect = Rect{5, 25, 905, 745};
  o.showMoonPhoto = 1;
  o.moonMap = 1;
  o.startupSound = 1;
  o.startupSoundChoice = 0;
  o.guideOpen = 1;
  o.guideChapter = 2;
  o.browserOpen = 1;
  o.favoritesOpen = 1;
  return o;
}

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
  void TearDown() override {
    server_.reset();
    fs::remove_all(root_);
  }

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
      for (StartedCase& run : runs)
        if (run.c.restored) GoPastAboutBox(run);
      // However slow the build (the sanitizers'), the windows have read their files before the
      // time to react to them begins.
      for (StartedCase& run : runs)
        if (run.c.restored && run.c.damage != Damage::kEmptied)
          WaitUntil([&] { return DamagedFileRead(run); }, 30s);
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
    if (c.restored) {
      // The display settings count only beside a telescope record.
      const DisplayOptions settings = RestoredSettings();
      const ScopeData scope = DefaultScopeData();
      WriteBytes(records / "DisplayOptions",
                 std::string(reinterpret_cast<const char*>(&settings), sizeof settings));
      WriteBytes(records / "ScopeData",
                 std::string(reinterpret_cast<const char*>(&scope), sizeof scope));
    }
    if (!c.damagedFile.empty()) {
      struct stat written {};
      if (::stat((tree / c.damagedFile).c_str(), &written) == 0) run.damagedAt = written.st_mtim;
    }
    Environment environment{{"XDG_CONFIG_HOME", config.string()},
                            {"XDG_DATA_HOME", (run.folder / "data").string()},
                            {"XDG_CACHE_HOME", (run.folder / "cache").string()}};
    if (c.restored) {
      environment.push_back({"QT_QPA_PLATFORM", "xcb"});
      environment.push_back({"DISPLAY", display_});
    } else {
      environment.push_back({"QT_QPA_PLATFORM", "offscreen"});
      environment.push_back({"DISPLAY", ""});
    }
    run.atlas = std::make_unique<ChildProcess>(
        std::vector<std::string>{(tree / "cratera").string()}, environment,
        run.folder / "atlas.log");
    return run;
  }

  // ---- The virtual display, for the cases that go past the About box ----

  // Starts a display server on a free display; false when the tools are missing.
  bool StartDisplay() {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (FindProgram(tool).empty()) return false;
    server_ = StartVirtualDisplay(root_ / "display.log", display_);
    return server_ != nullptr;
  }

  int Tool(const std::vector<std::string>& argv, std::string* output = nullptr) const {
    return RunCommand(argv, {{"DISPLAY", display_}}, output);
  }

  // The first visible window of the process titled as `title` (a pattern), or empty.
  std::string WindowOf(pid_t pid, const char* title) const {
    std::string ids;
    if (Tool({"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(pid),
              "--name", title},
             &ids) != 0)
      return {};
    return ids.substr(0, ids.find('\n'));
  }

  // Presses `keys` (names apart by blanks; the whole `times` over) in the window until it has
  // gone (a key pressed while the window is still being mapped may be lost), or once when
  // `once`.
  bool Press(pid_t pid, const char* title, const char* keys, bool once, int times = 1) const {
    if (!WaitUntil([&] { return !WindowOf(pid, title).empty(); }, 60s)) return false;
    return WaitUntil([&] {
      const std::string window = WindowOf(pid, title);
      if (window.empty()) return true;
      std::vector<std::string> command{"xdotool", "windowfocus", "--sync", window,
                                       "key",     "--repeat",    std::to_string(times)};
      std::istringstream names(keys);
      for (std::string name; names >> name;) command.push_back(name);
      Tool(command);
      ::usleep(500'000);
      return once || WindowOf(pid, title).empty();
    }, 30s);
  }

  // Whether the damaged file has been read since it was written (its access time moved on).
  static bool DamagedFileRead(const StartedCase& run) {
    struct stat read {};
    if (::stat((run.folder / "bin" / run.c.damagedFile).c_str(), &read) != 0) return false;
    const timespec& at = read.st_atim;
    return at.tv_sec > run.damagedAt.tv_sec ||
           (at.tv_sec == run.damagedAt.tv_sec && at.tv_nsec > run.damagedAt.tv_nsec);
  }

  // Closes the About box of a restored case and presses its key; the windows then read their
  // files.
  void GoPastAboutBox(StartedCase& run) {
    const pid_t pid = run.atlas->pid();
    run.pastAboutBox = Press(pid, "^About Cratera$", "Return", false);
    // An alert about the damage may come before the main window shows; the key waits for it.
    if (run.pastAboutBox && run.c.keyWindow != nullptr)
      run.pastAboutBox = WaitUntil([&] { return !WindowOf(pid, "^The Moon").empty(); }, 60s) &&
                         Press(pid, run.c.keyWindow, run.c.key, true, run.c.keyTimes);
  }

  void Finish(StartedCase& run) {
    SCOPED_TRACE(run.c.label);
    const auto log = [&] { return ReadBytes(run.folder / "atlas.log"); };
    // Still up at its first dialog (an alert about the damage, or the About box), or, past it,
    // with its windows open.
    ASSERT_TRUE(run.atlas->running()) << log();
    if (run.c.restored) {
      EXPECT_TRUE(run.pastAboutBox) << "never got past the About box\n" << log();
      // The damaged file was read (its access time moved on), unless it is empty: an empty
      // file may be judged by its size alone.
      if (run.c.damage != Damage::kEmptied) {
        EXPECT_TRUE(DamagedFileRead(run)) << "the damaged file was not read\n" << log();
      }
    }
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
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

constexpr Damage kFileDamages[] = {Damage::kTruncated, Damage::kBitFlipped, Damage::kGarbage,
                                   Damage::kEmptied};

// The data files are all read before the first dialog, so an offscreen start reaches them all.
TEST_F(DamagedData, EveryDataFileDamagedEveryWay) {
  std::vector<StartCase> cases;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(CRATERA_RUNTIME_DIR) / "Datafiles"))
    // Lexically: the sanitizer build's tree links to the main build's, and a relative path
    // through those links would lead out of the case's own tree.
    files.push_back(entry.path().lexically_relative(CRATERA_RUNTIME_DIR));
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

// A sample of every other folder, read by the windows a returning user has open: the map's
// photograph and the files that lead to it, a close-up in the Browser, a Guide page and its
// picture, a favorite chosen in the Favorites (with a key), the start-up sound, and the spoken
// welcome of Help/About.
TEST_F(DamagedData, ASampleOfEveryOtherFolderDamagedEveryWay) {
  if (!StartDisplay()) GTEST_SKIP() << "no virtual display (Xvfb, xdotool)";
  struct Sample {
    const char* file;
    const char* keyWindow;
    const char* key;
    int keyTimes;
  };
  // The favorites are listed in the order the folder gives them: stepping down through every
  // one of them reads the damaged one wherever it stands.
  const int presets = static_cast<int>(std::distance(
      fs::directory_iterator(fs::path(CRATERA_RUNTIME_DIR) / "Presets"), fs::directory_iterator{}));
  const Sample samples[] = {
      {"Maps/Clementine - High Res", nullptr, nullptr, 0},
      {"Images/ClementineHigh/imagesInfo", nullptr, nullptr, 0},
      {"Images/ClementineHigh/fullmoon.jpg", nullptr, nullptr, 0},
      {"Images/Closeups/Craters A-L/Abel.CraI", nullptr, nullptr, 0},
      {"Guide/Observing Tools/Page 1", nullptr, nullptr, 0},
      {"Guide/Observing Tools/Clavius.jpg", nullptr, nullptr, 0},
      {"Presets/Craters over 100 km.LES", "^Favorites", "Down", presets},
      {"Voice.wav", nullptr, nullptr, 0},
      {"Audio/AudioMain/Welcome.CraA", "^The Moon", "alt+h a", 1},
  };
  std::vector<StartCase> cases;
  for (const Sample& sample : samples) {
    ASSERT_TRUE(fs::is_regular_file(fs::path(CRATERA_RUNTIME_DIR) / sample.file)) << sample.file;
    for (Damage damage : kFileDamages)
      cases.push_back({std::string(sample.file) + " " + DamageName(damage), sample.file, "", 0,
                       damage, true, sample.keyWindow, sample.key, sample.keyTimes});
  }
  RunAll(cases);
}

}  // namespace
}  // namespace cratera
