#include "windows/qt/feature_list_windows.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <string>

#include "astronomy/colongitude.h"
#include "catalogue/display_filter.h"
#include "catalogue/feature_values.h"
#include "shell/beep.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "tools/display_options.h"
#include "windows/qt/feature_info_window.h"
#include "windows/qt/list_selection.h"

namespace cratera {
namespace {

// The order buttons: control ids, and where they sit from the right edge and the top.
constexpr int kTerminatorButtonId = 147;
constexpr int kHistoryButtonId = 148;
constexpr int kButtonFromRight = 30;
constexpr int kButtonTop = 2;
constexpr int kButtonWidth = 24;
constexpr int kTerminatorButtonHeight = 18;
constexpr int kHistoryButtonHeight = 20;

TextStyle& StyleOf(DisplayOptions& options, int kind) {
  return kind == kTerminatorListKind ? options.terminatorListStyle : options.historyStyle;
}

}  // namespace

FeatureListWindows::FeatureListWindows(Program& program, DisplayFilter& filter,
                                       FeatureInfoWindow& featureInfo)
    : program_(program), filter_(filter), featureInfo_(featureInfo) {
  terminatorState_.kind = kTerminatorListKind;
  historyState_.kind = kHistoryKind;
  Register(kTerminatorListKind);
  Register(kHistoryKind);
  // The recompute rebuilds the list before the windows that show the moment repaint.
  previousRepaint_ = program_.recomputeHooks.repaintAstronomyWindows;
  program_.recomputeHooks.repaintAstronomyWindows = [this](const AstronomyState& sky) {
    if (program_.core.windowOfKind(kTerminatorListKind)) RebuildTerminatorList();
    if (previousRepaint_) previousRepaint_(sky);
  };
  featureInfo_.links().addToHistory = [this](const FeatureRecord& f) { AddToHistory(f); };
}

FeatureListWindows::~FeatureListWindows() {
  program_.core.routes(kTerminatorListKind) = KindRoutes{};
  program_.core.routes(kHistoryKind) = KindRoutes{};
  featureInfo_.links().addToHistory = nullptr;
  program_.recomputeHooks.repaintAstronomyWindows = previousRepaint_;
}

void FeatureListWindows::Register(int kind) {
  KindRoutes& routes = program_.core.routes(kind);
  routes.paint = [this](KindWindow& window) { Paint(window); };
  routes.click = [this](KindWindow& window, Point point) { Click(window, point); };
  routes.doubleClick = [this](KindWindow& window, Point point, bool) { Click(window, point); };
  routes.key = [this](KindWindow& window, int key) { Key(window, key); };
  routes.relayout = [this](KindWindow& window) { Relayout(window); };
  routes.scroll = [this](KindWindow& window, int value) { ScrollTo(window, value); };
  routes.open = [this, kind](bool bringToFront) { Open(kind, bringToFront); };
  routes.close = [this](KindWindow& window) { Close(window); };
}

ListLayout FeatureListWindows::layout(int kind) const {
  const int size = StyleOf(program_.core.displayOptions(), kind).size;
  return kind == kTerminatorListKind ? ListLayout::TerminatorList(size) : ListLayout::History(size);
}

const std::vector<const FeatureRecord*>& FeatureListWindows::entries(int kind) const {
  return kind == kTerminatorListKind ? terminator_ : history_.shown();
}

std::string_view FeatureListWindows::ShownName(const FeatureRecord& feature) const {
  if (program_.core.displayOptions().modernNaming != 0) {
    const std::string_view modern = program_.catalogue.alternateName(feature);
    if (!modern.empty()) return modern;
  }
  return NameText(feature);
}

// ---- The lists ----

void FeatureListWindows::RebuildTerminatorList() {
  const double terminator = TerminatorFromColongitude(program_.astronomy.colongitude).longitudeDeg;
  terminator_ = FeaturesNearTerminator(program_.catalogue.records(), terminator);
  if (terminatorState_.byName) SortByName(terminator_);
  else SortByLatitude(terminator_);
  if (terminatorState_.selected > static_cast<int>(terminator_.size())) terminatorState_.selected = 0;
  if (KindWindow* open = program_.core.windowOfKind(kTerminatorListKind)) Relayout(*open);
  Repaint(kTerminatorListKind);
}

void FeatureListWindows::AddToHistory(const FeatureRecord& feature) {
  if (recordingSuspended_) return;
  const FeatureHistory::Added added = history_.Add(&feature);
  if (added == FeatureHistory::Added::kAlreadyListed) return;
  if (added == FeatureHistory::Added::kAddedDroppingOldest) beep();
  if (KindWindow* open = program_.core.windowOfKind(kHistoryKind)) Relayout(*open);
  Repaint(kHistoryKind);
}

void FeatureListWindows::ForgetFeatures() {
  terminator_.clear();
  history_.Clear();
  terminatorState_.selected = historyState_.selected = 0;
  Repaint(kTerminatorListKind);
  Repaint(kHistoryKind);
}

void FeatureListWindows::Show(const FeatureRecord* feature) {
  filter_.SetSelected(feature, true);
  program_.core.GoToSelectedFeature();
}

void FeatureListWindows::SelectRow(int kind, int row) {
  ListState& s = state(kind);
  const int count = static_cast<int>(entries(kind).size());
  if (kind == kTerminatorListKind) {
    if (row < 1 || row > count) return;
    s.selected = row;
    Repaint(kind);
    Show(terminator_[row - 1]);
    return;
  }
  if (count == 0) return;
  s.selected = std::clamp(row, 1, count);
  recordingSuspended_ = true;
  Show(history_.shown()[s.selected - 1]);
  recordingSuspended_ = false;
  Repaint(kind);
}

void FeatureListWindows::ToggleOrder(int kind) {
  ListState& s = state(kind);
  s.byName = !s.byName;
  if (kind == kTerminatorListKind) {
    if (s.byName) SortByName(terminator_);
    else SortByLatitude(terminator_);
  } else {
    history_.SetAlphabetical(s.byName);
  }
  if (s.button) SetControlText(*s.button, s.byName ? "A" : kind == kTerminatorListKind ? "L" : "E");
  Repaint(kind);
}

// ---- Opening and closing ----

void FeatureListWindows::Open(int kind, bool bringToFront) {
  Port& port = program_.port;
  if (KindWindow* existing = program_.core.windowOfKind(kind)) {
    if (bringToFront) {
      existing->raise();
      existing->activateWindow();
    }
    port.RefreshWindow(existing);
    return;
  }
  KindWindow* created = program_.core.CreateKindWindow(kind);
  if (created == nullptr) return;
  DisplayOptions& options = program_.core.displayOptions();
  const bool terminator = kind == kTerminatorListKind;
  const Rect stored = terminator ? options.terminatorListRect : options.historyRect;
  if (!IsEmptyRect(stored)) port.PlaceWindow(created, ClampToDesktop(stored, DesktopClientRect()));
  (terminator ? options.terminatorListOpen : options.historyOpen) = 1;
  ListState& s = state(kind);
  s.selected = 0;
  s.scrollOffset = 0;
  s.byName = false;  // "L" or "E"
  if (!terminator) history_.SetAlphabetical(false);
  port.SetPort(created);
  EnsureButton(*created);
  created->show();
  created->raise();
  if (terminator) RebuildTerminatorList();
  else Relayout(*created);
  port.RefreshWindow(created);
}

void FeatureListWindows::Close(KindWindow& closing) {
  const int kind = closing.kind();
  DisplayOptions& options = program_.core.displayOptions();
  const bool terminator = kind == kTerminatorListKind;
  (terminator ? options.terminatorListRect : options.historyRect) =
      program_.port.WindowOuterRect(&closing);
  (terminator ? options.terminatorListOpen : options.historyOpen) = 0;
  program_.port.ReleaseTextStyleFont(StyleOf(options, kind));
  ListState& s = state(kind);
  s.button.reset();
  s.buttonParent = nullptr;
  s.selected = 0;
  if (terminator) terminator_.clear();
  closing.destroyWindow();
}

void FeatureListWindows::EnsureButton(KindWindow& target) {
  ListState& s = state(target.kind());
  const bool terminator = target.kind() == kTerminatorListKind;
  if (!s.button || s.buttonParent != &target) {
    if (s.button) DisposeControlItem(*s.button);
    s.button = CreateControlItem(terminator ? kTerminatorButtonId : kHistoryButtonId, &target);
    SetControlTag(*s.button, kListOrderTag);
    SetControlText(*s.button, s.byName ? "A" : terminator ? "L" : "E");
    SizeControlItem(*s.button, kButtonWidth,
                    terminator ? kTerminatorButtonHeight : kHistoryButtonHeight);
    s.buttonParent = &target;
  }
  // From the right edge of the list beside the scroll bar, so that the button leaves the bar's
  // arrow uncovered.
  const Rect client = program_.port.PortRect(&target);
  const int right = target.scrollBar() && !target.scrollBar()->isHidden()
                        ? client.right - target.scrollBar()->sizeHint().width()
                        : client.right;
  MoveControlItem(*s.button, right - kButtonFromRight, kButtonTop);
}

// ---- Layout and scrolling ----

void FeatureListWindows::Relayout(KindWindow& target) {
  const int kind = target.kind();
  EnsureButton(target);
  program_.port.ReleaseTextStyleFont(StyleOf(program_.core.displayOptions(), kind));
  const ListLayout l = layout(kind);
  ListState& s = state(kind);
  const Rect client = program_.port.PortRect(&target);
  const int content = l.ContentHeight(static_cast<int>(entries(kind).size()));
  const int range = std::max(0, content - RectHeight(client));
  s.scrollOffset = std::clamp(s.scrollOffset, 0, range);
  if (QScrollBar* bar = target.scrollBar()) {
    const QSignalBlocker blocker(bar);
    bar->setRange(0, range);
    bar->setSingleStep(l.lineHeight);
    bar->setPageStep(std::max(l.lineHeight, RectHeight(client) - l.topMargin));
    bar->setValue(s.scrollOffset);
  }
}

void FeatureListWindows::ScrollTo(KindWindow& target, int offset) {
  ListState& s = state(target.kind());
  if (offset == s.scrollOffset) return;
  s.scrollOffset = std::max(0, offset);
  program_.port.RefreshWindow(&target);
}

void FeatureListWindows::Repaint(int kind) {
  if (KindWindow* open = program_.core.windowOfKind(kind)) program_.port.RefreshWindow(open);
}

// ---- Painting ----

void FeatureListWindows::Paint(KindWindow& target) {
  Port& port = program_.port;
  const int kind = target.kind();
  EnsureButton(target);
  const ListLayout l = layout(kind);
  const ListState& s = state(kind);
  const auto& list = entries(kind);
  const Rect client = port.PortRect(&target);
  const int right = target.scrollBar() && !target.scrollBar()->isHidden()
                        ? client.right - target.scrollBar()->sizeHint().width()
                        : client.right;
  port.EraseRect(client);
  TextStyle& style = StyleOf(program_.core.displayOptions(), kind);
  port.ApplyTextStyle(style);
  port.MoveTo(5, l.lineHeight);
  port.DrawString(std::to_string(list.size()) +
                  (kind == kTerminatorListKind ? " features." : " features viewed."));
  port.SetForeColor(shellBlack);
  port.MoveTo(0, l.RuleY());
  port.LineTo(right, l.RuleY());

  port.SaveState();
  port.ClipToRect(Rect{0, l.topMargin, right, client.bottom});
  if (s.selected > 0) {
    const int y = l.BandTop(s.selected, s.scrollOffset);
    if (y >= 0) {
      port.SetForeColor(ListSelectionColor());
      port.PaintRect(Rect{0, y + 2, right, y + l.lineHeight + 2});
      port.SetForeColor(shellBlack);
    }
  }
  port.ApplyTextStyle(style);
  const auto& hasCloseup = featureInfo_.links().hasCloseup;
  for (int i = l.FirstEntry(s.scrollOffset); i < static_cast<int>(list.size()); ++i) {
    const int y = l.RowBaseline(i, s.scrollOffset);
    if (y - l.lineHeight > client.bottom) break;
    if (hasCloseup && hasCloseup(*list[i])) {
      port.MoveTo(2, y);
      port.DrawString("\x95");
    }
    port.MoveTo(l.lineHeight, y);
    port.DrawString(ShownName(*list[i]));
  }
  port.RestoreState();
}

// ---- Clicks and keys ----

void FeatureListWindows::Click(KindWindow& target, Point point) {
  const int kind = target.kind();
  if (point.x == -kListOrderTag) {
    ToggleOrder(kind);
    return;
  }
  if (point.x < 0) return;
  const int row = layout(kind).RowAt(point.y, state(kind).scrollOffset);
  if (row > 0) SelectRow(kind, row);
}

void FeatureListWindows::Key(KindWindow& target, int key) {
  const int kind = target.kind();
  ListState& s = state(kind);
  if (kind == kTerminatorListKind) {
    // The scroll moved the list: the selection steps with it.
    const int count = static_cast<int>(terminator_.size());
    if (count == 0) return;
    const int row = std::clamp(key == kVkUp ? s.selected - 1 : s.selected + 1, 1, count);
    s.selected = row;
    Repaint(kind);
    Show(terminator_[row - 1]);
    target.setFocus();
    return;
  }
  const int row = RequestedRow(s.selected, key);
  if (row == s.selected) return;
  SelectRow(kind, row);
}

}  // namespace cratera
