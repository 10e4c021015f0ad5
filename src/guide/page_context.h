#pragma once

// The state that all page views share: the link table of the page laid out most recently, the
// base folder that relative paths start from, the layout state of the pass that runs, and the
// most recent page image. Passes run one at a time on the user-interface thread, so one object
// serves every view; the program owns it and hands it to each view it creates.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "images/image_object.h"
#include "shell/color.h"
#include "shell/geometry.h"

namespace cratera {

inline constexpr int kMaxPageLinks = 40;
// Columns a table row keeps edges for; cells beyond the last share its edges.
inline constexpr int kMaxTableColumns = 32;

// Colours a pass starts from.
inline constexpr Color kDefaultLinkColor = RgbColor(255, 0, 0);
inline constexpr Color kDefaultBodyColor = RgbColor(255, 238, 204);
inline constexpr Color kWhitePage = RgbColor(255, 255, 255);

// One link of the laid-out page: where its text ended up (right and bottom excluded) and the
// resolved target path (at most kMaxLinkTargetLength characters; empty: not followed).
struct PageLink {
  Rect rect{};
  std::string target;
};

struct ColumnEdges {
  std::int16_t left = 0;
  std::int16_t right = 0;
};

// The layout variables every tag acts on. Reset at the start of each pass, except the line
// height (the last text height measured, kept from pass to pass), the saved font size (reset by
// relayout), the saved colour and the column edges.
struct LayoutState {
  Rect layout{};  // the current text column; top is the top of the current line
  Rect full{};    // the pass's starting column, to restore margins
  std::int16_t penX = 0;
  std::int16_t penY = 0;
  std::int16_t lineHeight = 0;
  int paragraphAlign = 1;  // 1 left, 2 centre, 3 right
  bool paragraphOpen = false;
  int imageAlign = 1;
  bool floatEnded = true;  // no image floats
  Rect floatRect{};        // the last image placed
  bool linkOpen = false;
  Color linkColor = kDefaultLinkColor;
  Color savedColor = 0;            // one slot shared by FONT, links and BODY
  std::int16_t savedFontSize = 0;  // FONT's, for "/FONT"
  Color pageBackground = kWhitePage;
  std::int32_t tableWidth = 0;
  int column = 0;
  std::array<ColumnEdges, kMaxTableColumns> columns{};
  std::int32_t rowTop = 0;
  std::int32_t rowStartHeight = 0;
  std::int32_t rowMaximum = 0;
  // The bytes copied since the last flush: the pending run.
  std::string run;
};

// Loads the image a page names (a resolved program path); null or an object without pixels when
// it cannot be loaded.
using PageImageLoader = std::function<std::unique_ptr<ImageObject>(const std::string& path)>;

struct PageContext {
  PageContext();

  std::array<PageLink, kMaxPageLinks> links{};
  std::int16_t linkCount = 0;
  // Ends in a backslash, or is empty (the program folder).
  std::string pageBaseFolder;
  // Where program paths start (empty: the current folder, the program's data folder).
  std::filesystem::path root;
  LayoutState layout;

  // The page image most recently loaded and the path it came from: a pass that places the same
  // image again reuses it instead of decoding it again.
  std::unique_ptr<ImageObject> pageImage;
  std::string pageImagePath;
  // Plain JPEG files under `root` unless replaced.
  PageImageLoader imageLoader;
};

// The image at the program path, from the context's slot when it holds that path, else loaded
// into the slot; null when it cannot be loaded or has no pixels.
const ImageObject* PageImage(PageContext& context, const std::string& path);

}  // namespace cratera
