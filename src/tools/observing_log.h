#pragma once

// The observing log: one plain file in the user's data folder that is itself a page of the
// program's markup, an HTML table with one row per observation. It holds the table's head and
// its rows but never the table's end, which is added whenever the log is shown, printed or
// exported, so that a new row can always be appended to the bytes already there.

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/scope_data.h"

namespace cratera {

// Resource strings of the log's markup.
inline constexpr int kLogFileNameString = 13401;  // "Observing Log"
inline constexpr int kLogHeadString = 13402;      // table start and the first four head cells
inline constexpr int kLogTableEndString = 13403;  // "</TABLE>"
inline constexpr int kLogRowStartString = 13404;  // "<TR><TD>"
inline constexpr int kLogCellBreakString = 13405; // "</TD><TD>"
inline constexpr int kLogRowEndString = 13406;    // "</TD></TR>"
inline constexpr int kLogHeadTailString = 13409;  // the last three head cells and "</TR>"

// The seeing (1 to 10) and transparency (1 to 5) scales of the dialog's lists.
inline constexpr int kFirstSeeingString = 581;
inline constexpr int kSeeingSteps = 10;
inline constexpr int kFirstTransparencyString = 575;
inline constexpr int kTransparencySteps = 5;
inline constexpr int kDefaultSeeing = 8;
inline constexpr int kDefaultTransparency = 4;

// One observation as the dialog gives it; the texts are Windows-1252 bytes.
struct LogEntry {
  std::string date;        // the date picker's date, "%m/%d/%y"
  std::string object;
  std::string notes;
  std::string time;        // the time picker's hour and minute
  int seeing = kDefaultSeeing;
  int transparency = kDefaultTransparency;
  std::string power;       // the magnification without its "X"
  std::string instrument;
};

// The user's data folder for the given environment values (either may be null):
// `xdgDataHome`/Quillfen/Cratera when it is an absolute path, else
// `home`/.local/share/Quillfen/Cratera; empty when neither is usable.
[[nodiscard]] std::filesystem::path DataFolderFor(const char* xdgDataHome, const char* home);
// The data folder of the user running the program, from XDG_DATA_HOME and HOME.
[[nodiscard]] std::filesystem::path UserDataFolder();

// The log file in a data folder.
[[nodiscard]] std::filesystem::path ObservingLogPath(const std::filesystem::path& dataFolder);

// The head a new log starts with: the table's start and its row of seven titled columns.
[[nodiscard]] std::string LogHead();
// The row of one entry: eight cells, the last one empty, and two line feeds. The texts are kept
// whole however long they are.
[[nodiscard]] std::string LogRow(const LogEntry& entry);
// The seeing and transparency cell: "8/10, 4/5".
[[nodiscard]] std::string SeeingText(int seeing, int transparency);
// The magnification the dialog offers for a telescope, "%.0f"; 50 when the calculation gives
// more than 2000, less than 0 or nothing at all (no eyepiece).
[[nodiscard]] std::string PowerText(const ScopeData& scope);

// A log whose end was cut off (in the middle of a row or of a tag) made whole again: a broken
// tag at the end is dropped and an unfinished row is closed; a log without even the table's
// start gets the head. A whole log comes back unchanged.
[[nodiscard]] std::string RepairedLog(std::string_view log);
// The page shown, printed and exported: the log, repaired, followed by the table's end.
[[nodiscard]] std::string LogPage(std::string_view log);

// Reads the whole log. A missing log is created with its head (its folder too) and that head is
// returned; a log that can be neither read nor created is empty.
[[nodiscard]] std::string ReadLog(const std::filesystem::path& file);

// Status of the writes below: 0 on success, else an errno value.
// Appends a row to the log (repairing a damaged end first) and writes the whole file anew under
// a temporary name that is then renamed over the old one. A log that exists but cannot be read
// is not touched (EACCES).
[[nodiscard]] int AppendLogRow(const std::filesystem::path& file, std::string_view row);
// Writes the bytes as the file at `file`, whole, under a temporary name renamed over it.
[[nodiscard]] int WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace cratera
