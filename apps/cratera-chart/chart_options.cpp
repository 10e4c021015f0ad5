#include "chart_options.h"

#include "almanac_options.h"

namespace cratera::chart {
namespace {

using almanac::OptionRule;

const std::vector<OptionRule> kRules = {
    {"utc", true, false},      {"lat", true, false},       {"lon", true, false},
    {"zone", true, false},     {"size", true, false},      {"south-up", false, false},
    {"mirror", false, false},  {"photo", false, false},    {"drawn", false, false},
    {"labels", true, false},   {"declutter", false, false}, {"out", true, false},
    {"help", false, false}};

const std::string* Value(const almanac::CommandLine& line, const char* name) {
  const auto it = line.values.find(name);
  return it == line.values.end() || it->second.empty() ? nullptr : &it->second.front();
}

bool Has(const almanac::CommandLine& line, const char* name) {
  return line.values.find(name) != line.values.end();
}

}  // namespace

const char* const kUsage =
    "usage: cratera-chart --utc YYYY-MM-DDTHH:MM [--lat L --lon L --zone Z] [--size N]\n"
    "                     [--south-up] [--mirror] [--photo|--drawn] [--labels none|default|all]\n"
    "                     [--declutter] --out FILE.png|FILE.pdf\n"
    "  A chart of the Moon at that moment: the photograph (or the drawn disc) with the night\n"
    "  side, the terminator and the labels, a legend, a scale bar and north and east marks.\n"
    "  --lat/--lon   the place the legend names (degrees, north and east positive)\n"
    "  --zone        the legend's clock, hours west of Greenwich (default 0, Universal Time)\n"
    "  --size        the square's side in pixels, or a PDF page's resolution (200 to 8000,\n"
    "                default 2000)\n"
    "  --south-up    the Moon turned half round; --mirror puts east on the left\n"
    "Exit status: 0 written, 1 the data or the output failed, 2 bad arguments.\n";

std::optional<ParsedCommandLine> ParseChartCommandLine(const std::vector<std::string>& args,
                                                       std::string& error) {
  std::vector<std::string> line{"cratera-chart"};
  line.insert(line.end(), args.begin(), args.end());
  const auto split = almanac::splitCommandLine(line, kRules, error);
  if (!split) return std::nullopt;
  ParsedCommandLine parsed;
  if (Has(*split, "help")) {
    parsed.help = true;
    return parsed;
  }
  ChartRequest& request = parsed.request;

  const std::string* utc = Value(*split, "utc");
  const std::string* out = Value(*split, "out");
  if (utc == nullptr || out == nullptr) {
    error = "--utc and --out are required";
    return std::nullopt;
  }
  const auto moment = almanac::parseUtcTime(*utc, error);
  if (!moment) return std::nullopt;
  request.utc = *moment;

  const std::string* lat = Value(*split, "lat");
  const std::string* lon = Value(*split, "lon");
  if ((lat == nullptr) != (lon == nullptr)) {
    error = "--lat and --lon go together";
    return std::nullopt;
  }
  if (lat != nullptr) {
    const auto latitude = almanac::parseReal(*lat, -90, 90, "--lat", error);
    if (!latitude) return std::nullopt;
    const auto longitude = almanac::parseReal(*lon, -180, 180, "--lon", error);
    if (!longitude) return std::nullopt;
    request.place = ChartPlace{*latitude, *longitude};
  }
  if (const std::string* zone = Value(*split, "zone")) {
    const auto hours = almanac::parseWhole(*zone, -14, 12, "--zone", error);
    if (!hours) return std::nullopt;
    request.zoneHoursWest = *hours;
  }
  if (const std::string* size = Value(*split, "size")) {
    const auto side = almanac::parseWhole(*size, kMinChartSide, kMaxChartSide, "--size", error);
    if (!side) return std::nullopt;
    request.side = *side;
  }

  // South up turns the Moon half round, which also brings east to the left; a mirror swaps
  // east again.
  request.northUp = !Has(*split, "south-up");
  request.eastOnRight = request.northUp != Has(*split, "mirror");

  if (Has(*split, "photo") && Has(*split, "drawn")) {
    error = "--photo and --drawn exclude each other";
    return std::nullopt;
  }
  request.photo = !Has(*split, "drawn");

  if (const std::string* labels = Value(*split, "labels")) {
    if (*labels == "none") {
      request.labels = ChartLabels::none;
    } else if (*labels == "default") {
      request.labels = ChartLabels::standard;
    } else if (*labels == "all") {
      request.labels = ChartLabels::all;
    } else {
      error = "--labels must be none, default or all, not '" + *labels + "'";
      return std::nullopt;
    }
  }
  request.declutter = Has(*split, "declutter");

  const auto format = ChartFormatOfPath(*out);
  if (!format) {
    error = "--out must name a .png or .pdf file, not '" + *out + "'";
    return std::nullopt;
  }
  request.out = *out;
  request.format = *format;
  return parsed;
}

}  // namespace cratera::chart
