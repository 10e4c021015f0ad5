#pragma once

// What a drawing pass drew, kept so that the page can be drawn again without laying it out: when
// the view is only scrolled or repainted, the same text in the same frame and style lands in the
// same places, one scroll step higher or lower. A pass that lays the page out records its fonts,
// pieces of text, fills, images and alerts in order, with the link table and the layout state it
// leaves behind; drawing it again moves them by the change in scroll and skips the pieces that
// do not show.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "guide/page_context.h"
#include "shell/color.h"
#include "shell/geometry.h"
#include "shell/text_style.h"

namespace cratera {

class PageHost;
struct PageView;

// Whether text drawn with its top at `y` in a font `height` pixels tall can show in `visible`.
// Glyphs may reach a little above or below the font's height, so a line's worth of margin is kept.
inline bool PieceShows(const Rect& visible, std::int64_t y, std::int32_t height) {
  return y + 2 * std::int64_t{height} > visible.top && y - height < visible.bottom;
}

struct PageDrawOp {
  enum class Kind : std::uint8_t { kFont, kText, kFill, kImage, kAlert };
  Kind kind = Kind::kText;
  // kFont: the style the page switched to.
  std::int16_t size = 0;
  std::uint16_t styleBits = 0;
  Color color = 0;
  // kText: where the piece was drawn and its font's height; kImage: the image's place.
  Rect place{};
  std::int32_t height = 0;
  // kText: the piece; kImage: the image's program path; kAlert: the text shown.
  std::uint32_t textStart = 0;
  std::uint32_t textLength = 0;
};

// Which of the layout variables that carry over from pass to pass a pass set (the others it left
// as it found them).
struct CarriedWrites {
  bool floatRect = false;
  bool row = false;    // the row's top, heights and column
  bool table = false;  // the table's width
  std::uint32_t columns = 0;  // a bit for each column whose edges it set
};

// What the layout of a page depended on besides its scroll: a recorded pass is replayed only when
// all of it is the same again.
struct PageDrawKey {
  std::vector<char> text;
  Rect frame{};
  TextStyle style{};  // without its style bits and font handle, which every pass resets
  bool printing = false;
  std::string baseFolder;
  // The layout state one pass hands to the next (the rest of it is replayed only when the pass
  // set it before using it).
  std::int16_t lineHeight = 0;
  Color savedColor = 0;
  std::int16_t savedFontSize = 0;
};

class PageDrawList {
 public:
  // Forgets the recorded pass (the page's text was replaced).
  void Clear() { valid_ = false; }

  // ---- Recording, by the laying-out drawing pass ----

  // Starts a recording of the pass about to run on `view` (its style bits already reset).
  void Begin(const PageView& view);
  void AddFont(const TextStyle& style);
  void AddText(int x, std::int16_t y, std::int32_t height, std::string_view piece);
  void AddFill(Color color);
  void AddImage(const std::string& path, const Rect& place);
  void AddAlert(std::string_view text);
  // A pen position that fed a piece or a link: the replay must keep it within 16 bits.
  void NotePenY(std::int16_t y);
  // A position wrapped or saturated during the pass, or the pass used a variable an earlier pass
  // left behind: a moved copy would not match a new pass.
  void MarkNotReplayable() { replayable_ = false; }
  // Ends the recording with what the pass left behind.
  void End(const PageView& view, const CarriedWrites& wrote);

  // ---- Replaying ----

  // Draws the recorded pass again when it applies to `view` as it is now, leaving the view, its
  // style, the link table and the layout state as a new pass would; false (nothing done) when
  // the page must be laid out. `visible` is the pass's visible column.
  bool Replay(PageView& view, const Rect& visible);

 private:
  bool Matches(const PageView& view) const;
  static void FillKey(PageDrawKey& key, const PageView& view);

  bool valid_ = false;
  bool recording_ = false;
  bool replayable_ = true;
  CarriedWrites wrote_;
  PageDrawKey key_;
  std::int16_t scrollOffset_ = 0;
  std::vector<PageDrawOp> ops_;
  std::string strings_;
  std::int32_t minPenY_ = 0;
  std::int32_t maxPenY_ = 0;
  // What the pass left behind.
  std::array<PageLink, kMaxPageLinks> links_{};
  std::int16_t linkCount_ = 0;
  LayoutState endState_;
  TextStyle endStyle_{};
  std::int32_t contentHeight_ = 0;
  Color background_ = kWhitePage;
};

}  // namespace cratera
