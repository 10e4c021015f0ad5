#include "mapview/qt/map_painter.h"

#include <QTimer>
#include <algorithm>

#include "astronomy/pipeline.h"
#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "mapview/qt/grid_painter.h"
#include "mapview/qt/terminator_painter.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/port.h"
#include "tools/display_options.h"
#include "tools/user_subset.h"

namespace cratera {
namespace {

constexpr Color kEyepieceSurround = MakeColor(0x4000, 0x4000, 0x4000);
constexpr Color kDiscColor = MakeColor(0xE000, 0xE000, 0xE000);
constexpr Color kPrintedDiscColor = MakeColor(0xFF00, 0xFF00, 0xFF00);
constexpr Color kEyepieceCircleColor = MakeColor(0xE000, 0xE000, 0xE000);
constexpr int kEyepiecePenSize = 2;
constexpr int kEyepieceCircleOutset = 3;
// Message 12901: "The Eyepiece Field of View cannot be shown. …"
constexpr int kEyepieceAlert = 1;

Rect Intersection(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

int32_t Scaled(int32_t value, double factor) {
  return static_cast<int32_t>(value * factor);
}

}  // namespace

MapPainter::MapPainter(MapScene scene) : scene_(scene), features_(scene, fonts_) {}

MapPainter::~MapPainter() = default;

Rect MapPainter::DiscClip(const Rect& frame) const {
  return eyepieceShown_ ? eyepiece_.bounds : frame;
}

void MapPainter::PaintMap(bool forceNewBuffer) { PaintWith(scene_.options.mapFrame, forceNewBuffer); }

Rect MapPainter::PaintPage(const Rect& pageSquare, const Rect& windowClient) {
  // The window's view, scaled so that its map area fills the page square.
  const Rect area = MapAreaOf(windowClient);
  const int side = std::max(RectWidth(area), RectHeight(area));
  const double factor = side > 0 ? static_cast<double>(RectWidth(pageSquare)) / side : 1.0;
  const Rect& frame = scene_.options.mapFrame;
  const Rect printed{Scaled(frame.left, factor), Scaled(frame.top, factor),
                     Scaled(frame.right, factor), Scaled(frame.bottom, factor)};
  PaintPageDisc(printed);
  return printed;
}

void MapPainter::PaintPageDisc(const Rect& frame) {
  PaintWith(frame, false);
  // Back to the window's projection.
  scene_.geometry.SetupProjection(scene_.options.mapFrame, scene_.options.northUp != 0,
                                  scene_.options.eastOnRight != 0);
}

void MapPainter::PaintWith(const Rect& frame, bool forceNewBuffer) {
  Port& port = scene_.port;
  const DisplayOptions& o = scene_.options;
  const bool printing = port.Printing();
  const Rect client = port.PortRect(port.CurrentWindow());
  // A page without the status line gives the map all of it.
  mapArea_ = printing && !pageStyle_.statusLine ? client : MapAreaOf(client);
  port.setMapZoom(scene_.geometry.zoom());
  port.setPhotoShown(o.showMoonPhoto != 0);

  // 2. The off-screen bitmap of the client size (never while printing).
  OffscreenBitmap* target = nullptr;
  if (!printing && offscreenOn_ && !IsEmptyRect(client)) {
    const int width = RectWidth(client);
    const int height = RectHeight(client);
    if (!bitmap_ || forceNewBuffer || bitmap_->width() != width || bitmap_->height() != height) {
      bitmap_.reset();
      bitmap_ = port.CreateOffscreenBitmap(width, height);
    }
    if (bitmap_) {
      target = bitmap_.get();
    } else {
      beep();
    }
  }
  if (target != nullptr) port.SetDrawingTarget(target);

  // 1. Drawing stays above the status strip.
  port.SaveState();
  port.ClipToRect(mapArea_);

  // 3. The eyepiece's surround.
  eyepieceShown_ = false;
  if (o.showEyepieceFov) {
    eyepiece_ = ComputeEyepieceCircle(o.eyepieceFieldDegrees, frame, client);
    port.SetForeColor(kEyepieceSurround);
    port.PaintRect(mapArea_);
    eyepieceShown_ = eyepiece_.canBeShown;
    if (!eyepieceShown_) {
      OfferFovAlert();
    } else {
      fovAlertOffered_ = false;
    }
  } else {
    eyepiece_ = EyepieceCircle{};
    fovAlertOffered_ = false;
    // The window around the disc is white.
    port.EraseRect(mapArea_);
  }

  // 4, 5. The disc or the eyepiece circle, and the background inside it.
  port.ClipToEllipse(DiscClip(frame));
  DrawDisc(frame, printing);

  // 6. The projection for this disc.
  MapGeometry& geometry = scene_.geometry;
  geometry.SetupProjection(frame, o.northUp != 0, o.eastOnRight != 0);

  // 7, 8. The terminator and the grid.
  if (!o.hideTerminator)
    DrawTerminator(port, geometry.projection(), scene_.astronomy.colongitude,
                   scene_.astronomy.lastAge, printing && !pageStyle_.nightSide);
  if (o.showGridlines)
    DrawGrid(port, geometry.projection(), o.gridSpacing, o.gridColor, o.labelGridlines != 0,
             fonts_.gridLabelStyle());

  // 9. The features.
  DrawFeatures(Intersection(mapArea_, DiscClip(frame)), printing);
  port.RestoreState();

  // 10. The copy to the window.
  if (target != nullptr) {
    port.SetDrawingTarget(nullptr);
    port.CopyBitmapToPort(*target, 0, 0);
  }
  port.RemoveClip();

  // The selection's "on" phase, over the map so that the bitmap keeps its own colours.
  if (!printing && blinkOn_ && scene_.filter.selected() != nullptr) DrawBlinkedSelection();

  // 11, 12. The eyepiece circle and the status line.
  if (eyepieceShown_ && !printing) DrawEyepieceCircle();
  UpdateStatusLine();
  if (!printing || pageStyle_.statusLine) DrawStatusLine();
}

void MapPainter::DrawDisc(const Rect& frame, bool printing) {
  Port& port = scene_.port;
  if (scene_.options.showMoonPhoto && photoPainter_ && photoPainter_(port, frame)) return;
  // The drawn map: a grey disc outlined in the colour that was current before it.
  const Color outline = port.ForeColor();
  port.EraseRect(mapArea_);
  port.SetForeColor(printing ? kPrintedDiscColor : kDiscColor);
  port.SetHairlineColor(outline);
  port.PaintOval(frame);
}

void MapPainter::DrawFeatures(const Rect& visible, bool printing) {
  Port& port = scene_.port;
  port.SaveState();
  fonts_.ResetLastType();
  // A printed page's fonts are larger than the screen's: nothing is skipped there.
  if (printing) {
    features_.ClearVisibleBounds();
  } else {
    features_.SetVisibleBounds(visible);
  }
  features_.ResetCounts();
  features_.PlaceLabels(scene_.filter.displayed());
  for (const FeatureRecord* record : scene_.filter.displayed())
    if (record != nullptr) features_.DrawFeature(*record);
  port.RestoreState();
  fonts_.ResetLastType();
}

void MapPainter::DrawEyepieceCircle() {
  Port& port = scene_.port;
  Rect circle = eyepiece_.bounds;
  InsetRect(circle, -kEyepieceCircleOutset, -kEyepieceCircleOutset);
  port.SetPenSize(kEyepiecePenSize);
  port.SetForeColor(kEyepieceCircleColor);
  port.FrameOval(circle);
  port.SetPenSize(1);
  port.SetForeColor(kEyepieceCircleColor);
}

void MapPainter::OfferFovAlert() {
  if (fovAlertOffered_ || fovAlertPending_) return;
  if (!fovAlertReady_ || !fovAlertReady_()) return;
  fovAlertOffered_ = true;
  fovAlertPending_ = true;
  ++fovAlertsOffered_;
  // Shown after the paint: a modal box must not run inside the window's paint event.
  QTimer::singleShot(0, &alertContext_, [this] {
    fovAlertPending_ = false;
    (void)AskAttention(kEyepieceAlert);
  });
}

void MapPainter::DrawBlinkedSelection() {
  const FeatureRecord* selected = scene_.filter.selected();
  if (selected == nullptr || selected->featureType >= kTypeAttributesCount) return;
  Port& port = scene_.port;
  const TypeAttributes& attributes = scene_.subset.typeAttributes[selected->featureType];
  FeatureDrawing how;
  how.inverted = true;
  how.forceOutlineAndLabel = !TypeShowsSomething(attributes);
  port.SaveState();
  port.ClipToRect(mapArea_);
  port.ClipToEllipse(DiscClip(scene_.options.mapFrame));
  features_.ClearVisibleBounds();
  features_.DrawFeature(*selected, how);
  port.RestoreState();
  fonts_.ResetLastType();
}

void MapPainter::DrawSelectedFeature() {
  const FeatureRecord* selected = scene_.filter.selected();
  if (selected == nullptr || selected->featureType >= kTypeAttributesCount) return;
  Port& port = scene_.port;
  mapArea_ = MapAreaOf(port.PortRect(port.CurrentWindow()));
  if (blinkOn_) {
    DrawBlinkedSelection();
    return;
  }
  if (RestorePaintedMap()) return;
  // Drawn directly: the feature again in its own colours.
  const TypeAttributes& attributes = scene_.subset.typeAttributes[selected->featureType];
  FeatureDrawing how;
  how.forceOutlineAndLabel = !TypeShowsSomething(attributes);
  port.SaveState();
  port.ClipToRect(mapArea_);
  port.ClipToEllipse(DiscClip(scene_.options.mapFrame));
  features_.ClearVisibleBounds();
  fonts_.ResetLastType();
  features_.DrawFeature(*selected, how);
  port.RestoreState();
  fonts_.ResetLastType();
}

bool MapPainter::RestorePaintedMap() {
  if (!bitmap_) return false;
  Port& port = scene_.port;
  mapArea_ = MapAreaOf(port.PortRect(port.CurrentWindow()));
  port.SaveState();
  port.ClipToRect(mapArea_);
  port.CopyBitmapToPort(*bitmap_, 0, 0);
  port.RestoreState();
  if (eyepieceShown_) DrawEyepieceCircle();
  return true;
}

void MapPainter::ReleaseTypeFonts() { fonts_.ReleaseTypeFonts(scene_.port, scene_.subset); }

void MapPainter::UpdateStatusLine() {
  const DisplayOptions& o = scene_.options;
  status_.Update(hasList_, scene_.filter.displayedCount(), RectWidth(o.mapFrame), o.metric != 0,
                 scene_.geometry.zoom());
}

void MapPainter::DrawStatusLine() {
  Port& port = scene_.port;
  status_.Draw(port, port.PortRect(port.CurrentWindow()), fonts_.statusStyle());
}

}  // namespace cratera
