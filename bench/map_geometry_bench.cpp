// The map geometry's costs: the nearest-feature query over a full catalogue (target
// under 0.3 ms) from the cached pixel positions and after a view change, setting up the projection,
// projecting every record, the curve operations of a full paint and the inverse projection. Runs
// on a synthetic 5,700-record catalogue spread over the disc, and on the shipped catalogue when
// the data build has made it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/feature_record.h"
#include "mapview/curves.h"
#include "mapview/map_geometry.h"
#include "mapview/projection.h"

namespace cratera {
namespace {

// A full table of records spread over the near side (and a little beyond the limbs).
std::vector<FeatureRecord> SyntheticCatalogue() {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<float> latitude(-88.f, 88.f), longitude(-105.f, 105.f);
  std::uniform_int_distribution<int> diameter(0, 300);
  std::vector<FeatureRecord> records(kMaxFeatureRecords);
  for (FeatureRecord& r : records) {
    r.latitude = latitude(random);
    r.longitude = longitude(random);
    r.diameterKm = static_cast<int16_t>(diameter(random));
    r.featureType = 1;
  }
  return records;
}

const std::vector<FeatureRecord>& Synthetic() {
  static const std::vector<FeatureRecord> records = SyntheticCatalogue();
  return records;
}

// The shipped catalogue, or an empty table when the data build has not made it.
const Catalogue& Shipped() {
  static const Catalogue catalogue = [] {
    Catalogue c;
    const std::filesystem::path root = CRATERA_RUNTIME_DIR;
    if (std::filesystem::exists(CatalogueFilePath(root))) (void)LoadCatalogueData(c, root);
    return c;
  }();
  return catalogue;
}

std::span<const FeatureRecord> Records(const benchmark::State& state) {
  if (state.range(0) == 0) return Synthetic();
  return Shipped().records();
}

bool Skip(benchmark::State& state, std::span<const FeatureRecord> records) {
  if (!records.empty()) return false;
  state.SkipWithError("no shipped catalogue under CRATERA_RUNTIME_DIR/Datafiles");
  return true;
}

void SetLabel(benchmark::State& state, std::span<const FeatureRecord> records) {
  state.SetLabel((state.range(0) == 0 ? "synthetic " : "shipped ") +
                 std::to_string(records.size()) + " records");
}

// Query points over the window, drawn once.
std::vector<Point> QueryPoints() {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> h(0, 1200), v(0, 900);
  std::vector<Point> points(1024);
  for (Point& p : points) p = {h(random), v(random)};
  return points;
}

// The map as a user sees it: a 1200 × 900 window, the disc at zoom 1.2 scrolled a little.
void OpenMap(MapGeometry& map, Rect& frame) {
  frame = Rect{-500, -700, 1900, 1700};
  map.InitialiseDrawnMap(frame, true, true);
}

void BM_NearestFeatureAt_Cached(benchmark::State& state) {
  const auto records = Records(state);
  if (Skip(state, records)) return;
  Rect frame;
  MapGeometry map;
  OpenMap(map, frame);
  const std::vector<Point> points = QueryPoints();
  (void)map.NearestFeatureAt(points[0], records);  // the paint's positions
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.NearestFeatureAt(points[i++ & 1023], records));
  }
  SetLabel(state, records);
}
BENCHMARK(BM_NearestFeatureAt_Cached)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The first query after a scroll: re-project the catalogue, then scan.
void BM_NearestFeatureAt_AfterViewChange(benchmark::State& state) {
  const auto records = Records(state);
  if (Skip(state, records)) return;
  Rect frame;
  MapGeometry map;
  OpenMap(map, frame);
  const std::vector<Point> points = QueryPoints();
  size_t i = 0;
  int32_t dh = 1;
  for (auto _ : state) {
    map.ScrollMap(dh, 0, frame, true, true);
    dh = -dh;
    benchmark::DoNotOptimize(map.NearestFeatureAt(points[i++ & 1023], records));
  }
  SetLabel(state, records);
}
BENCHMARK(BM_NearestFeatureAt_AfterViewChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The displayed list (every record) with a "shown" test, from the cached positions.
void BM_NearestFeatureAt_DisplayedList(benchmark::State& state) {
  const auto records = Records(state);
  if (Skip(state, records)) return;
  Rect frame;
  MapGeometry map;
  OpenMap(map, frame);
  std::vector<const FeatureRecord*> list;
  for (const FeatureRecord& r : records) list.push_back(&r);
  const std::vector<Point> points = QueryPoints();
  const FeatureShownTest withinRange = [](const FeatureRecord& r, const void*) {
    return r.longitude >= -90.0f && r.longitude <= 90.0f;
  };
  (void)map.FeaturePixels(records);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.NearestFeatureAt(points[i++ & 1023], list, records, withinRange));
  }
  SetLabel(state, records);
}
BENCHMARK(BM_NearestFeatureAt_DisplayedList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SetupProjection(benchmark::State& state) {
  Projection projection;
  ProjectionParams params;
  params.tiltXDeg = 3.5f;
  params.tiltYDeg = -2.0f;
  params.rotationDeg = 25.0f;
  for (auto _ : state) {
    params.frame.left ^= 1;
    projection.Setup(params);
    benchmark::DoNotOptimize(projection);
  }
}
BENCHMARK(BM_SetupProjection);

// SetupProjection and the pixel of every record, as a paint needs them.
void BM_SetupAndProjectAll(benchmark::State& state) {
  const auto records = Records(state);
  if (Skip(state, records)) return;
  Projection projection;
  ProjectionParams params;
  params.rotationDeg = state.range(1) != 0 ? 25.0f : 0.0f;
  std::vector<Point> pixels(records.size());
  for (auto _ : state) {
    params.frame.left ^= 1;
    projection.Setup(params);
    for (size_t i = 0; i < records.size(); ++i) {
      pixels[i] = projection.ProjectPixel(records[i].latitude, records[i].longitude);
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  SetLabel(state, records);
}
BENCHMARK(BM_SetupAndProjectAll)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->ArgNames({"shipped", "rotated"})
    ->Unit(benchmark::kMicrosecond);

// The size outlines of a full paint: a circle around every record.
void BM_CircleAroundEveryRecord(benchmark::State& state) {
  const auto records = Records(state);
  if (Skip(state, records)) return;
  const Projection projection;
  for (auto _ : state) {
    int32_t points = 0;
    for (const FeatureRecord& r : records) {
      const double radius = std::max(0.02, r.diameterKm / kMoonCircumferenceKm * 180.0);
      points += CircleAround(projection, r.latitude, r.longitude, radius).count;
    }
    benchmark::DoNotOptimize(points);
  }
  SetLabel(state, records);
}
BENCHMARK(BM_CircleAroundEveryRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The grid at 15-degree spacing: 13 meridians and 13 parallels.
void BM_Grid(benchmark::State& state) {
  const Projection projection;
  for (auto _ : state) {
    int32_t points = 0;
    for (int d = -90; d <= 90; d += 15) {
      points += Meridian(projection, d, true, true).line.count;
      points += Parallel(projection, d, true).line.count;
    }
    benchmark::DoNotOptimize(points);
  }
}
BENCHMARK(BM_Grid)->Unit(benchmark::kMicrosecond);

void BM_WindowToLatLon(benchmark::State& state) {
  ProjectionParams params;
  params.rotationDeg = 15.0f;
  params.tiltXDeg = 2.0f;
  const Projection projection(params);
  const std::vector<Point> points = QueryPoints();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(projection.WindowToLatLon(points[i++ & 1023]));
  }
}
BENCHMARK(BM_WindowToLatLon);

}  // namespace
}  // namespace cratera
