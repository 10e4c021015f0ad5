#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/qt/canvas.h"

namespace cratera {

// A canvas that writes every call as one line of text into a log ("frameRect 10,10,50,40
// #ff0000", "text 5,20 \"ABC\"", …), for tests that compare what was drawn. With an inner
// canvas it also forwards each call, so pixels can be checked as well. Rectangles are written
// half-open as left,top,right,bottom; colours as #rrggbb.
class RecordingCanvas final : public Canvas {
 public:
  explicit RecordingCanvas(std::vector<std::string>* log, std::unique_ptr<Canvas> inner = nullptr);

  bool isActive() const override { return inner_ ? inner_->isActive() : true; }

  void setPen(const QColor& color, int width, bool cosmetic) override;
  void setFont(const QFont& font, int escapementTenths) override;
  void setTextColor(const QColor& color) override;
  void setRasterOp(RasterOp op) override;
  void setSmooth(bool smooth) override;
  void clipToRect(const QRect& rect) override;
  void clipToPath(const QPainterPath& path) override;
  void removeClip() override;
  void save() override;
  void restore() override;

  void drawLine(const QPoint& from, const QPoint& to) override;
  void fillRect(const QRect& rect, const Fill& fill) override;
  void frameRect(const QRect& rect, const Fill& fill) override;
  void drawEllipse(const QRect& rect, const Fill* fill) override;
  void drawPolygon(const QPolygon& polygon, const Fill* fill) override;
  void fillPath(const QPainterPath& path, const Fill& fill) override;
  void strokePath(const QPainterPath& path) override;
  void drawText(const QPoint& baseline, const QString& text) override;
  void drawImage(const QRect& target, const QImage& image, const QRect& source,
                 bool smooth) override;

  QFontMetrics fontMetrics() const override;
  int textAdvance(const QString& text) override;

 private:
  void Record(std::string line);

  std::vector<std::string>* log_;
  std::unique_ptr<Canvas> inner_;
  QFont font_;
};

}  // namespace cratera
