#include "windows/qt/eclipses_window.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "shell/beep.h"
#include "shell/padded_label.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "tools/display_options.h"

namespace cratera {
namespace {

// The "New" button: its control id, and where it sits from the right edge and the top.
constexpr int kNewButtonId = 146;
constexpr int kNewButtonFromRight = 56;
constexpr int kNewButtonTop = 2;
// The heading's rule lies this far under the first line.
constexpr int kHeadingRuleGap = 9;
// Message 12805: too many items to display.
constexpr int kTooManyItemsProblem = 5;

}  // namespace

EclipsesWindow::EclipsesWindow(Program& program) : program_(program) {
  KindRoutes& routes = program_.core.routes(kEclipsesKind);
  routes.paint = [this](KindWindow& window) { PaintEclipses(window); };
  routes.click = [this](KindWindow& window, Point point) { EclipsesClick(window, point); };
  routes.doubleClick = [this](KindWindow& window, Point point, bool) {
    EclipsesClick(window, point);
  };
  routes.key = [this](KindWindow& window, int key) { EclipsesKey(window, key); };
  routes.relayout = [this](KindWindow& window) { RelayoutEclipses(window); };
  routes.scroll = [this](KindWindow& window, int value) { ScrollEclipsesTo(window, value); };
  routes.open = [this](bool bringToFront) { OpenEclipses(bringToFront); };
  routes.close = [this](KindWindow& window) { CloseEclipses(window); };
  registerDialogHandlers(
      kFindEclipsesDialog, [this](DialogItems& items) { InitialiseDialog(items); },
      [this](DialogItems& items, int id, int notification) {
        return DialogCommand(items, id, notification);
      });
}

EclipsesWindow::~EclipsesWindow() {
  program_.core.routes(kEclipsesKind) = KindRoutes{};
  registerDialogHandlers(kFindEclipsesDialog, DialogHandlers{});
}

KindWindow* EclipsesWindow::window() const {
  return program_.core.windowOfKind(kEclipsesKind);
}

int EclipsesWindow::lineHeight() const {
  return program_.core.displayOptions().eclipsesStyle.size + 3;
}

int EclipsesWindow::ListTop() const {
  return lineHeight() + kHeadingRuleGap + 1;
}

// ---- Opening and closing ----

void EclipsesWindow::OpenEclipses(bool bringToFront) {
  Port& port = program_.port;
  if (KindWindow* existing = window()) {
    EnsureButton(*existing);
    if (program_.core.ShowOpenWindow(kEclipsesKind, bringToFront)) return;
  }
  KindWindow* created = program_.core.CreateKindWindow(kEclipsesKind);
  if (created == nullptr) return;
  DisplayOptions& options = program_.core.displayOptions();
  if (!IsEmptyRect(options.eclipsesRect))
    port.PlaceWindow(created, ClampToDesktop(options.eclipsesRect, DesktopClientRect()));
  options.eclipsesOpen = 1;

  // Each opening shows the current year with the defaults.
  const EclipseCalendar calendar = search_.calendar;
  search_ = EclipseSearch{};
  search_.calendar = calendar;
  search_.fromYear = search_.toYear = program_.astronomy.currentMoment.year;
  port.SetPort(created);
  EnsureButton(*created);
  created->show();
  created->raise();
  RunSearch();
}

void EclipsesWindow::CloseEclipses(KindWindow& closing) {
  Port& port = program_.port;
  DisplayOptions& options = program_.core.displayOptions();
  options.eclipsesRect = port.WindowOuterRect(&closing);
  options.eclipsesOpen = 0;
  port.ReleaseTextStyleFont(options.eclipsesStyle);
  newButton_.reset();
  buttonParent_ = nullptr;
  result_ = EclipseSearchResult{};
  layout_ = EclipseListLayout{};
  closing.destroyWindow();
}

void EclipsesWindow::EnsureButton(KindWindow& target) {
  if (newButton_ && buttonParent_ == &target) return;
  if (newButton_) DisposeControlItem(*newButton_);
  newButton_ = CreateControlItem(kNewButtonId, &target);
  SetControlTag(*newButton_, kEclipsesNewTag);
  buttonParent_ = &target;
  PlaceButton(target);
}

void EclipsesWindow::PlaceButton(KindWindow& target) {
  if (!newButton_) return;
  const Rect client = program_.port.PortRect(&target);
  MoveControlItem(*newButton_, client.right - kNewButtonFromRight, kNewButtonTop);
}

// ---- Search and layout ----

void EclipsesWindow::RunSearch() {
  result_ = runEclipseSearch(search_, program_.astronomy.zoneHoursWest);
  if (result_.droppedRecords > 0) ProblemAlert("Memory Blasted!");
  scrollLine_ = 0;
  if (KindWindow* open = window()) {
    RelayoutEclipses(*open);
    if (result_.tooManyToDisplay) ShowProblem(kTooManyItemsProblem);
  }
  Repaint();
}

void EclipsesWindow::UpdateScrollBar(KindWindow& target) {
  const Rect client = program_.port.PortRect(&target);
  const int view = std::max(0, client.bottom - ListTop());
  scrollRange_ = layout_.ScrollLines(view);
  scrollLine_ = std::clamp(scrollLine_, 0, scrollRange_);
  if (QScrollBar* bar = target.scrollBar()) {
    const QSignalBlocker blocker(bar);
    bar->setRange(0, scrollRange_);
    bar->setSingleStep(1);
    bar->setPageStep(kEclipsePageLines);
    bar->setValue(scrollLine_);
  }
}

void EclipsesWindow::RelayoutEclipses(KindWindow& target) {
  EnsureButton(target);
  PlaceButton(target);
  // The font may have been chosen anew.
  program_.port.ReleaseTextStyleFont(program_.core.displayOptions().eclipsesStyle);
  if (layout_.lineHeight != lineHeight() || layout_.firstItem.size() != result_.found.size() + 1)
    layout_ = LayOutEclipseList(result_.found, lineHeight());
  UpdateScrollBar(target);
}

void EclipsesWindow::ScrollEclipsesTo(KindWindow& target, int line) {
  const int clamped = std::clamp(line, 0, scrollRange_);
  if (clamped == scrollLine_) return;
  scrollLine_ = clamped;
  if (QScrollBar* bar = target.scrollBar(); bar != nullptr && bar->value() != clamped) {
    const QSignalBlocker blocker(bar);
    bar->setValue(clamped);
  }
  program_.port.RefreshWindow(&target);
}

void EclipsesWindow::Repaint() {
  if (KindWindow* open = window()) program_.port.RefreshWindow(open);
}

// ---- Painting ----

void EclipsesWindow::PaintEclipses(KindWindow& target) {
  Port& port = program_.port;
  EnsureButton(target);
  if (layout_.lineHeight != lineHeight()) RelayoutEclipses(target);
  const Rect client = port.PortRect(&target);
  const Rect besideBar{client.left, client.top,
                       target.scrollBar() && !target.scrollBar()->isHidden()
                           ? client.right - target.scrollBar()->sizeHint().width()
                           : client.right,
                       client.bottom};
  port.EraseRect(client);

  const int h = lineHeight();
  TextStyle& style = program_.core.displayOptions().eclipsesStyle;
  port.ApplyTextStyle(style);
  port.MoveTo(kEclipseTextX, h);
  port.DrawString(
      EclipseListHeading(search_.fromYear, search_.toYear, static_cast<int>(result_.found.size())));
  port.SetForeColor(shellBlack);
  port.MoveTo(0, h + kHeadingRuleGap);
  port.LineTo(besideBar.right, h + kHeadingRuleGap);

  const int top = ListTop();
  if (top >= client.bottom) return;
  port.SaveState();
  port.ClipToRect(Rect{0, top, besideBar.right, client.bottom});
  port.ApplyTextStyle(style);
  // List y → window y.
  const int shift = top - scrollLine_ * h;
  const int viewTop = scrollLine_ * h;
  const int viewBottom = viewTop + (client.bottom - top);
  const int doubleRuleRight = besideBar.right - kEclipseDoubleRuleInset;
  // The labels are padded with blanks, which line the values up only in a fixed-pitch font:
  // the values are drawn in one column after the widest label. Every eclipse's block carries
  // the longest labels (the contacts), so the first block sets the column.
  int valueColumn = 0;
  if (layout_.firstItem.size() > 1) {
    for (std::size_t i = layout_.firstItem[0]; i < layout_.firstItem[1]; ++i) {
      const EclipseListItem& item = layout_.items[i];
      if (item.mark != EclipseMark::kText) continue;
      const PaddedLabel split = SplitColonLabel(item.text);
      if (!split.label.empty())
        valueColumn = std::max(valueColumn, port.TextWidth(split.label) + port.TextWidth(" "));
    }
  }
  for (std::size_t e = layout_.FirstEclipseBelow(viewTop);
       e + 1 < layout_.blockTop.size() && layout_.blockTop[e] < viewBottom; ++e) {
    for (std::size_t i = layout_.firstItem[e]; i < layout_.firstItem[e + 1]; ++i) {
      const EclipseListItem& item = layout_.items[i];
      const int y = item.y + shift;
      switch (item.mark) {
        case EclipseMark::kText: {
          const PaddedLabel split = SplitColonLabel(item.text);
          port.MoveTo(kEclipseTextX, y);
          if (split.label.empty()) {
            port.DrawString(item.text);
          } else {
            port.DrawString(split.label);
            port.MoveTo(kEclipseTextX + valueColumn, y);
            port.DrawString(split.value);
          }
          break;
        }
        case EclipseMark::kShortRule:
          port.MoveTo(kEclipseTextX, y);
          port.LineTo(kEclipseShortRuleRight, y);
          break;
        case EclipseMark::kDoubleRule:
          port.MoveTo(kEclipseTextX, y);
          port.LineTo(doubleRuleRight, y);
          port.MoveTo(kEclipseTextX, y + 2);
          port.LineTo(doubleRuleRight, y + 2);
          break;
      }
    }
  }
  port.RestoreState();
}

// ---- Clicks and keys ----

void EclipsesWindow::EclipsesClick(KindWindow& target, Point point) {
  (void)target;
  if (point.x == -kEclipsesNewTag) FindEclipses();
}

void EclipsesWindow::EclipsesKey(KindWindow& target, int key) {
  // Up, Down, Page Up and Page Down have already moved the scroll bar (a line, a page of
  // kEclipsePageLines lines), which scrolled the list.
  if (key == kVkHome) ScrollEclipsesTo(target, 0);
}

// ---- The Find Eclipses dialog ----

int EclipsesWindow::FindEclipses() {
  const int answer = RunDialog(kFindEclipsesDialog, true);
  if (answer == 1) RunSearch();
  return answer;
}

void EclipsesWindow::InitialiseDialog(DialogItems& items) {
  const FindEclipsesFields fields = FieldsFromSearch(search_);
  items.SetItemInt(kEclipseFromYearBox, fields.fromYear);
  items.SetItemInt(kEclipseToYearBox, fields.toYear);
  items.SetCheck(kEclipseDateOnlyBox, fields.dateOnly ? 1 : 0);
  items.SetItemInt(kEclipseMonthBox, fields.month);
  items.SetItemInt(kEclipseDayBox, fields.day);
  items.SetCheck(kEclipseTotalBox, fields.showTotal ? 1 : 0);
  items.SetCheck(kEclipsePartialBox, fields.showPartial ? 1 : 0);
  items.CheckRadio(kEclipseLunarRadio, kEclipseSolarRadio, kEclipseLunarRadio);
  items.FocusItem(kEclipseFromYearBox);
  items.SelectItemText(kEclipseFromYearBox);
}

bool EclipsesWindow::DialogCommand(DialogItems& items, int controlId, int notification) {
  if (controlId != kOkItem || notification != kNotifyClicked) return false;

  FindEclipsesFields typed;
  typed.fromYear = items.GetItemInt(kEclipseFromYearBox);
  typed.toYear = items.GetItemInt(kEclipseToYearBox);
  typed.dateOnly = items.GetCheck(kEclipseDateOnlyBox) != 0;
  typed.month = items.GetItemInt(kEclipseMonthBox);
  typed.day = items.GetItemInt(kEclipseDayBox);
  typed.showTotal = items.GetCheck(kEclipseTotalBox) != 0;
  typed.showPartial = items.GetCheck(kEclipsePartialBox) != 0;
  const FindEclipsesCheck check = CheckFindEclipses(typed);
  const FindEclipsesFields& f = check.fields;
  items.SetItemInt(kEclipseFromYearBox, f.fromYear);
  items.SetItemInt(kEclipseToYearBox, f.toYear);
  items.SetItemInt(kEclipseMonthBox, f.month);
  items.SetItemInt(kEclipseDayBox, f.day);
  items.SetCheck(kEclipsePartialBox, f.showPartial ? 1 : 0);
  if (check.beep) beep();
  if (check.keepOpen) return true;
  search_ = SearchFromFields(f, search_);
  return false;
}

}  // namespace cratera
