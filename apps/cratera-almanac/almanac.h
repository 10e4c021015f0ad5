#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "astronomy/clock.h"

namespace cratera::almanac {

// Runs one almanac command line (argv without the program name), writing tables to `out` and
// messages to `err`. "--help" prints the usage to `out`. Returns the process exit code: 0 done
// (the usage asked for included), 2 unknown or malformed arguments (after printing the usage to
// `err`), 1 when the output could not be written.
int runAlmanac(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const Clock& clock);

}  // namespace cratera::almanac
