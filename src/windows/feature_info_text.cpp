#include "windows/feature_info_text.h"

#include <cmath>
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "catalogue/feature_types.h"
#include "catalogue/feature_values.h"
#include "shell/format.h"
#include "shell/pstring.h"
#include "shell/units.h"

namespace cratera {
namespace {

// The byte that makes a detail text start with a file's contents.
constexpr unsigned char kIncludeMarker = 0xBC;
// Texts this short are only line-break leftovers.
constexpr std::size_t kShortestText = 2;

std::string Number(std::int64_t value) { return std::to_string(value); }

// One dimension of the size line, with its unit: whole kilometres, or whole miles.
std::string Dimension(int km, bool metric) {
  const auto miles = static_cast<std::int64_t>(MilesFromKm(km));
  return Number(metric ? km : miles) + (metric ? " km " : " miles ");
}

// The quarter a number of days after New Moon is counted from, as the "Best seen" line says it.
std::string MorningDay(int day) {
  std::string text = "Day " + Number(day) + " (";
  if (day == 7) {
    text += "First Quarter";
  } else if (day < 7) {
    text += Number(day) + " days after New Moon";
  } else if (day == 14) {
    text += "Full Moon";
  } else {
    text += Number(day - 7) + " days after First Quarter";
  }
  return text + ")";
}

std::string EveningDay(int day) {
  std::string text = "Day " + Number(day) + " (";
  if (day == 21) {
    text += "Third Quarter";
  } else if (day < 22) {
    text += Number(day - 14) + " days after Full Moon";
  } else {
    text += Number(day - 21) + " days after Third Quarter";
  }
  return text + ").";
}

// The text after the first line break (a carriage return or line feed, and a line feed after a
// carriage return), and the first line itself.
std::pair<std::string_view, std::string_view> SplitFirstLine(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) return {text, {}};
  std::size_t rest = end + 1;
  if (text[end] == '\r' && rest < text.size() && text[rest] == '\n') ++rest;
  return {text.substr(0, end), text.substr(rest)};
}

}  // namespace

int DepthRatio(int diameterKm, int depthMetres) {
  if (depthMetres <= 0) return 0;
  const float ratio = static_cast<float>(diameterKm * 5280.0 / depthMetres);
  return static_cast<int>(ratio + 9.0) / 10 * 10;
}

FeatureHeaderLines BuildFeatureHeader(const FeatureRecord& feature, std::string_view alternateName,
                                      bool dms, bool metric) {
  FeatureHeaderLines lines;
  lines.name = std::string(NameText(feature));
  if (!alternateName.empty()) lines.name += " (" + std::string(alternateName) + ")";
  if (feature.interestLevel >= kFirstShownInterestLevel) {
    const PString interest = LoadStringResource(137, feature.interestLevel);
    lines.interest = (alternateName.empty() ? "    " : "  ") + std::string("[ ") +
                     std::string(PStringText(interest)) + " ]";
  }

  lines.position = "Lat " + FormatDegrees(feature.latitude, dms, kHemisphereNorthSouth) +
                   "  Long " + FormatDegrees(feature.longitude, dms, kHemisphereEastWest);

  if (feature.featureType == kLandingSite) {
    lines.size = "Year: " + Number(feature.depthOrYear);
  } else {
    lines.size = "Dia:  ";
    if (feature.elongation == 0) {
      lines.size += Dimension(feature.diameterKm, metric);
    } else {
      const FeatureAxes axes = AxesOf(feature);
      lines.size += Dimension(axes.firstKm, metric) + "x " + Dimension(axes.secondKm, metric);
    }
    lines.size += "  ";
    const int depth = feature.depthOrYear;
    if (depth != 0) {
      const int magnitude = std::abs(depth);
      lines.size += (depth > 0 ? "Depth: " : "Height: ") +
                    Number(metric ? magnitude : FeetFromMetres(magnitude)) +
                    (metric ? " meters" : " feet");
      if (depth > 0) lines.size += "  Ratio: " + Number(DepthRatio(feature.diameterKm, depth));
    }
  }

  const int chart = ZelvornChart(feature.atlasRefs);
  const int page = QuentariPage(feature.atlasRefs);
  if (chart != 0) lines.references = "Zelvorn: " + Number(chart);
  if (page != 0) lines.references += "  Quentari: " + Number(page);
  if (feature.plateRefs != 0) lines.references += "  Holbraxe: " + FormatPlateRefs(feature.plateRefs);
  return lines;
}

std::string BestSeenLine(double longitudeDeg) {
  const double days = (90.0 - longitudeDeg) / kTerminatorDegreesPerDay;
  const int morning = static_cast<int>(std::ceil(days));
  if (morning == 0) return {};
  std::string line = "<b>Best seen:</b> ";
  if (morning >= 15) {
    line += "Full Moon";
  } else {
    const int evening = static_cast<int>(std::floor(days + kMorningToEveningDays));
    line += MorningDay(morning) + ", " + EveningDay(evening);
  }
  return line + "<BR><P>";
}

std::string BuildFeatureText(const Catalogue& catalogue, const FeatureRecord& feature,
                             FeatureTextMode mode, const IncludedFileReader& readIncluded) {
  const std::string_view detail = mode == FeatureTextMode::kOrigin ? catalogue.originText(feature)
                                                                   : catalogue.notesText(feature);
  const std::string_view body = DetailBody(detail);

  std::string text;
  if (!body.empty() && static_cast<unsigned char>(body.front()) == kIncludeMarker) {
    const auto [firstLine, rest] = SplitFirstLine(body);
    const std::string path = "Datafiles\\" + std::string(firstLine.substr(1));
    if (readIncluded) {
      if (const std::optional<std::string> contents = readIncluded(path); contents && !contents->empty())
        text.assign(*contents, 0, contents->size() - 1);
    }
    text += rest;
  } else {
    text = body;
  }
  if (text.size() <= kShortestText) text.clear();

  if (mode == FeatureTextMode::kOrigin) {
    if (text.empty()) return text;
    return std::string(OriginPrefix(feature.featureType)) + text;
  }
  return BestSeenLine(feature.longitude) + text;
}

}  // namespace cratera
