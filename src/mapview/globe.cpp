#include "mapview/globe.h"

#include <algorithm>
#include <cstdint>

namespace cratera {
namespace {

constexpr int kGridSpacing = 15;
constexpr int kMarkCount = 30;
constexpr int kMarkStep = 6;
constexpr double kMarkRadiusDeg = 4.0;

}  // namespace

bool GlobeTurn::MoveTo(Point point) {
  const auto dx = static_cast<int16_t>(point.x - last.x);
  const auto dy = static_cast<int16_t>(point.y - last.y);
  if (dx == 0 && dy == 0) return false;
  last = point;
  tiltXDeg += dx;
  tiltYDeg += dy;
  return true;
}

Rect GlobeSquare(const Rect& client) {
  const int32_t side = std::min(client.right, client.bottom);
  return {client.left, client.top, side, side};
}

ProjectionParams GlobeProjectionParams(const ProjectionParams& map, const Rect& client,
                                       const GlobeTurn& turn) {
  ProjectionParams params = map;
  params.frame = GlobeSquare(client);
  params.tiltXDeg = turn.tiltXDeg;
  params.tiltYDeg = turn.tiltYDeg;
  params.rotationDeg = 0;
  return params;
}

std::vector<Polyline> GlobeLines(const Projection& projection) {
  std::vector<Polyline> lines;
  lines.reserve(2 * (360 / kGridSpacing + 1) + kMarkCount);
  for (int lon = -180; lon <= 180; lon += kGridSpacing)
    lines.push_back(Meridian(projection, lon, false, true).line);
  for (int lat = -180; lat <= 180; lat += kGridSpacing)
    lines.push_back(Parallel(projection, lat, false).line);
  for (int i = 1; i <= kMarkCount; ++i) {
    const double at = kMarkStep * i - 90;
    lines.push_back(CircleAround(projection, at, at, kMarkRadiusDeg));
  }
  return lines;
}

}  // namespace cratera
