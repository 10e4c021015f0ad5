// The atlas as a person meets it: started as a process, its windows placed, quit and started
// again. Offscreen, a termination request ends it as File/Exit does; on a virtual display, with a
// window manager and without, every window comes back where it was however often it restarts,
// and the companions stay above the main window.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "atlas/atlas_process.h"

namespace cratera {
namespace {

using namespace std::chrono_literals;
using test_support::ChildProcess;
using test_support::Environment;
using test_support::FindProgram;
using test_support::RunCommand;
using test_support::StartVirtualDisplay;
using test_support::StoredDisplayOptions;
using test_support::WaitUntil;

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() /
                          ("cratera-session-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The companions that a first start opens, with their stored places.
struct Places {
  Rect main, featureInfo, guide, clearView, phaseDetails, calendar, favorites;
  bool operator==(const Places&) const = default;
};

Places PlacesOf(const DisplayOptions& o) {
  return {o.mainWindowRect, o.featureInfoRect, o.guideRect,   o.clearViewRect,
          o.phaseDetailsRect, o.calendarRect,  o.favoritesRect};
}

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
void PrintTo(const Places& p, std::ostream* out) {
  *out << "main " << p.main << " info " << p.featureInfo << " guide " << p.guide << " clear "
       << p.clearView << " phase " << p.phaseDetails << " calendar " << p.calendar
       << " favorites " << p.favorites;
}

TEST(AtlasProcess, ATerminationRequestQuitsAsExitDoesEvenWhileTheAboutBoxIsUp) {
  const fs::path config = FreshFolder("offscreen");
  ChildProcess atlas({CRATERA_ATLAS},
                     {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_CONFIG_HOME", config.string()},
                      {"XDG_CACHE_HOME", (config / "cache").string()}, {"DISPLAY", ""}},
                     config / "atlas.log");
  ASSERT_TRUE(atlas.started());
  // Started up as far as the modal About box, which nobody closes here.
  ::sleep(2);
  ASSERT_TRUE(atlas.running()) << ReadText(config / "atlas.log");
  atlas.signal(SIGTERM);
  EXPECT_EQ(atlas.waitFor(15s), 0) << ReadText(config / "atlas.log");
  // Saved as Exit saves: the first start's companions are flagged open for the next start.
  const std::optional<DisplayOptions> stored = StoredDisplayOptions(config);
  ASSERT_TRUE(stored);
  for (const Flag open : {stored->featureInfoOpen, stored->guideOpen, stored->clearViewOpen,
                          stored->phaseDetailsOpen, stored->calendarOpen, stored->favoritesOpen})
    EXPECT_EQ(open, 1);
  EXPECT_EQ(stored->hideTerminator, 0);
  fs::remove_all(config);
}

// A virtual display (and a window manager, when asked), and the X tools that act for the user.
class DesktopSession : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "wmctrl", "xprop", "openbox"})
      if (FindProgram(tool).empty()) GTEST_SKIP() << tool << " is not installed";
    folder_ = FreshFolder(GetParam() ? "wm" : "bare");
    const fs::path displayLog = folder_ / "display";
    server_ = StartVirtualDisplay(displayLog, display_);
    ASSERT_NE(server_, nullptr) << ReadText(displayLog);
    if (GetParam()) {
      manager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox"},
                                                x({}), folder_ / "openbox.log");
      ASSERT_TRUE(WaitUntil([&] { return Tool({"wmctrl", "-m"}) == 0; }, 15s));
    }
  }
  void TearDown() override {
    manager_.reset();
    server_.reset();
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  Environment x(Environment more) const {
    more.push_back({"DISPLAY", display_});
    more.push_back({"QT_QPA_PLATFORM", "xcb"});
    return more;
  }
  int Tool(const std::vector<std::string>& argv, std::string* output = nullptr) const {
    return RunCommand(argv, x({}), output);
  }
  std::string FirstWindow(const std::string& title) const {
    std::string ids;
    if (Tool({"xdotool", "search", "--onlyvisible", "--name", title}, &ids) != 0) return {};
    return ids.substr(0, ids.find('\n'));
  }

  // One run of the atlas: started, its About box and the viewing-location dialog closed, then
  // ended by closing the main window (through the window manager) or by File/Exit's key. Fills
  // `stackedAbove` with whether every companion was above the main window.
  void RunOnce(int run, bool* stackedAbove) {
    SCOPED_TRACE("run " + std::to_string(run));
    const fs::path log = folder_ / ("atlas-" + std::to_string(run) + ".log");
    ChildProcess atlas({CRATERA_ATLAS},
                       x({{"XDG_CONFIG_HOME", (folder_ / "config").string()},
                          {"XDG_CACHE_HOME", (folder_ / "cache").string()}}),
                       log);
    ASSERT_TRUE(WaitUntil([&] { return !FirstWindow("^About Cratera$").empty(); }, 45s))
        << ReadText(log);
    // The About box, then (no place is stored) the viewing-location dialog, which Escape leaves
    // unset. A key pressed while a window is still being mapped may be lost, so each is pressed
    // until its window has gone; a Return that reaches the location dialog instead only
    // confirms the unset place.
    const auto dismiss = [&](const char* title, const char* key) {
      return WaitUntil([&] {
        const std::string window = FirstWindow(title);
        if (window.empty()) return true;
        Tool({"xdotool", "windowfocus", "--sync", window, "key", key});
        ::usleep(500'000);
        return FirstWindow(title).empty();
      }, 45s);
    };
    ASSERT_TRUE(dismiss("^About Cratera$", "Return")) << ReadText(log);
    ASSERT_TRUE(WaitUntil([&] {
      return !FirstWindow("^Set Your Viewing Location$").empty() ||
             !FirstWindow("^The Moon").empty();
    }, 45s)) << ReadText(log);
    ASSERT_TRUE(dismiss("^Set Your Viewing Location$", "Escape")) << ReadText(log);
    ASSERT_TRUE(WaitUntil([&] { return !FirstWindow("^The Moon").empty(); }, 45s));
    ASSERT_TRUE(WaitUntil([&] { return !FirstWindow("^Favorites").empty(); }, 45s));
    // The window manager frames and places them: wait until the windows stop moving.
    if (GetParam()) {
      std::string before, after;
      WaitUntil([&] {
        before = after;
        Tool({"wmctrl", "-l", "-G"}, &after);
        ::usleep(300'000);
        return !before.empty() && before == after;
      }, 10s);
    } else {
      ::sleep(1);
    }

    const std::string main = FirstWindow("^The Moon");
    if (GetParam()) {
      std::string stacking;
      Tool({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}, &stacking);
      // Bottom to top: the main window must come before every companion.
      std::stringstream mainHex;
      mainHex << std::hex << std::stoul(main);
      const std::size_t mainAt = stacking.find("0x" + mainHex.str());
      bool above = mainAt != std::string::npos;
      // The Calendar is titled with the name of the month it shows.
      const char* calendar =
          "^(January|February|March|April|May|June|July|August|September|October|November|"
          "December) ?$";
      for (const char* title : {"^Feature Information$", "^Phase Details$", calendar}) {
        std::stringstream hex;
        hex << std::hex << std::stoul(FirstWindow(title));
        const std::size_t at = stacking.find("0x" + hex.str());
        above = above && at != std::string::npos && at > mainAt;
      }
      *stackedAbove = above;
      Tool({"wmctrl", "-i", "-c", main});
    } else {
      Tool({"xdotool", "windowfocus", "--sync", main, "key", "ctrl+q"});
    }
    EXPECT_EQ(atlas.waitFor(45s), 0) << ReadText(log);
  }

  fs::path folder_;
  std::string display_;
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> manager_;
};

TEST_P(DesktopSession, EveryWindowComesBackWhereItWasAfterEachRestart) {
  std::vector<Places> places;
  for (int run = 1; run <= 3; ++run) {
    bool stackedAbove = false;
    RunOnce(run, &stackedAbove);
    if (HasFatalFailure()) return;
    if (GetParam()) {
      EXPECT_TRUE(stackedAbove) << "run " << run;
    }
    const std::optional<DisplayOptions> stored = StoredDisplayOptions(folder_ / "config");
    ASSERT_TRUE(stored);
    EXPECT_FALSE(IsEmptyRect(stored->mainWindowRect));
    EXPECT_EQ(stored->latitude, 0.0f);
    EXPECT_EQ(stored->longitude, 0.0f);
    places.push_back(PlacesOf(*stored));
  }
  EXPECT_EQ(places[1], places[0]);
  EXPECT_EQ(places[2], places[0]);
}

INSTANTIATE_TEST_SUITE_P(Display, DesktopSession, testing::Values(true, false),
                         [](const auto& info) {
                           return std::string(info.param ? "WithWindowManager" : "Bare");
                         });

}  // namespace
}  // namespace cratera
