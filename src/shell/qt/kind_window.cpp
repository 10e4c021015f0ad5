#include "shell/qt/kind_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace cratera {

KindWindow::KindWindow(int kind, WindowEventSink& sink, bool withScrollBar, QWidget* owner)
    // A companion is a tool window of its owner: the window manager keeps it above the main
    // window and out of the task bar, as owned windows behave.
    : QWidget(owner, owner ? Qt::Tool : Qt::WindowFlags()), kind_(kind), sink_(sink) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the port's surface covers every pixel
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  if (withScrollBar) {
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setRange(0, 0);
    connect(scrollBar_, &QScrollBar::valueChanged, this,
            [this](int value) { sink_.verticalScroll(*this, value); });
  }
}

KindWindow::~KindWindow() { sink_.windowDestroyed(*this); }

void KindWindow::destroyWindow() {
  destroying_ = true;
  hide();
  deleteLater();
}

void KindWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  sink_.paintRequested(*this, painter, event->rect());
}

void KindWindow::resizeEvent(QResizeEvent*) {
  if (scrollBar_) {
    const int width = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(this->width() - width, 0, width, height());
  }
  sink_.windowResized(*this);
}

void KindWindow::moveEvent(QMoveEvent*) { sink_.windowMovedOrActivated(*this); }

void KindWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    sink_.windowMovedOrActivated(*this);
  QWidget::changeEvent(event);
}

void KindWindow::closeEvent(QCloseEvent* event) {
  if (destroying_) {
    event->accept();
    return;
  }
  // The program decides: a companion closes through its kind's close operation, the main window
  // ends the program. Either way the routing destroys the window itself.
  event->ignore();
  sink_.windowCloseRequested(*this);
}

void KindWindow::keyPressEvent(QKeyEvent* event) {
  const int key = virtualKeyOf(event->key());
  if (key == 0) {
    QWidget::keyPressEvent(event);
    return;
  }
  sink_.keyDown(*this, key);
}

void KindWindow::mouseMoveEvent(QMouseEvent* event) {
  sink_.mouseMoved(*this, event->position().toPoint());
}

void KindWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) sink_.leftButtonDown(*this, event->position().toPoint());
  if (event->button() == Qt::RightButton) sink_.rightButtonDown(*this, event->position().toPoint());
}

void KindWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) sink_.leftButtonUp(*this, event->position().toPoint());
}

void KindWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  sink_.doubleClicked(*this, event->position().toPoint());
}

void KindWindow::wheelEvent(QWheelEvent* event) {
  sink_.wheelTurned(*this, event->angleDelta().y(), event->position().toPoint());
  event->accept();
}

MainFrame::MainFrame(KindWindow* map, WindowEventSink& sink) : map_(map), sink_(sink) {
  setCentralWidget(map);
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void MainFrame::destroyWindow() {
  destroying_ = true;
  hide();
  deleteLater();
}

void MainFrame::closeEvent(QCloseEvent* event) {
  if (destroying_) {
    event->accept();
    return;
  }
  event->ignore();
  sink_.windowCloseRequested(*map_);
}

void MainFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    // The map takes the keys as soon as its window is active (after a dialog, or a click on the
    // title bar), not only after a click into it.
    map_->setFocus(Qt::ActiveWindowFocusReason);
    sink_.windowMovedOrActivated(*map_);
  }
  QMainWindow::changeEvent(event);
}

int virtualKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Backspace: return kVkBack;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kVkReturn;
    case Qt::Key_Escape: return kVkEscape;
    case Qt::Key_Space: return kVkSpace;
    case Qt::Key_PageUp: return kVkPrior;
    case Qt::Key_PageDown: return kVkNext;
    case Qt::Key_End: return kVkEnd;
    case Qt::Key_Home: return kVkHome;
    case Qt::Key_Left: return kVkLeft;
    case Qt::Key_Up: return kVkUp;
    case Qt::Key_Right: return kVkRight;
    case Qt::Key_Down: return kVkDown;
    default: break;
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  // Punctuation is named by the key that types it, never by the character: a typed "'" or "("
  // has the code of an arrow key, "!" of Page Up and "$" of Home. The shifted digits are their
  // digit keys and the other marks the keys of a standard layout, each with its own code above
  // the navigation keys' range.
  switch (qtKey) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return kVkOem1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return kVkOemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Less: return kVkOemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return kVkOemMinus;
    case Qt::Key_Period:
    case Qt::Key_Greater: return kVkOemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question: return kVkOem2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return kVkOem3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return kVkOem4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return kVkOem5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return kVkOem6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return kVkOem7;
    default: return 0;
  }
}

}  // namespace cratera
