#pragma once

#include <QObject>
#include <QPointer>
#include <array>
#include <filesystem>
#include <functional>
#include <map>

#include "astronomy/clock.h"
#include "astronomy/pipeline.h"
#include "shell/geometry.h"
#include "shell/qt/kind_window.h"

class QMenuBar;

namespace cratera {

class Port;
class MenuBar;
struct DisplayOptions;
class Settings;
class Catalogue;

// What a kind's owner does with its window's events. Every member is optional: a kind whose
// owner has not registered an event ignores it (paint leaves the surface white, relayout
// repaints).
struct KindRoutes {
  std::function<void(KindWindow&)> paint;
  std::function<void(KindWindow&, Point)> click;
  std::function<void(KindWindow&, Point, bool previousFindCenter)> doubleClick;
  std::function<void(KindWindow&, Point)> rightClick;
  std::function<void(KindWindow&, int foldedKey)> key;
  std::function<void(KindWindow&)> relayout;
  std::function<void(KindWindow&, int value)> scroll;
  // Open (create or bring to front) and close. Without them the window is opened at its stored
  // rectangle and closed recording it, as every companion does.
  std::function<void(bool bringToFront)> open;
  std::function<void(KindWindow&)> close;
  // Refreshed after a map move (Clear View, Image Effects) or an orientation change.
  std::function<void()> refresh;
};

// The map's share of the core's work, registered by the map when it is built.
struct MapHooks {
  std::function<void()> setupMap;                 // geometry from mapFrame, zoom and orientation
  std::function<void()> recomputeGeometry;        // after start-up and resizing
  std::function<void()> rebuildLabelFonts;
  std::function<void()> applyOrientation;         // after the orientation options change
  std::function<bool()> hasSelection;
  std::function<void()> blinkTick;                // toggles the selected feature's marker
  std::function<void()> centreOnSelection;        // Space
  std::function<void(bool centre)> goToSelection; // the map goes to the selected feature
  std::function<void(Point)> hover;               // live identification
  std::function<bool()> toolActive;               // the measuring tool is armed
  std::function<Point(Point)> toolStart;          // returns the tool's anchor
  std::function<void(Point anchor, Point point)> toolDrag;
  std::function<void(int dx, int dy)> pan;        // mapFrame already reset to the saved frame
  std::function<void()> pronounceSelection;       // "S" and Ctrl+Space, pronunciation forced on
  std::function<void()> zoomIn, zoomOut, fullSize;
  std::function<void()> fitWholeDisc;             // the first view of a first start
};

// The long-lived objects the core works with.
struct ShellContext {
  Port& port;
  Settings& settings;
  Catalogue& catalogue;
  AstronomyState& astronomy;
  const Clock& clock;
  RecomputeHooks& recomputeHooks;
};

// Pseudo-command ids for start-up steps that later parts provide through registerCommand.
inline constexpr int kStartupSoundCommand = -1;

// Choices the caller of the start-up makes (tests skip the modal About box).
struct StartupOptions {
  bool showAboutBox = true;
  bool askViewingLocation = true;
};

// The application core: creates windows by kind, routes every window event by kind, tracks the
// mouse, opens, closes and remembers windows, runs the blink timer, starts and ends the program.
class AppCore final : public QObject, public WindowEventSink {
  Q_OBJECT

 public:
  explicit AppCore(ShellContext context);
  ~AppCore() override;

  // The fixed start-up sequence; returns 1.
  int AppStartup(const StartupOptions& options = {});
  // Saves the settings when auto-save on quit is on.
  void AppShutdown();
  // A request to end the program from outside (a termination signal): File/Exit.
  void RequestExit() { FileMenuCommand(12); }
  bool quitRequested() const { return quitRequested_; }

  KindWindow* CreateKindWindow(int kind);
  KindWindow* mainWindow() const { return mainWindow_; }
  KindWindow* windowOfKind(int kind) const;
  KindWindow* commandTarget() const { return commandTarget_; }
  // The window menu commands act on: the command target, or the main window.
  KindWindow* currentWindow() const;

  // Opening and closing by kind, through the kind's routes or the common behaviour.
  void OpenKindWindow(int kind, bool bringToFront = true);
  // The window of `kind` when one is open: brought to the front when asked, and repainted.
  // False when none is open (the caller makes one).
  bool ShowOpenWindow(int kind, bool bringToFront);
  void CloseKindWindow(KindWindow& window);
  void RestoreOpenWindows();
  // Moves the stored place of every companion that would lie over the main window's menus to
  // just below them.
  void KeepStoredPlacesClearOfMenus();
  void RecordWindowRects();
  void UpdateMainTitle();
  void StartBlinkTimer();
  int blinkTimerId() const { return blinkTimerId_; }
  bool fovAlertReady() const { return fovAlertReady_; }
  void setFovAlertReady(bool ready) { fovAlertReady_ = ready; }

  // Menus and keys.
  void DispatchMenuCommand(int commandId);
  void FileMenuCommand(int item);
  void EditMenuCommand(int item);
  void OptionsMenuCommand(int item);
  void WindowsMenuCommand(int item);
  void HelpMenuCommand(int item);
  void HandleKey(KindWindow& window, int virtualKey);
  bool MainMapKey(int key);
  void GoToSelectedFeature();
  // A control in a window's top strip was used (its tag identifies it).
  void ControlCommand(KindWindow& window, int tag);
  MenuBar& menus() { return *menuBar_; }

  // Registration by the parts that own kinds, commands and the map.
  KindRoutes& routes(int kind);
  MapHooks& mapHooks() { return mapHooks_; }
  // Run right after the catalogue has been loaded at start-up (the parts that keep pointers into
  // the table start afresh).
  std::function<void()>& catalogueLoadedHook() { return catalogueLoaded_; }
  // A command whose action belongs to a later part (Find, Preferences, …); it replaces the
  // built-in action of the menu handler for that command.
  void registerCommand(int commandId, std::function<void()> action);

  DisplayOptions& displayOptions();
  ShellContext& context() { return context_; }

  // WindowEventSink
  void windowResized(KindWindow& window) override;
  void windowMovedOrActivated(KindWindow& window) override;
  void windowCloseRequested(KindWindow& window) override;
  void windowDestroyed(KindWindow& window) override;
  void keyDown(KindWindow& window, int virtualKey) override;
  void mouseMoved(KindWindow& window, QPoint point) override;
  void leftButtonDown(KindWindow& window, QPoint point) override;
  void leftButtonUp(KindWindow& window, QPoint point) override;
  void doubleClicked(KindWindow& window, QPoint point) override;
  void rightButtonDown(KindWindow& window, QPoint point) override;
  void wheelTurned(KindWindow& window, int delta, QPoint point) override;
  void verticalScroll(KindWindow& window, int value) override;
  void paintRequested(KindWindow& window, QPainter& painter, const QRect& exposed) override;

  // The mouse as the core tracks it.
  struct MouseTrack {
    Point downPoint{0, 0};
    Point lastPoint{0, 0};
    int16_t dragDx = 0, dragDy = 0;
    bool dragging = false;
    Rect savedMapFrame{0, 0, 0, 0};
    int16_t lastDragDx = 0, lastDragDy = 0;
    Point toolAnchor{0, 0};
  };
  const MouseTrack& mouse() const { return mouse_; }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void routePaint(QWidget* window);
  void routeClick(KindWindow& window, Point point);
  void chooseTextStyleFor(KindWindow& window);
  void openCommonly(int kind, bool bringToFront);
  void closeCommonly(KindWindow& window);
  void repaintMain();
  bool runRegistered(int commandId);
  void EndEventLoops();

  ShellContext context_;
  std::unique_ptr<MenuBar> menuBar_;
  QPointer<KindWindow> mainWindow_;
  QPointer<KindWindow> commandTarget_;
  std::array<QPointer<KindWindow>, 16> windows_{};  // by kind − 128
  std::array<KindRoutes, 16> routes_{};
  MapHooks mapHooks_;
  std::map<int, std::function<void()>> commands_;
  std::function<void()> catalogueLoaded_;
  MouseTrack mouse_;
  bool quitRequested_ = false;
  bool fovAlertReady_ = false;
  // At a first start the whole disc stays fitted to the main window until the user acts: the
  // window manager may still resize the window when it frames it.
  bool fitDiscOnResize_ = false;
  int blinkTimerId_ = -1;
  int qtBlinkTimer_ = 0;
};

}  // namespace cratera
