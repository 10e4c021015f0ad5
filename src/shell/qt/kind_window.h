#pragma once

#include <QMainWindow>
#include <QWidget>

class QScrollBar;

namespace cratera {

class KindWindow;

// Receives every event of every program window: the one place that routes by window kind.
class WindowEventSink {
 public:
  virtual ~WindowEventSink() = default;
  virtual void windowResized(KindWindow& window) = 0;
  virtual void windowMovedOrActivated(KindWindow& window) = 0;
  virtual void windowCloseRequested(KindWindow& window) = 0;
  virtual void windowDestroyed(KindWindow& window) = 0;
  virtual void keyDown(KindWindow& window, int virtualKey) = 0;
  virtual void mouseMoved(KindWindow& window, QPoint point) = 0;
  virtual void leftButtonDown(KindWindow& window, QPoint point) = 0;
  virtual void leftButtonUp(KindWindow& window, QPoint point) = 0;
  virtual void doubleClicked(KindWindow& window, QPoint point) = 0;
  virtual void rightButtonDown(KindWindow& window, QPoint point) = 0;
  virtual void wheelTurned(KindWindow& window, int delta, QPoint point) = 0;
  virtual void verticalScroll(KindWindow& window, int value) = 0;
  virtual void paintRequested(KindWindow& window, QPainter& painter, const QRect& exposed) = 0;
};

// The one window type of the program: a top-level widget that carries its kind (128 the main
// map, 129–143 the companions) and hands every event to the sink.
class KindWindow final : public QWidget {
  Q_OBJECT

 public:
  KindWindow(int kind, WindowEventSink& sink, bool withScrollBar, QWidget* owner);
  ~KindWindow() override;

  int kind() const { return kind_; }
  // The vertical scroll bar of the kinds that have one; null otherwise.
  QScrollBar* scrollBar() const { return scrollBar_; }
  // Closes for real: the close event that follows is not routed again.
  void destroyWindow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  int kind_;
  WindowEventSink& sink_;
  QScrollBar* scrollBar_ = nullptr;
  bool destroying_ = false;
};

// The frame of the main window: its title, its menu bar and the map's window as its client
// area. Placement and the title go to the frame; drawing and events to the map's KindWindow.
class MainFrame final : public QMainWindow {
  Q_OBJECT

 public:
  MainFrame(KindWindow* map, WindowEventSink& sink);
  KindWindow* map() const { return map_; }
  // Closes for real: the close event that follows is not routed again.
  void destroyWindow();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  KindWindow* map_;
  WindowEventSink& sink_;
  bool destroying_ = false;
};

// The platform-neutral code of the key of a Qt key event (letters upper case, arrows and paging
// keys as the classic virtual-key codes, punctuation as the code of its key); 0 for keys the
// program does not use. Never taken from the typed character, whose code may be a navigation
// key's.
int virtualKeyOf(int qtKey);

// Classic virtual-key codes used by the key routing.
enum VirtualKey : int {
  kVkBack = 0x08,
  kVkReturn = 0x0D,
  kVkEscape = 0x1B,
  kVkSpace = 0x20,
  kVkPrior = 0x21,  // Page Up
  kVkNext = 0x22,   // Page Down
  kVkEnd = 0x23,
  kVkHome = 0x24,
  kVkLeft = 0x25,
  kVkUp = 0x26,
  kVkRight = 0x27,
  kVkDown = 0x28,
  kVkOem1 = 0xBA,  // ; :
  kVkOemPlus = 0xBB,
  kVkOemComma = 0xBC,
  kVkOemMinus = 0xBD,
  kVkOemPeriod = 0xBE,
  kVkOem2 = 0xBF,  // / ?
  kVkOem3 = 0xC0,  // ` ~
  kVkOem4 = 0xDB,  // [ {
  kVkOem5 = 0xDC,  // \ |
  kVkOem6 = 0xDD,  // ] }
  kVkOem7 = 0xDE,  // ' "
};

}  // namespace cratera
