// The port's text: text styles, their fonts, drawing and measuring strings.

#include <QWidget>
#include <cmath>
#include <cstring>

#include "shell/beep.h"
#include "shell/qt/port.h"
#include "shell/qt/port_context.h"
#include "shell/qt/qt_text.h"
#include "shell/text_encoding.h"

namespace cratera {
namespace {

// The smallest zoom-scaled text height, in pixels.
constexpr int kMinimumScaledSize = 6;

QString FromWindows1252(std::string_view text) { return toQString(text); }

QColor ToQColor(Color color) { return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color)); }

Color FromQColor(const QColor& color) {
  return RgbColor(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                  static_cast<std::uint8_t>(color.blue()));
}

}  // namespace

std::uint32_t Port::EnsureFont(TextStyle& style) {
  // A stored style may carry a stale id: only ids of this run's table count.
  if (style.fontHandle != 0 && fonts_.Contains(style.fontHandle)) return style.fontHandle;
  int size = style.size;
  if (style.scalesWithZoom) {
    size = static_cast<int>(std::lround(size * mapZoom_));
    if (size < kMinimumScaledSize) size = kMinimumScaledSize;
  }
  FontSpec fontSpec;
  fontSpec.face = FromWindows1252(
      std::string_view(style.faceName, strnlen(style.faceName, sizeof style.faceName)));
  fontSpec.sizePixels = size;
  fontSpec.bold = (style.styleBits & kStyleBold) != 0;
  fontSpec.italic = (style.styleBits & kStyleItalic) != 0;
  fontSpec.underline = (style.styleBits & kStyleUnderline) != 0;
  fontSpec.escapementTenths = style.rotation * 3600 / 255;
  style.fontHandle = fonts_.Create(fontSpec);
  return style.fontHandle;
}

void Port::ApplyTextStyle(TextStyle& style) {
  Color color = style.color;
  if (style.brightenWithoutPhoto && !photoShown_) color = ScaleColor(color, false);
  SetForeColor(color);
  const std::uint32_t handle = EnsureFont(style);
  if (current_ == nullptr) {
    beep();
    return;
  }
  ContextState& state = current_->state;
  state.hasFont = true;
  state.font = printing_ ? fonts_.PrinterFont(handle, printerDpiY_) : fonts_.ScreenFont(handle);
  state.escapementTenths = fonts_.Escapement(handle);
  previousTextColor_ = FromQColor(state.textColor);
  state.textColor = ToQColor(color);
  current_->canvas->setFont(state.font, state.escapementTenths);
  current_->canvas->setTextColor(state.textColor);
}

void Port::ReleaseTextStyleFont(TextStyle& style) {
  if (style.fontHandle != 0) fonts_.Release(style.fontHandle);
  style.fontHandle = 0;
}

QFont Port::FontForStyle(TextStyle& style) { return fonts_.ScreenFont(EnsureFont(style)); }

void Port::ApplyTextStyleToControl(QWidget* control, TextStyle& style) {
  if (control != nullptr) control->setFont(FontForStyle(style));
}

void Port::DrawString(std::string_view text) {
  if (current_ == nullptr || text.empty()) return;
  const QString string = FromWindows1252(text);
  Canvas& canvas = *current_->canvas;
  canvas.drawText(current_->position, string);
  if (!printing_) {
    const int width = canvas.textAdvance(string);
    const int angle = current_->state.escapementTenths;
    if (angle == 0) {
      current_->position.rx() += width;
    } else {
      // The position moves along the turned baseline (y grows downwards).
      const double radians = angle / 10.0 * M_PI / 180.0;
      current_->position += QPoint(static_cast<int>(std::lround(width * std::cos(radians))),
                                   static_cast<int>(std::lround(-width * std::sin(radians))));
    }
  }
  Touched();
}

int Port::StringWidth(std::string_view text) const {
  if (current_ == nullptr) return 0;
  return static_cast<int>(text.size()) * current_->canvas->fontMetrics().averageCharWidth();
}

int Port::TextWidth(std::string_view text) const {
  if (current_ == nullptr) return 0;
  return current_->canvas->textAdvance(FromWindows1252(text));
}

FontMetrics16 Port::GetFontMetrics() const {
  if (current_ == nullptr) return FontMetrics16{0, 0};
  const QFontMetrics metrics = current_->canvas->fontMetrics();
  return FontMetrics16{static_cast<std::int16_t>(metrics.ascent()),
                       static_cast<std::int16_t>(metrics.descent())};
}

}  // namespace cratera
