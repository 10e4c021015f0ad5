// A page view on the drawing port, in a real (headless) window: measuring agrees with drawing,
// pages land in the window's surface, the scroll bar follows the page, alerts wait for the event
// loop.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QScrollBar>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "guide/fake_page_host.h"
#include "guide/qt/window_page_view.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/port.h"
#include "shell/qt/qt_text.h"

namespace cratera {
namespace {

// Routes only painting, to the port.
class PaintingSink final : public WindowEventSink {
 public:
  explicit PaintingSink(Port& port) : port_(port) {}
  void windowResized(KindWindow& w) override { port_.ResizeSurface(&w); }
  void windowMovedOrActivated(KindWindow&) override {}
  void windowCloseRequested(KindWindow&) override {}
  void windowDestroyed(KindWindow&) override {}
  void keyDown(KindWindow&, int) override {}
  void mouseMoved(KindWindow&, QPoint) override {}
  void leftButtonDown(KindWindow&, QPoint) override {}
  void leftButtonUp(KindWindow&, QPoint) override {}
  void doubleClicked(KindWindow&, QPoint) override {}
  void rightButtonDown(KindWindow&, QPoint) override {}
  void wheelTurned(KindWindow&, int, QPoint) override {}
  void verticalScroll(KindWindow&, int) override { ++scrolls; }
  void paintRequested(KindWindow& w, QPainter& painter, const QRect& exposed) override {
    port_.PaintSurface(&w, painter, exposed);
  }
  int scrolls = 0;

 private:
  Port& port_;
};

class RecordingPresenter final : public AlertPresenter {
 public:
  bool present(const AlertRequest& request) override {
    shown.push_back(request.title + "|" + request.text);
    return true;
  }
  std::vector<std::string> shown;
};

class WindowPageViewTest : public ::testing::Test {
 protected:
  WindowPageViewTest() : sink(port), window(kFeatureInfoWindowKind, sink, true, nullptr) {
    window.resize(320, 200);
    port.RegisterWindow(&window);
    port.ResizeSurface(&window);
    DefaultTextStyle(style);
    style.color = RgbColor(0, 0, 0);
    pages = std::make_unique<WindowPageView>(port, window, context, style);
    pages->SetFrame(ClientRectBesideScrollBar(port, window));
    port.SetPaintRoutine([this](QWidget*) { PageViewDraw(pages->view()); });
    port.SetPort(&window);
  }
  ~WindowPageViewTest() override {
    pages.reset();
    port.UnregisterWindow(&window);
  }

  QImage Painted() {
    port.RefreshWindow(&window);
    return port.Surface(&window);
  }

  static constexpr int kFeatureInfoWindowKind = 129;
  RecordingPresenter presenter;
  ScopedAlertPresenter scopedPresenter{&presenter};
  Port port;
  PaintingSink sink;
  KindWindow window;
  TextStyle style{};
  PageContext context;
  std::unique_ptr<WindowPageView> pages;
};

TEST_F(WindowPageViewTest, FrameLeavesTheScrollBarAlone) {
  const Rect client = ClientRectBesideScrollBar(port, window);
  EXPECT_EQ(client.left, 0);
  EXPECT_EQ(client.right, 320 - window.scrollBar()->sizeHint().width());
  EXPECT_EQ(client.bottom, 200);
}

TEST_F(WindowPageViewTest, TextIsMeasuredCharacterByCharacter) {
  PortPageHost& host = pages->host();
  host.RebuildFont(style, false);
  const TextExtent word = host.MeasureText("Hello");
  std::int64_t sum = 0;
  for (const char c : std::string("Hello")) sum += host.MeasureText(std::string(1, c)).width;
  // The characters' fractional advances are summed before rounding up to a whole pixel, so a
  // word is as wide as the drawn text, not the sum of its rounded characters.
  EXPECT_LE(word.width, sum);
  EXPECT_GT(word.width, sum - 5);
  const QFont font = port.FontForStyle(style);
  EXPECT_GE(word.width, QFontMetricsF(font).horizontalAdvance(QStringLiteral("Hello")) - 1);
  EXPECT_GT(word.width, 0);
  EXPECT_GE(word.height, style.size);
  const std::int64_t he = host.MeasureText("He").width;
  EXPECT_EQ(host.FitCount("Hello", he), 2);
  EXPECT_EQ(host.FitCount("Hello", he - 1), 1);
  EXPECT_EQ(host.FitCount("Hello", 0), 0);
  // Bold is wider (at a size where whole-pixel advances show it).
  style.size = 40;
  host.RebuildFont(style, false);
  const std::int64_t plain = host.MeasureText("Hello Hello").width;
  style.styleBits = kStyleBold;
  host.RebuildFont(style, false);
  EXPECT_GT(host.MeasureText("Hello Hello").width, plain);
}

// Each of the 256 characters measures as its one-character text does in the real font, however
// its advance is found.
TEST_F(WindowPageViewTest, EveryCharacterMeasuresAsItsTextLaidOut) {
  PortPageHost& host = pages->host();
  for (const char* face : {"Times New Roman", "Arial"})
    for (const int size : {9, 12, 40})
      for (const std::uint16_t bits : {std::uint16_t{0}, kStyleBold, kStyleItalic}) {
        SetFaceName(style, face);
        style.size = static_cast<std::int16_t>(size);
        style.styleBits = bits;
        host.RebuildFont(style, false);
        const QFontMetricsF metrics(port.FontForStyle(style));
        for (int code = 0; code < 256; ++code) {
          const char byte = static_cast<char>(code);
          const std::string_view text(&byte, 1);
          const std::int64_t expected =
              (std::lround(metrics.horizontalAdvance(toQString(text)) * 64) + 63) / 64;
          EXPECT_EQ(host.MeasureText(text).width, expected)
              << face << " " << size << " " << bits << " code " << code;
        }
      }
}

TEST_F(WindowPageViewTest, PageIsDrawnIntoTheSurface) {
  PageViewSetText(pages->view(), "<BODY>Hello <A HREF=\"PAGE2\">somewhere</A>");
  const QImage surface = Painted();
  // The body's colour in the margin.
  EXPECT_EQ(surface.pixelColor(2, 2), QColor(255, 238, 204));
  // The link's text is red somewhere in its rectangle.
  ASSERT_EQ(context.linkCount, 1);
  const Rect link = context.links[0].rect;
  ASSERT_GT(link.right, link.left);
  int redPixels = 0;
  int blackPixels = 0;
  for (int y = link.top; y < link.bottom; ++y)
    for (int x = link.left; x < link.right; ++x) {
      const QColor c = surface.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 90 && c.blue() < 90) ++redPixels;
    }
  for (int y = 0; y < link.bottom; ++y)
    for (int x = 6; x < link.left; ++x)
      if (surface.pixelColor(x, y).value() < 60) ++blackPixels;
  EXPECT_GT(redPixels, 5);
  EXPECT_GT(blackPixels, 5);
  // Nothing under the scroll bar.
  const int bar = ClientRectBesideScrollBar(port, window).right;
  for (int y = 0; y < 200; y += 5) EXPECT_EQ(surface.pixelColor(bar + 2, y), QColor(Qt::white));
}

TEST_F(WindowPageViewTest, WordUnderTheMouseInTheRealFont) {
  PageViewSetText(pages->view(), "Copernicus crater");
  Painted();
  pages->host().RebuildFont(style, false);
  const int x = 6 + static_cast<int>(pages->host().MeasureText("Coper").width);
  EXPECT_EQ(PageViewWordAt(pages->view(), x, 5), "Copernicus");
}

TEST_F(WindowPageViewTest, ScrollBarFollowsThePageWithoutEchoing) {
  std::string page;
  for (int i = 0; i < 40; ++i) page += "Line " + std::to_string(i) + "<BR>";
  PageViewSetText(pages->view(), page);
  const PageView& view = pages->view();
  QScrollBar* bar = window.scrollBar();
  EXPECT_EQ(bar->maximum(), view.contentHeight + 5 - 200);
  EXPECT_EQ(bar->pageStep(), 200 - 8);
  EXPECT_EQ(sink.scrolls, 0);
  pages->ScrollTo(30);
  EXPECT_EQ(view.scrollOffset, 30);
  EXPECT_EQ(bar->value(), 30);
  EXPECT_EQ(sink.scrolls, 0);
  // The bar's own moves come back as the window's scroll route.
  bar->setValue(50);
  EXPECT_EQ(sink.scrolls, 1);
}

TEST_F(WindowPageViewTest, ImagesAreDrawnAtTheirPlace) {
  context.imageLoader = [](const std::string&) {
    auto image = testing::FakeImage(20, 10);
    const auto rowBytes = static_cast<std::size_t>(ImageRowBytes(20, 3));
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) image->record.pixels[y * rowBytes + x * 3 + 2] = 255;  // red
    return image;
  };
  PageViewSetText(pages->view(), "<IMG SRC=\"A.JPG\" ALIGN=LEFT>x");
  const QImage surface = Painted();
  EXPECT_EQ(surface.pixelColor(6 + 10, 5), QColor(255, 0, 0));
  EXPECT_EQ(surface.pixelColor(6 + 10, 15), QColor(Qt::white));
}

TEST_F(WindowPageViewTest, TooManyLinksAlertsAfterThePaint) {
  std::string page;
  for (int i = 0; i < kMaxPageLinks; ++i) page += "<A HREF=\"P\">L</A> ";
  PageViewSetText(pages->view(), page);
  Painted();
  EXPECT_TRUE(presenter.shown.empty());
  QApplication::processEvents();
  ASSERT_EQ(presenter.shown.size(), 1u);
  EXPECT_EQ(presenter.shown[0], "Attention|Too Many Links!");
}

// A page scrolled and drawn from its recorded drawing shows exactly the pixels of a page laid out
// afresh at the same scroll, in the real fonts.
TEST_F(WindowPageViewTest, ScrolledPageMatchesAFreshLayoutPixelForPixel) {
  std::string page = "<BODY BGCOLOR=\"#FFF8E8\">";
  for (int i = 0; i < 12; ++i)
    page += "<P><B>Section " + std::to_string(i) + "</B><BR>The terminator crosses the <I>crater "
            "floor</I> some days after New Moon; <A HREF=\"P" + std::to_string(i) +
            "\">long shadows</A> show the terraces.<CENTER><FONT SIZE=1>A caption</FONT></CENTER>";
  PageViewSetText(pages->view(), page);
  PageView& view = pages->view();
  Painted();
  for (const int offset : {8, 120, 37, 0, 300}) {
    SCOPED_TRACE(offset);
    pages->ScrollTo(offset);
    const QImage replayed = Painted().copy();
    const std::array<PageLink, kMaxPageLinks> replayedLinks = context.links;
    view.drawn.Clear();
    const QImage fresh = Painted().copy();
    EXPECT_TRUE(replayed == fresh);
    for (int i = 0; i < context.linkCount; ++i)
      EXPECT_EQ(replayedLinks[static_cast<std::size_t>(i)].rect,
                context.links[static_cast<std::size_t>(i)].rect);
  }
}

}  // namespace
}  // namespace cratera
