#include "guide/page_view.h"

#include <algorithm>

#include "catalogue/datafile.h"
#include "guide/page_layout.h"
#include "guide/page_paths.h"

namespace cratera {
namespace {

// The bytes of a data buffer as the view's text.
void TakeText(PageView& view, const DataBuffer& buffer) {
  const std::size_t length = std::min(buffer.length, kMaxPageBytes);
  const char* bytes = reinterpret_cast<const char*>(buffer.data());
  view.text.assign(bytes, bytes + length);
}

}  // namespace

std::unique_ptr<PageView> PageViewCreate(PageHost& window, PageContext& context) {
  auto view = std::make_unique<PageView>();
  view->window = &window;
  view->context = &context;
  view->keepsScrollBar = true;
  view->active = true;
  view->background = kWhitePage;
  view->scrollOffset = 0;
  return view;
}

void PageViewDispose(std::unique_ptr<PageView>& view) { view.reset(); }

void PageViewSetFrame(PageView& view, const Rect& frame) { view.frame = frame; }

void PageViewSetBorder(PageView& view, bool border) { view.border = border; }

void PageViewSetText(PageView& view, std::string_view bytes) {
  bytes = bytes.substr(0, kMaxPageBytes);
  view.text.assign(bytes.begin(), bytes.end());
  view.drawn.Clear();
  view.scrollOffset = 0;
  view.active = true;
  PageViewRelayout(view);
}

int PageViewOpen(PageView& view, std::string_view programPath) {
  view.source.assign(programPath.substr(0, kMaxPagePathLength));
  view.drawn.Clear();
  view.scrollOffset = 0;
  view.active = true;
  const std::filesystem::path file =
      PageFilePath(view.context != nullptr ? view.context->root : std::filesystem::path(),
                   view.source);
  DataBuffer buffer;
  int status = 0;
  if (view.readsDataFiles) {
    view.text.clear();
    if (LoadDataFile(file, buffer) == 0) {
      // A deciphered page ends in the zero bytes that padded it to whole cipher blocks.
      buffer.length = buffer.text().size();
      TakeText(view, buffer);
    }
    if (view.context != nullptr)
      view.context->pageBaseFolder = SetBaseFolderFromPath(view.source, 1);
  } else {
    view.text.clear();
    if (ReadWholeFile(file, buffer) == 0) {
      TakeText(view, buffer);
    } else {
      status = 1;
    }
  }
  PageViewRelayout(view);
  return status;
}

void PageViewDraw(PageView& view) { RunPagePass(view); }

void PageViewRelayout(PageView& view) {
  if (view.context != nullptr) view.context->layout.savedFontSize = 0;
  view.active = true;
  view.contentHeight = 0;
  view.hitTesting = false;
  if (view.keepsScrollBar) {
    view.drawing = false;
    RunPagePass(view);
    if (view.contentHeight != 0 && view.window != nullptr) {
      const int viewHeight = std::max(1, RectHeight(view.frame));
      std::int64_t maximum = std::int64_t{view.contentHeight} + 5 - viewHeight;
      if (maximum < 1) {
        maximum = 0;
        view.scrollOffset = 0;
      }
      const int range = static_cast<int>(std::min<std::int64_t>(maximum, INT32_MAX));
      view.window->SetScrollRange(range, std::min<int>(view.scrollOffset, range));
    }
  }
  view.drawing = true;
}

void PageViewScroll(PageView& view, ScrollAction action, int thumbPosition) {
  if (view.window == nullptr) return;
  const int viewHeight = std::max(1, RectHeight(view.frame));
  std::int64_t step = 0;
  switch (action) {
    case ScrollAction::kLineUp:
      step = -kScrollLineStep;
      break;
    case ScrollAction::kLineDown:
      step = kScrollLineStep;
      break;
    case ScrollAction::kPageUp:
      step = kScrollLineStep - viewHeight;
      break;
    case ScrollAction::kPageDown:
      step = viewHeight - kScrollLineStep;
      break;
    case ScrollAction::kThumbTrack:
      step = std::int64_t{thumbPosition} - view.scrollOffset;
      break;
    case ScrollAction::kOther:
      break;
  }
  const std::int64_t maximum = view.window->ScrollMaximum();
  step = std::clamp<std::int64_t>(step, -std::int64_t{view.scrollOffset},
                                  std::max<std::int64_t>(0, maximum - view.scrollOffset));
  if (step == 0) return;
  // The offset is a 16-bit value: a page scrolls no further than its range allows.
  view.scrollOffset = static_cast<std::int16_t>(
      std::clamp<std::int64_t>(view.scrollOffset + step, 0, INT16_MAX));
  view.window->SetScrollPosition(view.scrollOffset);
  view.window->Repaint(view.frame);
}

int PageViewLinkAt(const PageView& view, int x, int y) {
  if (!view.active || view.context == nullptr) return 0;
  const PageContext& context = *view.context;
  const int count = std::clamp<int>(context.linkCount, 0, kMaxPageLinks);
  for (int i = 0; i < count; ++i) {
    const Rect& r = context.links[static_cast<std::size_t>(i)].rect;
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i + 1;
  }
  return 0;
}

void PageViewFollowLink(PageView& view, int index) {
  if (view.context == nullptr || index < 0 || index >= kMaxPageLinks) return;
  const std::string target = view.context->links[static_cast<std::size_t>(index)].target;
  if (target.empty()) return;
  (void)PageViewOpen(view, target);
}

std::optional<std::string> PageViewWordAt(PageView& view, int x, int y) {
  if (!view.active) return std::nullopt;
  view.hitPoint = Point{x - view.frame.left, y};
  const bool savedDrawing = view.drawing;
  view.hitTesting = true;
  view.drawing = false;
  RunPagePass(view);
  view.hitTesting = false;
  view.drawing = savedDrawing;
  return view.foundWord;
}

}  // namespace cratera
