#include "windows/qt/image_effects_window.h"

#include <QProxyStyle>
#include <QSignalBlocker>
#include <QSlider>
#include <algorithm>
#include <string>

#include "images/effect_panel.h"
#include "mapview/qt/map_view.h"
#include "mapview/toolbar_buttons.h"
#include "shell/qt/app_core.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "tools/display_options.h"

namespace cratera {
namespace {

// The histogram band lies between the buttons and the slider.
constexpr int kBandTop = 21;
constexpr int kSliderHeight = 20;
constexpr int kHistogramLevels = 256;
// The letter's place in its button (baseline), and the slider value's place.
constexpr int kLetterLeft = 6;
constexpr int kLetterAboveBottom = 5;
constexpr int kValueGap = 6;
constexpr int kValueBaseline = 15;
constexpr int kLetterSize = 11;
// What the keys do to the photograph.
constexpr int kBrightnessStep = 12;
constexpr double kContrastUp = 1.2;
constexpr double kContrastDown = 0.9;

constexpr Color kHistogramFrameColor = MakeColor(0xFFFF, 0, 0);
constexpr int kSliderThumbLength = 20;

// The slider's thumb is 20 pixels long whatever the desktop's style would make it.
class SliderThumbStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_SliderLength) return kSliderThumbLength;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

Color GreyOfLevel(int level) {
  const auto channel = static_cast<std::uint16_t>(level << 8);
  return MakeColor(channel, channel, channel);
}

}  // namespace

ImageEffectsWindow::ImageEffectsWindow(Program& program, MapView& map)
    : program_(program), map_(map) {
  KindRoutes& routes = program_.core.routes(kImageEffectsKind);
  routes.paint = [this](KindWindow& window) { PaintImageEffects(window); };
  routes.click = [this](KindWindow&, Point point) { ImageEffectsClick(point); };
  routes.key = [this](KindWindow&, int key) { ImageEffectsKey(key); };
  routes.relayout = [this](KindWindow& window) { PlaceSlider(window); };
  routes.open = [this](bool bringToFront) { OpenImageEffects(bringToFront); };
  routes.close = [this](KindWindow& window) { CloseImageEffects(window); };
  // The map moved or turned: the photograph may have been loaded again.
  routes.refresh = [this] {
    (void)ComputeDiscHistogram(photo(), histogram_);
    if (KindWindow* open = window()) program_.port.RefreshWindow(open);
  };
  map_.photo().SetLoadedHook([this](const PixelView& pixels) { PhotographLoaded(pixels); });
}

ImageEffectsWindow::~ImageEffectsWindow() {
  map_.photo().SetLoadedHook({});
  program_.core.routes(kImageEffectsKind) = KindRoutes{};
}

KindWindow* ImageEffectsWindow::window() const {
  return program_.core.windowOfKind(kImageEffectsKind);
}

PixelView ImageEffectsWindow::photo() const { return map_.photo().pixels(); }

// ---- Opening and closing ----

void ImageEffectsWindow::OpenImageEffects(bool bringToFront) {
  Port& port = program_.port;
  if (program_.core.ShowOpenWindow(kImageEffectsKind, bringToFront)) return;
  KindWindow* created = program_.core.CreateKindWindow(kImageEffectsKind);
  if (created == nullptr) return;
  DisplayOptions& options = program_.core.displayOptions();
  if (!IsEmptyRect(options.imageEffectsRect))
    port.PlaceWindow(created, ClampToDesktop(options.imageEffectsRect, DesktopClientRect()));
  options.imageEffectsOpen = 1;

  // The letters and the value in a small bold copy of one of the windows' styles.
  style_ = options.phaseDetailsStyle;
  style_.fontHandle = 0;
  style_.size = kLetterSize;
  style_.styleBits = kStyleBold;
  selected_ = -1;
  slider_ = new QSlider(Qt::Horizontal, created);
  slider_->setPageStep(kEffectSliderPage);
  auto* thumbStyle = new SliderThumbStyle;
  thumbStyle->setParent(slider_);  // the style goes with the slider
  slider_->setStyle(thumbStyle);
  QObject::connect(slider_, &QSlider::valueChanged, [this](int value) { SliderChanged(value); });
  // Once the slider is let go, the keys go to the map again.
  QObject::connect(slider_, &QSlider::sliderReleased, [this] {
    if (KindWindow* main = program_.core.mainWindow()) {
      main->window()->activateWindow();
      main->setFocus();
    }
  });
  PlaceSlider(*created);
  ResetSlider();
  slider_->show();
  (void)ComputeDiscHistogram(photo(), histogram_);
  created->show();
  created->raise();
  port.RefreshWindow(created);
}

void ImageEffectsWindow::CloseImageEffects(KindWindow& closing) {
  Port& port = program_.port;
  DisplayOptions& options = program_.core.displayOptions();
  options.imageEffectsRect = port.WindowOuterRect(&closing);
  options.imageEffectsOpen = 0;
  port.ReleaseTextStyleFont(style_);
  closing.destroyWindow();  // the slider goes with it
}

void ImageEffectsWindow::PlaceSlider(KindWindow& target) {
  if (!slider_) return;
  slider_->setGeometry(0, std::max(0, target.height() - kSliderHeight), target.width(),
                       kSliderHeight);
}

void ImageEffectsWindow::ResetSlider() {
  sliderValue_ = kEffectSliderMiddle;
  if (!slider_) return;
  const QSignalBlocker blocker(slider_);
  const SliderRange range = SliderRangeFor(selected_);
  slider_->setRange(range.minimum, range.maximum);
  slider_->setValue(kEffectSliderMiddle);
}

// ---- Painting ----

void ImageEffectsWindow::PaintImageEffects(KindWindow& target) {
  Port& port = program_.port;
  const Rect client = port.PortRect(&target);
  port.EraseRect(client);
  const Rect band{client.left, client.top + kBandTop, client.right,
                  client.bottom - kSliderHeight};
  port.SetPenSize(1);
  port.SetForeColor(Port::ButtonFaceColor());
  if (band.bottom > band.top) port.PaintRect(band);

  const std::int64_t bandHeight = band.bottom - band.top;
  if (histogram_.scale > 0 && bandHeight > 0) {
    for (int level = 0; level < kHistogramLevels; ++level) {
      const std::int64_t count = histogram_.counts[static_cast<std::size_t>(level)];
      const auto height =
          static_cast<int>(std::min(bandHeight, bandHeight * count / histogram_.scale));
      if (height <= 0) continue;
      port.SetForeColor(GreyOfLevel(level));
      port.MoveTo(band.left + level, band.bottom - 1);
      port.LineTo(band.left + level, band.bottom - 1 - height);
    }
  }
  if (bandHeight > 0) {
    port.SetForeColor(kHistogramFrameColor);
    port.FrameRectThin(Rect{band.left, band.top, band.left + kHistogramLevels, band.bottom});
  }

  for (int i = 0; i < kEffectToolCount; ++i) DrawButton(i, i == selected_);

  style_.color = shellBlack;
  port.ApplyTextStyle(style_);
  port.MoveTo(EffectButtonRect(kEffectToolCount - 1).right + kValueGap, kValueBaseline);
  port.DrawString(std::to_string(sliderValue_) + "%");
}

void ImageEffectsWindow::DrawButton(int index, bool sunken) {
  Port& port = program_.port;
  const Rect r = EffectButtonRect(index);
  // Light and dark edges 32 levels either side of the face; a sunken button is shaded 32
  // levels darker all through, its dark edge along the top and left.
  Color face = Port::ButtonFaceColor();
  if (sunken) face = ToolbarButtonGreys(face).dark;
  const ButtonGreys greys = ToolbarButtonGreys(face);
  port.SetForeColor(face);
  port.PaintRect(r);
  port.SetForeColor(sunken ? greys.dark : greys.light);
  port.MoveTo(r.left + 1, r.bottom - 2);
  port.LineTo(r.left + 1, r.top + 1);
  port.LineTo(r.right - 2, r.top + 1);
  port.SetForeColor(sunken ? greys.light : greys.dark);
  port.MoveTo(r.right - 2, r.top + 2);
  port.LineTo(r.right - 2, r.bottom - 2);
  port.LineTo(r.left + 2, r.bottom - 2);

  style_.color = kToolbarLetterColor;
  port.ApplyTextStyle(style_);
  port.MoveTo(r.left + kLetterLeft, r.bottom - kLetterAboveBottom);
  port.DrawString(kEffectToolLetters.substr(static_cast<std::size_t>(index), 1));
  port.SetForeColor(kToolbarLetterColor);
  port.FrameRectThin(r);
}

// ---- Tools, keys and the slider ----

void ImageEffectsWindow::ImageEffectsClick(Point point) {
  const std::optional<int> button = EffectButtonAt(point);
  if (!button) return;
  if (*button == static_cast<int>(EffectTool::reload))
    counts_ = EffectCounts{};  // the R key below loads the photograph afresh
  else
    CommitTool(counts_, selected_, sliderValue_);
  selected_ = *button;
  ResetSlider();
  if (KindWindow* open = window()) program_.port.RefreshWindow(open);
  if (!UsesSlider(*button))
    ImageEffectsKey(kEffectToolLetters[static_cast<std::size_t>(*button)]);
}

void ImageEffectsWindow::ImageEffectsKey(int key) {
  const PixelView view = photo();
  switch (key) {
    case 'S':
      SharpenImage(view);
      break;
    case 'F':
      SmoothImage(view);
      break;
    case 'A': {
      // From a fresh histogram: the photograph may have been loaded again since the last one.
      DiscHistogram histogram;
      (void)ComputeDiscHistogram(view, histogram);
      AutoLevels(view, histogram);
      break;
    }
    case 'E':
      EqualizeImage(view);
      ResetSlider();
      break;
    case 'H':
      ResetSlider();
      break;
    case 'B':
      AdjustBrightness(view, kBrightnessStep);
      break;
    case 'D':
      AdjustBrightness(view, -kBrightnessStep);
      break;
    case 'L':
      AdjustContrast(view, kContrastUp);
      break;
    case 'M':
      AdjustContrast(view, kContrastDown);
      break;
    case 'R':
      // The record stays: loading the photograph replays it.
      (void)map_.photo().Reload();
      ResetSlider();
      break;
    default:
      break;
  }
  ShowChange();
}

void ImageEffectsWindow::SliderChanged(int value) {
  if (value == sliderValue_) return;
  sliderValue_ = value;
  // From the photograph as loaded, with the record replayed, so that moving the slider back
  // and forth does not pile the effect up.
  if (UsesSlider(selected_) && map_.photo().Reload()) {
    const PixelView view = photo();
    switch (static_cast<EffectTool>(selected_)) {
      case EffectTool::brightness:
        AdjustBrightness(view, BrightnessForSlider(value));
        break;
      case EffectTool::contrast:
        AdjustContrast(view, ContrastForSlider(value));
        break;
      case EffectTool::threshold:
        ThresholdImage(view, ThresholdForSlider(value));
        break;
      default:
        break;
    }
  }
  ShowChange();
}

void ImageEffectsWindow::ShowChange() {
  (void)ComputeDiscHistogram(photo(), histogram_);
  map_.RepaintMap();
  AppCore& core = program_.core;
  if (KindWindow* clearView = core.windowOfKind(kClearViewKind)) {
    if (const auto& refresh = core.routes(kClearViewKind).refresh)
      refresh();
    else
      program_.port.RefreshWindow(clearView);
  }
  if (KindWindow* open = window()) program_.port.RefreshWindow(open);
}

void ImageEffectsWindow::PhotographLoaded(const PixelView& pixels) {
  ReplayEffects(pixels, counts_);
  if (KindWindow* open = window()) {
    (void)ComputeDiscHistogram(pixels, histogram_);
    program_.port.InvalidateWindow(open);
  }
}

}  // namespace cratera
