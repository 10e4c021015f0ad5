// The menu handlers, the key routing and the main map's navigation keys.

#include <QApplication>
#include <QScrollBar>
#include <algorithm>

#include "shell/beep.h"
#include "shell/command_map.h"
#include "shell/qt/about_box.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/app_core.h"
#include "shell/qt/menu_bar.h"
#include "shell/qt/port.h"
#include "shell/qt/print_window.h"
#include "shell/window_kinds.h"
#include "tools/settings.h"

namespace cratera {

void AppCore::DispatchMenuCommand(int commandId) {
  fitDiscOnResize_ = false;
  const MenuItemRef ref = MenuCommandToItem(commandId);
  switch (ref.menu) {
    case kFileMenu: FileMenuCommand(ref.item); break;
    case kEditMenu: EditMenuCommand(ref.item); break;
    case kOptionsMenu: OptionsMenuCommand(ref.item); break;
    case kWindowsMenu: WindowsMenuCommand(ref.item); break;
    case kHelpMenu: HelpMenuCommand(ref.item); break;
    default: break;  // an id that maps to nothing is ignored
  }
}

void AppCore::FileMenuCommand(int item) {
  const int command = CommandForItem(kFileMenu, item);
  if (runRegistered(command)) return;
  switch (item) {
    case 1:   // New: the display subset's defaults (the display filter registers the rest)
    case 2:   // Open...: the Favorites window
      if (item == 2) OpenKindWindow(kFavoritesKind, true);
      return;
    case 3: {  // Close
      KindWindow* window = currentWindow();
      if (window == nullptr) return;
      if (window == mainWindow_.data()) {
        ShowNamedAlert("Warning", "Main Window cannot be closed without quiting.");
        return;
      }
      const bool wasTarget = commandTarget_.data() == window;
      CloseKindWindow(*window);
      if (wasTarget) commandTarget_ = nullptr;
      return;
    }
    case 4:  // Save
      context_.settings.SaveAllSettings();
      return;
    case 5:   // Save As...: the favorites register it
    case 8:   // Export Map...: the charts register it
    case 10:  // Open List: the display filter registers it
      return;
    case 7: {  // Print...: the observing log from its own window, the map from any other
      const KindWindow* window = currentWindow();
      PrintWindow(window != nullptr && window->kind() == kObservingHistoryKind ? kPrintObservingLog
                                                                               : kPrintMap);
      return;
    }
    case 12:  // Exit: saved once, and the windows' places and open flags stay as they are
      if (quitRequested_) return;
      AppShutdown();
      quitRequested_ = true;
      EndEventLoops();
      return;
    default:
      ProblemAlert("what?!");
  }
}

void AppCore::EditMenuCommand(int item) {
  const int command = CommandForItem(kEditMenu, item);
  if (runRegistered(command)) return;
  switch (item) {
    case 1: case 3: case 4: case 5:  // Undo, Cut, Copy, Paste: nothing to edit on a map
      beep();
      return;
    case 9:  // Center
      if (mapHooks_.centreOnSelection) mapHooks_.centreOnSelection();
      repaintMain();
      return;
    case 10:  // Pronounce (Say)
      if (mapHooks_.pronounceSelection) mapHooks_.pronounceSelection();
      return;
    default:
      return;  // Find, Find Nearest and the list command come with the display filter
  }
}

void AppCore::OptionsMenuCommand(int item) {
  Port& port = context_.port;
  QWidget* const savedPort = port.CurrentWindow();
  DisplayOptions& o = displayOptions();
  const int command = CommandForItem(kOptionsMenu, item);
  bool known = true;
  if (!runRegistered(command)) {
    switch (item) {
      case 1:  // Home
        OffsetRect(o.mapFrame, -o.mapFrame.left, -o.mapFrame.top);
        break;
      case 2: if (mapHooks_.zoomIn) mapHooks_.zoomIn(); break;
      case 3: if (mapHooks_.zoomOut) mapHooks_.zoomOut(); break;
      case 4: if (mapHooks_.fullSize) mapHooks_.fullSize(); break;
      case 6:
        o.showMoonPhoto = o.showMoonPhoto ? 0 : 1;
        menuBar_->SetMenuItemCheck(kOptionsMenu, 6, o.showMoonPhoto != 0);
        port.setPhotoShown(o.showMoonPhoto != 0);
        if (mapHooks_.applyOrientation) mapHooks_.applyOrientation();
        break;
      case 7:  // North up turns east to the right with it
        o.northUp = o.northUp ? 0 : 1;
        o.eastOnRight = o.northUp;
        menuBar_->SetMenuItemCheck(kOptionsMenu, 7, o.northUp != 0);
        menuBar_->SetMenuItemCheck(kOptionsMenu, 8, o.eastOnRight != 0);
        break;
      case 8:
        o.eastOnRight = o.eastOnRight ? 0 : 1;
        menuBar_->SetMenuItemCheck(kOptionsMenu, 8, o.eastOnRight != 0);
        break;
      case 10:
        o.metric = o.metric ? 0 : 1;
        menuBar_->SetMenuItemCheck(kOptionsMenu, 10, o.metric != 0);
        for (const int kind : {kFeatureInfoKind, kPhaseDetailsKind})
          if (KindWindow* w = windowOfKind(kind)) port.RefreshWindow(w);
        break;
      case 11:  // Set Date to Now
        setMomentToNow(context_.astronomy, context_.clock, context_.recomputeHooks);
        break;
      case 12: case 13: case 14: case 15: case 16:
        break;  // the dialogs register their commands when they are built
      default:
        known = false;
    }
  }
  if (!known) beep();
  UpdateMainTitle();
  if (item == 7 || item == 8) {
    if (mapHooks_.setupMap) mapHooks_.setupMap();
    if (mapHooks_.applyOrientation) mapHooks_.applyOrientation();
    if (KindWindow* w = windowOfKind(kFeatureInfoKind)) port.RefreshWindow(w);
    for (const int kind : {kCloseupKind, kBrowserKind})
      if (const auto& refresh = routes(kind).refresh) refresh();
  }
  repaintMain();
  if (savedPort) port.SetPort(savedPort);
}

void AppCore::WindowsMenuCommand(int item) {
  Port& port = context_.port;
  QWidget* const savedPort = port.CurrentWindow();
  const int command = CommandForItem(kWindowsMenu, item);
  const int kind = kindForWindowsMenuItem(item);
  if (runRegistered(command)) {
    menuBar_->GrayMenuItemFor(kWindowsMenu, item);
  } else if (kind != 0) {
    OpenKindWindow(kind, true);
  }
  if (savedPort && port.IsRegistered(savedPort)) port.SetPort(savedPort);
}

void AppCore::HelpMenuCommand(int item) {
  const int command = CommandForItem(kHelpMenu, item);
  if (runRegistered(command)) return;
  if (item == 1) about(true);
  if (item == 3) OpenKindWindow(kGuideKind, true);
}

// ---- Keys ----

void AppCore::HandleKey(KindWindow& window, int virtualKey) {
  const int kind = window.kind();
  const KindRoutes& r = routes(kind);
  const bool scrolls = kind == kFeatureInfoKind || kind == kGuideKind ||
                       kind == kTerminatorListKind || kind == kHistoryKind ||
                       kind == kEclipsesKind || kind == kFavoritesKind;
  if (scrolls && window.scrollBar()) {
    QScrollBar* bar = window.scrollBar();
    const int before = bar->value();
    if (virtualKey == kVkUp) bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (virtualKey == kVkDown) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (virtualKey == kVkPrior) bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    if (virtualKey == kVkNext) bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    if (kind == kTerminatorListKind) {
      // The list window steps its selection with the scroll (its key routine does it).
      if (bar->value() != before && r.key) r.key(window, virtualKey == kVkUp || virtualKey == kVkPrior ? kVkUp : kVkDown);
      return;
    }
    if (kind == kFeatureInfoKind || kind == kGuideKind) return;
  } else if (kind == kFeatureInfoKind || kind == kGuideKind || kind == kTerminatorListKind) {
    return;
  }

  // Fold the key: the keyboard's minus and plus keys become "-" and "=", lower case upper.
  int key = virtualKey == kVkOemMinus ? '-' : virtualKey == kVkOemPlus ? '=' : (virtualKey & 0x7F);
  context_.port.SetShellCursor(ShellCursor::Wait);
  if (key >= 97 && key <= 127) key -= 32;
  bool moved = false;
  switch (kind) {
    case kMainMapKind:
    case kObservingHistoryKind:
    case kCloseupKind:
    case kGlobeKind:
      moved = MainMapKey(key);
      break;
    case kClearViewKind:
    case kPhaseDetailsKind:
      break;
    default:
      if (r.key) r.key(window, key);
  }
  if (moved) {
    repaintMain();
    for (const int refreshed : {kClearViewKind, kImageEffectsKind})
      if (windowOfKind(refreshed))
        if (const auto& refresh = routes(refreshed).refresh) refresh();
  }
  window.setFocus();
  context_.port.RestoreArrowCursor();
}

bool AppCore::MainMapKey(int key) {
  if (!mainWindow_) return false;
  DisplayOptions& o = displayOptions();
  if (key == ' ') {
    if (mapHooks_.centreOnSelection) mapHooks_.centreOnSelection();
    repaintMain();
  } else if (key == '-' || key == '=') {
    stepMoment(context_.astronomy, context_.clock, context_.recomputeHooks,
               static_cast<int16_t>(key == '=' ? 1800 : -1800));
    UpdateMainTitle();
  } else if (key == 'S') {
    if (mapHooks_.pronounceSelection) mapHooks_.pronounceSelection();
  }

  const Rect client = context_.port.PortRect(mainWindow_);
  Rect& frame = o.mapFrame;
  const int half = RectHeight(client) / 2;
  const int step = std::max(2, half / 16);
  int dx = 0, dy = 0;
  bool allowed = true;
  switch (key) {
    case kVkPrior: allowed = frame.top + half < client.bottom; dy = half; break;
    case kVkNext: allowed = client.top < frame.bottom - half; dy = -half; break;
    case kVkHome: dx = -frame.left; dy = -frame.top; break;
    case kVkLeft: allowed = frame.left + step < client.right; dx = step; break;
    case kVkUp: allowed = frame.top + step < client.bottom; dy = step; break;
    case kVkRight: allowed = client.left < frame.right - step; dx = -step; break;
    case kVkDown: allowed = client.top < frame.bottom - step; dy = -step; break;
    default: return false;
  }
  if (!allowed) {
    beep();
    return false;
  }
  if (dx == 0 && dy == 0) return false;
  if (mapHooks_.pan) {
    mapHooks_.pan(dx, dy);
  } else {
    OffsetRect(frame, dx, dy);
  }
  return true;
}

void AppCore::GoToSelectedFeature() {
  if (KindWindow* clearView = windowOfKind(kClearViewKind)) context_.port.RefreshWindow(clearView);
  if (mapHooks_.hasSelection && mapHooks_.hasSelection()) {
    if (mapHooks_.goToSelection) mapHooks_.goToSelection(displayOptions().findCenter != 0);
    // Feature Information shows the feature, opening if it was closed.
    if (const auto& refresh = routes(kFeatureInfoKind).refresh)
      refresh();
    else
      OpenKindWindow(kFeatureInfoKind, false);
  }
  repaintMain();
}

}  // namespace cratera
