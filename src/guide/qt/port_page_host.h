#pragma once

// A page view's window on the drawing port: text is measured and drawn in the port's current
// drawing context with the view's text style, the vertical scroll bar is the window's.

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "guide/page_host.h"

class QScrollBar;
class QWidget;

namespace cratera {

class Port;

class PortPageHost final : public PageHost {
 public:
  // `scrollBar` may be null (a view without one).
  PortPageHost(Port& port, QWidget* window, QScrollBar* scrollBar);
  // Releases the fonts it keeps.
  ~PortPageHost() override;
  PortPageHost(const PortPageHost&) = delete;
  PortPageHost& operator=(const PortPageHost&) = delete;

  void RebuildFont(TextStyle& style, bool select) override;
  TextExtent MeasureText(std::string_view text) override;
  int FitCount(std::string_view text, std::int64_t maxWidth) override;
  void FillRect(const Rect& rect, Color color) override;
  void FrameRect(const Rect& rect) override;
  void BeginClip(const Rect& rect) override;
  void EndClip() override;
  void DrawText(int x, int y, std::string_view text) override;
  void DrawImage(const ImageObject& image, const Rect& target) override;
  bool Printing() const override;
  // Shown once the current event is over: a pass may run inside a paint.
  void Alert(std::string_view text) override;
  void SetScrollRange(int maximum, int position) override;
  int ScrollMaximum() const override;
  void SetScrollPosition(int position) override;
  void Repaint(const Rect& rect) override;

  // The scroll bar's page step (the view's height less a line), for its own paging clicks.
  void SetPageStep(int pixels);
  QWidget* window() const { return window_; }

 private:
  // The advances of the 256 characters of a screen font, its height and ascent. Text is measured
  // as the sum of its characters' advances, which keeps long runs cheap to measure again. The
  // advances are kept in 1/64 pixel: whole-pixel advances would lose up to a pixel a character,
  // and a long line would be drawn past its measured width, over the next piece and the margin.
  struct CharacterMetrics {
    std::array<std::int32_t, 256> advance{};
    std::int32_t height = 0;
    std::int32_t ascent = 0;
  };
  // What the metrics of a style's font depend on: its face, size, boldness and slant.
  struct MetricsKey {
    std::array<char, kFaceNameSize> face{};
    std::int16_t size = 0;
    std::uint16_t shape = 0;  // style bits
    // The numbers first and the face as one block: a page's fonts mostly share their face.
    friend bool operator<(const MetricsKey& a, const MetricsKey& b) {
      if (a.size != b.size) return a.size < b.size;
      if (a.shape != b.shape) return a.shape < b.shape;
      return std::memcmp(a.face.data(), b.face.data(), a.face.size()) < 0;
    }
    friend bool operator==(const MetricsKey& a, const MetricsKey& b) {
      return a.size == b.size && a.shape == b.shape &&
             std::memcmp(a.face.data(), b.face.data(), a.face.size()) == 0;
    }
  };
  static MetricsKey KeyOf(const TextStyle& style, std::uint16_t shapeBits);
  const CharacterMetrics& MetricsFor(TextStyle& style);
  bool KeepsFont(std::uint32_t handle) const;
  void Paint(const Rect& rect, Color color);
  void PaintPendingFill();

  Port& port_;
  QPointer<QWidget> window_;
  QPointer<QScrollBar> scrollBar_;
  // Owned cache of the fonts' metrics. Styles whose size follows the map's zoom are keyed by their
  // font's description, the others by their own fields (no font needs making to find them).
  std::map<MetricsKey, CharacterMetrics> metrics_;
  std::map<QString, CharacterMetrics> zoomedMetrics_;
  MetricsKey lastKey_{};
  const CharacterMetrics* lastMetrics_ = nullptr;
  // The fonts drawing passes select, made once per face, size and style for the host's life: a
  // page switches fonts at every bold or italic tag.
  std::map<MetricsKey, std::uint32_t> fonts_;
  MetricsKey lastFontKey_{};
  std::uint32_t* lastFont_ = nullptr;
  const CharacterMetrics* current_ = nullptr;
  Rect clip_{};
  // A fill not painted yet, in case the next one covers it.
  std::optional<std::pair<Rect, Color>> pendingFill_;
  bool clipping_ = false;
};

}  // namespace cratera
