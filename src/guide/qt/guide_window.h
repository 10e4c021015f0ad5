#pragma once

// The Guide window (kind 130): the illustrated handbook, one page at a time. A strip at the top
// holds the chapter list and the Prev and Next buttons; the page view below shows the page, whose
// links open other pages in the same view. A double-clicked word selects the feature it names,
// or else opens the glossary page of its initial letter. Help Topics opens the window at the Help
// chapter without making it the chapter the Guide reopens at.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "guide/guide_chapters.h"
#include "guide/page_context.h"
#include "shell/geometry.h"
#include "shell/qt/control_item.h"
#include "shell/text_style.h"

namespace cratera {

class KindWindow;
class WindowPageView;
struct Program;

// Tags of the strip's controls (the core reports a control's use as a click at x = -tag).
inline constexpr int kGuidePrevTag = 1;
inline constexpr int kGuideNextTag = 2;
inline constexpr int kGuideChapterListTag = 225;

// The strip of controls at the top of the window; the page view starts one pixel under its rule.
inline constexpr int kGuideStripHeight = 30;

// The Help menu's "Help Topics" command.
inline constexpr int kHelpTopicsCommand = 57667;

struct GuideLinks {
  // Selects the feature a word names, as Find does (adding it to the map's list), and refreshes
  // the windows that follow the selection; false when no feature has that name.
  std::function<bool(std::string_view word)> selectFeature;
};

class GuideWindow {
 public:
  // Registers the routes of kind 130 and the Help Topics command with the program's core.
  // `pages` is the program's shared page state. Both must outlive the object; the routes go
  // with it.
  GuideWindow(Program& program, PageContext& pages);
  ~GuideWindow();
  GuideWindow(const GuideWindow&) = delete;
  GuideWindow& operator=(const GuideWindow&) = delete;

  GuideLinks& links() { return links_; }

  // ---- The window's operations ----

  // Brings an open Guide to the front; otherwise makes it at its stored place, at the stored
  // chapter, on that chapter's first page.
  void OpenGuide(bool bringToFront);
  // Opens the Guide at the Help chapter (the stored chapter stays as it was).
  void OpenGuideAtHelp();
  // Stores the place and, unless the window was opened for help, the chapter; destroys it.
  void CloseGuide(KindWindow& window);
  // The chapter list's choice (list position from 1) becomes the current chapter.
  void SelectGuideChapter(int position);
  // Steps the page (-1, +1, or 0 to reload it), titles the window and reads the page; a page that
  // cannot be read leaves the previous one on view. Returns StepGuidePage's result.
  int ShowGuidePage(int step);
  // Reads Datafiles/pageInfo (warning when it names too many chapters).
  void LoadGuidePageCounts();
  // A word double-clicked here or in Feature Information: the feature it names is selected;
  // else the Guide opens (or comes to the front) on the glossary page of its initial.
  void LookUpWord(std::string_view word);

  // ---- Events (routed by the core) ----

  void PaintGuide(KindWindow& window);
  void RelayoutGuide(KindWindow& window);
  // A click in the page, or a control of the strip (x = -tag).
  void GuideClick(KindWindow& window, Point point);
  void GuideDoubleClick(KindWindow& window, Point point);
  // The font chooser for the Guide's text; the page is read again in the new font.
  void GuideRightClick(KindWindow& window, Point point);

  // ---- State, for tests ----

  const GuideState& state() const { return state_; }
  KindWindow* window() const;
  WindowPageView* view() { return view_.get(); }
  // The folder the current page's relative paths start from.
  const std::string& baseFolder() const { return baseFolder_; }
  bool prevEnabled() const;
  bool nextEnabled() const;
  int chosenListPosition();
  const TextStyle& textStyle() const { return chosenStyle_; }

 private:
  void MakeControls(KindWindow& window);
  void EnableButtons(int showResult);
  void UpdateFrame(KindWindow& window);
  void Relayout();
  void AfterControl(KindWindow& window, int showResult);
  // The page view's shared base folder is the Guide's while `run` runs; a page opened meanwhile
  // moves the Guide's.
  void WithGuideFolder(const std::function<void()>& run);
  void RememberChapter();

  Program& program_;
  PageContext& pages_;
  GuideLinks links_;
  GuideState state_;
  std::string baseFolder_;
  // The face, size, style and colour chosen for the pages, and the working copy the page view
  // changes while it lays a page out.
  TextStyle chosenStyle_{};
  TextStyle style_{};
  TextStyle controlStyle_{};
  std::unique_ptr<WindowPageView> view_;
  std::optional<ControlItem> chapterList_;
  std::optional<ControlItem> prevButton_;
  std::optional<ControlItem> nextButton_;
};

}  // namespace cratera
