#include "guide/page_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "guide/page_draw_list.h"
#include "guide/page_paths.h"
#include "guide/page_tags.h"
#include "guide/page_view.h"

namespace cratera {
namespace {

constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();
// A blockquote's indent on each side.
constexpr int kQuoteIndent = 40;

// Positions are 32-bit; sums of untrusted heights saturate instead of wrapping.
std::int32_t Saturate32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int16_t Saturate16(std::int64_t value) {
  return static_cast<std::int16_t>(
      std::clamp<std::int64_t>(value, std::numeric_limits<std::int16_t>::min(), kInt16Max));
}

// The pen is a 16-bit point, as the text output takes it: it wraps like one.
std::int16_t Wrap16(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// Characters a found word is made of.
bool IsWordCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 65 && code <= 127;
}

// Whether a line holding the first `fitted` characters of `text` can end at a blank: one among
// them after the first, or the one just beyond them.
bool HasBlankToBreakAt(std::string_view text, int fitted) {
  const std::size_t end = std::min(text.size(), static_cast<std::size_t>(std::max(fitted, 0)) + 1);
  return end > 1 && text.substr(1, end - 1).find(' ') != std::string_view::npos;
}

class Scanner {
 public:
  // `visible`: what a drawing pass shows (text wholly outside it is not drawn). `record`, when
  // given, keeps what the pass draws, every piece included, to draw it again without layout.
  Scanner(PageView& view, const Rect& visible, PageDrawList* record)
      : visible_(visible),
        record_(record),
        view_(view),
        context_(*view.context),
        state_(view.context->layout),
        host_(*view.window),
        style_(*view.textStyle),
        drawing_(view.drawing),
        hitTesting_(view.hitTesting) {}

  void Run(const Rect& start);
  const CarriedWrites& wrote() const { return wrote_; }

 private:
  bool Shows(std::int64_t y, std::int32_t height) const {
    return PieceShows(visible_, y, height);
  }
  // The pen wraps and positions saturate as in the free functions; a recorded pass in which they
  // did would not move as a whole with the scroll.
  std::int16_t Wrap16(std::int64_t value) {
    if (record_ != nullptr && (value < INT16_MIN || value > INT16_MAX)) record_->MarkNotReplayable();
    return cratera::Wrap16(value);
  }
  std::int32_t Saturate32(std::int64_t value) {
    if (record_ != nullptr && (value < INT32_MIN || value > INT32_MAX)) record_->MarkNotReplayable();
    return cratera::Saturate32(value);
  }

  void Advance(std::int64_t pixels) {
    state_.layout.top = Saturate32(std::int64_t{state_.layout.top} + pixels);
    view_.contentHeight = Saturate32(std::int64_t{view_.contentHeight} + pixels);
  }
  void NewLine() {
    state_.penX = Wrap16(state_.layout.left);
    state_.penY = Wrap16(state_.layout.top);
  }
  void Rebuild() {
    host_.RebuildFont(style_, drawing_);
    if (record_ != nullptr) record_->AddFont(style_);
  }
  void Discard() { state_.run.clear(); }
  void Flush() {
    const std::int32_t height = LayOutRun();
    view_.contentHeight = Saturate32(std::int64_t{view_.contentHeight} + height);
  }
  bool Centred() const { return state_.paragraphAlign == 2; }
  // A variable that carries over from the last pass is read before this pass set it.
  void UsesEarlierPass() {
    if (record_ != nullptr) record_->MarkNotReplayable();
  }

  bool FloatEnds();
  std::int32_t LayOutRun();
  bool HitTestPiece(std::int16_t penX, std::int16_t penY, std::string_view piece,
                    std::int32_t height);
  // Carries out one upper-cased tag; true when the page ends there.
  bool DoTag(std::string_view tag);
  void SetStyleBit(std::uint16_t bit, bool on);
  void StartLink(std::string_view tag, std::string_view keyword);
  void EndLink();
  void StartCell(std::string_view tag);
  void PlaceImage(std::string_view tag, std::string_view keyword);

  const Rect visible_;
  PageDrawList* const record_;
  PageView& view_;
  PageContext& context_;
  LayoutState& state_;
  PageHost& host_;
  TextStyle& style_;
  const bool drawing_;
  const bool hitTesting_;
  bool found_ = false;
  std::string word_;
  // Where the last laid-out run's first piece went, when one was placed.
  bool runPlaced_ = false;
  std::int16_t runStartX_ = 0;
  std::int16_t runStartY_ = 0;
  CarriedWrites wrote_;
};

void Scanner::Run(const Rect& start) {
  context_.linkCount = 0;
  state_.linkOpen = false;
  view_.foundWord.reset();
  state_.paragraphAlign = 1;
  state_.imageAlign = 1;
  state_.floatEnded = true;
  state_.layout = start;
  state_.full = start;
  state_.paragraphOpen = false;
  NewLine();
  state_.linkColor = kDefaultLinkColor;
  state_.pageBackground = kWhitePage;
  view_.background = kWhitePage;
  view_.contentHeight = 0;
  const Color rememberedColor = style_.color;
  state_.run.clear();
  state_.run.reserve(view_.text.size());

  char* const text = view_.text.data();
  const std::size_t length = view_.text.size();
  std::size_t i = 0;
  while (i < length && !found_) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (!state_.run.empty() && state_.run.back() != ' ') state_.run += ' ';
      ++i;
    } else if (c == '&') {
      // Only the quotation-mark entity yields a character.
      if (i + 1 < length && text[i + 1] == 'q') state_.run += '"';
      const void* semicolon = std::memchr(text + i + 1, ';', length - i - 1);
      i = semicolon ? static_cast<std::size_t>(static_cast<const char*>(semicolon) - text) + 1
                    : length;
    } else if (c == '<') {
      const void* close = std::memchr(text + i + 1, '>', length - i - 1);
      const std::size_t end =
          close ? static_cast<std::size_t>(static_cast<const char*>(close) - text) : length;
      UpperCaseTag(text + i + 1, end - i - 1);
      const bool pageEnds = DoTag(std::string_view(text + i + 1, end - i - 1));
      i = end + 1;
      if (pageEnds) break;
    } else {
      // Plain text up to the next line end, entity or tag joins the run in one piece.
      std::size_t end = i + 1;
      while (end < length && text[end] != '<' && text[end] != '&' && text[end] != '\r' &&
             text[end] != '\n')
        ++end;
      state_.run.append(text + i, end - i);
      i = end;
    }
  }

  if (!found_) {
    const std::int32_t height = LayOutRun();
    view_.contentHeight =
        Saturate32(std::int64_t{view_.contentHeight} + height + std::int64_t{style_.size});
  }
  if (found_) view_.foundWord = word_;
  state_.run.clear();
  style_.color = rememberedColor;
}

bool Scanner::FloatEnds() {
  if (state_.floatEnded) return false;
  if (!wrote_.floatRect) UsesEarlierPass();
  if (state_.layout.top < state_.floatRect.bottom) return false;
  state_.floatEnded = true;
  if (state_.imageAlign == 1) state_.layout.left = state_.full.left;
  if (state_.imageAlign == 3) state_.layout.right = state_.full.right;
  return true;
}

std::int32_t Scanner::LayOutRun() {
  runPlaced_ = false;
  const std::string_view run = state_.run;
  if (run.empty()) return 0;
  if (FloatEnds()) state_.penX = Wrap16(state_.layout.left);

  std::int64_t runHeight = 0;
  std::int32_t height = 0;
  std::size_t position = 0;
  while (position < run.size()) {
    const std::string_view rest = run.substr(position);
    const int remaining = static_cast<int>(std::min<std::size_t>(rest.size(), kMaxPageBytes));
    int count = remaining;
    int previous = count;
    bool wrap = false;
    TextExtent extent;
    // The trial length shrinks by the ratio of free width to measured width.
    for (;;) {
      extent = host_.MeasureText(rest.substr(0, static_cast<std::size_t>(count)));
      height = extent.height;
      if (state_.penX < 0) break;
      const std::int64_t room = std::int64_t{state_.layout.right} - state_.penX;
      if (extent.width > 0 && extent.width > room) {
        wrap = true;
        count = static_cast<int>(std::clamp<std::int64_t>(room * count / extent.width,
                                                          std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()));
        if (count == previous) --count;
        if (count <= 0) break;
        previous = count;
        continue;
      }
      break;
    }
    if (runHeight > kInt16Max) {
      state_.run.clear();
      return 0;
    }
    // Every line takes at least one character.
    if (count <= 0 && wrap) count = previous;
    if (wrap) {
      // With no blank to break at, a word that does not fit in the rest of a line already
      // holding text moves whole to the next line; only a word longer than a line is split.
      if (!HasBlankToBreakAt(rest, count) && state_.penX > Wrap16(state_.layout.left))
        count = 0;
      else
        count = BreakPoint(rest, count);
    }
    if (count > 0) {
      const std::string_view piece = rest.substr(0, static_cast<std::size_t>(count));
      if (!runPlaced_) {
        runPlaced_ = true;
        runStartX_ = state_.penX;
        runStartY_ = state_.penY;
      }
      std::int64_t offset = 0;
      if (Centred()) {
        offset = (std::int64_t{state_.layout.right} - state_.layout.left - extent.width) / 2;
        wrap = true;  // a centred piece always ends its line
      }
      // Laid out all the same (the links and the page's height need it), drawn where it shows.
      const int x = Saturate32(state_.penX + offset);
      if (record_ != nullptr) record_->AddText(x, state_.penY, height, piece);
      if (drawing_ && Shows(state_.penY, height)) host_.DrawText(x, state_.penY, piece);
      if (hitTesting_ && HitTestPiece(state_.penX, state_.penY, piece, height)) {
        state_.run.clear();
        return static_cast<std::int32_t>(runHeight);
      }
      state_.penX = Wrap16(state_.penX + extent.width);
    }
    if (wrap) {
      state_.penY = Wrap16(std::int64_t{state_.penY} + height);
      runHeight += height;
      state_.layout.top = Saturate32(std::int64_t{state_.layout.top} + height);
      FloatEnds();
      state_.penX = Wrap16(state_.layout.left);
    }
    position += static_cast<std::size_t>(count);
    // The blank the line broke at ends that line: the next one starts with the word after it.
    if (wrap && position < run.size() && run[position] == ' ') ++position;
  }
  if (height != 0) state_.lineHeight = Saturate16(height);
  state_.run.clear();
  return static_cast<std::int32_t>(runHeight);
}

bool Scanner::HitTestPiece(std::int16_t penX, std::int16_t penY, std::string_view piece,
                           std::int32_t height) {
  // The point and the pen are compared as 16-bit values.
  const auto x = static_cast<std::int16_t>(view_.hitPoint.x);
  const auto y = static_cast<std::int16_t>(view_.hitPoint.y);
  if (Wrap16(std::int64_t{penY} + height) < y) return false;  // below this line
  const int fit = host_.FitCount(piece, std::int64_t{x} - penX);
  if (fit < 0 || static_cast<std::size_t>(fit) >= piece.size()) return false;
  std::size_t start = static_cast<std::size_t>(fit);
  while (start > 0 && piece[start] != ' ') --start;
  if (piece[start] == ' ') ++start;
  std::size_t end = start;
  while (end < piece.size() && IsWordCharacter(piece[end])) ++end;
  word_.assign(piece.substr(start, end - start));
  found_ = true;
  return true;
}

void Scanner::SetStyleBit(std::uint16_t bit, bool on) {
  Flush();
  style_.styleBits = static_cast<std::uint16_t>(on ? style_.styleBits | bit
                                                   : style_.styleBits & ~bit);
  Rebuild();
}

void Scanner::StartLink(std::string_view tag, std::string_view keyword) {
  if (context_.linkCount < kMaxPageLinks) {
    std::string target = ResolvePagePath(tag, keyword, context_.pageBaseFolder);
    if (target.size() > kMaxLinkTargetLength) target.resize(kMaxLinkTargetLength);
    context_.links[static_cast<std::size_t>(context_.linkCount)].target = std::move(target);
  }
  state_.linkOpen = true;
  state_.savedColor = style_.color;
  style_.color = state_.linkColor;
  SetStyleBit(kStyleUnderline, true);
}

void Scanner::EndLink() {
  PageLink* slot = context_.linkCount < kMaxPageLinks
                       ? &context_.links[static_cast<std::size_t>(context_.linkCount)]
                       : nullptr;
  // The link's text is still pending: it starts at the pen.
  if (slot != nullptr) {
    slot->rect.left = state_.penX;
    slot->rect.top = state_.penY;
    if (record_ != nullptr) record_->NotePenY(state_.penY);
  }
  Flush();
  // The link's first word may have moved down to the next line.
  if (slot != nullptr && runPlaced_) {
    slot->rect.left = runStartX_;
    slot->rect.top = runStartY_;
  }
  if (state_.linkOpen) {
    style_.color = state_.savedColor;
    state_.linkOpen = false;
    if (slot != nullptr) {
      slot->rect.right = state_.penX;
      slot->rect.bottom = std::int32_t{state_.penY} + state_.lineHeight;
      if (record_ != nullptr) record_->NotePenY(state_.penY);
      ++context_.linkCount;
    }
    if (drawing_ && context_.linkCount >= kMaxPageLinks) {
      host_.Alert("Too Many Links!");
      if (record_ != nullptr) record_->AddAlert("Too Many Links!");
    }
  }
  style_.styleBits = static_cast<std::uint16_t>(style_.styleBits & ~kStyleUnderline);
  Rebuild();
}

void Scanner::StartCell(std::string_view tag) {
  const int column = std::min(state_.column, kMaxTableColumns - 1);
  ColumnEdges& edges = state_.columns[static_cast<std::size_t>(column)];
  const std::optional<int> width = NumberAttribute(tag, " WIDTH=");
  const auto wroteColumn = [&](int c) { return c >= 0 && ((wrote_.columns >> c) & 1u) != 0; };
  // A cell without a width takes the edges its column had; a width measures from the edge of the
  // column before.
  if (!wrote_.row || (width && !wrote_.table)) UsesEarlierPass();
  if (!width && !wroteColumn(column)) UsesEarlierPass();
  if (width && state_.column != 0 &&
      !wroteColumn(std::min(state_.column - 1, kMaxTableColumns - 1)))
    UsesEarlierPass();
  if (width) {
    wrote_.columns |= 1u << column;
    // A cell's width is always a percentage of the table's.
    const std::int64_t cellWidth = std::int64_t{*width} * state_.tableWidth / 100;
    const std::int64_t left =
        state_.column == 0 ? state_.full.left
                           : state_.columns[static_cast<std::size_t>(
                                 std::min(state_.column - 1, kMaxTableColumns - 1))].right;
    edges.left = Wrap16(left);
    edges.right = Wrap16(left + cellWidth);
  }
  state_.layout.left = edges.left;
  state_.layout.right = edges.right;
  state_.layout.top = state_.rowTop;
  view_.contentHeight = 0;
  NewLine();
}

void Scanner::PlaceImage(std::string_view tag, std::string_view keyword) {
  const std::string path = ResolvePagePath(tag, keyword, context_.pageBaseFolder);
  const int alignment = AlignmentAttribute(tag);
  if (HasNaturalSizeFlag(tag)) state_.floatEnded = false;
  state_.imageAlign = alignment;
  if (alignment == 4) {
    state_.floatEnded = true;
    state_.imageAlign = state_.paragraphAlign;
  } else {
    state_.floatEnded = false;
  }

  const ImageObject* image = PageImage(context_, path);
  if (image == nullptr) return;

  const std::int64_t width = RectWidth(image->bounds);
  const std::int64_t height = RectHeight(image->bounds);
  state_.layout.left = state_.full.left;
  state_.layout.right = state_.full.right;
  const std::int64_t columnWidth = std::int64_t{state_.layout.right} - state_.layout.left;
  std::int64_t offset = 0;
  if (state_.imageAlign == 2) offset = (columnWidth - width) / 2;
  if (state_.imageAlign == 3) offset = columnWidth - width;
  Rect placed{};
  placed.left = Saturate32(state_.layout.left + offset);
  placed.top = state_.layout.top;
  placed.right = Saturate32(std::int64_t{placed.left} + width);
  placed.bottom = Saturate32(std::int64_t{placed.top} + height);
  state_.floatRect = placed;
  wrote_.floatRect = true;
  if (drawing_) {
    host_.DrawImage(*image, placed);
    if (record_ != nullptr) record_->AddImage(path, placed);
  }

  std::int64_t advance = height;
  if (!state_.floatEnded) {
    advance = 0;
    if (state_.imageAlign == 1) state_.layout.left = placed.right;
    if (state_.imageAlign == 3) state_.layout.right = placed.left;
    NewLine();
  }
  Advance(advance);
}

bool Scanner::DoTag(std::string_view tag) {
  const TagMatch match = MatchTag(tag);
  switch (match.action) {
    case TagAction::kUnrecognised:
    case TagAction::kTitle:
    case TagAction::kTitleEnd:
      Discard();
      break;
    case TagAction::kLineBreak:
      Flush();
      // After a centred line the pen is back at the left edge: no blank line.
      if (!(state_.penX <= state_.layout.left && Centred())) Advance(state_.lineHeight);
      NewLine();
      break;
    case TagAction::kParagraph:
      if (HasNaturalSizeFlag(tag)) state_.floatEnded = false;
      state_.paragraphAlign = AlignmentAttribute(tag);
      Advance(state_.lineHeight);
      if (state_.paragraphOpen) Advance(state_.lineHeight);
      Flush();
      if (!Centred()) Advance(state_.lineHeight);
      NewLine();
      state_.paragraphOpen = true;
      break;
    case TagAction::kParagraphEnd:
    case TagAction::kCentreEnd:
      Flush();
      Advance(state_.lineHeight);
      NewLine();
      state_.paragraphOpen = false;
      if (match.action == TagAction::kCentreEnd) state_.paragraphAlign = 1;
      break;
    case TagAction::kCentre:
      state_.paragraphAlign = 2;
      Flush();
      Advance(state_.lineHeight);
      NewLine();
      break;
    case TagAction::kQuote:
      Flush();
      state_.layout.left = Saturate32(std::int64_t{state_.layout.left} + kQuoteIndent);
      state_.layout.right = Saturate32(std::int64_t{state_.layout.right} - kQuoteIndent);
      Advance(state_.lineHeight);
      NewLine();
      state_.paragraphOpen = false;
      break;
    case TagAction::kQuoteEnd:
      Flush();
      state_.layout.left = Saturate32(std::int64_t{state_.layout.left} - kQuoteIndent);
      state_.layout.right = Saturate32(std::int64_t{state_.layout.right} + kQuoteIndent);
      Advance(state_.lineHeight);
      NewLine();
      break;
    case TagAction::kBoldOn:
      SetStyleBit(kStyleBold, true);
      break;
    case TagAction::kBoldOff:
      SetStyleBit(kStyleBold, false);
      break;
    case TagAction::kItalicOn:
      SetStyleBit(kStyleItalic, true);
      break;
    case TagAction::kItalicOff:
      SetStyleBit(kStyleItalic, false);
      break;
    case TagAction::kUnderlineOn:
      SetStyleBit(kStyleUnderline, true);
      break;
    case TagAction::kUnderlineOff:
      SetStyleBit(kStyleUnderline, false);
      break;
    case TagAction::kLinkStart:
      StartLink(tag, match.keyword);
      break;
    case TagAction::kLinkEnd:
      EndLink();
      break;
    case TagAction::kFont: {
      const std::optional<int> size = NumberAttribute(tag, " SIZE=");
      const std::int64_t newSize = size ? 2 * std::int64_t{*size} + 12 : style_.size;
      const Color color = ColorAttribute(tag, " COLOR=").value_or(style_.color);
      state_.savedFontSize = style_.size;
      if (newSize > 0) style_.size = Saturate16(newSize);
      state_.savedColor = style_.color;
      style_.color = color;
      Flush();  // the pending run keeps the previous font
      Rebuild();
      break;
    }
    case TagAction::kFontEnd:
      Flush();
      if (state_.savedFontSize > 0) {
        style_.size = state_.savedFontSize;
        style_.color = state_.savedColor;
      }
      Rebuild();
      break;
    case TagAction::kBody:
      state_.linkColor = ColorAttribute(tag, " LINK=").value_or(kDefaultLinkColor);
      state_.pageBackground = ColorAttribute(tag, " BGCOLOR=").value_or(kDefaultBodyColor);
      if (const std::optional<Color> text = ColorAttribute(tag, " TEXT=")) {
        state_.savedColor = style_.color;
        style_.color = *text;
      }
      view_.background = state_.pageBackground;
      if (drawing_) {
        host_.FillRect(view_.frame, state_.pageBackground);
        if (record_ != nullptr) record_->AddFill(state_.pageBackground);
      }
      break;
    case TagAction::kPageEnd:
      return true;
    case TagAction::kTable: {
      const std::int64_t fullWidth = std::int64_t{state_.full.right} - state_.full.left;
      std::int64_t width = fullWidth;
      if (!host_.Printing())
        if (const std::optional<int> given = NumberAttribute(tag, " WIDTH="))
          width = tag.find('%') != std::string_view::npos ? *given * fullWidth / 100 : *given;
      state_.tableWidth = Saturate32(width);
      wrote_.table = true;
      state_.layout.right = Saturate32(std::int64_t{state_.layout.left} + state_.tableWidth);
      break;
    }
    case TagAction::kTableEnd:
      state_.layout.left = state_.full.left;
      state_.layout.right = state_.full.right;
      Advance(state_.lineHeight);
      break;
    case TagAction::kRowStart:
      wrote_.row = true;
      state_.column = 0;
      state_.rowMaximum = 0;
      state_.rowTop = state_.layout.top;
      state_.rowStartHeight = view_.contentHeight;
      state_.layout.left = state_.full.left;
      state_.layout.right = state_.full.right;
      Discard();
      break;
    case TagAction::kCellStart:
      StartCell(tag);
      break;
    case TagAction::kCellEnd: {
      if (!wrote_.row) UsesEarlierPass();
      // A row is as tall as the tallest final run of its cells.
      std::int64_t height = LayOutRun();
      if (!Centred()) height += state_.lineHeight;
      state_.rowMaximum = std::max(state_.rowMaximum, Saturate32(height));
      state_.column = std::min(state_.column + 1, kMaxTableColumns);
      break;
    }
    case TagAction::kRowEnd:
      if (!wrote_.row) UsesEarlierPass();
      state_.layout.top = Saturate32(std::int64_t{state_.rowTop} + state_.rowMaximum);
      view_.contentHeight = Saturate32(std::int64_t{state_.rowStartHeight} + state_.rowMaximum);
      break;
    case TagAction::kImage:
      PlaceImage(tag, match.keyword);
      break;
  }
  return false;
}

}  // namespace

int BreakPoint(std::string_view text, int fitted) {
  if (fitted <= 0) return fitted;
  // The character just beyond the fitted prefix, when the text has one, decides too.
  auto at = [&](int i) {
    return static_cast<std::size_t>(i) < text.size() ? text[static_cast<std::size_t>(i)] : '\0';
  };
  int i = fitted;
  while (at(i) != ' ' && i > 0) --i;
  if (i == 0) return fitted;
  if (i < fitted) return i + 1;
  return fitted;
}

void RunPagePass(PageView& view) {
  if (view.text.empty() || view.window == nullptr || view.context == nullptr ||
      view.textStyle == nullptr)
    return;
  view.contentHeight = 0;
  Rect r = view.frame;
  if (r.bottom <= r.top) return;
  PageHost& host = *view.window;
  const bool measuring = !view.drawing && !view.hitTesting;
  const bool drawing = view.drawing && !view.hitTesting;
  if (measuring) r.right -= kScrollBarRoom;
  if (drawing) host.FillRect(r, view.background);
  r.left += kPageLeftMargin;
  const Rect visible = r;
  if (drawing) host.BeginClip(visible);
  view.textStyle->styleBits = 0;
  host.RebuildFont(*view.textStyle, drawing);
  r.top -= view.scrollOffset;

  const bool savedDrawing = view.drawing;
  view.drawing = drawing;
  // A page drawn again in the same frame and style (scrolled, or repainted) is not laid out
  // again: the drawing the last pass recorded is moved by the scroll.
  if (!drawing || !view.drawn.Replay(view, visible)) {
    PageDrawList* record = drawing ? &view.drawn : nullptr;
    if (record != nullptr) record->Begin(view);
    Scanner scanner(view, visible, record);
    scanner.Run(r);
    if (record != nullptr) record->End(view, scanner.wrote());
  }
  view.drawing = savedDrawing;

  if (drawing) {
    host.EndClip();
    if (view.border) host.FrameRect(visible);
  }
}

}  // namespace cratera
