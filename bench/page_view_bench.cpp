// The page view and the Feature Information window, offscreen: laying out and drawing a 20 kB
// guide-like page, and what a selection change costs the Feature Information window (its text
// rebuilt and laid out, then the window painted).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "guide/qt/window_page_view.h"
#include "mapview/qt/map_tools_qt.h"
#include "mapview/qt/map_view.h"
#include "offscreen_application.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "windows/qt/feature_info_window.h"

namespace cratera {
namespace {

MomentRecord SomeMoment() {
  MomentRecord m{};
  m.year = 2010;
  m.month = 3;
  m.day = 10;
  m.weekday = 4;
  return m;
}

// About 20 kB of guide markup: headed paragraphs of running text with bold, italic and links,
// a centred caption and a small table.
std::string GuidePage() {
  std::string page = "<HTML><TITLE>The Moon</TITLE><BODY BGCOLOR=\"#FFF8E8\">";
  int links = 0;
  for (int section = 0; page.size() < 20000; ++section) {
    page += "<P><B>Section " + std::to_string(section) + "</B><BR>";
    for (int sentence = 0; sentence < 6; ++sentence) {
      page += "The terminator crosses the <I>crater floor</I> some days after New Moon, and the "
              "long shadows of the rim show its terraces and central peaks in relief. ";
      if (sentence == 2 && links < 30) {
        page += "<A HREF=\"Page " + std::to_string(++links) + "\">Read more</A> about it. ";
      }
    }
    page += "</P>\r\n";
    if (section % 5 == 4) {
      page += "<CENTER><FONT SIZE=1 COLOR=\"#404040\">A caption under a figure</FONT></CENTER>"
              "<TABLE WIDTH=90%><TR><TD WIDTH=30>Diameter</TD><TD WIDTH=70>93 km across the "
              "rim</TD></TR><TR><TD WIDTH=30>Depth</TD><TD WIDTH=70>3.8 km below the rim</TD>"
              "</TR></TABLE><BR>";
    }
  }
  return page + "</BODY></HTML>";
}

// An empty settings folder of the name in the temporary folder.
std::filesystem::path FreshSettingsFolder(const char* name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  return folder;
}

// A started program with a Guide-sized window and a page view in it, on settings of its own.
class PageWindow {
 public:
  explicit PageWindow(const char* name)
      : settings_(FreshSettingsFolder(name)), clock_(SomeMoment()), program_(settings_, clock_) {
    window_ = program_.core.CreateKindWindow(kGuideKind);
    window_->resize(420, 600);
    program_.port.ResizeSurface(window_);
    DefaultTextStyle(style_);
    view_.emplace(program_.port, *window_, pages_, style_);
    view_->SetFrame(ClientRectBesideScrollBar(program_.port, *window_));
  }
  ~PageWindow() {
    view_.reset();
    std::filesystem::remove_all(settings_);
  }

  WindowPageView& view() { return *view_; }
  // One drawing pass into the window, as its paint event makes it.
  void Paint() {
    program_.port.SetPort(window_);
    program_.port.BeginPortPaint(window_);
    PageViewDraw(view_->view());
    program_.port.EndPortPaint(window_);
  }

 private:
  std::filesystem::path settings_;
  FixedClock clock_;
  Program program_;
  KindWindow* window_ = nullptr;
  TextStyle style_{};
  PageContext pages_;
  std::optional<WindowPageView> view_;
};

void BM_LayOutAndDrawPage(benchmark::State& state) {
  OffscreenApplication();
  PageWindow window("cratera-page-view-bench");
  const std::string page = GuidePage();
  for (auto _ : state) {
    PageViewSetText(window.view().view(), page);  // the measuring pass
    window.Paint();
  }
  state.counters["bytes"] = static_cast<double>(page.size());
  state.counters["height"] = window.view().view().contentHeight;
}
BENCHMARK(BM_LayOutAndDrawPage)->Unit(benchmark::kMicrosecond);

// The same page scrolled a line at a time, down and back up, and drawn at each step: what a
// scroll bar drag or the wheel costs once the page is laid out.
void BM_DrawScrolledPage(benchmark::State& state) {
  OffscreenApplication();
  PageWindow window("cratera-page-scroll-bench");
  PageViewSetText(window.view().view(), GuidePage());
  const int maximum = std::max(1, window.view().host().ScrollMaximum());
  int offset = 0;
  int step = kScrollLineStep;
  for (auto _ : state) {
    if (offset + step > maximum || offset + step < 0) step = -step;
    offset += step;
    window.view().view().scrollOffset = static_cast<std::int16_t>(offset);
    window.Paint();
  }
  state.counters["range"] = maximum;
}
BENCHMARK(BM_DrawScrolledPage)->Unit(benchmark::kMicrosecond);

DataBuffer BufferFrom(std::string_view bytes) {
  DataBuffer buffer;
  buffer.bytes = std::make_unique<uint8_t[]>(bytes.size() + 8);
  std::memcpy(buffer.bytes.get(), bytes.data(), bytes.size());
  buffer.length = bytes.size();
  return buffer;
}

// A started program with the map, its tools and Feature Information, and two features whose
// notes are as long as the Best 100's.
struct FeatureInfoProgram {
  explicit FeatureInfoProgram(const std::filesystem::path& settings)
      : clock(SomeMoment()),
        program(settings, clock),
        view(program),
        tools(program, view),
        info(program, pages) {
    info.AttachSelection(view.filter(), tools);
    program.core.AppStartup(StartupOptions{false, false});
    const std::string notes =
        "A very large crater 93 km across. It lies near Mare Insularum and Oceanus Procellarum. "
        "Craters lettered after it in this catalogue: Copernicus A, B, C, D, E, F, G, H, J, N."
        "<P><B>Observing:</B> The monarch of the Moon: a young crater with terraced walls, a group "
        "of central peaks and a bright ray system that dominates the region around Full Moon. "
        "Under a low Sun, about nine days after New Moon, a small telescope shows the terraces "
        "and the hummocky ground of the ejecta outside the rim; at high power look for the "
        "chains of small secondary craters around it.\r\n";
    (void)ReadCatalogueText(program.catalogue,
                            "Copernicus 9.62 N 20.08W 93 3760 1 0 5 0 0 32 150 1427\n"
                            "Tycho 43.3 S 11.2W 85 4800 1 0 5 0 0 62 280 1427\n");
    ReadFeatureDetails(program.catalogue,
                       BufferFrom("\xA5x\r\nCopernicus, Nicholas; Polish astronomer.\r\n\xA5x\r\n" +
                                  notes + "\xA5x\r\nTycho Brahe; Danish astronomer.\r\n\xA5x\r\n" +
                                  notes + "\xA5"));
    view.filter().Reset();
    (void)view.filter().RebuildDisplayList(kDropUserSubset);
    window = program.core.windowOfKind(kFeatureInfoKind);
    if (window == nullptr) {
      program.core.OpenKindWindow(kFeatureInfoKind);
      window = program.core.windowOfKind(kFeatureInfoKind);
    }
    window->resize(380, 240);
    QApplication::processEvents();
  }
  const FeatureRecord* Record(int i) const {
    return &program.catalogue.records()[static_cast<std::size_t>(i)];
  }

  FixedClock clock;
  PageContext pages;
  Program program;
  MapView view;
  MapTools tools;
  FeatureInfoWindow info;
  KindWindow* window = nullptr;
};

void BM_FeatureInfoSelectionChange(benchmark::State& state) {
  OffscreenApplication();
  const std::filesystem::path settings =
      std::filesystem::temp_directory_path() / "cratera-feature-info-bench";
  std::filesystem::remove_all(settings);
  {
    FeatureInfoProgram p(settings);
    // The notes, whose "Best seen" line and observing paragraph make the longer text.
    p.info.RefreshFeatureInfo(p.Record(0), false);
    p.program.core.leftButtonDown(*p.window, QPoint(380 - 30, 15));
    p.program.core.leftButtonUp(*p.window, QPoint(380 - 30, 15));
    // The text rebuilt and laid out, and the window painted, alternating between two features.
    int i = 0;
    for (auto _ : state) p.info.RefreshFeatureInfo(p.Record(i++ % 2), false);
  }
  std::filesystem::remove_all(settings);
}
BENCHMARK(BM_FeatureInfoSelectionChange)->Unit(benchmark::kMicrosecond);

void BM_FeatureTextRebuild(benchmark::State& state) {
  OffscreenApplication();
  const std::filesystem::path settings =
      std::filesystem::temp_directory_path() / "cratera-feature-text-bench";
  std::filesystem::remove_all(settings);
  {
    FeatureInfoProgram p(settings);
    p.info.RefreshFeatureInfo(p.Record(0), false);
    p.program.core.leftButtonDown(*p.window, QPoint(380 - 30, 15));
    p.program.core.leftButtonUp(*p.window, QPoint(380 - 30, 15));
    // The text rebuilt and laid out for the scroll bar (no painting).
    for (auto _ : state) p.info.BuildFeatureText(true);
  }
  std::filesystem::remove_all(settings);
}
BENCHMARK(BM_FeatureTextRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cratera
