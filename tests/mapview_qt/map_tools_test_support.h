#pragma once

// A started program with the map, its tools and the Toolbar attached as the atlas attaches them,
// a small catalogue of features near the disc centre, every feature type's records let through
// the filter, and the disc placed so that its centre lies in the main window.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/shell_recorders.h"
#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "catalogue/feature_types.h"
#include "catalogue/feature_values.h"
#include "mapview/map_tools.h"
#include "mapview/qt/map_tools_qt.h"
#include "mapview/qt/map_view.h"
#include "mapview/qt/toolbar_window.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"

namespace cratera::testing {

using RecordingPresenter = test_support::RecordingPresenter;
using CountingBeeps = test_support::CountingBeeps;

struct TestFeature {
  const char* name;
  float latitude;
  float longitude;
  int diameterKm;
  int type;
};

// Origo and Decem lie 10 degrees apart on the equator: 303.3 km, 188.5 miles.
inline const std::vector<TestFeature> kTestFeatures = {
    {"Copernicus", 9.6f, -20.0f, 93, kCrater},
    {"Eratosthenes", 14.5f, -11.3f, 58, kCrater},
    {"Origo", 0, 0, 40, kCrater},
    {"Decem", 0, 10, 30, kCrater},
    {"Reinhold", 3.3f, -22.8f, 42, kCrater},
    {"Hidden", -10, 15, 20, kMons},
};

inline std::string TestCatalogueText() {
  std::string text;
  for (const TestFeature& f : kTestFeatures) {
    char line[200];
    std::snprintf(line, sizeof line, "%s %g %c %g%c %d 0 %d 0 2 0 0 0 0 0\n", f.name,
                  std::fabs(f.latitude), f.latitude < 0 ? 'S' : 'N', std::fabs(f.longitude),
                  f.longitude < 0 ? 'W' : 'E', f.diameterKm, f.type);
    text += line;
  }
  return text;
}

inline MomentRecord TenthOfMarch2010() {
  MomentRecord m;
  m.year = 2010;
  m.month = 3;
  m.day = 10;
  m.weekday = 4;
  m.hour = 21;
  m.minute = 45;
  return m;
}

class MapToolsFixture : public ::testing::Test {
 protected:
  // The main window's client area is about this size; the disc centre sits in its middle.
  static constexpr int kClientWidth = 900;
  static constexpr int kClientHeight = 700;

  MapToolsFixture()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-maptools-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    Start();
  }
  ~MapToolsFixture() override {
    Stop();
    std::filesystem::remove_all(folder_);
  }

  // Attaches in the atlas's order (map, tools, Toolbar), starts up, then loads the test catalogue.
  void Start() {
    program_ = std::make_unique<Program>(folder_, clock_);
    view_ = std::make_unique<MapView>(*program_);
    tools_ = std::make_unique<MapTools>(*program_, *view_);
    toolbar_ = std::make_unique<ToolbarWindow>(*program_, tools_->actions());
    program_->core.AppStartup(StartupOptions{false, false});
    LoadTestCatalogue();
  }
  void Stop() {
    toolbar_.reset();
    tools_.reset();
    view_.reset();
    program_.reset();
  }

  void LoadTestCatalogue() {
    ASSERT_EQ(ReadCatalogueText(program_->catalogue, TestCatalogueText()), 0);
    DisplayOptions& o = options();
    o.longitudeAutomatic = 0;
    UserSubset& subset = program_->settings.userSubset;
    subset.sizeAboveOn = 0;
    subset.longitudeMin = -90;
    subset.longitudeMax = 90;
    filter().Reset();
    ASSERT_EQ(filter().RebuildDisplayList(kDropUserSubset), 0);
    view_->geometry().InvalidateFeaturePixels();

    QWidget* frame = main().window();
    frame->resize(frame->width() - main().width() + kClientWidth,
                  frame->height() - main().height() + kClientHeight);
    QApplication::processEvents();
    // The drawn disc at zoom 1 (2000 pixels) with its centre in the middle of the client area
    // (a first start shows the whole disc at a smaller zoom).
    (void)view_->Zoom(ZoomCommand::fullSize);
    const int cx = main().width() / 2, cy = main().height() / 2;
    o.mapFrame = Rect{cx - 1000, cy - 1000, cx + 1000, cy + 1000};
    view_->RecomputeGeometry();
    program_->port.RefreshWindow(&main());
  }

  AppCore& core() { return program_->core; }
  KindWindow& main() { return *core().mainWindow(); }
  DisplayOptions& options() { return program_->settings.displayOptions; }
  DisplayFilter& filter() { return view_->filter(); }
  MapToolActions& actions() { return tools_->actions(); }

  const FeatureRecord* Record(const char* name) {
    for (const FeatureRecord& r : program_->catalogue.records())
      if (NameText(r) == name) return &r;
    ADD_FAILURE() << "no feature " << name;
    return nullptr;
  }
  QPoint PixelOf(const char* name) {
    const Point p = view_->geometry().ProjectFeature(*Record(name));
    return QPoint(p.x, p.y);
  }
  std::string SelectedName() {
    const FeatureRecord* selected = filter().selected();
    return selected ? std::string(NameText(*selected)) : std::string("(none)");
  }

  std::filesystem::path folder_;
  FixedClock clock_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter alerts_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beepSink_{&beeps_};
  std::unique_ptr<Program> program_;
  std::unique_ptr<MapView> view_;
  std::unique_ptr<MapTools> tools_;
  std::unique_ptr<ToolbarWindow> toolbar_;
};

}  // namespace cratera::testing
