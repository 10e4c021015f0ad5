#pragma once

// The page view: lays out, draws and scrolls a page of the program's small markup in a rectangle
// of a window, and answers which link and which word lie under a point. There is no document
// tree: every pass (drawing, measuring for the scroll bar, hit-testing for a word) scans the text
// from its start, each tag acting at once on the shared layout state.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guide/page_context.h"
#include "guide/page_draw_list.h"
#include "guide/page_host.h"
#include "shell/color.h"
#include "shell/geometry.h"
#include "shell/text_style.h"

namespace cratera {

// Pages larger than this are refused (a page is a few kilobytes; the observing log grows slowly).
inline constexpr std::size_t kMaxPageBytes = std::size_t{16} << 20;

// Width the measuring pass leaves for the scroll bar, and the left margin of every pass.
inline constexpr int kScrollBarRoom = 16;
inline constexpr int kPageLeftMargin = 6;
// Scroll steps: a line is 8 pixels, a page the view's height less 8.
inline constexpr int kScrollLineStep = 8;

struct PageView {
  PageHost* window = nullptr;        // drawing context and scroll bar of the view's window
  PageContext* context = nullptr;    // shared by every view of the program
  std::vector<char> text;            // the page's markup; tags are upper-cased in place
  std::string source;                // the program path most recently opened into the view
  Rect frame{};                      // where the view lies in its window
  bool border = false;               // a drawing pass frames the view
  bool keepsScrollBar = true;        // relayout measures the page and sets the scroll bar
  bool drawing = false;              // the current pass draws
  std::int16_t scrollOffset = 0;     // how far the page is scrolled up
  std::int32_t contentHeight = 0;    // height of the laid-out page, set by every pass
  TextStyle* textStyle = nullptr;    // the window's text style, borrowed and changed by passes
  Color background = kWhitePage;     // replaced by the page's body colour
  bool hitTesting = false;           // the current pass looks for a word
  bool active = true;                // the hit tests answer only while set
  Point hitPoint{0, 0};              // the point of the current word hit test
  std::optional<std::string> foundWord;
  // The Guide's own view reads enciphered pages and moves the base folder to each page's folder;
  // every other view reads plain files.
  bool readsDataFiles = false;
  // The last drawing pass, to draw the page again without laying it out.
  PageDrawList drawn;
};

// Scroll-bar actions of PageViewScroll.
enum class ScrollAction { kLineUp, kLineDown, kPageUp, kPageDown, kThumbTrack, kOther };

// A zeroed view with `window` set, keepsScrollBar and active on, a white background and no
// scroll. The owner then attaches its text style and sets the frame. Nothing is drawn until the
// first relayout turns drawing on.
std::unique_ptr<PageView> PageViewCreate(PageHost& window, PageContext& context);
// Frees the view and the text it owns.
void PageViewDispose(std::unique_ptr<PageView>& view);

void PageViewSetFrame(PageView& view, const Rect& frame);
void PageViewSetBorder(PageView& view, bool border);

// Replaces the text by a copy of the bytes (cut to kMaxPageBytes), scrolls to the top, makes the
// view active and relays out.
void PageViewSetText(PageView& view, std::string_view bytes);

// Opens the file at the program path into the view: the path becomes `source`, the scroll goes
// to the top and the view becomes active. The Guide's view reads it through the data-file loader
// and makes its folder the base folder; a page that cannot be read leaves the view without text
// (status 0). Other views read plain bytes; when the file cannot be read the status is 1 and the
// view is left without text. Then relayout.
[[nodiscard]] int PageViewOpen(PageView& view, std::string_view programPath);

// A drawing pass (a measuring pass while drawing is still off).
void PageViewDraw(PageView& view);

// Resets the saved font size, makes the view active and, when the view keeps the scroll bar,
// measures the page and sets the scroll bar's range; then drawing is on.
void PageViewRelayout(PageView& view);

// Applies a scroll-bar action; `thumbPosition` is the thumb's new position for kThumbTrack.
void PageViewScroll(PageView& view, ScrollAction action, int thumbPosition);

// 1 + the index of the first link whose rectangle holds the point (window pixels), or 0 when
// none does or the view is not active.
int PageViewLinkAt(const PageView& view, int x, int y);

// Opens the target of link `index` (0-based) in the same view. An empty target (an external
// address, or a link beyond the table) is not followed.
void PageViewFollowLink(PageView& view, int index);

// The word under the point (window pixels), or nothing: runs a hit-testing pass. A word is a run
// of characters 65..127 starting after the nearest space before the point; one that starts with
// another character (a digit) is the empty word.
std::optional<std::string> PageViewWordAt(PageView& view, int x, int y);

}  // namespace cratera
