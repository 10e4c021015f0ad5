#pragma once

#include <QPainter>
#include <QPen>
#include <QStaticText>
#include <unordered_map>
#include <vector>

#include "shell/qt/canvas.h"

class QPaintDevice;

namespace cratera {

// The canvas on a paint device through one QPainter kept active for the canvas's life: a
// window's surface image, an off-screen bitmap, or a printer (ending the painter ends the job).
class PainterCanvas final : public Canvas {
 public:
  explicit PainterCanvas(QPaintDevice* device);
  ~PainterCanvas() override;
  PainterCanvas(const PainterCanvas&) = delete;
  PainterCanvas& operator=(const PainterCanvas&) = delete;

  bool isActive() const override { return painter_.isActive(); }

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
  // A text shaped once in one of the fonts this canvas has drawn with: its glyphs laid out for
  // drawing (made at its first drawing) and its advance (at its first measuring).
  struct ShapedText {
    QStaticText glyphs;
    bool prepared = false;
    int advance = -1;
  };
  struct ShapedKey {
    int font = 0;
    QString text;
    bool operator==(const ShapedKey& other) const {
      return font == other.font && text == other.text;
    }
  };
  struct ShapedKeyHash {
    std::size_t operator()(const ShapedKey& key) const noexcept {
      return qHash(key.text, static_cast<std::size_t>(key.font));
    }
  };

  QBrush BrushFor(const Fill& fill);
  // Makes font_ current: finds it among the fonts drawn with (or adds it), so that the texts
  // shaped in it are found again when a font comes back (the map switches fonts per feature).
  void SelectFont();
  ShapedText& Shaped(const QString& text);
  // Gives the painter pen_ (for shapes) or the text colour (for text) when it has the other.
  void UsePen();
  void UseTextPen();
  const QStaticText& StaticText(const QString& text);

  QPainter painter_;
  QPen pen_;
  // What pen_ was made from (not known after a restore), and which pen the painter has.
  bool penKnown_ = false;
  QColor penColor_;
  int penWidth_ = 1;
  bool penCosmetic_ = true;
  bool painterHasPen_ = true;
  bool painterHasTextPen_ = false;
  QColor painterTextColor_;
  QFont font_;
  int escapementTenths_ = 0;
  QColor textColor_{0, 0, 0};
  QColor checkerColor_;
  QBrush checkerBrush_;
  bool cacheText_ = false;
  // The fonts drawn with and their ascents on this device; fontIndex_ is font_'s place.
  std::vector<QFont> knownFonts_;
  std::vector<int> knownAscents_;
  int fontIndex_ = -1;
  std::unordered_map<ShapedKey, ShapedText, ShapedKeyHash> textCache_;
  // The entry found last, for the string it was found for (shared, not copied).
  ShapedText* lastShaped_ = nullptr;
  int lastFont_ = -1;
  QString lastText_;
};

// The 8 × 8 50 % checker (rows alternating 0x55 and 0xAA, the top-left pixel "off"): "on"
// pixels `color`, "off" pixels white, so that an AND fill leaves the "off" pixels' destination.
QImage MakeCheckerPattern(const QColor& color);

}  // namespace cratera
