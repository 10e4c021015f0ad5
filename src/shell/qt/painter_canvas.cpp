#include "shell/qt/painter_canvas.h"

#include <QImage>
#include <QPaintDevice>

namespace cratera {
namespace {

// Shaped texts kept per canvas, and the fonts they are kept for; past either (many zooms, many
// fonts) the cache starts over.
constexpr std::size_t kMaxCachedTexts = 16384;
constexpr std::size_t kMaxKnownFonts = 64;

constexpr unsigned char kCheckerRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

// Rectangles are half-open in the port; an aliased outline of QPainter covers the pixels from
// the left edge to left + width, so the outlined box is one pixel narrower.
QRectF OutlineBox(const QRect& rect) {
  return QRectF(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1);
}

}  // namespace

QImage MakeCheckerPattern(const QColor& color) {
  QImage pattern(8, 8, QImage::Format_RGB32);
  const QRgb on = color.rgb();
  const QRgb off = qRgb(255, 255, 255);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool bit = (kCheckerRows[y] >> (7 - x)) & 1;
      pattern.setPixel(x, y, bit ? on : off);
    }
  }
  return pattern;
}

PainterCanvas::PainterCanvas(QPaintDevice* device) {
  if (device == nullptr || !painter_.begin(device)) return;
  // Laid-out text depends on the device; only screen-like images reuse it.
  cacheText_ = device->devType() == QInternal::Image;
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  pen_ = QPen(QColor(0, 0, 0), 1);
  pen_.setCosmetic(true);
  painter_.setPen(pen_);
  painter_.setBrush(Qt::NoBrush);
}

PainterCanvas::~PainterCanvas() {
  if (painter_.isActive()) painter_.end();
}

void PainterCanvas::setPen(const QColor& color, int width, bool cosmetic) {
  // The same pen again (the map sets its colour per feature) is not made anew.
  if (penKnown_ && color == penColor_ && width == penWidth_ && cosmetic == penCosmetic_) return;
  penKnown_ = true;
  penColor_ = color;
  penWidth_ = width;
  penCosmetic_ = cosmetic;
  if (cosmetic) {
    pen_ = QPen(color, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen_.setCosmetic(true);
  } else {
    // A geometric pen has round ends and joins.
    pen_ = QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  }
  painterHasPen_ = false;
}

void PainterCanvas::UsePen() {
  if (painterHasPen_ || !painter_.isActive()) return;
  painter_.setPen(pen_);
  painterHasPen_ = true;
  painterHasTextPen_ = false;
}

void PainterCanvas::UseTextPen() {
  if (painterHasTextPen_ && painterTextColor_ == textColor_) return;
  painter_.setPen(textColor_);
  painterTextColor_ = textColor_;
  painterHasTextPen_ = true;
  painterHasPen_ = false;
}

void PainterCanvas::setFont(const QFont& font, int escapementTenths) {
  const bool changed = fontIndex_ < 0 || !(font == font_);
  escapementTenths_ = escapementTenths;
  if (!changed) return;
  font_ = font;
  if (painter_.isActive()) painter_.setFont(font_);
  SelectFont();
}

void PainterCanvas::SelectFont() {
  for (std::size_t i = 0; i < knownFonts_.size(); ++i) {
    if (knownFonts_[i] == font_) {
      fontIndex_ = static_cast<int>(i);
      return;
    }
  }
  if (knownFonts_.size() >= kMaxKnownFonts) {
    knownFonts_.clear();
    knownAscents_.clear();
    textCache_.clear();
    lastShaped_ = nullptr;
  }
  fontIndex_ = static_cast<int>(knownFonts_.size());
  knownFonts_.push_back(font_);
  knownAscents_.push_back(fontMetrics().ascent());
}

void PainterCanvas::setTextColor(const QColor& color) { textColor_ = color; }

void PainterCanvas::setRasterOp(RasterOp op) {
  if (!painter_.isActive()) return;
  switch (op) {
    case RasterOp::And:
      painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
      break;
    case RasterOp::Multiply:
      painter_.setCompositionMode(QPainter::CompositionMode_Multiply);
      break;
    case RasterOp::Copy:
      painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
      break;
  }
}

void PainterCanvas::setSmooth(bool smooth) {
  if (painter_.isActive()) painter_.setRenderHint(QPainter::Antialiasing, smooth);
}

void PainterCanvas::clipToRect(const QRect& rect) {
  if (painter_.isActive()) painter_.setClipRect(rect, Qt::IntersectClip);
}

void PainterCanvas::clipToPath(const QPainterPath& path) {
  if (painter_.isActive()) painter_.setClipPath(path, Qt::IntersectClip);
}

void PainterCanvas::removeClip() {
  if (painter_.isActive()) painter_.setClipping(false);
}

void PainterCanvas::save() {
  if (!painter_.isActive()) return;
  // The saved state holds the shapes' pen, which restore() takes back as pen_.
  UsePen();
  painter_.save();
}

void PainterCanvas::restore() {
  if (!painter_.isActive()) return;
  painter_.restore();
  pen_ = painter_.pen();
  penKnown_ = false;
  painterHasPen_ = true;
  painterHasTextPen_ = false;
  if (!(painter_.font() == font_)) {
    font_ = painter_.font();
    SelectFont();
  }
}

QBrush PainterCanvas::BrushFor(const Fill& fill) {
  if (!fill.checker) return QBrush(fill.color);
  if (checkerBrush_.style() == Qt::NoBrush || checkerColor_ != fill.color) {
    checkerColor_ = fill.color;
    checkerBrush_ = QBrush(MakeCheckerPattern(fill.color));
  }
  return checkerBrush_;
}

void PainterCanvas::drawLine(const QPoint& from, const QPoint& to) {
  if (!painter_.isActive()) return;
  UsePen();
  painter_.drawLine(from, to);
}

void PainterCanvas::fillRect(const QRect& rect, const Fill& fill) {
  if (!painter_.isActive() || rect.isEmpty()) return;
  painter_.fillRect(rect, BrushFor(fill));
}

void PainterCanvas::frameRect(const QRect& rect, const Fill& fill) {
  if (!painter_.isActive() || rect.isEmpty()) return;
  const QBrush brush = BrushFor(fill);
  const int left = rect.left();
  const int top = rect.top();
  const int width = rect.width();
  const int height = rect.height();
  painter_.fillRect(QRect(left, top, width, 1), brush);
  if (height > 1) painter_.fillRect(QRect(left, top + height - 1, width, 1), brush);
  if (height > 2) {
    painter_.fillRect(QRect(left, top + 1, 1, height - 2), brush);
    if (width > 1) painter_.fillRect(QRect(left + width - 1, top + 1, 1, height - 2), brush);
  }
}

void PainterCanvas::drawEllipse(const QRect& rect, const Fill* fill) {
  if (!painter_.isActive() || rect.isEmpty()) return;
  UsePen();
  painter_.setBrush(fill ? BrushFor(*fill) : QBrush(Qt::NoBrush));
  painter_.drawEllipse(OutlineBox(rect));
  painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::drawPolygon(const QPolygon& polygon, const Fill* fill) {
  if (!painter_.isActive() || polygon.isEmpty()) return;
  UsePen();
  if (fill == nullptr) {
    painter_.drawPolyline(polygon);
    if (polygon.size() > 2) painter_.drawLine(polygon.last(), polygon.first());
    return;
  }
  painter_.setBrush(BrushFor(*fill));
  painter_.drawPolygon(polygon, Qt::OddEvenFill);
  painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::fillPath(const QPainterPath& path, const Fill& fill) {
  if (painter_.isActive()) painter_.fillPath(path, BrushFor(fill));
}

void PainterCanvas::strokePath(const QPainterPath& path) {
  if (painter_.isActive()) painter_.strokePath(path, pen_);
}

PainterCanvas::ShapedText& PainterCanvas::Shaped(const QString& text) {
  if (fontIndex_ < 0) SelectFont();
  // The port measures the string it has just drawn: the same string in the same font is found
  // without hashing it again.
  if (lastShaped_ != nullptr && lastFont_ == fontIndex_ && !text.isEmpty() &&
      lastText_.isSharedWith(text))
    return *lastShaped_;
  if (textCache_.size() >= kMaxCachedTexts) textCache_.clear();
  ShapedText& shaped = textCache_[ShapedKey{fontIndex_, text}];
  lastShaped_ = &shaped;
  lastFont_ = fontIndex_;
  lastText_ = text;
  return shaped;
}

const QStaticText& PainterCanvas::StaticText(const QString& text) {
  ShapedText& shaped = Shaped(text);
  if (!shaped.prepared) {
    shaped.glyphs.setText(text);
    shaped.glyphs.setTextFormat(Qt::PlainText);
    shaped.glyphs.setPerformanceHint(QStaticText::AggressiveCaching);
    shaped.glyphs.prepare(painter_.transform(), font_);
    shaped.prepared = true;
  }
  return shaped.glyphs;
}

void PainterCanvas::drawText(const QPoint& baseline, const QString& text) {
  if (!painter_.isActive() || text.isEmpty()) return;
  // The text's colour stays the painter's pen until a shape needs its own (UsePen).
  UseTextPen();
  if (escapementTenths_ != 0) {
    painter_.save();
    painter_.translate(baseline);
    painter_.rotate(-escapementTenths_ / 10.0);
    painter_.drawText(QPoint(0, 0), text);
    painter_.restore();
  } else if (cacheText_) {
    // A static text is placed by its top-left corner, the baseline one ascent below it.
    const QStaticText& glyphs = StaticText(text);
    const int ascent = knownAscents_[static_cast<std::size_t>(fontIndex_)];
    painter_.drawStaticText(QPoint(baseline.x(), baseline.y() - ascent), glyphs);
  } else {
    painter_.drawText(baseline, text);
  }
}

void PainterCanvas::drawImage(const QRect& target, const QImage& image, const QRect& source,
                              bool smooth) {
  if (!painter_.isActive() || image.isNull() || target.isEmpty()) return;
  const bool wasSmooth = painter_.testRenderHint(QPainter::SmoothPixmapTransform);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  painter_.drawImage(target, image, source);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, wasSmooth);
}

QFontMetrics PainterCanvas::fontMetrics() const {
  return painter_.isActive() ? QFontMetrics(font_, painter_.device()) : QFontMetrics(font_);
}

int PainterCanvas::textAdvance(const QString& text) {
  if (!cacheText_) return fontMetrics().horizontalAdvance(text);
  ShapedText& shaped = Shaped(text);
  if (shaped.advance < 0) shaped.advance = fontMetrics().horizontalAdvance(text);
  return shaped.advance;
}

}  // namespace cratera
