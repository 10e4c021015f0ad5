#include "guide/page_draw_list.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "guide/page_host.h"
#include "guide/page_view.h"

namespace cratera {
namespace {

constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();

std::int32_t Moved(std::int32_t y, std::int64_t shift) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      std::int64_t{y} - shift, std::numeric_limits<std::int32_t>::min(),
      std::numeric_limits<std::int32_t>::max()));
}

void MoveVertically(Rect& rect, std::int64_t shift) {
  rect.top = Moved(rect.top, shift);
  rect.bottom = Moved(rect.bottom, shift);
}

}  // namespace

void PageDrawList::FillKey(PageDrawKey& key, const PageView& view) {
  key.frame = view.frame;
  key.style = *view.textStyle;
  key.style.styleBits = 0;
  key.style.fontHandle = 0;
  key.printing = view.window->Printing();
  key.baseFolder = view.context->pageBaseFolder;
  const LayoutState& state = view.context->layout;
  key.lineHeight = state.lineHeight;
  key.savedColor = state.savedColor;
  key.savedFontSize = state.savedFontSize;
}

bool PageDrawList::Matches(const PageView& view) const {
  PageDrawKey now;
  FillKey(now, view);
  return view.text == key_.text && now.frame == key_.frame &&
         std::memcmp(&now.style, &key_.style, sizeof(TextStyle)) == 0 &&
         now.printing == key_.printing && now.baseFolder == key_.baseFolder &&
         now.lineHeight == key_.lineHeight && now.savedColor == key_.savedColor &&
         now.savedFontSize == key_.savedFontSize;
}

void PageDrawList::Begin(const PageView& view) {
  valid_ = false;
  recording_ = true;
  replayable_ = true;
  FillKey(key_, view);
  scrollOffset_ = view.scrollOffset;
  ops_.clear();
  strings_.clear();
  minPenY_ = std::numeric_limits<std::int32_t>::max();
  maxPenY_ = std::numeric_limits<std::int32_t>::min();
}

void PageDrawList::AddFont(const TextStyle& style) {
  if (!recording_) return;
  PageDrawOp op;
  op.kind = PageDrawOp::Kind::kFont;
  op.size = style.size;
  op.styleBits = style.styleBits;
  op.color = style.color;
  ops_.push_back(op);
}

void PageDrawList::AddText(int x, std::int16_t y, std::int32_t height, std::string_view piece) {
  if (!recording_) return;
  NotePenY(y);
  PageDrawOp op;
  op.kind = PageDrawOp::Kind::kText;
  op.place = Rect{x, y, x, y};
  op.height = height;
  op.textStart = static_cast<std::uint32_t>(strings_.size());
  op.textLength = static_cast<std::uint32_t>(piece.size());
  strings_.append(piece);
  ops_.push_back(op);
}

void PageDrawList::AddFill(Color color) {
  if (!recording_) return;
  PageDrawOp op;
  op.kind = PageDrawOp::Kind::kFill;
  op.color = color;
  ops_.push_back(op);
}

void PageDrawList::AddImage(const std::string& path, const Rect& place) {
  if (!recording_) return;
  PageDrawOp op;
  op.kind = PageDrawOp::Kind::kImage;
  op.place = place;
  op.textStart = static_cast<std::uint32_t>(strings_.size());
  op.textLength = static_cast<std::uint32_t>(path.size());
  strings_.append(path);
  ops_.push_back(op);
}

void PageDrawList::AddAlert(std::string_view text) {
  if (!recording_) return;
  PageDrawOp op;
  op.kind = PageDrawOp::Kind::kAlert;
  op.textStart = static_cast<std::uint32_t>(strings_.size());
  op.textLength = static_cast<std::uint32_t>(text.size());
  strings_.append(text);
  ops_.push_back(op);
}

void PageDrawList::NotePenY(std::int16_t y) {
  minPenY_ = std::min<std::int32_t>(minPenY_, y);
  maxPenY_ = std::max<std::int32_t>(maxPenY_, y);
}

void PageDrawList::End(const PageView& view, const CarriedWrites& wrote) {
  if (!recording_) return;
  recording_ = false;
  wrote_ = wrote;
  // The text as laid out: its tags are upper-cased now.
  key_.text = view.text;
  const PageContext& context = *view.context;
  links_ = context.links;
  linkCount_ = context.linkCount;
  endState_ = context.layout;
  endState_.run.clear();
  endState_.run.shrink_to_fit();
  endStyle_ = *view.textStyle;
  contentHeight_ = view.contentHeight;
  background_ = view.background;
  valid_ = true;
}

bool PageDrawList::Replay(PageView& view, const Rect& visible) {
  if (!valid_ || !replayable_ || !Matches(view)) return false;
  // Everything lands this much higher than when it was recorded.
  const std::int64_t shift = std::int64_t{view.scrollOffset} - scrollOffset_;
  // The pen is 16 bits wide: a page moved beyond that range would wrap in a new pass.
  if (minPenY_ <= maxPenY_ && (minPenY_ - shift < kInt16Min || maxPenY_ - shift > kInt16Max))
    return false;

  PageHost& host = *view.window;
  PageContext& context = *view.context;
  TextStyle& style = *view.textStyle;
  // A page switches fonts at every bold or italic word, most of them out of sight: a font is
  // selected only when a piece that shows is drawn in it, and the last one at the end.
  const PageDrawOp* pendingFont = nullptr;
  const auto selectPendingFont = [&] {
    if (pendingFont == nullptr) return;
    style.size = pendingFont->size;
    style.styleBits = pendingFont->styleBits;
    style.color = pendingFont->color;
    host.RebuildFont(style, true);
    pendingFont = nullptr;
  };
  for (const PageDrawOp& op : ops_) {
    const std::string_view text(strings_.data() + op.textStart, op.textLength);
    switch (op.kind) {
      case PageDrawOp::Kind::kFont:
        pendingFont = &op;
        break;
      case PageDrawOp::Kind::kText: {
        const std::int64_t y = std::int64_t{op.place.top} - shift;
        if (PieceShows(visible, y, op.height)) {
          selectPendingFont();
          host.DrawText(op.place.left, static_cast<int>(y), text);
        }
        break;
      }
      case PageDrawOp::Kind::kFill:
        host.FillRect(view.frame, op.color);
        break;
      case PageDrawOp::Kind::kImage:
        if (const ImageObject* image = PageImage(context, std::string(text))) {
          Rect place = op.place;
          MoveVertically(place, shift);
          host.DrawImage(*image, place);
        }
        break;
      case PageDrawOp::Kind::kAlert:
        host.Alert(text);
        break;
    }
  }
  selectPendingFont();

  // Leave everything as a pass would have.
  // The pass wrote the links it counted and the slot after them (a link left open); the slots
  // beyond are another page's.
  const int written = std::min<int>(std::max<int>(linkCount_, 0) + 1, kMaxPageLinks);
  for (int i = 0; i < written; ++i) {
    PageLink& link = context.links[static_cast<std::size_t>(i)];
    link = links_[static_cast<std::size_t>(i)];
    MoveVertically(link.rect, shift);
  }
  context.linkCount = linkCount_;
  LayoutState& state = context.layout;
  const LayoutState& end = endState_;
  // A pass starts its columns at the scrolled top of the frame; their bottoms stay the frame's.
  state.layout = end.layout;
  state.layout.top = Moved(end.layout.top, shift);
  state.full = end.full;
  state.full.top = Moved(end.full.top, shift);
  state.penX = end.penX;
  state.penY = static_cast<std::int16_t>(
      static_cast<std::uint16_t>((std::int64_t{end.penY} - shift) & 0xFFFF));
  state.lineHeight = end.lineHeight;
  state.paragraphAlign = end.paragraphAlign;
  state.paragraphOpen = end.paragraphOpen;
  state.imageAlign = end.imageAlign;
  state.floatEnded = end.floatEnded;
  if (wrote_.floatRect) {
    state.floatRect = end.floatRect;
    MoveVertically(state.floatRect, shift);
  }
  state.linkOpen = end.linkOpen;
  state.linkColor = end.linkColor;
  state.savedColor = end.savedColor;
  state.savedFontSize = end.savedFontSize;
  state.pageBackground = end.pageBackground;
  if (wrote_.table) state.tableWidth = end.tableWidth;
  for (int i = 0; i < kMaxTableColumns; ++i)
    if ((wrote_.columns >> i) & 1u)
      state.columns[static_cast<std::size_t>(i)] = end.columns[static_cast<std::size_t>(i)];
  if (wrote_.row) {
    state.column = end.column;
    state.rowTop = Moved(end.rowTop, shift);
    state.rowStartHeight = end.rowStartHeight;
    state.rowMaximum = end.rowMaximum;
  }
  state.run.clear();
  style.size = endStyle_.size;
  style.styleBits = endStyle_.styleBits;
  style.color = endStyle_.color;
  view.contentHeight = contentHeight_;
  view.background = background_;
  view.foundWord.reset();
  return true;
}

}  // namespace cratera
