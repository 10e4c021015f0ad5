#include "guide/qt/port_page_host.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <string>

#include "images/qt/image_draw.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/port.h"
#include "shell/qt/qt_text.h"

namespace cratera {

PortPageHost::PortPageHost(Port& port, QWidget* window, QScrollBar* scrollBar)
    : port_(port), window_(window), scrollBar_(scrollBar) {
  if (scrollBar_) scrollBar_->setSingleStep(8);
}

namespace {

// Character advances are kept in this fraction of a pixel.
constexpr std::int64_t kAdvanceUnits = 64;

// Whether a character's advance can be read from the font's glyph alone. Controls, format
// characters (the soft hyphen), marks and line separators are measured as a one-character text,
// whose layout gives them their own widths (a tab, a line end, an invisible hyphen).
bool AdvanceIsTheGlyphs(QChar character) {
  switch (character.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return false;
    default:
      return true;
  }
}

// The advances of the 256 characters of a font, its height and ascent. A glyph's advance is read
// directly (a text layout per character made every new font of a page cost a millisecond and
// more); only the characters a layout treats specially are laid out.
template <class Metrics>
Metrics MeasureFont(const QFont& font) {
  const QFontMetrics fontMetrics(font);
  const QFontMetricsF exactMetrics(font);
  Metrics metrics;
  for (int code = 0; code < 256; ++code) {
    const char byte = static_cast<char>(code);
    const QString text = toQString(std::string_view(&byte, 1));
    const qreal advance = text.size() == 1 && AdvanceIsTheGlyphs(text[0])
                              ? exactMetrics.horizontalAdvance(text[0])
                              : exactMetrics.horizontalAdvance(text);
    metrics.advance[static_cast<std::size_t>(code)] =
        static_cast<std::int32_t>(std::lround(advance * static_cast<double>(kAdvanceUnits)));
  }
  metrics.height = fontMetrics.height();
  metrics.ascent = fontMetrics.ascent();
  return metrics;
}

}  // namespace

PortPageHost::~PortPageHost() {
  for (const auto& [key, handle] : fonts_)
    if (port_.Fonts().Contains(handle)) port_.Fonts().Release(handle);
}

PortPageHost::MetricsKey PortPageHost::KeyOf(const TextStyle& style, std::uint16_t shapeBits) {
  MetricsKey key;
  std::copy(std::begin(style.faceName), std::end(style.faceName), key.face.begin());
  key.size = style.size;
  key.shape = static_cast<std::uint16_t>(style.styleBits & shapeBits);
  return key;
}

bool PortPageHost::KeepsFont(std::uint32_t handle) const {
  for (const auto& [key, kept] : fonts_)
    if (kept == handle) return true;
  return false;
}

const PortPageHost::CharacterMetrics& PortPageHost::MetricsFor(TextStyle& style) {
  if (style.scalesWithZoom) {
    const QFont font = port_.FontForStyle(style);
    const QString key = font.key();
    auto found = zoomedMetrics_.find(key);
    if (found == zoomedMetrics_.end())
      found = zoomedMetrics_.emplace(key, MeasureFont<CharacterMetrics>(font)).first;
    return found->second;
  }
  // Underlining does not change the advances.
  const MetricsKey key = KeyOf(style, kStyleBold | kStyleItalic);
  // A page goes back and forth between a few fonts: the last one is the likeliest.
  if (lastMetrics_ != nullptr && key == lastKey_) return *lastMetrics_;
  auto found = metrics_.find(key);
  if (found == metrics_.end())
    found = metrics_.emplace(key, MeasureFont<CharacterMetrics>(port_.FontForStyle(style))).first;
  lastKey_ = key;
  lastMetrics_ = &found->second;  // map nodes stay put
  return found->second;
}

void PortPageHost::RebuildFont(TextStyle& style, bool select) {
  if (style.fontHandle != 0 && KeepsFont(style.fontHandle)) {
    style.fontHandle = 0;  // kept for the next selection of the same font
  } else {
    port_.ReleaseTextStyleFont(style);
  }
  // Only a drawing pass touches the drawing context; measuring may run while another window is
  // the port.
  if (select && port_.HasDrawingContext()) {
    if (!style.scalesWithZoom) {
      const MetricsKey key = KeyOf(style, kStyleBold | kStyleItalic | kStyleUnderline);
      if (lastFont_ == nullptr || !(key == lastFontKey_)) {
        lastFontKey_ = key;
        lastFont_ = &fonts_[key];  // map nodes stay put
      }
      std::uint32_t& kept = *lastFont_;
      if (kept == 0 || !port_.Fonts().Contains(kept)) {
        (void)port_.FontForStyle(style);  // makes the font
        kept = style.fontHandle;
      }
      style.fontHandle = kept;
    }
    port_.ApplyTextStyle(style);
  }
  current_ = &MetricsFor(style);
}

TextExtent PortPageHost::MeasureText(std::string_view text) {
  if (port_.Printing()) {
    const FontMetrics16 metrics = port_.GetFontMetrics();
    return TextExtent{port_.TextWidth(text), metrics.ascent + metrics.descent};
  }
  if (current_ == nullptr) return TextExtent{};
  // Four sums side by side: a line's worth of text is measured several times while it is fitted.
  const auto& advance = current_->advance;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::int64_t sums[4] = {0, 0, 0, 0};
  std::size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    sums[0] += advance[bytes[i]];
    sums[1] += advance[bytes[i + 1]];
    sums[2] += advance[bytes[i + 2]];
    sums[3] += advance[bytes[i + 3]];
  }
  for (; i < size; ++i) sums[0] += advance[bytes[i]];
  const std::int64_t width = sums[0] + sums[1] + sums[2] + sums[3];
  // Whole pixels, rounded up so that the next piece starts clear of this one.
  return TextExtent{(width + kAdvanceUnits - 1) / kAdvanceUnits, current_->height};
}

int PortPageHost::FitCount(std::string_view text, std::int64_t maxWidth) {
  if (maxWidth <= 0) return 0;
  std::int64_t width = 0;
  int count = 0;
  for (const char c : text) {
    if (port_.Printing()) {
      width = port_.TextWidth(text.substr(0, static_cast<std::size_t>(count) + 1));
    } else if (current_ != nullptr) {
      width += current_->advance[static_cast<unsigned char>(c)];
    }
    if (width > (port_.Printing() ? maxWidth : maxWidth * kAdvanceUnits)) break;
    ++count;
  }
  return count;
}

void PortPageHost::Paint(const Rect& rect, Color color) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const Color drawing = port_.ForeColor();
  port_.SetForeColor(color);
  port_.PaintRect(rect);
  port_.SetForeColor(drawing);
}

void PortPageHost::PaintPendingFill() {
  if (!pendingFill_) return;
  const auto [rect, color] = *pendingFill_;
  pendingFill_.reset();
  Paint(rect, color);
}

void PortPageHost::FillRect(const Rect& rect, Color color) {
  // A drawing pass clears the column in the last page's colour, then the page's body clears
  // it again in its own: the first fill waits to see whether the second covers it.
  if (!port_.Printing() && !clipping_) {
    PaintPendingFill();
    pendingFill_.emplace(rect, color);
    return;
  }
  if (pendingFill_ && rect.left <= pendingFill_->first.left &&
      rect.top <= pendingFill_->first.top && rect.right >= pendingFill_->first.right &&
      rect.bottom >= pendingFill_->first.bottom) {
    pendingFill_.reset();
  }
  PaintPendingFill();
  port_.SetForeColor(color);
  port_.PaintRect(rect);
}

void PortPageHost::FrameRect(const Rect& rect) {
  PaintPendingFill();
  port_.FrameRectThin(rect);
}

void PortPageHost::BeginClip(const Rect& rect) {
  if (pendingFill_) {
    // What lies outside the clip is painted now; what lies inside may still be covered.
    const auto [fill, color] = *pendingFill_;
    const Rect inside{std::max(fill.left, rect.left), std::max(fill.top, rect.top),
                      std::min(fill.right, rect.right), std::min(fill.bottom, rect.bottom)};
    if (inside.right <= inside.left || inside.bottom <= inside.top) {
      PaintPendingFill();
    } else {
      Paint(Rect{fill.left, fill.top, fill.right, inside.top}, color);
      Paint(Rect{fill.left, inside.bottom, fill.right, fill.bottom}, color);
      Paint(Rect{fill.left, inside.top, inside.left, inside.bottom}, color);
      Paint(Rect{inside.right, inside.top, fill.right, inside.bottom}, color);
      pendingFill_.emplace(inside, color);
    }
  }
  port_.SaveState();
  port_.ClipToRect(rect);
  clip_ = rect;
  clipping_ = true;
}

void PortPageHost::EndClip() {
  PaintPendingFill();
  port_.RestoreState();
  clipping_ = false;
}

void PortPageHost::DrawText(int x, int y, std::string_view text) {
  const std::int32_t ascent =
      port_.Printing() ? port_.GetFontMetrics().ascent : (current_ ? current_->ascent : 0);
  const std::int32_t height =
      port_.Printing() ? ascent + port_.GetFontMetrics().descent : (current_ ? current_->height : 0);
  // Pieces outside the visible column cost a text layout each: skip them.
  if (clipping_ && (y >= clip_.bottom || y + height <= clip_.top || x >= clip_.right)) return;
  PaintPendingFill();
  port_.MoveTo(x, y + ascent);
  port_.DrawString(text);
}

void PortPageHost::DrawImage(const ImageObject& image, const Rect& target) {
  PaintPendingFill();
  const QImage wrapped = WrapImageRecord(image.record);
  if (wrapped.isNull()) return;
  port_.DrawImage(wrapped, target);
}

bool PortPageHost::Printing() const { return port_.Printing(); }

void PortPageHost::Alert(std::string_view text) {
  QTimer::singleShot(0, [message = std::string(text)] { ShowNamedAlert(message, {}); });
}

void PortPageHost::SetScrollRange(int maximum, int position) {
  if (!scrollBar_) return;
  const QSignalBlocker blocker(scrollBar_);
  scrollBar_->setRange(0, maximum);
  scrollBar_->setValue(position);
}

int PortPageHost::ScrollMaximum() const { return scrollBar_ ? scrollBar_->maximum() : 0; }

void PortPageHost::SetScrollPosition(int position) {
  if (!scrollBar_) return;
  const QSignalBlocker blocker(scrollBar_);
  scrollBar_->setValue(position);
}

void PortPageHost::SetPageStep(int pixels) {
  if (scrollBar_) scrollBar_->setPageStep(pixels > 1 ? pixels : 1);
}

void PortPageHost::Repaint(const Rect&) {
  PaintPendingFill();
  if (window_) port_.RefreshWindow(window_);
}

}  // namespace cratera
