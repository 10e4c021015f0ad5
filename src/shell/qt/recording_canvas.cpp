#include "shell/qt/recording_canvas.h"

#include <cstdio>

namespace cratera {
namespace {

std::string RectText(const QRect& r) {
  return std::to_string(r.left()) + "," + std::to_string(r.top()) + "," +
         std::to_string(r.left() + r.width()) + "," + std::to_string(r.top() + r.height());
}

std::string PointText(const QPoint& p) {
  return std::to_string(p.x()) + "," + std::to_string(p.y());
}

std::string ColorText(const QColor& c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red(), c.green(), c.blue());
  return text;
}

std::string FillText(const Fill& fill) {
  return ColorText(fill.color) + (fill.checker ? " checker" : "");
}

}  // namespace

RecordingCanvas::RecordingCanvas(std::vector<std::string>* log, std::unique_ptr<Canvas> inner)
    : log_(log), inner_(std::move(inner)) {}

void RecordingCanvas::Record(std::string line) {
  if (log_ != nullptr) log_->push_back(std::move(line));
}

void RecordingCanvas::setPen(const QColor& color, int width, bool cosmetic) {
  Record("pen " + ColorText(color) + " " + std::to_string(width) +
         (cosmetic ? " cosmetic" : " geometric"));
  if (inner_) inner_->setPen(color, width, cosmetic);
}

void RecordingCanvas::setFont(const QFont& font, int escapementTenths) {
  font_ = font;
  Record("font " + font.family().toStdString() + " " + std::to_string(font.pixelSize()) +
         (font.bold() ? " bold" : "") + (font.italic() ? " italic" : "") +
         (font.underline() ? " underline" : "") + " angle " + std::to_string(escapementTenths));
  if (inner_) inner_->setFont(font, escapementTenths);
}

void RecordingCanvas::setTextColor(const QColor& color) {
  Record("textColor " + ColorText(color));
  if (inner_) inner_->setTextColor(color);
}

void RecordingCanvas::setRasterOp(RasterOp op) {
  Record(op == RasterOp::And        ? "rasterOp and"
         : op == RasterOp::Multiply ? "rasterOp multiply"
                                    : "rasterOp copy");
  if (inner_) inner_->setRasterOp(op);
}

void RecordingCanvas::setSmooth(bool smooth) {
  Record(smooth ? "smooth on" : "smooth off");
  if (inner_) inner_->setSmooth(smooth);
}

void RecordingCanvas::clipToRect(const QRect& rect) {
  Record("clipRect " + RectText(rect));
  if (inner_) inner_->clipToRect(rect);
}

void RecordingCanvas::clipToPath(const QPainterPath& path) {
  Record("clipPath " + RectText(path.boundingRect().toAlignedRect()));
  if (inner_) inner_->clipToPath(path);
}

void RecordingCanvas::removeClip() {
  Record("removeClip");
  if (inner_) inner_->removeClip();
}

void RecordingCanvas::save() {
  Record("save");
  if (inner_) inner_->save();
}

void RecordingCanvas::restore() {
  Record("restore");
  if (inner_) inner_->restore();
}

void RecordingCanvas::drawLine(const QPoint& from, const QPoint& to) {
  Record("line " + PointText(from) + " " + PointText(to));
  if (inner_) inner_->drawLine(from, to);
}

void RecordingCanvas::fillRect(const QRect& rect, const Fill& fill) {
  Record("fillRect " + RectText(rect) + " " + FillText(fill));
  if (inner_) inner_->fillRect(rect, fill);
}

void RecordingCanvas::frameRect(const QRect& rect, const Fill& fill) {
  Record("frameRect " + RectText(rect) + " " + FillText(fill));
  if (inner_) inner_->frameRect(rect, fill);
}

void RecordingCanvas::drawEllipse(const QRect& rect, const Fill* fill) {
  Record("ellipse " + RectText(rect) + (fill ? " fill " + FillText(*fill) : std::string()));
  if (inner_) inner_->drawEllipse(rect, fill);
}

void RecordingCanvas::drawPolygon(const QPolygon& polygon, const Fill* fill) {
  std::string line = "polygon";
  for (const QPoint& p : polygon) line += " " + PointText(p);
  if (fill) line += " fill " + FillText(*fill);
  Record(std::move(line));
  if (inner_) inner_->drawPolygon(polygon, fill);
}

void RecordingCanvas::fillPath(const QPainterPath& path, const Fill& fill) {
  Record("fillPath " + RectText(path.boundingRect().toAlignedRect()) + " " + FillText(fill));
  if (inner_) inner_->fillPath(path, fill);
}

void RecordingCanvas::strokePath(const QPainterPath& path) {
  Record("strokePath " + RectText(path.boundingRect().toAlignedRect()));
  if (inner_) inner_->strokePath(path);
}

void RecordingCanvas::drawText(const QPoint& baseline, const QString& text) {
  Record("text " + PointText(baseline) + " \"" + text.toStdString() + "\"");
  if (inner_) inner_->drawText(baseline, text);
}

void RecordingCanvas::drawImage(const QRect& target, const QImage& image, const QRect& source,
                                bool smooth) {
  Record("image " + RectText(target) + " from " + RectText(source) + " of " +
         std::to_string(image.width()) + "x" + std::to_string(image.height()) +
         (smooth ? " smooth" : ""));
  if (inner_) inner_->drawImage(target, image, source, smooth);
}

QFontMetrics RecordingCanvas::fontMetrics() const {
  return inner_ ? inner_->fontMetrics() : QFontMetrics(font_);
}

int RecordingCanvas::textAdvance(const QString& text) {
  return inner_ ? inner_->textAdvance(text) : QFontMetrics(font_).horizontalAdvance(text);
}

}  // namespace cratera
