#pragma once

// What the Feature Information window shows of a feature, as text: the four header lines (name,
// position, size, atlas references) and the body handed to its page view (the origin of the
// name, or the observing notes with the "Best seen" line).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/feature_record.h"

namespace cratera {

class Catalogue;

enum class FeatureTextMode { kOrigin, kNotes };

// Days from New Moon to the morning terminator's crossing of a longitude: the terminator moves
// 360° in a synodic month of 29.530589 days, 12.19 degrees a day.
inline constexpr double kTerminatorDegreesPerDay = 12.190749056850848;
// Days from the morning to the evening crossing: half a synodic month.
inline constexpr double kMorningToEveningDays = 14.7652945;

// Whole feet of `metres`: × 3936 / 1200.
constexpr int FeetFromMetres(int metres) {
  return static_cast<int>(std::int64_t{metres} * 3936 / 1200);
}
// The diameter-to-depth ratio as shown: r = diameter × 5280 / depth, written as the integer part
// of (r + 9) divided by 10, times 10 (so 52.8 shows as 60). 0 for a depth that is not positive.
int DepthRatio(int diameterKm, int depthMetres);

// Height of the header for a window font of `size` pixels: four lines, at least 20 pixels.
constexpr int FeatureHeaderHeight(int size) { return 4 * size + 9 < 20 ? 20 : 4 * size + 9; }

// The header's texts (Windows-1252). The first line is drawn in two styles: `name` in bold
// (with the alternate name), `interest` plain after it (may be empty).
struct FeatureHeaderLines {
  std::string name;
  std::string interest;
  std::string position;    // "Lat …  Long …"
  std::string size;        // "Year: …" or "Dia:  …"
  std::string references;  // the three atlases (may be empty)
};

// `alternateName` is the record's alternate name (empty: none); `dms` writes degrees, minutes
// and seconds; `metric` kilometres and metres instead of miles and feet.
FeatureHeaderLines BuildFeatureHeader(const FeatureRecord& feature, std::string_view alternateName,
                                      bool dms, bool metric);

// The "Best seen" line of the notes, markup included: "<b>Best seen:</b> Day 8 (1 days after
// First Quarter), Day 22 (1 days after Third Quarter).<BR><P>"; empty when the morning crossing
// falls on day 0.
std::string BestSeenLine(double longitudeDeg);

// Reads a plain file named by a program path ("Datafiles\…"); nothing when it cannot be read.
using IncludedFileReader = std::function<std::optional<std::string>(std::string_view path)>;

// The body of the window for the feature in the mode: the detail text without its heading line;
// a text that begins with the byte 0xBC takes the rest of its first line as the name of a plain
// file in "Datafiles\" whose contents (less its last byte) come first, then the rest of the text;
// a text of 2 bytes or fewer is empty. The origin text follows its type's prefix ("Named after "
// …) when it is not empty; the notes follow the "Best seen" line.
std::string BuildFeatureText(const Catalogue& catalogue, const FeatureRecord& feature,
                             FeatureTextMode mode, const IncludedFileReader& readIncluded);

}  // namespace cratera
