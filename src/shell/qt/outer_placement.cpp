#include "shell/qt/outer_placement.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace cratera {
namespace {

QMargins lastSeenFrames[2];

bool isTool(const QWidget* window) {
  return (window->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
}

// The frame as the window system reports it now (zero before the window is framed).
QMargins currentFrame(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

void applyPlacement(QWidget* window, const QRect& outer, const QMargins& frame) {
  const QSize client(std::max(1, outer.width() - frame.left() - frame.right()),
                     std::max(1, outer.height() - frame.top() - frame.bottom()));
  window->resize(client);
  // A window whose frame is known moves by its frame's corner; before that, the client's corner
  // is placed where the frame will have its inner corner.
  if (window->testAttribute(Qt::WA_WState_Created) && currentFrame(window).isNull())
    window->move(outer.topLeft() + QPoint(frame.left(), frame.top()));
  else
    window->move(outer.topLeft());
}

// Places the window again when its frame turns out other than the one it was placed with; goes
// once the frame has been seen, or after a while when none comes.
class FrameWatcher final : public QObject {
 public:
  FrameWatcher(QWidget* window, const QRect& outer, const QMargins& assumed)
      : QObject(window), window_(window), outer_(outer), assumed_(assumed) {
    window->installEventFilter(this);
    QTimer::singleShot(kPatienceMs, this, [this] { deleteLater(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_.data()) return false;
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Expose:
      case QEvent::UpdateRequest:
      case QEvent::WindowActivate:
        check();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr int kPatienceMs = 3000;

  void check() {
    if (!window_ || checking_) return;
    const QMargins frame = currentFrame(window_);
    if (frame.isNull()) return;  // not framed yet
    lastSeenFrames[isTool(window_) ? 1 : 0] = frame;
    checking_ = true;
    if (frame != assumed_ || window_->frameGeometry() != outer_) {
      assumed_ = frame;
      applyPlacement(window_, outer_, frame);
    }
    checking_ = false;
    // One placement with the real frame is enough; a user's move afterwards is left alone.
    window_->removeEventFilter(this);
    deleteLater();
  }

  QPointer<QWidget> window_;
  QRect outer_;
  QMargins assumed_;
  bool checking_ = false;
};

}  // namespace

QMargins LastSeenFrame(bool tool) { return lastSeenFrames[tool ? 1 : 0]; }

void PlaceOuterRect(QWidget* window, const QRect& outer) {
  if (window == nullptr || outer.width() <= 0 || outer.height() <= 0) return;
  QMargins frame = currentFrame(window);
  if (frame.isNull()) {
    frame = LastSeenFrame(isTool(window));
    applyPlacement(window, outer, frame);
    new FrameWatcher(window, outer, frame);
    return;
  }
  applyPlacement(window, outer, frame);
}

}  // namespace cratera
