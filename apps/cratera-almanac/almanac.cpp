#include "almanac.h"

#include <algorithm>
#include <string_view>

#include "commands.h"

namespace cratera::almanac {
namespace {

constexpr const char* kUsage =
    "usage: cratera-almanac COMMAND [OPTIONS]\n"
    "       cratera-almanac --help\n"
    "Times are UTC in the form YYYY-MM-DDTHH:MM; --format text (default) or csv.\n"
    "Every command reads and writes dates in the proleptic Gregorian calendar, also before\n"
    "1583 (no Julian-calendar dates, eclipses included).\n"
    "\n"
    "  moon      --utc T [--utc T ...] | --from T --to T --step-days D\n"
    "            age, illumination, distance, diameter, ecliptic position, colongitude, phase\n"
    "  lunation  --utc T [--utc T ...]\n"
    "            the principal phases of the lunation that contains each time\n"
    "  apsides   --year Y --month M | --from-year Y1 --to-year Y2\n"
    "            perigees and apogees\n"
    "  riseset   --lat LAT --lon LON --zone Z --date YYYY-MM-DD [--days N]\n"
    "            moonrise, transit and moonset in zone time (latitude north positive,\n"
    "            longitude east positive, zone in hours west of Greenwich, no daylight saving)\n"
    "  eclipses  --from Y1 --to Y2 [--zone Z] [--only-month M --only-day D] [--total] [--partial]\n"
    "            lunar eclipses, dated in zone time\n"
    "  events    --from YYYY-MM-DD --to YYYY-MM-DD --format ics|csv\n"
    "            phases, perigees, apogees and lunar eclipses as calendar events\n"
    "  tonight   [--lat LAT --lon LON] [--zone Z]\n"
    "            the Moon now, with today's rise and set (Greenwich and the system's zone\n"
    "            unless given)\n";

struct Command {
  std::string_view name;
  std::vector<OptionRule> rules;
};

const std::vector<Command>& commands() {
  static const std::vector<Command> kCommands = {
      {"moon",
       {{"utc", true, true}, {"from", true, false}, {"to", true, false},
        {"step-days", true, false}, {"format", true, false}}},
      {"lunation", {{"utc", true, true}, {"format", true, false}}},
      {"apsides",
       {{"year", true, false}, {"month", true, false}, {"from-year", true, false},
        {"to-year", true, false}, {"format", true, false}}},
      {"riseset",
       {{"lat", true, false}, {"lon", true, false}, {"zone", true, false}, {"date", true, false},
        {"days", true, false}, {"format", true, false}}},
      {"eclipses",
       {{"from", true, false}, {"to", true, false}, {"zone", true, false},
        {"only-month", true, false}, {"only-day", true, false}, {"total", false, false},
        {"partial", false, false}, {"format", true, false}}},
      {"events", {{"from", true, false}, {"to", true, false}, {"format", true, false}}},
      {"tonight", {{"lat", true, false}, {"lon", true, false}, {"zone", true, false}}},
  };
  return kCommands;
}

// "--help" anywhere, or "-h" or "help" in place of the command, asks for the usage.
bool asksForHelp(const std::vector<std::string>& args) {
  if (!args.empty() && (args[0] == "-h" || args[0] == "help")) return true;
  return std::find(args.begin(), args.end(), "--help") != args.end();
}

std::optional<OutputFormat> readFormat(const CommandLine& line, std::string& error) {
  const std::string* text = optionValue(line, "format");
  const bool calendar = line.command == "events";
  if (!text) {
    if (calendar) {
      error = "events needs --format ics or --format csv";
      return std::nullopt;
    }
    return OutputFormat::kText;
  }
  if (*text == "csv") return OutputFormat::kCsv;
  if (*text == "text" && !calendar) return OutputFormat::kText;
  if (*text == "ics" && calendar) return OutputFormat::kIcs;
  error = "unknown format '" + *text + "' for '" + line.command + "'";
  return std::nullopt;
}

}  // namespace

const std::string* optionValue(const CommandLine& line, std::string_view name) {
  const auto it = line.values.find(name);
  return it == line.values.end() || it->second.empty() ? nullptr : &it->second.front();
}

bool hasOption(const CommandLine& line, std::string_view name) {
  return line.values.find(name) != line.values.end();
}

int runAlmanac(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const Clock& clock) {
  if (asksForHelp(args)) {
    out << kUsage;
    out.flush();
    return out ? 0 : 1;
  }
  std::string error;
  const Command* command = nullptr;
  if (!args.empty())
    for (const Command& c : commands())
      if (c.name == args[0]) command = &c;

  bool ok = false;
  if (!command) {
    error = args.empty() ? "no command given" : "unknown command '" + args[0] + "'";
  } else if (const auto line = splitCommandLine(args, command->rules, error)) {
    if (line->command == "tonight") {
      ok = runTonight(*line, clock, out, error);
    } else if (const auto format = readFormat(*line, error)) {
      if (line->command == "moon") ok = runMoon(*line, *format, out, error);
      if (line->command == "lunation") ok = runLunation(*line, *format, out, error);
      if (line->command == "apsides") ok = runApsides(*line, *format, out, error);
      if (line->command == "riseset") ok = runRiseSet(*line, *format, out, error);
      if (line->command == "eclipses") ok = runEclipses(*line, *format, out, error);
      if (line->command == "events") ok = runEvents(*line, *format, out, error);
    }
  }
  if (!ok) {
    err << "cratera-almanac: " << error << "\n\n" << kUsage;
    return 2;
  }
  out.flush();
  return out ? 0 : 1;
}

}  // namespace cratera::almanac
