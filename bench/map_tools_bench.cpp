// The pointer on the main map, offscreen, on the shipped catalogue: one live-identification step
// (a pointer move over a feature already shown: nearest feature, nothing redrawn) and one frame
// of a drag at zoom 2 (the map panned and painted again).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <filesystem>
#include <memory>

#include "catalogue/display_filter.h"
#include "catalogue/feature_values.h"
#include "mapview/map_tools.h"
#include "mapview/qt/map_tools_qt.h"
#include "mapview/qt/map_view.h"
#include "offscreen_application.h"
#include "shell/qt/program.h"

namespace cratera {
namespace {

// A moment a few days after First Quarter, so that the terminator and the displayed list are the
// same at every run.
MomentRecord TwentiethOfMarch2010() {
  MomentRecord m;
  m.year = 2010;
  m.month = 3;
  m.day = 20;
  m.weekday = 6;
  m.hour = 21;
  return m;
}

// The atlas's main window at its first-start size with the map and its tools attached, started
// on the shipped data tree with settings of its own.
class Session {
 public:
  explicit Session(const char* settingsName)
      : settings_(std::filesystem::temp_directory_path() / settingsName),
        clock_(TwentiethOfMarch2010()) {
    OffscreenApplication();
    std::filesystem::current_path(CRATERA_RUNTIME_DIR);
    std::filesystem::remove_all(settings_);
    program_ = std::make_unique<Program>(settings_, clock_);
    view_ = std::make_unique<MapView>(*program_);
    tools_ = std::make_unique<MapTools>(*program_, *view_);
    tools_->hooks().featureInfo = [this](const FeatureRecord*, bool) { ++featureInfoShown; };
    program_->core.AppStartup(StartupOptions{false, false});
    main().window()->resize(1048, 720);
    QApplication::processEvents();
  }
  ~Session() {
    tools_.reset();
    view_.reset();
    program_.reset();
    std::filesystem::remove_all(settings_);
  }

  KindWindow& main() { return *program_->core.mainWindow(); }
  Program& program() { return *program_; }
  MapView& view() { return *view_; }
  MapTools& tools() { return *tools_; }

  // The feature of that name brought to the window centre (nothing stays selected).
  Point Centre(const char* name) {
    for (const FeatureRecord& r : program_->catalogue.records())
      if (NameText(r) == name) {
        view_->filter().SetSelected(&r, false);
        (void)view_->CentreOnSelection();
        view_->filter().ClearSelection();
        view_->RecomputeGeometry();
        return view_->geometry().ProjectFeature(r);
      }
    return {main().width() / 2, main().height() / 2};
  }

  void Send(QEvent::Type type, Point at, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF local(at.x, at.y);
    QMouseEvent event(type, local, main().mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(&main(), &event);
  }
  void Move(Point at, bool dragging) {
    Send(QEvent::MouseMove, at, Qt::NoButton, dragging ? Qt::LeftButton : Qt::NoButton);
  }

  int featureInfoShown = 0;

 private:
  std::filesystem::path settings_;
  FixedClock clock_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<MapView> view_;
  std::unique_ptr<MapTools> tools_;
};

void BM_LiveIdentificationStep(benchmark::State& state) {
  Session session("cratera-map-tools-bench-identify");
  session.program().settings.displayOptions.liveIdentification = 1;
  const Point at = session.Centre("Copernicus");
  session.Move(at, false);  // the feature is shown once
  const int shownBefore = session.featureInfoShown;
  int step = 0;
  for (auto _ : state) {
    // The pointer moves by a pixel back and forth over the same crater.
    session.Move(Point{at.x + (step++ & 1), at.y}, false);
  }
  state.counters["features"] = session.program().catalogue.count();
  // Feature Information was not asked again: nothing changed, nothing was redrawn.
  state.counters["reshown"] = session.featureInfoShown - shownBefore;
}
BENCHMARK(BM_LiveIdentificationStep)->Unit(benchmark::kMicrosecond);

void BM_DragFrameAtZoom2(benchmark::State& state) {
  Session session("cratera-map-tools-bench-drag");
  session.Centre("Copernicus");
  for (int i = 0; i < 5; ++i) (void)session.view().Zoom(ZoomCommand::zoomIn);
  const Point down{session.main().width() / 2, session.main().height() / 2};
  session.Move(down, false);
  session.Send(QEvent::MouseButtonPress, down, Qt::LeftButton, Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    // Each move pans the disc with the pointer and paints the map again.
    const int offset = 20 + 10 * (step++ % 4);
    session.Move(Point{down.x + offset, down.y - offset / 2}, true);
  }
  session.Send(QEvent::MouseButtonRelease, down, Qt::LeftButton, Qt::NoButton);
  state.counters["zoom"] = session.view().geometry().zoom();
  state.counters["displayed"] = session.view().filter().displayedCount();
}
BENCHMARK(BM_DragFrameAtZoom2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cratera
