#pragma once

// cratera-chart's command line: the chart request it asks for, or the reason it is refused.

#include <optional>
#include <string>
#include <vector>

#include "charts/chart_request.h"

namespace cratera::chart {

extern const char* const kUsage;

struct ParsedCommandLine {
  bool help = false;  // --help: print the usage and exit 0
  ChartRequest request;
};

// Reads argv[1..]; nothing, with `error` set, when an option is unknown, repeated, malformed or
// missing, or two options contradict each other.
std::optional<ParsedCommandLine> ParseChartCommandLine(const std::vector<std::string>& args,
                                                       std::string& error);

}  // namespace cratera::chart
