/*
 * Starts helper programs for the session tests through posix_spawnp, with a changed environment
 * and their output sent to a log, a temporary file or /dev/null. ChildProcess owns one started
 * program: waitFor polls waitpid and caches the decoded status, and running, signal and the
 * destructor all check that cache so that a reaped pid is never signalled or waited for again.
 * RunCommand runs a tool to its end and collects its output, FindProgram walks PATH, and
 * StartVirtualDisplay reads the display number Xvfb writes to its log.
 */
#include "atlas/atlas_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

extern char** environ;

namespace cratera::test_support {
namespace {

// Drops every inherited variable that `changes` names, then adds back only the non-empty ones, so
// a pair such as {"DISPLAY", ""} removes DISPLAY from the child.
std::vector<std::string> changedEnvironment(const Environment& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const auto& [changed, value] : changes) replaced = replaced || changed == name;
    if (!replaced) entries.push_back(text);
  }
  for (const auto& [name, value] : changes)
    if (!value.empty()) entries.push_back(name + "=" + value);
  return entries;
}

pid_t spawn(const std::vector<std::string>& argv, const Environment& changes, int outputFd) {
  // posix_spawnp takes non-const char*, so the words are copied and the copies stay alive until
  // the spawn returns.
  std::vector<std::string> words = argv;
  std::vector<char*> args;
  for (std::string& word : words) args.push_back(word.data());
  args.push_back(nullptr);
  std::vector<std::string> entries = changedEnvironment(changes);
  std::vector<char*> env;
  for (std::string& entry : entries) env.push_back(entry.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input is /dev/null, so a child that reads it gets end of file instead of waiting on
  // the test's terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (outputFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    posix_spawn_file_actions_adddup2(&actions, outputFd, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  // On failure no child exists, and the caller sees -1, which started(), signal() and the
  // destructor all treat as nothing to act on.
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), env.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Any end that is not a normal exit, such as a signal, becomes -1.
std::optional<int> decode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& changes,
                           const std::filesystem::path& log) {
  int fd = -1;
  // O_CLOEXEC affects only the parent's descriptor; the child's dup2 copies on 1 and 2 stay open
  // across exec, so the parent can close its own at once.
  if (!log.empty()) fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  pid_ = spawn(argv, changes, fd);
  if (fd >= 0) ::close(fd);
}

ChildProcess::~ChildProcess() {
  // Only a pid that has not yet been reaped is killed, so the kill never reaches an unrelated
  // process that has since taken the number.
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

// A zero limit makes a single WNOHANG check, which also reaps and caches the status if the program
// has ended.
bool ChildProcess::running() { return pid_ > 0 && !waitFor(std::chrono::milliseconds(0)); }

void ChildProcess::signal(int number) {
  if (pid_ > 0 && !status_) ::kill(pid_, number);
}

std::optional<int> ChildProcess::waitFor(std::chrono::milliseconds limit) {
  if (status_ || pid_ <= 0) return status_;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (true) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = decode(status);
      return status_;
    }
    // The check comes after one waitpid, so a zero limit still looks once before giving up.
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    ::usleep(50'000);
  }
}

int RunCommand(const std::vector<std::string>& argv, const Environment& changes,
               std::string* output) {
  char pattern[] = "/tmp/cratera-command-XXXXXX";
  const int fd = ::mkstemp(pattern);
  if (fd < 0) return -1;
  const pid_t pid = spawn(argv, changes, fd);
  ::close(fd);
  int status = -1;
  if (pid > 0) ::waitpid(pid, &status, 0);
  if (output != nullptr) {
    std::ifstream in(pattern);
    *output = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ::unlink(pattern);
  // A spawn that failed returns -1 without reading the status.
  return pid > 0 ? decode(status).value_or(-1) : -1;
}

std::filesystem::path FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // Using <= lets a trailing empty entry be tried; for PATH "/a:" the candidates are "/a/name" and
  // then "name" relative to the working directory.
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate =
        std::filesystem::path(folders.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

std::optional<DisplayOptions> StoredDisplayOptions(const std::filesystem::path& configHome) {
  std::ifstream in(configHome / "Quillfen" / "Cratera" / "DisplayOptions", std::ios::binary);
  DisplayOptions options{};
  // A record shorter than the struct fails the read and gives nothing rather than a half-filled
  // one.
  if (!in.read(reinterpret_cast<char*>(&options), sizeof options)) return std::nullopt;
  return options;
}

std::unique_ptr<ChildProcess> StartVirtualDisplay(const std::filesystem::path& log,
                                                  std::string& display) {
  auto server = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x900x24",
                               "-nolisten", "tcp", "-noreset"},
      Environment{}, log);
  // The server writes the number of the display it found free on a line of its own (its
  // complaints about displays in use come on other lines).
  const auto number = [&]() -> std::string {
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line))
      if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos &&
          !in.eof())
        return line;
    return {};
  };
  if (!WaitUntil([&] { return !number().empty(); }, std::chrono::seconds(15))) return nullptr;
  display = ":" + number();
  return server;
}

}  // namespace cratera::test_support
