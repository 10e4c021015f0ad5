#include "almanac_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace cratera::almanac {
namespace {

std::optional<int> digits(std::string_view text, std::size_t width) {
  if (text.size() != width) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A number may carry an explicit plus sign ("+10"); the parsers below take none, so it is dropped
// here. A sign after it ("+-10", "++10") stays and is refused.
std::string_view withoutPlus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

const OptionRule* findRule(const std::vector<OptionRule>& rules, std::string_view name) {
  for (const OptionRule& rule : rules)
    if (rule.name == name) return &rule;
  return nullptr;
}

}  // namespace

std::optional<CommandLine> splitCommandLine(const std::vector<std::string>& args,
                                            const std::vector<OptionRule>& rules,
                                            std::string& error) {
  CommandLine line;
  if (args.empty()) {
    error = "no command given";
    return std::nullopt;
  }
  line.command = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg.size() < 3 || arg.substr(0, 2) != "--") {
      error = "unexpected argument '" + std::string(arg) + "'";
      return std::nullopt;
    }
    const std::string_view name = arg.substr(2);
    const OptionRule* rule = findRule(rules, name);
    if (!rule) {
      error = "unknown option '" + std::string(arg) + "' for '" + line.command + "'";
      return std::nullopt;
    }
    auto& slot = line.values[std::string(name)];
    if (!slot.empty() && !rule->repeatable) {
      error = "option '" + std::string(arg) + "' given twice";
      return std::nullopt;
    }
    if (rule->takesValue) {
      if (i + 1 >= args.size()) {
        error = "option '" + std::string(arg) + "' needs a value";
        return std::nullopt;
      }
      slot.push_back(args[++i]);
    } else {
      slot.emplace_back();
    }
  }
  return line;
}

std::optional<MomentRecord> parseDate(std::string_view text, std::string& error) {
  std::optional<int> year, month, day;
  if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
    year = digits(text.substr(0, 4), 4);
    month = digits(text.substr(5, 2), 2);
    day = digits(text.substr(8, 2), 2);
  }
  if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 ||
      *day > daysInMonth(*month, *year)) {
    error = "'" + std::string(text) + "' is not a date of the form YYYY-MM-DD";
    return std::nullopt;
  }
  MomentRecord moment;
  moment.year = static_cast<int16_t>(*year);
  moment.month = static_cast<int16_t>(*month);
  moment.day = static_cast<int16_t>(*day);
  moment.weekday = static_cast<int16_t>(weekdayOf(*year, *month, *day));
  moment.hour = moment.minute = moment.second = 0;
  return moment;
}

std::optional<MomentRecord> parseUtcTime(std::string_view text, std::string& error) {
  std::optional<MomentRecord> moment;
  if (text.size() == 16 && text[10] == 'T' && text[13] == ':') {
    std::string ignored;
    moment = parseDate(text.substr(0, 10), ignored);
    const auto hour = digits(text.substr(11, 2), 2);
    const auto minute = digits(text.substr(14, 2), 2);
    if (moment && hour && minute && *hour < 24 && *minute < 60) {
      moment->hour = static_cast<int16_t>(*hour);
      moment->minute = static_cast<int16_t>(*minute);
      return moment;
    }
  }
  error = "'" + std::string(text) + "' is not a UTC time of the form YYYY-MM-DDTHH:MM";
  return std::nullopt;
}

std::optional<double> parseReal(std::string_view text, double low, double high,
                                std::string_view what, std::string& error) {
  double value = 0;
  const std::string_view body = withoutPlus(text);
  const char* end = body.data() + body.size();
  const auto [ptr, ec] = std::from_chars(body.data(), end, value);
  if (body.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < low ||
      value > high) {
    error = std::string(what) + " must be a number from " + number(low) + " to " + number(high) +
            ", not '" + std::string(text) + "'";
    return std::nullopt;
  }
  return value;
}

std::optional<int> parseWhole(std::string_view text, int low, int high, std::string_view what,
                              std::string& error) {
  int value = 0;
  const std::string_view body = withoutPlus(text);
  const char* end = body.data() + body.size();
  const auto [ptr, ec] = std::from_chars(body.data(), end, value);
  if (body.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
    error = std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
            std::to_string(high) + ", not '" + std::string(text) + "'";
    return std::nullopt;
  }
  return value;
}

}  // namespace cratera::almanac
