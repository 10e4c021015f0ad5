// Fuzz target: the page markup scanner and layout (every pass over a page).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/fuzz/fuzz_check.h"
#include "guide/fake_page_host.h"
#include "guide/page_paths.h"
#include "guide/page_view.h"

namespace cratera::fuzz {

// One page view with what it draws into and shares.
struct FuzzPageWorld {
  testing::FakePageHost host;
  PageContext context;
  TextStyle style{};
  std::unique_ptr<PageView> view;

  FuzzPageWorld(std::uint8_t width, std::uint8_t fontSize) {
    context.imageLoader = [](const std::string& path) -> std::unique_ptr<ImageObject> {
      if (path.empty() || path.size() % 3 == 0) return nullptr;
      return testing::FakeImage(static_cast<int>(path.size() % 97) + 1,
                                static_cast<int>(path.size() % 53) + 1);
    };
    DefaultTextStyle(style);
    style.size = static_cast<std::int16_t>(fontSize % 40);
    view = PageViewCreate(host, context);
    view->textStyle = &style;
    PageViewSetFrame(*view, Rect{0, 0, 8 + width * 3, 200});
  }

  // Sets the page, draws it, scrolls a page down and draws it again; `fresh` lays every drawing
  // out anew instead of drawing again what the last one recorded.
  void ShowAndScroll(std::string_view page, bool fresh) {
    PageViewSetText(*view, page);
    if (fresh) view->drawn.Clear();
    PageViewDraw(*view);
    PageViewScroll(*view, ScrollAction::kPageDown, 0);
    if (fresh) view->drawn.Clear();
    PageViewDraw(*view);
  }
};

// Whether two worlds drew the same and were left in the same state.
inline bool SameDrawing(const FuzzPageWorld& a, const FuzzPageWorld& b) {
  const auto& ta = a.host.texts;
  const auto& tb = b.host.texts;
  if (ta.size() != tb.size() || a.host.fills.size() != b.host.fills.size() ||
      a.host.images.size() != b.host.images.size() || a.host.alerts != b.host.alerts)
    return false;
  for (std::size_t i = 0; i < ta.size(); ++i)
    if (ta[i].x != tb[i].x || ta[i].y != tb[i].y || ta[i].text != tb[i].text ||
        ta[i].size != tb[i].size || ta[i].styleBits != tb[i].styleBits ||
        ta[i].color != tb[i].color)
      return false;
  for (std::size_t i = 0; i < a.host.fills.size(); ++i)
    if (!(a.host.fills[i].rect == b.host.fills[i].rect) ||
        a.host.fills[i].color != b.host.fills[i].color)
      return false;
  for (std::size_t i = 0; i < a.host.images.size(); ++i)
    if (!(a.host.images[i].target == b.host.images[i].target)) return false;
  if (a.context.linkCount != b.context.linkCount) return false;
  for (int i = 0; i < a.context.linkCount; ++i) {
    const PageLink& la = a.context.links[static_cast<std::size_t>(i)];
    const PageLink& lb = b.context.links[static_cast<std::size_t>(i)];
    if (!(la.rect == lb.rect) || la.target != lb.target) return false;
  }
  const LayoutState& sa = a.context.layout;
  const LayoutState& sb = b.context.layout;
  return a.view->contentHeight == b.view->contentHeight &&
         a.view->background == b.view->background && a.style.size == b.style.size &&
         a.style.styleBits == b.style.styleBits && a.style.color == b.style.color &&
         sa.lineHeight == sb.lineHeight && sa.savedColor == sb.savedColor &&
         sa.savedFontSize == sb.savedFontSize && sa.layout == sb.layout &&
         sa.penY == sb.penY && sa.floatRect == sb.floatRect && sa.rowTop == sb.rowTop;
}

// The first byte chooses the column width, the second the font size; the rest is the page.
// Lays the page out, draws it, scrolls and hit-tests it, and checks what the passes leave.
// Returns the number of pieces drawn.
inline int FuzzPageMarkup(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  FuzzPageWorld world(data[0], data[1]);
  testing::FakePageHost& host = world.host;
  PageContext& context = world.context;
  TextStyle& style = world.style;
  PageView* view = world.view.get();
  const std::string_view page(reinterpret_cast<const char*>(data + 2), size - 2);

  world.ShowAndScroll(page, false);
  CRATERA_FUZZ_CHECK(view->text.size() == page.size());
  CRATERA_FUZZ_CHECK(host.scrollMaximum >= 0);
  // The scrolled page, drawn from what the first drawing recorded, is what a fresh layout draws.
  {
    FuzzPageWorld fresh(data[0], data[1]);
    fresh.ShowAndScroll(page, true);
    CRATERA_FUZZ_CHECK(SameDrawing(world, fresh));
  }

  CRATERA_FUZZ_CHECK(host.clipDepth == 0);
  CRATERA_FUZZ_CHECK(context.linkCount >= 0 && context.linkCount <= kMaxPageLinks);
  for (int i = 0; i < context.linkCount; ++i)
    CRATERA_FUZZ_CHECK(context.links[static_cast<size_t>(i)].target.size() <=
                       kMaxLinkTargetLength);
  std::size_t drawnBytes = 0;
  for (const auto& piece : host.texts) {
    CRATERA_FUZZ_CHECK(!piece.text.empty());
    drawnBytes += piece.text.size();
  }
  // Two drawing passes draw at most the page's characters each.
  CRATERA_FUZZ_CHECK(drawnBytes <= 2 * page.size());
  // The window's colour comes back after every pass.
  CRATERA_FUZZ_CHECK(style.color == RgbColor(176, 96, 80));

  for (int y : {0, 7, 30, 150}) {
    if (const auto word = PageViewWordAt(*view, 10 + data[0], y)) {
      for (char c : *word) CRATERA_FUZZ_CHECK(static_cast<unsigned char>(c) >= 65 &&
                                              static_cast<unsigned char>(c) <= 127);
    }
    const int link = PageViewLinkAt(*view, 10 + data[0], y);
    CRATERA_FUZZ_CHECK(link >= 0 && link <= context.linkCount);
  }
  return static_cast<int>(host.texts.size());
}

}  // namespace cratera::fuzz

#ifndef CRATERA_FUZZ_NO_ENTRY_POINT
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  cratera::fuzz::FuzzPageMarkup(data, size);
  return 0;
}
#endif
