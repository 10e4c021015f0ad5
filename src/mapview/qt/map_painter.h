#pragma once

// PaintMap: the main window's picture, in its order: the map area above the status strip, the
// off-screen bitmap, the eyepiece's dark surround, the clip to the disc or the eyepiece circle,
// the drawn disc or the photograph, the terminator, the grid, every feature of the displayed list,
// the copy to the window, the selected feature's blink, the eyepiece circle and the status line.
// Also the blink of the selected feature alone (DrawSelectedFeature) and the printed page.

#include <QObject>
#include <functional>
#include <memory>

#include "mapview/map_geometry.h"
#include "mapview/qt/feature_painter.h"
#include "mapview/qt/map_scene.h"
#include "mapview/qt/status_line.h"
#include "mapview/qt/type_font_cache.h"
#include "shell/geometry.h"

namespace cratera {

class OffscreenBitmap;

// Draws the photograph behind the map so that its Moon disc fills `discRect`; false when there
// is no photograph to draw (the drawn disc is used then).
using PhotoPainter = std::function<bool(Port& port, const Rect& discRect)>;

class MapPainter {
 public:
  explicit MapPainter(MapScene scene);
  ~MapPainter();
  MapPainter(const MapPainter&) = delete;
  MapPainter& operator=(const MapPainter&) = delete;

  // Whether the eyepiece alert (message 12901) may be offered now: false during start-up and
  // while the Preferences are applied.
  void SetFovAlertReady(std::function<bool()> ready) { fovAlertReady_ = std::move(ready); }
  void SetPhotoPainter(PhotoPainter painter) { photoPainter_ = std::move(painter); }
  // Off-screen drawing (on by default): the map is drawn into a bitmap and copied once.
  void SetOffscreenDrawing(bool on) { offscreenOn_ = on; }
  // Whether the displayed list exists yet (the status line counts it only then).
  void SetHasDisplayedList(bool has) { hasList_ = has; }

  // PaintMap into the port's current window (or the printer page while printing). With
  // `forceNewBuffer` the off-screen bitmap is made anew.
  void PaintMap(bool forceNewBuffer = false);

  // The printed map: the window's view scaled to the page square; only the terminator line
  // unless the page style asks for the night side. Returns the disc's frame on the page.
  Rect PaintPage(const Rect& pageSquare, const Rect& windowClient);
  // The printed map with the disc at `frame` on the page (a whole-disc chart); the window's
  // projection is set up again afterwards.
  void PaintPageDisc(const Rect& frame);

  // How pages are drawn. A chart shows the night side as the screen does, and its own legend
  // stands in for the status line.
  struct PageStyle {
    bool nightSide = false;
    bool statusLine = true;
  };
  void SetPageStyle(PageStyle style) { pageStyle_ = style; }
  PageStyle pageStyle() const { return pageStyle_; }

  // The selection's blink phase. On: the selected feature is drawn inverted over the map.
  bool blinkOn() const { return blinkOn_; }
  void SetBlinkOn(bool on) { blinkOn_ = on; }
  // DrawSelectedFeature into the current window for the current phase: on, the feature inverted;
  // off, the map as last painted (copied back from the off-screen bitmap), or, without one, the
  // feature in its own colours. Nothing without a selection.
  void DrawSelectedFeature();
  // The map as last painted over the map area of the current window (the off-screen bitmap
  // copied back, with the eyepiece circle): the selection's marker in its own colours again.
  // False without a bitmap.
  bool RestorePaintedMap();

  // ReleaseTypeFonts: the fourteen type fonts and the map's own, and the laid-out labels.
  void ReleaseTypeFonts();
  // UpdateStatusLine from the displayed list, the disc width, the units and the zoom.
  void UpdateStatusLine();
  // DrawStatusLine at the bottom of the current window.
  void DrawStatusLine();

  TypeFontCache& fonts() { return fonts_; }
  FeaturePainter& features() { return features_; }
  const StatusLine& statusLine() const { return status_; }
  const OffscreenBitmap* offscreen() const { return bitmap_.get(); }
  // The eyepiece circle of the last paint (canBeShown false when it was not shown).
  const EyepieceCircle& eyepiece() const { return eyepiece_; }
  // How many times message 12901 was offered.
  int fovAlertsOffered() const { return fovAlertsOffered_; }

 private:
  // PaintMap with the disc at `frame` (the map frame, or its scaled copy on a printed page).
  void PaintWith(const Rect& frame, bool forceNewBuffer);
  // The window rectangle that drawing on the map is clipped to (eyepiece circle or disc).
  Rect DiscClip(const Rect& frame) const;
  void DrawDisc(const Rect& frame, bool printing);
  void DrawFeatures(const Rect& visible, bool printing);
  void DrawEyepieceCircle();
  void OfferFovAlert();
  void DrawBlinkedSelection();

  MapScene scene_;
  TypeFontCache fonts_;
  FeaturePainter features_;
  StatusLine status_;
  std::unique_ptr<OffscreenBitmap> bitmap_;
  std::function<bool()> fovAlertReady_;
  PhotoPainter photoPainter_;
  bool offscreenOn_ = true;
  PageStyle pageStyle_;
  bool hasList_ = false;
  bool blinkOn_ = false;
  EyepieceCircle eyepiece_{};
  bool eyepieceShown_ = false;
  Rect mapArea_{0, 0, 0, 0};
  // The alert is offered once while the circle cannot be shown, not at every repaint.
  bool fovAlertPending_ = false;
  bool fovAlertOffered_ = false;
  int fovAlertsOffered_ = 0;
  // Deferred work (the alert) is cancelled with this object.
  QObject alertContext_;
};

}  // namespace cratera
