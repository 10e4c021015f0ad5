#include "tools/observing_log.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "resources/string_table.h"
#include "shell/pstring.h"
#include "tools/settings_store.h"
#include "tools/telescope.h"

namespace cratera {
namespace {

constexpr std::string_view kVendorFolder = "Quillfen";
constexpr std::string_view kProductFolder = "Cratera";
constexpr double kLargestPower = 2000;
constexpr std::string_view kFallbackPower = "50";

std::string Str(int id) {
  return std::string(stringResource(id));
}

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The last place of `tag` in `text`, matched without regard to case; npos when absent.
std::size_t FindLastTag(std::string_view text, std::string_view tag) {
  if (text.size() < tag.size()) return std::string_view::npos;
  for (std::size_t at = text.size() - tag.size() + 1; at-- > 0;) {
    bool same = true;
    for (std::size_t i = 0; same && i < tag.size(); ++i)
      same = UpperAscii(text[at + i]) == tag[i];
    if (same) return at;
  }
  return std::string_view::npos;
}

bool OnlyBlanks(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> scratch(16384);
  if (::getpwuid_r(::getuid(), &entry, scratch.data(), scratch.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr)
    return found->pw_dir;
  return {};
}

}  // namespace

std::filesystem::path DataFolderFor(const char* xdgDataHome, const char* home) {
  std::filesystem::path base;
  // Relative values of XDG_DATA_HOME are to be ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    base = xdgDataHome;
  } else if (home != nullptr && home[0] == '/') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return base / kVendorFolder / kProductFolder;
}

std::filesystem::path UserDataFolder() {
  const std::string home = HomeFolder();
  return DataFolderFor(std::getenv("XDG_DATA_HOME"), home.c_str());
}

std::filesystem::path ObservingLogPath(const std::filesystem::path& dataFolder) {
  if (dataFolder.empty()) return {};
  return dataFolder / Str(kLogFileNameString);
}

std::string LogHead() {
  return Str(kLogHeadString) + Str(kLogHeadTailString);
}

std::string SeeingText(int seeing, int transparency) {
  return std::to_string(seeing) + "/10, " + std::to_string(transparency) + "/5";
}

std::string LogRow(const LogEntry& entry) {
  const std::string cell = Str(kLogCellBreakString);
  std::string row = Str(kLogRowStartString) + entry.date;
  for (const std::string& text :
       {entry.object, entry.notes, entry.time, SeeingText(entry.seeing, entry.transparency),
        entry.power + "X", entry.instrument})
    row += cell + text;
  row += cell + Str(kLogRowEndString) + "\n\n";
  return row;
}

std::string PowerText(const ScopeData& scope) {
  // The telescope calculator's magnification; a record that gives none, or an absurd one,
  // offers the usual 50.
  const double power = CalculateScope(scope).magnification;
  if (!std::isfinite(power) || power > kLargestPower || power <= 0)
    return std::string(kFallbackPower);
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", power);
  return text;
}

std::string RepairedLog(std::string_view log) {
  std::string repaired(log);
  // A tag cut in the middle is dropped; so is each earlier unclosed '<' that then ends the log
  // (a note may hold one), so that a repaired log needs no second repair.
  for (;;) {
    const std::size_t open = repaired.rfind('<');
    const std::size_t close = repaired.rfind('>');
    if (open == std::string::npos || (close != std::string::npos && close > open)) break;
    repaired.erase(open);
  }
  // A log cut before its table began starts again with the head.
  if (FindLastTag(repaired, "<TABLE") == std::string::npos)
    repaired = OnlyBlanks(repaired) ? LogHead() : LogHead() + repaired;
  // An unfinished row is closed.
  const std::size_t rowStart = FindLastTag(repaired, "<TR");
  const std::size_t rowEnd = FindLastTag(repaired, "</TR>");
  if (rowStart != std::string::npos && (rowEnd == std::string::npos || rowEnd < rowStart))
    repaired += Str(kLogRowEndString) + "\n\n";
  return repaired;
}

std::string LogPage(std::string_view log) {
  return RepairedLog(log) + Str(kLogTableEndString);
}

std::string ReadLog(const std::filesystem::path& file) {
  if (file.empty()) return {};
  std::ifstream in(file, std::ios::binary);
  if (in) return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::error_code error;
  if (std::filesystem::exists(file, error)) return {};  // there but unreadable
  const std::string head = LogHead();
  return WriteWholeFile(file, head) == 0 ? head : std::string();
}

int WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  if (file.empty() || !file.has_filename()) return ENOENT;
  SettingsStore store(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
  store.SetNamedAlert([](std::string_view, std::string_view) {});
  const int status = store.RegistryWrite(file.filename().string(), bytes.data(), bytes.size());
  // A plain document that others may read, not a private record.
  std::error_code error;
  if (status == 0)
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read,
                                 error);
  return status;
}

int AppendLogRow(const std::filesystem::path& file, std::string_view row) {
  // A log that is there but cannot be read is left alone rather than replaced.
  std::error_code error;
  if (std::filesystem::exists(file, error) && !std::ifstream(file, std::ios::binary))
    return EACCES;
  std::string log = RepairedLog(ReadLog(file));
  log.append(row);
  return WriteWholeFile(file, log);
}

}  // namespace cratera
