#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astronomy/moment.h"

namespace cratera::almanac {

enum class OutputFormat { kText, kCsv, kIcs };

// A command line split into its subcommand and options. Every option of this program takes one
// value except the flags that a subcommand declares.
struct CommandLine {
  std::string command;
  std::map<std::string, std::vector<std::string>, std::less<>> values;  // option -> its values
};

struct OptionRule {
  std::string_view name;  // without the leading "--"
  bool takesValue;
  bool repeatable;
};

// Splits argv[1..] against the rules of the subcommand; a message in `error` on failure.
std::optional<CommandLine> splitCommandLine(const std::vector<std::string>& args,
                                            const std::vector<OptionRule>& rules,
                                            std::string& error);

// Field readers. Each returns nothing and sets `error` when the text is malformed or out of range.
std::optional<MomentRecord> parseUtcTime(std::string_view text, std::string& error);  // YYYY-MM-DDTHH:MM
std::optional<MomentRecord> parseDate(std::string_view text, std::string& error);     // YYYY-MM-DD
std::optional<double> parseReal(std::string_view text, double low, double high, std::string_view what,
                                std::string& error);
std::optional<int> parseWhole(std::string_view text, int low, int high, std::string_view what,
                              std::string& error);

}  // namespace cratera::almanac
