#pragma once

// The Eclipses window (kind 140): the lunar eclipses of a span of years, each with its kind,
// date, greatest eclipse, durations, contact times and magnitudes, under a heading that counts
// them. It scrolls by lines; its "New" button runs the Find Eclipses dialog (131), which chooses
// the years, one date of the year and the kinds shown. The list does not follow the current
// moment: the current year is only what the window shows when it opens.

#include <optional>

#include "astronomy/eclipses.h"
#include "shell/geometry.h"
#include "shell/qt/control_item.h"
#include "shell/qt/dialog_items.h"
#include "windows/eclipse_list.h"

namespace cratera {

class KindWindow;
struct Program;

inline constexpr int kFindEclipsesDialog = 131;

// Control ids of the Find Eclipses dialog.
enum FindEclipsesItem : int {
  kEclipseFromYearBox = 1301,
  kEclipseToYearBox = 1302,
  kEclipseDateOnlyBox = 1303,
  kEclipseMonthBox = 1304,
  kEclipseDayBox = 1305,
  kEclipseTotalBox = 1306,
  kEclipsePartialBox = 1307,
  kEclipseLunarRadio = 1308,
  kEclipseSolarRadio = 1309,
};

// The tag of the window's "New" button (the core reports its click at x = −tag).
inline constexpr int kEclipsesNewTag = 1;

class EclipsesWindow {
 public:
  // Registers the routes of kind 140 and the Find Eclipses dialog; both are removed when the
  // object goes. `program` must outlive it.
  explicit EclipsesWindow(Program& program);
  ~EclipsesWindow();
  EclipsesWindow(const EclipsesWindow&) = delete;
  EclipsesWindow& operator=(const EclipsesWindow&) = delete;

  // ---- The window's operations ----

  void OpenEclipses(bool bringToFront);
  // Stores the rectangle and the font and destroys the window.
  void CloseEclipses(KindWindow& window);
  void PaintEclipses(KindWindow& window);
  // A click; x = −kEclipsesNewTag is the "New" button.
  void EclipsesClick(KindWindow& window, Point point);
  // Page Up and Page Down scroll a page of lines, Home goes to the top, Up and Down one line.
  void EclipsesKey(KindWindow& window, int key);
  // After sizing or a new font: the line height, the list laid out, the scroll bar, the button.
  void RelayoutEclipses(KindWindow& window);
  // The scroll bar moved to line `line`.
  void ScrollEclipsesTo(KindWindow& window, int line);
  // Runs the Find Eclipses dialog; on OK the search replaces the list. Returns the dialog's
  // result (1 for OK).
  int FindEclipses();
  // Rebuilds the list from the search, scrolls to the top, lays out and repaints.
  void RunSearch();

  // ---- The dialog's initialiser and command handler ----

  void InitialiseDialog(DialogItems& items);
  bool DialogCommand(DialogItems& items, int controlId, int notification);

  // ---- State, for tests ----

  EclipseSearch& search() { return search_; }
  const EclipseSearchResult& result() const { return result_; }
  const EclipseListLayout& layout() const { return layout_; }
  int scrollLine() const { return scrollLine_; }
  int lineHeight() const;
  // The y where the list's area starts (under the heading's rule).
  int ListTop() const;
  KindWindow* window() const;

 private:
  void EnsureButton(KindWindow& window);
  void PlaceButton(KindWindow& window);
  void UpdateScrollBar(KindWindow& window);
  void Repaint();

  Program& program_;
  EclipseSearch search_;
  EclipseSearchResult result_;
  EclipseListLayout layout_;
  int scrollLine_ = 0;
  int scrollRange_ = 0;
  std::optional<ControlItem> newButton_;
  KindWindow* buttonParent_ = nullptr;
};

}  // namespace cratera
