// Drawing a page again without laying it out: a view scrolled and repainted must draw exactly
// what a pass that lays the page out from scratch draws, leave the same link table and layout
// state, and measure no text.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "guide/fake_page_host.h"
#include "guide/page_view.h"

namespace cratera {
namespace {

using testing::FakeImage;
using testing::FakePageHost;

// One page view with its own host, shared state and style.
struct World {
  World() {
    DefaultTextStyle(style);
    view = PageViewCreate(host, context);
    view->textStyle = &style;
    PageViewSetFrame(*view, Rect{0, 20, 406, 220});
    context.imageLoader = [](const std::string& path) -> std::unique_ptr<ImageObject> {
      if (path.ends_with("PIC.JPG")) return FakeImage(50, 40);
      return nullptr;
    };
  }
  FakePageHost host;
  PageContext context;
  TextStyle style{};
  std::unique_ptr<PageView> view;
};

std::string Words(int count) {
  std::string words;
  for (int i = 0; i < count; ++i) words += "word" + std::to_string(i % 7) + " ";
  return words;
}

// Pages that use every tag that moves the pen, changes the font or draws something besides text.
std::vector<std::string> Pages() {
  std::string many;
  for (int i = 0; i < 42; ++i) many += "<A HREF=\"Page " + std::to_string(i) + "\">link</A> ";
  return {
      "<BODY BGCOLOR=\"#FFF8E8\" TEXT=\"#102030\" LINK=\"#0000FF\"><P>" + Words(90) +
          "<B>bold " + Words(20) + "</B><I>italic</I><P ALIGN=CENTER>centred " + Words(30) +
          "</P><A HREF=\"Next Page\">a link across " + Words(12) + "</A><BLOCKQUOTE>" + Words(40) +
          "</BLOCKQUOTE><FONT SIZE=3 COLOR=\"#FF0000\">big " + Words(25) + "</FONT><BR>" +
          Words(200) + "</BODY>",
      "<IMG SRC=\"pic.jpg\" ALIGN=LEFT>" + Words(80) + "<IMG SRC=\"gone.jpg\">" +
          "<TABLE WIDTH=90%><TR><TD WIDTH=30>" + Words(10) + "</TD><TD WIDTH=70>" + Words(30) +
          "</TD></TR><TR><TD>" + Words(5) + "</TD><TD>" + Words(3) + "</TD></TR></TABLE>" +
          Words(300),
      many + Words(100),
      // Tags that use what an earlier pass left: a float without an image, a cell without a row.
      "<IMG SRC=\"gone.jpg\" ALIGN=LEFT>" + Words(150) + "<TD>orphan " + Words(20) +
          "</TD></TR><P NATURALSIZEFLAG=\"3\">" + Words(100),
  };
}

// Everything a drawing pass leaves that can be seen: what it drew and the state it hands on.
auto Outcome(const World& w) {
  std::vector<std::tuple<int, int, std::string, int, int, Color>> texts;
  for (const auto& t : w.host.texts) texts.emplace_back(t.x, t.y, t.text, t.size, t.styleBits, t.color);
  std::vector<std::tuple<Rect, Color>> fills;
  for (const auto& f : w.host.fills) fills.emplace_back(f.rect, f.color);
  std::vector<Rect> images;
  for (const auto& i : w.host.images) images.push_back(i.target);
  std::vector<std::tuple<Rect, std::string>> links;
  for (int i = 0; i < w.context.linkCount; ++i)
    links.emplace_back(w.context.links[i].rect, w.context.links[i].target);
  const LayoutState& s = w.context.layout;
  return std::make_tuple(texts, fills, images, w.host.alerts, w.host.frames, links,
                         w.view->contentHeight, w.view->background, w.style.size,
                         w.style.styleBits, w.style.color, s.lineHeight, s.savedColor,
                         s.savedFontSize, s.layout, s.full, s.penY, s.floatRect, s.rowTop,
                         s.rowMaximum, s.tableWidth);
}

TEST(PageDrawList, ScrolledDrawingMatchesAFreshLayoutAndMeasuresNothing) {
  const std::vector<std::string> pages = Pages();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::string& page = pages[p];
    // The last page depends on what earlier passes left, so it is laid out every time.
    const bool replayable = p + 1 < pages.size();
    World cached;
    World fresh;
    PageViewSetText(*cached.view, page);
    PageViewSetText(*fresh.view, page);
    bool first = true;
    for (const int offset : {0, 37, 8, 400, 1200, 0, 64}) {
      SCOPED_TRACE(::testing::Message() << "offset " << offset << " page " << page.substr(0, 30));
      for (World* w : {&cached, &fresh}) {
        w->view->scrollOffset = static_cast<std::int16_t>(offset);
        w->host.ClearDrawing();
        w->host.alerts.clear();
      }
      const int measuresBefore = cached.host.measures;
      PageViewDraw(*cached.view);
      fresh.view->drawn.Clear();
      PageViewDraw(*fresh.view);
      if (!first && replayable) {
        EXPECT_EQ(cached.host.measures, measuresBefore) << "the page was laid out again";
      }
      if (!replayable) {
        EXPECT_GT(cached.host.measures, measuresBefore);
      }
      first = false;
      EXPECT_TRUE(Outcome(cached) == Outcome(fresh));
      EXPECT_EQ(cached.host.texts.size(), fresh.host.texts.size());
    }
  }
}

TEST(PageDrawList, AnythingTheLayoutDependsOnLaysThePageOutAgain) {
  const std::string page = Pages()[0];
  World w;
  PageViewSetText(*w.view, page);
  PageViewDraw(*w.view);
  const auto changes = std::vector<std::function<void()>>{
      [&] { PageViewSetFrame(*w.view, Rect{0, 20, 300, 220}); },  // narrower
      [&] { w.style.size = 14; },
      [&] { w.host.printing = true; },
      [&] { w.context.pageBaseFolder = "Guide\\Other\\"; },
      [&] { w.view->text[w.view->text.size() / 2] = 'Q'; },  // text changed in place
      [&] { PageViewSetText(*w.view, page); },                // the same text set again
      [&] { (void)PageViewWordAt(*w.view, 50, 60); },         // a pass that leaves other state
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    PageViewDraw(*w.view);  // recorded
    changes[i]();
    const int before = w.host.measures;
    PageViewDraw(*w.view);
    EXPECT_GT(w.host.measures, before);
  }
}

// The pen is 16 bits wide: a page scrolled so far that a new pass would wrap it is laid out again
// (and then draws what that pass draws).
TEST(PageDrawList, PagesBeyondSixteenBitsAreLaidOutAgain) {
  std::string page;
  for (int i = 0; i < 3000; ++i) page += "line " + std::to_string(i) + "<BR>";
  World cached;
  World fresh;
  PageViewSetText(*cached.view, page);
  PageViewSetText(*fresh.view, page);
  for (const int offset : {0, 32000, 100}) {
    SCOPED_TRACE(offset);
    for (World* w : {&cached, &fresh}) {
      w->view->scrollOffset = static_cast<std::int16_t>(offset);
      w->host.ClearDrawing();
    }
    PageViewDraw(*cached.view);
    fresh.view->drawn.Clear();
    PageViewDraw(*fresh.view);
    EXPECT_TRUE(Outcome(cached) == Outcome(fresh));
  }
}

}  // namespace
}  // namespace cratera
