#pragma once

// Running programs as a person would start them, for the session tests: the atlas with a settings
// folder of its own, a virtual display, a window manager, and the small X tools that press keys
// and close windows.

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/display_options.h"

namespace cratera::test_support {

using Environment = std::vector<std::pair<std::string, std::string>>;

// A started program; ended (SIGKILL) and reaped when it goes, unless it has been waited for.
class ChildProcess {
 public:
  // Starts `argv` with the current environment changed by `changes` (an empty value removes the
  // variable); standard output and error go to `log` (or nowhere).
  ChildProcess(const std::vector<std::string>& argv, const Environment& changes,
               const std::filesystem::path& log = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  bool running();
  void signal(int number);
  // The exit status when the program ended within `limit`; -1 when it was ended by a signal;
  // nothing when it is still running.
  std::optional<int> waitFor(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a command to its end; its exit status, and its standard output in `output`.
int RunCommand(const std::vector<std::string>& argv, const Environment& changes,
               std::string* output = nullptr);

// The full path of a program on the PATH, or empty.
std::filesystem::path FindProgram(const std::string& name);

// Polls `ready` every 100 ms for at most `limit`.
template <typename Ready>
bool WaitUntil(Ready ready, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    ::usleep(100'000);
  }
  return ready();
}

// A virtual display server (Xvfb) on a display it finds free, its output in `log`. Sets `display`
// (":N") and returns the server once it has said which display it took; null when it did not
// within 15 s.
std::unique_ptr<ChildProcess> StartVirtualDisplay(const std::filesystem::path& log,
                                                  std::string& display);

// The display settings record the atlas stored in `configHome`, if there is one.
std::optional<DisplayOptions> StoredDisplayOptions(const std::filesystem::path& configHome);

}  // namespace cratera::test_support
