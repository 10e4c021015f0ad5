// The port's bitmap and icon resources, cursors and window placement.

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "shell/qt/outer_placement.h"
#include "shell/qt/port.h"
#include "shell/qt/port_context.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitImagesQrc() { Q_INIT_RESOURCE(images); }

namespace cratera {
namespace {

// The size of the standard icon that stands in for a missing icon resource.
constexpr int kIconSide = 32;

// Window placement carries coordinates as 16-bit values.
int Short(int value) { return static_cast<std::int16_t>(value); }

QString BitmapPath(int id) { return QStringLiteral(":/images/bitmap_%1.png").arg(id); }
QString IconPath(int id) { return QStringLiteral(":/images/icon_%1.png").arg(id); }

}  // namespace

void InitImageResources() { InitImagesQrc(); }

const QImage& Port::LoadResourceImage(const QString& path) {
  auto found = resourceImages_.find(path);
  if (found == resourceImages_.end()) {
    // A missing resource is remembered too (as a null image), so it is looked for once.
    found = resourceImages_.emplace(path, QImage(path)).first;
  }
  return found->second;
}

const QImage& Port::ErrorIconImage() {
  if (errorIcon_.isNull()) {
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    errorIcon_ = icon.pixmap(kIconSide, kIconSide).toImage();
  }
  return errorIcon_;
}

Rect Port::DrawBitmapResource(int id, int x, int y) {
  const QImage& image = LoadResourceImage(BitmapPath(id));
  if (image.isNull()) return Rect{0, 0, 0, 0};
  if (current_ != nullptr) {
    current_->canvas->drawImage(QRect(x, y, image.width(), image.height()), image, image.rect(),
                                false);
    Touched();
  }
  return Rect{x, y, x + image.width(), y + image.height()};
}

Rect Port::BitmapResourceSize(int id) {
  const QImage& image = LoadResourceImage(BitmapPath(id));
  return image.isNull() ? Rect{0, 0, 0, 0} : Rect{0, 0, image.width(), image.height()};
}

void Port::DrawIconResource(int id, int x, int y) {
  if (current_ == nullptr) return;
  const QImage* image = &LoadResourceImage(IconPath(id));
  if (image->isNull()) image = &ErrorIconImage();
  if (image->isNull()) return;
  current_->canvas->drawImage(QRect(x, y, image->width(), image->height()), *image,
                              image->rect(), false);
  Touched();
}

void Port::SetShellCursor(ShellCursor which) {
  if (which == ShellCursor::Wait) {
    // Busy for the whole program, until another cursor is set.
    if (!waitCursorShown_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursorShown_ = true;
    return;
  }
  if (waitCursorShown_) {
    QGuiApplication::restoreOverrideCursor();
    waitCursorShown_ = false;
  }
  if (currentWindow_ == nullptr) return;
  Qt::CursorShape shape = Qt::ArrowCursor;
  if (which == ShellCursor::Hand) shape = Qt::ClosedHandCursor;  // shown while the map is held
  if (which == ShellCursor::Cross) shape = Qt::CrossCursor;
  currentWindow_->setCursor(shape);
}

// ---- Window placement ----

Rect Port::PortRect(const QWidget* window) const {
  if (printing_) return Rect{0, 0, printerPageSide_, printerPageSide_};
  if (window == nullptr) return Rect{0, 0, 0, 0};
  return Rect{0, 0, window->width(), window->height()};
}

Rect Port::WindowOuterRect(QWidget* window) const {
  if (printing_) return PortRect(window);
  if (window == nullptr) return Rect{0, 0, 0, 0};
  if (window->isMinimized()) window->showNormal();
  const QRect frame = window->frameGeometry();
  return Rect{frame.left(), frame.top(), frame.left() + frame.width(),
              frame.top() + frame.height()};
}

void Port::MoveWindowTo(QWidget* window, int x, int y) {
  if (window != nullptr) window->move(Short(x), Short(y));
}

void Port::SizeWindowTo(QWidget* window, int width, int height) {
  if (window == nullptr) return;
  // The size given is the outer one; the frame's share comes off for the client area.
  const QSize frame = window->frameGeometry().size() - window->size();
  window->resize(std::max(0, Short(width) - frame.width()),
                 std::max(0, Short(height) - frame.height()));
}

void Port::PlaceWindow(QWidget* window, const Rect& rect) {
  const int width = Short(rect.right - rect.left);
  const int height = Short(rect.bottom - rect.top);
  if (window == nullptr || width <= 0 || height <= 0) return;
  PlaceOuterRect(window, QRect(Short(rect.left), Short(rect.top), width, height));
}

Rect DesktopClientRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return Rect{0, 0, 0, 0};
  const QRect area = screen->availableGeometry();
  return Rect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

}  // namespace cratera
