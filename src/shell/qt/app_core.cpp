#include "shell/qt/app_core.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWindow>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimerEvent>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "shell/beep.h"
#include "shell/command_map.h"
#include "shell/format.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/control_item.h"
#include "shell/qt/shell_port.h"
#include "shell/qt/menu_bar.h"
#include "shell/qt/port.h"
#include "shell/qt/qt_text.h"
#include "shell/qt/text_style_dialog.h"
#include "shell/window_kinds.h"
#include "string_table.h"
#include "tools/settings.h"

namespace cratera {
namespace {

constexpr int kScrollingKinds[] = {kFeatureInfoKind, kGuideKind, kObservingHistoryKind,
                                   kTerminatorListKind, kHistoryKind, kEclipsesKind,
                                   kFavoritesKind};

// The stored place of a companion window: its open flag, rectangle and text style in the
// display settings (any of them may be absent).
struct StoredWindow {
  Flag* open = nullptr;
  Rect* rect = nullptr;
  TextStyle* style = nullptr;
};

StoredWindow storedWindow(DisplayOptions& o, int kind) {
  switch (kind) {
    case kMainMapKind: return {nullptr, &o.mainWindowRect, nullptr};
    case kFeatureInfoKind: return {&o.featureInfoOpen, &o.featureInfoRect, &o.featureInfoStyle};
    case kGuideKind: return {&o.guideOpen, &o.guideRect, nullptr};
    case kClearViewKind: return {&o.clearViewOpen, &o.clearViewRect, nullptr};
    case kPhaseDetailsKind: return {&o.phaseDetailsOpen, &o.phaseDetailsRect, &o.phaseDetailsStyle};
    case kCalendarKind: return {&o.calendarOpen, &o.calendarRect, &o.calendarStyle};
    case kImageEffectsKind: return {&o.imageEffectsOpen, &o.imageEffectsRect, nullptr};
    case kCloseupKind: return {&o.closeupsOpen, &o.closeupsRect, nullptr};
    case kTerminatorListKind:
      return {&o.terminatorListOpen, &o.terminatorListRect, &o.terminatorListStyle};
    case kToolbarKind: return {&o.toolbarOpen, &o.toolbarRect, nullptr};
    case kHistoryKind: return {&o.historyOpen, &o.historyRect, &o.historyStyle};
    case kEclipsesKind: return {&o.eclipsesOpen, &o.eclipsesRect, &o.eclipsesStyle};
    case kBrowserKind: return {&o.browserOpen, &o.browserRect, nullptr};
    case kGlobeKind: return {&o.globeOpen, &o.globeRect, nullptr};
    case kFavoritesKind: return {&o.favoritesOpen, &o.favoritesRect, &o.favoritesStyle};
    default: return {};
  }
}

Point toPoint(QPoint p) { return {p.x(), p.y()}; }

// At least a quarter of the disc's square, or all of the window, lies inside the window.
bool DiscInView(const Rect& disc, const Rect& client) {
  const Rect seen{std::max(disc.left, client.left), std::max(disc.top, client.top),
                  std::min(disc.right, client.right), std::min(disc.bottom, client.bottom)};
  if (IsEmptyRect(seen) || IsEmptyRect(disc)) return false;
  const int64_t seenArea = int64_t{RectWidth(seen)} * RectHeight(seen);
  return seenArea * 4 >= int64_t{RectWidth(disc)} * RectHeight(disc) ||
         seenArea * 4 >= int64_t{RectWidth(client)} * RectHeight(client) * 3;
}

QWidget* topLevel(KindWindow& window) { return window.window(); }

}  // namespace

AppCore::AppCore(ShellContext context) : context_(context) {
  context_.port.SetPaintRoutine([this](QWidget* window) { routePaint(window); });
  // Dialogs, alerts and printing find the port through the shell.
  SetShellPort(&context_.port);
  setControlCommandHandler([this](QWidget* parent, QWidget* control) {
    if (auto* window = qobject_cast<KindWindow*>(parent)) ControlCommand(*window, ControlTag(control));
  });
}

AppCore::~AppCore() {
  context_.port.SetPaintRoutine({});
  if (ShellPort() == &context_.port) {
    SetShellPort(nullptr);
    setControlCommandHandler({});
  }
  for (std::size_t i = 1; i < windows_.size(); ++i) delete windows_[i].data();
  if (mainWindow_) delete mainWindow_->window();
}

DisplayOptions& AppCore::displayOptions() { return context_.settings.displayOptions; }

KindRoutes& AppCore::routes(int kind) {
  static_assert(kLastKind - kFirstKind + 1 == 16);
  return routes_[static_cast<std::size_t>(std::clamp(kind, kFirstKind, kLastKind) - kFirstKind)];
}

KindWindow* AppCore::windowOfKind(int kind) const {
  if (kind < kFirstKind || kind > kLastKind) return nullptr;
  return windows_[static_cast<std::size_t>(kind - kFirstKind)].data();
}

KindWindow* AppCore::currentWindow() const {
  return commandTarget_ ? commandTarget_.data() : mainWindow_.data();
}

void AppCore::registerCommand(int commandId, std::function<void()> action) {
  commands_[commandId] = std::move(action);
}

bool AppCore::runRegistered(int commandId) {
  const auto it = commands_.find(commandId);
  if (it == commands_.end() || !it->second) return false;
  it->second();
  return true;
}

// ---- Creating windows ----

KindWindow* AppCore::CreateKindWindow(int kind) {
  const std::optional<WindowKindInfo> info = windowKindInfo(kind);
  if (!info) return nullptr;
  if (kind == kBrowserKind) beep();  // the Browser has no row of its own to create it from

  KindWindow* window = nullptr;
  if (kind == kMainMapKind) {
    window = new KindWindow(kind, *this, false, nullptr);
    auto* frame = new MainFrame(window, *this);
    frame->setWindowTitle(toQString(info->title));
    menuBar_ = std::make_unique<MenuBar>(*frame, [this](int id) { DispatchMenuCommand(id); });
    frame->setGeometry(info->x, info->y, info->width, info->height);
    // The frame gets its native window now, hidden, so that the companions opened before it is
    // shown still belong to it and stay above it.
    frame->winId();
    mainWindow_ = window;
  } else {
    QWidget* owner = mainWindow_ ? mainWindow_->window() : nullptr;
    window = new KindWindow(kind, *this, info->scroll, owner);
    window->setWindowTitle(toQString(info->title));
    if (info->width > 0 && info->height > 0)
      window->setGeometry(info->x, info->y, info->width, info->height);
  }
  windows_[static_cast<std::size_t>(kind - kFirstKind)] = window;
  context_.port.RegisterWindow(window);
  window->setFocus();
  return window;
}

void AppCore::windowDestroyed(KindWindow& window) {
  if (context_.port.IsRegistered(&window)) context_.port.UnregisterWindow(&window);
  // The menu bar's items go with the main window's frame.
  if (window.kind() == kMainMapKind) menuBar_.reset();
  auto& slot = windows_[static_cast<std::size_t>(window.kind() - kFirstKind)];
  if (slot.data() == &window) slot = nullptr;
}

// ---- Painting ----

void AppCore::paintRequested(KindWindow& window, QPainter& painter, const QRect& exposed) {
  context_.port.PaintSurface(&window, painter, exposed);
}

void AppCore::routePaint(QWidget* widget) {
  auto* window = qobject_cast<KindWindow*>(widget);
  if (window == nullptr) return;
  Port& port = context_.port;
  port.SetPort(window);
  port.BeginPortPaint(window);
  if (const auto& paint = routes(window->kind()).paint) {
    paint(*window);
  } else {
    // A kind whose owner has not been built shows an empty window of its colour.
    port.SetForeColor(window->kind() == kMainMapKind ? MakeColor(0, 0, 0) : MakeColor(0xFFFF, 0xFFFF, 0xFFFF));
    port.PaintRect(port.PortRect(window));
  }
  port.EndPortPaint(window);
}

void AppCore::repaintMain() {
  if (mainWindow_) context_.port.RefreshWindow(mainWindow_);
}

// ---- Sizing, moving, closing ----

void AppCore::windowResized(KindWindow& window) {
  Port& port = context_.port;
  port.ResizeSurface(&window);
  port.SetPort(&window);
  const KindRoutes& r = routes(window.kind());
  if (window.kind() == kMainMapKind && mapHooks_.recomputeGeometry) mapHooks_.recomputeGeometry();
  if (window.kind() == kMainMapKind && fitDiscOnResize_ && mapHooks_.fitWholeDisc)
    mapHooks_.fitWholeDisc();
  if (r.relayout) r.relayout(window);
  port.InvalidateWindow(&window);
  windowMovedOrActivated(window);
}

void AppCore::windowMovedOrActivated(KindWindow& window) {
  if (&window != mainWindow_.data()) commandTarget_ = &window;
}

void AppCore::windowCloseRequested(KindWindow& window) {
  context_.port.SetPort(&window);
  const bool wasTarget = commandTarget_.data() == &window;
  if (&window == mainWindow_.data()) {
    if (qtBlinkTimer_ != 0) killTimer(qtBlinkTimer_);
    qtBlinkTimer_ = 0;
    blinkTimerId_ = -1;
    RecordWindowRects();
  }
  CloseKindWindow(window);
  if (wasTarget) commandTarget_ = nullptr;  // the main window is the target again
}

void AppCore::CloseKindWindow(KindWindow& window) {
  if (&window == mainWindow_.data()) {
    quitRequested_ = true;
    AppShutdown();
    auto* frame = static_cast<MainFrame*>(window.window());
    frame->destroyWindow();
    EndEventLoops();
    return;
  }
  const KindRoutes& r = routes(window.kind());
  if (r.close)
    r.close(window);
  else
    closeCommonly(window);
  if (const std::optional<WindowKindInfo> info = windowKindInfo(window.kind());
      info && info->windowsMenuItem != 0 && menuBar_)
    menuBar_->EnableMenuItemFor(kWindowsMenu, info->windowsMenuItem);
}

void AppCore::closeCommonly(KindWindow& window) {
  const StoredWindow stored = storedWindow(displayOptions(), window.kind());
  if (stored.rect) *stored.rect = context_.port.WindowOuterRect(topLevel(window));
  if (stored.open) *stored.open = 0;
  // The window's font goes with it (its handle would mean nothing in another run either).
  if (stored.style) context_.port.ReleaseTextStyleFont(*stored.style);
  window.destroyWindow();
}

void AppCore::OpenKindWindow(int kind, bool bringToFront) {
  const KindRoutes& r = routes(kind);
  if (r.open)
    r.open(bringToFront);
  else
    openCommonly(kind, bringToFront);
  if (const std::optional<WindowKindInfo> info = windowKindInfo(kind);
      info && info->windowsMenuItem != 0 && menuBar_)
    menuBar_->GrayMenuItemFor(kWindowsMenu, info->windowsMenuItem);
}

bool AppCore::ShowOpenWindow(int kind, bool bringToFront) {
  KindWindow* existing = windowOfKind(kind);
  if (existing == nullptr) return false;
  if (bringToFront) {
    existing->raise();
    existing->activateWindow();
  }
  context_.port.RefreshWindow(existing);
  return true;
}

void AppCore::openCommonly(int kind, bool bringToFront) {
  if (ShowOpenWindow(kind, bringToFront)) return;
  KindWindow* window = CreateKindWindow(kind);
  if (window == nullptr) return;
  const StoredWindow stored = storedWindow(displayOptions(), kind);
  if (stored.open) *stored.open = 1;
  if (stored.rect && !IsEmptyRect(*stored.rect))
    context_.port.PlaceWindow(window, ClampToDesktop(*stored.rect, DesktopClientRect()));
  window->show();
  window->raise();
  context_.port.RefreshWindow(window);
}

void AppCore::KeepStoredPlacesClearOfMenus() {
  if (!mainWindow_) return;
  const auto* frame = qobject_cast<const QMainWindow*>(mainWindow_->window());
  if (frame == nullptr || frame->menuBar() == nullptr) return;
  // The companions stay above the main window, so one placed over its menus would hide them for
  // good. Where the menus lie: below the main window's title bar (its height is not known until
  // the window manager has framed the window, so a generous one is assumed), as wide as the
  // menus' titles.
  constexpr int kTitleBarAllowance = 30;
  constexpr int kGap = 4;
  const Rect main = context_.port.WindowOuterRect(mainWindow_->window());
  const QSize menus = frame->menuBar()->sizeHint();
  const Rect band{main.left, main.top, main.left + menus.width() + kGap,
                  main.top + kTitleBarAllowance + menus.height() + kGap};
  DisplayOptions& o = displayOptions();
  for (int kind = kFirstKind + 1; kind <= kLastKind; ++kind) {
    Rect* rect = storedWindow(o, kind).rect;
    if (rect == nullptr || IsEmptyRect(*rect)) continue;
    const bool covers = rect->left < band.right && rect->right > band.left &&
                        rect->top < band.bottom && rect->bottom > band.top;
    if (covers) OffsetRect(*rect, 0, band.bottom - rect->top);
  }
}

void AppCore::RestoreOpenWindows() {
  DisplayOptions& o = displayOptions();
  KeepStoredPlacesClearOfMenus();
  if (menuBar_) {
    menuBar_->SetMenuItemCheck(kOptionsMenu, 7, o.northUp != 0);
    menuBar_->SetMenuItemCheck(kOptionsMenu, 8, o.eastOnRight != 0);
    menuBar_->SetMenuItemCheck(kOptionsMenu, 10, o.metric != 0);
    menuBar_->SetMenuItemCheck(kOptionsMenu, 6, o.showMoonPhoto != 0);
  }
  // The map stays where it was left; Home brings it back only when too little of the disc would
  // show in the main window (a frame stored on a larger screen, or dragged nearly away).
  if (mainWindow_ == nullptr || !DiscInView(o.mapFrame, context_.port.PortRect(mainWindow_)))
    OptionsMenuCommand(1);  // Home
  const std::pair<Flag*, int> order[] = {
      {&o.guideOpen, kGuideKind},           {&o.featureInfoOpen, kFeatureInfoKind},
      {&o.phaseDetailsOpen, kPhaseDetailsKind}, {&o.clearViewOpen, kClearViewKind},
      {&o.browserOpen, kBrowserKind},       {&o.calendarOpen, kCalendarKind},
      {&o.imageEffectsOpen, kImageEffectsKind}, {&o.historyOpen, kHistoryKind},
      {&o.terminatorListOpen, kTerminatorListKind}, {&o.favoritesOpen, kFavoritesKind},
      {&o.eclipsesOpen, kEclipsesKind},     {&o.toolbarOpen, kToolbarKind},
      {&o.closeupsOpen, kCloseupKind},      {&o.globeOpen, kGlobeKind}};
  for (const auto& [open, kind] : order)
    if (*open) OpenKindWindow(kind, true);
}

void AppCore::RecordWindowRects() {
  DisplayOptions& o = displayOptions();
  Port& port = context_.port;
  if (mainWindow_) o.mainWindowRect = port.WindowOuterRect(mainWindow_->window());
  for (int kind = kFirstKind + 1; kind <= kLastKind; ++kind) {
    KindWindow* window = windowOfKind(kind);
    if (window == nullptr) continue;
    const StoredWindow stored = storedWindow(o, kind);
    if (stored.rect) *stored.rect = port.WindowOuterRect(window);
    // Font handles mean nothing in another run.
    if (stored.style) stored.style->fontHandle = 0;
  }
}

void AppCore::UpdateMainTitle() {
  if (!mainWindow_) return;
  const DisplayOptions& o = displayOptions();
  const std::string title = std::string(stringResource(o.northUp ? 13002 : 13001)) +
                            FormatDate(context_.astronomy.currentMoment, 2);
  mainWindow_->window()->setWindowTitle(toQString(title));
}

// ---- Timer ----

void AppCore::StartBlinkTimer() {
  if (qtBlinkTimer_ != 0) killTimer(qtBlinkTimer_);
  const int period = QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() : 1000;
  qtBlinkTimer_ = startTimer(period);
  blinkTimerId_ = 1;
}

void AppCore::timerEvent(QTimerEvent* event) {
  if (event->timerId() != qtBlinkTimer_) return;
  if (context_.port.Printing()) return;
  if (!mainWindow_ || context_.port.CurrentWindow() != mainWindow_.data()) return;
  if (mapHooks_.hasSelection && mapHooks_.hasSelection() && mapHooks_.blinkTick) {
    context_.port.SetPort(mainWindow_);
    mapHooks_.blinkTick();
  }
}

// ---- Mouse ----

void AppCore::mouseMoved(KindWindow& window, QPoint qpoint) {
  context_.port.SetPort(&window);
  const Point point = toPoint(qpoint);
  mouse_.lastPoint = point;
  if (window.kind() == kGlobeKind) {
    if (const auto& click = routes(kGlobeKind).click) click(window, point);
    return;
  }
  if (&window != mainWindow_.data()) return;
  Port& port = context_.port;
  if (!mouse_.dragging) {
    port.SetShellCursor(ShellCursor::Cross);
    if (mapHooks_.hover) mapHooks_.hover(point);
    return;
  }
  port.SetShellCursor(ShellCursor::Hand);
  mouse_.dragDx = static_cast<int16_t>(point.x - mouse_.downPoint.x);
  mouse_.dragDy = static_cast<int16_t>(point.y - mouse_.downPoint.y);
  // Within three pixels the pointer has not been dragged yet.
  if (std::abs(mouse_.dragDx) <= 3 && std::abs(mouse_.dragDy) <= 3) return;
  if (mapHooks_.toolActive && mapHooks_.toolActive()) {
    if (mapHooks_.toolDrag) mapHooks_.toolDrag(mouse_.toolAnchor, point);
    return;
  }
  displayOptions().mapFrame = mouse_.savedMapFrame;
  if (mapHooks_.pan) {
    mapHooks_.pan(mouse_.dragDx, mouse_.dragDy);
  } else {
    OffsetRect(displayOptions().mapFrame, mouse_.dragDx, mouse_.dragDy);
  }
  port.RefreshWindow(&window);
}

void AppCore::leftButtonDown(KindWindow& window, QPoint qpoint) {
  context_.port.SetPort(&window);
  fitDiscOnResize_ = false;
  // The press happens where the pointer last moved to; a press without a move before it (a
  // synthetic one) takes its own position.
  mouse_.lastPoint = toPoint(qpoint);
  mouse_.downPoint = mouse_.lastPoint;
  mouse_.savedMapFrame = displayOptions().mapFrame;
  if (&window == mainWindow_.data()) {
    if (mapHooks_.toolActive && mapHooks_.toolActive()) {
      if (mapHooks_.toolStart) mouse_.toolAnchor = mapHooks_.toolStart(mouse_.lastPoint);
      context_.port.SetShellCursor(ShellCursor::Cross);
    } else {
      context_.port.SetShellCursor(ShellCursor::Hand);
    }
  } else {
    commandTarget_ = &window;
  }
  mouse_.dragging = true;
  mouse_.dragDx = mouse_.dragDy = 0;
}

void AppCore::leftButtonUp(KindWindow& window, QPoint) {
  context_.port.SetPort(&window);
  mouse_.dragging = false;
  mouse_.lastDragDx = mouse_.dragDx;
  mouse_.lastDragDy = mouse_.dragDy;
  bool click = true;
  if (&window == mainWindow_.data()) {
    // Below three pixels in both directions a release is a click; at exactly three it is
    // neither a click nor (as the move saw it) a drag.
    click = std::abs(mouse_.dragDx) < 3 && std::abs(mouse_.dragDy) < 3;
    if (click && mapHooks_.toolActive && mapHooks_.toolActive())
      context_.port.RefreshWindow(&window);
  }
  if (click) routeClick(window, mouse_.lastPoint);
  mouse_.dragDx = mouse_.dragDy = 0;
  context_.port.RestoreArrowCursor();
}

void AppCore::routeClick(KindWindow& window, Point point) {
  Port& port = context_.port;
  if (const auto& click = routes(window.kind()).click) {
    port.PushPort(&window);
    click(window, point);
    port.PopPort();
  }
  window.setFocus();
  if (&window != mainWindow_.data()) port.RefreshWindow(&window);
}

void AppCore::doubleClicked(KindWindow& window, QPoint qpoint) {
  context_.port.SetPort(&window);
  mouse_.lastPoint = toPoint(qpoint);
  const int kind = window.kind();
  const bool choosesStyle = kind == kPhaseDetailsKind || kind == kCalendarKind;
  if (choosesStyle) {
    chooseTextStyleFor(window);
  } else if (kind == kCloseupKind) {
    GoToSelectedFeature();
  } else if (const auto& doubleClick = routes(kind).doubleClick) {
    // While the routine runs, Find's "Center" is on; the map also learns the previous value.
    DisplayOptions& o = displayOptions();
    const Flag previous = o.findCenter;
    o.findCenter = 1;
    doubleClick(window, mouse_.lastPoint, previous != 0);
    o.findCenter = previous;
  }
  context_.port.InvalidateWindow(&window);
}

void AppCore::rightButtonDown(KindWindow& window, QPoint qpoint) {
  context_.port.SetPort(&window);
  mouse_.lastPoint = toPoint(qpoint);
  const int kind = window.kind();
  switch (kind) {
    case kFeatureInfoKind:
    case kPhaseDetailsKind:
    case kCalendarKind:
    case kTerminatorListKind:
    case kHistoryKind:
    case kEclipsesKind:
    case kFavoritesKind:
      chooseTextStyleFor(window);
      break;
    default:
      if (const auto& rightClick = routes(kind).rightClick) rightClick(window, mouse_.lastPoint);
  }
  context_.port.InvalidateWindow(&window);
}

void AppCore::chooseTextStyleFor(KindWindow& window) {
  const int kind = window.kind();
  const StoredWindow stored = storedWindow(displayOptions(), kind);
  // The Guide's style is not stored; its owner keeps a working copy.
  if (stored.style == nullptr) return;
  TextStyle working = *stored.style;
  if (!ChooseTextStyle(context_.port, working, true)) return;
  working.scalesWithZoom = 0;
  context_.port.ReleaseTextStyleFont(*stored.style);
  *stored.style = working;
  if (const auto& relayout = routes(kind).relayout) relayout(window);
}

void AppCore::wheelTurned(KindWindow& window, int delta, QPoint point) {
  fitDiscOnResize_ = false;
  HandleKey(window, delta <= 0 ? kVkDown : kVkUp);
  mouse_.lastPoint = toPoint(point);
}

void AppCore::verticalScroll(KindWindow& window, int value) {
  for (const int kind : kScrollingKinds)
    if (kind == window.kind()) {
      if (const auto& scroll = routes(kind).scroll) scroll(window, value);
      return;
    }
}

void AppCore::keyDown(KindWindow& window, int virtualKey) {
  fitDiscOnResize_ = false;
  context_.port.SetPort(&window);
  HandleKey(window, virtualKey);
}

// A button, check box or combo box of a window's top strip was used. The list windows learn it
// as a click at x = −tag; the Guide gets the tag the same way.
void AppCore::ControlCommand(KindWindow& window, int tag) {
  switch (window.kind()) {
    case kGuideKind:
    case kTerminatorListKind:
    case kHistoryKind:
    case kEclipsesKind:
    case kBrowserKind:
    case kFavoritesKind:
      if (const auto& click = routes(window.kind()).click) {
        context_.port.SetPort(&window);
        click(window, Point{-tag, 0});
      }
      break;
    default:
      break;
  }
}

// ---- Shutdown ----

void AppCore::EndEventLoops() {
  // Not QApplication::quit(): that asks every window to close first, and the companions answer
  // a close by closing through their kind (clearing their open flags) while refusing the
  // request, so the program would stay. exit() ends the main loop and any dialog's loop at once,
  // and the windows go with the program.
  QCoreApplication::exit(0);
}

void AppCore::AppShutdown() {
  if (displayOptions().autoSaveOnQuit) context_.settings.SaveAllSettings();
}

}  // namespace cratera
