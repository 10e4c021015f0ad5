#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

namespace cratera {

// How a fill combines with what is already there.
enum class RasterOp {
  Copy,  // the fill replaces the pixels
  And,   // each pixel becomes fill AND pixel (white leaves the pixel as it was)
  // Each channel becomes fill × pixel / 255: white leaves the pixel as it was, a grey darkens
  // every channel by the same factor, so the pixel keeps its hue.
  Multiply,
};

// What a fill paints with: a solid colour, or the 8 × 8 50 % checker (rows alternating 0x55 and
// 0xAA) whose "on" pixels have the colour and whose "off" pixels are white.
struct Fill {
  QColor color;
  bool checker = false;
};

// The drawing backend of the port: one drawing context (a window's surface, an off-screen
// bitmap, a printer page). It keeps its own pen, font, text colour, raster operation and clip
// between calls, like a drawing context does. The port is its only caller; it decides what to
// draw, the canvas only how.
class Canvas {
 public:
  virtual ~Canvas() = default;

  // False when the backend could not start drawing on its device.
  virtual bool isActive() const = 0;

  // State.
  virtual void setPen(const QColor& color, int width, bool cosmetic) = 0;
  // `escapementTenths`: the baseline's angle in tenths of a degree, counter-clockwise.
  virtual void setFont(const QFont& font, int escapementTenths) = 0;
  virtual void setTextColor(const QColor& color) = 0;
  virtual void setRasterOp(RasterOp op) = 0;
  virtual void setSmooth(bool smooth) = 0;
  virtual void clipToRect(const QRect& rect) = 0;            // intersects
  virtual void clipToPath(const QPainterPath& path) = 0;     // intersects
  virtual void removeClip() = 0;
  virtual void save() = 0;
  virtual void restore() = 0;

  // Drawing.
  virtual void drawLine(const QPoint& from, const QPoint& to) = 0;     // with the pen
  virtual void fillRect(const QRect& rect, const Fill& fill) = 0;
  virtual void frameRect(const QRect& rect, const Fill& fill) = 0;     // 1 pixel, inside
  // The ellipse inscribed in `rect`, outlined with the pen; filled too when `fill` is given.
  virtual void drawEllipse(const QRect& rect, const Fill* fill) = 0;
  virtual void drawPolygon(const QPolygon& polygon, const Fill* fill) = 0;
  virtual void fillPath(const QPainterPath& path, const Fill& fill) = 0;
  virtual void strokePath(const QPainterPath& path) = 0;
  // Text with its baseline starting at `baseline`, in the font and text colour.
  virtual void drawText(const QPoint& baseline, const QString& text) = 0;
  virtual void drawImage(const QRect& target, const QImage& image, const QRect& source,
                         bool smooth) = 0;

  // Measures in the current font on this device.
  virtual QFontMetrics fontMetrics() const = 0;
  // How far `text` moves the pen in the current font on this device (a canvas may remember it).
  virtual int textAdvance(const QString& text) { return fontMetrics().horizontalAdvance(text); }
};

}  // namespace cratera
