#include "mapview/qt/status_line.h"

#include <cmath>
#include <cstdio>

#include "mapview/map_tools.h"
#include "mapview/projection.h"
#include "resources/string_table.h"
#include "shell/qt/port.h"
#include "shell/text_style.h"
#include "shell/units.h"

namespace cratera {
namespace {

constexpr int kBaselineAboveBottom = 4;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

Rect MapAreaOf(const Rect& client) {
  Rect area = client;
  area.bottom -= kStatusLineHeight;
  if (area.bottom < area.top) area.bottom = area.top;
  return area;
}

std::string StatusLineText(bool hasList, int featureCount, int discWidth, bool metric,
                           float zoom) {
  std::string text;
  if (hasList && discWidth > 0) {
    double resolution = 1.0 / (discWidth * kPi / kMoonDiameterKm / 2.0);
    if (!metric) resolution = MilesFromKm(resolution);
    const std::string unit(stringResource(metric ? 13012 : 13013));
    char part[160];
    std::snprintf(part, sizeof part, "%d %s %5.2f %s%s", featureCount,
                  "Features shown. Detail seen:", resolution, unit.c_str(), "/pixel");
    text = part;
  }
  char zoomPart[64];
  std::snprintf(zoomPart, sizeof zoomPart, "  Photo zoom: %.0f%%", zoom * 100.0);
  text += zoomPart;
  return text;
}

void StatusLine::Draw(Port& port, const Rect& client, TextStyle& style) const {
  const Rect strip{client.left, client.bottom - kStatusLineHeight, client.right, client.bottom};
  port.EraseRect(strip);
  port.ApplyTextStyle(style);
  const int width = port.TextWidth(text_);
  port.MoveTo((client.left + client.right) / 2 - width / 2, client.bottom - kBaselineAboveBottom);
  port.DrawString(text_);
}

}  // namespace cratera
