// PaintMap's cost on a 1048 × 720 main window with the shipped catalogue: the default display
// subset at zoom 1 (target under 8 ms), every feature labelled (under 40 ms), the paints of a
// drag at zoom 2 (under 8 ms) and of a drag over the photograph. The drawn disc with the
// terminator and the grid; the Moon full, so that the automatic longitude range lets the whole
// near side through.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "astronomy/pipeline.h"
#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "mapview/map_geometry.h"
#include "mapview/qt/map_painter.h"
#include "mapview/qt/map_photo.h"
#include "offscreen_application.h"
#include "shell/qt/port.h"
#include "tools/display_options.h"
#include "tools/user_subset.h"

namespace cratera {
namespace {

constexpr int kClientWidth = 1048;
constexpr int kClientHeight = 720;

// A main window's worth of map: the port, a window of the client size, the records and the
// painter, as the atlas has them after start-up.
struct Scene {
  Scene()
      : options(DefaultDisplayOptions(MeasurementSystem::metric)),
        subset(DefaultUserSubset(false)),
        filter(catalogue, subset, options),
        painter(MapScene{port, options, subset, catalogue, geometry, filter, sky}) {
    const std::filesystem::path root = CRATERA_RUNTIME_DIR;
    if (std::filesystem::exists(CatalogueFilePath(root))) (void)LoadCatalogueData(catalogue, root);
    window.resize(kClientWidth, kClientHeight);
    port.RegisterWindow(&window);
    options.showMoonPhoto = 0;
    options.hideTerminator = 0;
    options.mapFrame = kDrawnMapDisc;
    geometry.InitialiseDrawnMap(options.mapFrame, true, true);
    sky.colongitude = 90.5;
    sky.lastAge = 14.9f;
    filter.ApplyAutomaticLongitudeRange(sky.colongitude);
    (void)filter.RebuildDisplayList(kDropUserSubset);
    painter.SetHasDisplayedList(true);
  }
  ~Scene() { port.UnregisterWindow(&window); }

  void Paint() {
    port.SetPort(&window);
    port.BeginPortPaint(&window);
    painter.PaintMap();
    port.EndPortPaint(&window);
  }

  Port port;
  QWidget window;
  Catalogue catalogue;
  DisplayOptions options;
  UserSubset subset;
  MapGeometry geometry;
  AstronomyState sky;
  DisplayFilter filter;
  MapPainter painter;
};

void Report(benchmark::State& state, Scene& scene) {
  state.counters["displayed"] = scene.filter.displayedCount();
  state.counters["drawn"] = scene.painter.features().drawnCount();
}

// With CRATERA_BENCH_SNAPSHOTS naming a folder, each benchmark's last paint is saved there as
// <name>.png, so that the pictures of two builds can be compared pixel for pixel (a drag's
// picture depends on the number of iterations: run both with --benchmark_min_time=1e-9 for one).
void SaveSnapshot(const Scene& scene, const char* name) {
  const char* folder = std::getenv("CRATERA_BENCH_SNAPSHOTS");
  if (folder == nullptr || scene.painter.offscreen() == nullptr) return;
  const std::filesystem::path path = std::filesystem::path(folder) / (std::string(name) + ".png");
  (void)scene.painter.offscreen()->image().copy().save(QString::fromStdString(path.string()));
}

void BM_PaintMapDefaultSubset(benchmark::State& state) {
  OffscreenApplication();
  Scene scene;
  scene.Paint();  // fonts made and labels laid out once, as after start-up
  for (auto _ : state) scene.Paint();
  Report(state, scene);
  SaveSnapshot(scene, "DefaultSubset");
}
BENCHMARK(BM_PaintMapDefaultSubset)->Unit(benchmark::kMillisecond);

void BM_PaintMapEveryFeatureLabelled(benchmark::State& state) {
  OffscreenApplication();
  Scene scene;
  scene.subset.sizeAboveOn = 0;
  for (TypeAttributes& a : scene.subset.typeAttributes) a.showLabel = 1;
  (void)scene.filter.RebuildDisplayList(kDropUserSubset);
  scene.Paint();
  for (auto _ : state) scene.Paint();
  Report(state, scene);
  SaveSnapshot(scene, "EveryFeatureLabelled");
}
BENCHMARK(BM_PaintMapEveryFeatureLabelled)->Unit(benchmark::kMillisecond);

// The same with "Avoid label overlap": every label placed by priority before the paint.
void BM_PaintMapEveryFeatureLabelledDecluttered(benchmark::State& state) {
  OffscreenApplication();
  Scene scene;
  scene.subset.sizeAboveOn = 0;
  for (TypeAttributes& a : scene.subset.typeAttributes) a.showLabel = 1;
  scene.options.avoidLabelOverlap = 1;
  (void)scene.filter.RebuildDisplayList(kDropUserSubset);
  scene.Paint();
  for (auto _ : state) scene.Paint();
  Report(state, scene);
  SaveSnapshot(scene, "EveryFeatureLabelledDecluttered");
}
BENCHMARK(BM_PaintMapEveryFeatureLabelledDecluttered)->Unit(benchmark::kMillisecond);

void BM_PaintMapDraggingAtZoom2(benchmark::State& state) {
  OffscreenApplication();
  Scene scene;
  Rect& frame = scene.options.mapFrame;
  const Rect client{0, 0, kClientWidth, kClientHeight};
  for (int i = 0; i < 5; ++i)
    (void)scene.geometry.SetZoom(ZoomCommand::zoomIn, frame, true, true,
                                 scene.catalogue.records(), Point{524, 360}, nullptr, client);
  scene.painter.ReleaseTypeFonts();
  // The middle of the disc in the window, then dragged back and forth as the pointer moves.
  OffsetRect(frame, -frame.left - 1500, -frame.top - 1640);
  scene.Paint();
  int step = 0;
  for (auto _ : state) {
    const int d = (step++ % 20) < 10 ? 6 : -6;
    scene.geometry.ScrollMap(d, d / 2, frame, true, true);
    scene.Paint();
  }
  state.counters["zoom"] = scene.geometry.zoom();
  Report(state, scene);
  SaveSnapshot(scene, "DraggingAtZoom2");
}
BENCHMARK(BM_PaintMapDraggingAtZoom2)->Unit(benchmark::kMillisecond);

// The drag over the photograph of the first set (when the data build made one), at the zoom
// that keeps the drawn disc's size.
void BM_PaintMapPhotoDragging(benchmark::State& state) {
  OffscreenApplication();
  Scene scene;
  MapPhoto photo(CRATERA_RUNTIME_DIR);
  bool changed = false;
  if (!photo.Ensure(PhotoRequest{}, changed)) {
    state.SkipWithError("no photograph set in the data");
    return;
  }
  scene.options.showMoonPhoto = 1;
  scene.painter.SetPhotoPainter([&](Port& port, const Rect& disc) { return photo.Draw(port, disc); });
  Rect& frame = scene.options.mapFrame;
  const Rect client{0, 0, kClientWidth, kClientHeight};
  scene.geometry.UsePhoto(photo.disc(), 0, 0, 0, true, frame.right);
  (void)scene.geometry.SetZoom(ZoomCommand::relayout, frame, true, true, scene.catalogue.records(),
                               Point{524, 360}, nullptr, client);
  OffsetRect(frame, -frame.left - 500, -frame.top - 600);
  scene.Paint();
  int step = 0;
  for (auto _ : state) {
    const int d = (step++ % 20) < 10 ? 6 : -6;
    scene.geometry.ScrollMap(d, d / 2, frame, true, true);
    scene.Paint();
  }
  state.counters["zoom"] = scene.geometry.zoom();
  Report(state, scene);
  SaveSnapshot(scene, "PhotoDragging");
}
BENCHMARK(BM_PaintMapPhotoDragging)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cratera
