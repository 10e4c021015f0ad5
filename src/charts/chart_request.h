#pragma once

// What a chart shows: the moment and place, the size, the orientation, the map's background and
// labels, and the file it goes to.

#include <filesystem>
#include <optional>
#include <string_view>

#include "astronomy/moment.h"

namespace cratera {

// Which features are labelled: none, the atlas's default subset, or every feature.
enum class ChartLabels { none, standard, all };

enum class ChartFormat { png, pdf };

// The largest side of a chart, pixels: a PNG of 8000 × 8000 is 256 MB while it is drawn.
inline constexpr int kMaxChartSide = 8000;
// Below this the legend no longer fits beside the disc.
inline constexpr int kMinChartSide = 200;
inline constexpr int kDefaultChartSide = 2000;

struct ChartPlace {
  double latitudeDeg = 0;   // north positive
  double longitudeDeg = 0;  // east positive
};

struct ChartRequest {
  MomentRecord utc{};
  std::optional<ChartPlace> place;  // the legend names it; none: the Earth's centre
  int zoneHoursWest = 0;            // the legend's clock: zone time, hours west of Greenwich
  int side = kDefaultChartSide;     // the square's side in pixels (a PDF page's resolution)
  bool northUp = true;              // false: the Moon turned half round
  bool eastOnRight = true;          // false: mirror-reversed (east on the left)
  bool photo = true;                // the photograph, else the drawn disc
  ChartLabels labels = ChartLabels::standard;
  // Labels moved apart where they would overlap, or left out ("Avoid label overlap").
  bool declutter = false;
  std::filesystem::path out;
  ChartFormat format = ChartFormat::png;
};

// The format of an output name by its extension (".png" or ".pdf", any case); none for others.
std::optional<ChartFormat> ChartFormatOfPath(const std::filesystem::path& path);

}  // namespace cratera
