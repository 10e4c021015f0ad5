#pragma once

// The geometry of the Moon map view: where the disc lies in the main window, its zoom
// and scrolling, its orientation, which features are on the visible side, which feature lies
// nearest a pixel, how far apart two features are, and the eyepiece circle. Plain C++: the
// renderer (mapview/qt) draws through the port with what this computes.
//
// The map owns one MapGeometry. `mapFrame`, `northUp` and `eastOnRight` live in DisplayOptions;
// the operations take them by value or by reference, so there is one copy of each.

#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/feature_record.h"
#include "catalogue/visible_side.h"
#include "mapview/curves.h"
#include "mapview/projection.h"
#include "shell/geometry.h"

namespace cratera {

struct DisplayOptions;

// The disc's bounding square at zoom 1 for the drawn map, disc pixels.
inline constexpr Rect kDrawnMapDisc{0, 0, 2000, 2000};
inline constexpr float kMinZoom = 0.2f;
inline constexpr float kMaxZoom = 2.0f;
inline constexpr float kZoomStep = 0.2f;
// NearestFeatureAt finds nothing farther than 1000 pixels (the best distance starts at 1000²).
inline constexpr int64_t kNearestStartDistanceSquared = 1000000;

// Zoom commands, numbered as the Options menu numbers them.
enum class ZoomCommand : int32_t {
  stepOutNoLayout = -2,  // Zoom Out's step without the re-layout
  snap = -1,             // snap to a multiple of 0.2
  fullSize = 0,          // 1.0
  relayout = 1,          // keep the zoom, re-layout only
  zoomIn = 2,            // +0.2, at most 2.0
  zoomOut = 3,           // -0.2, at least 0.2
};

// What a zoom command did. A step past a limit sets the zoom to the limit, beeps (through the
// shell's beep sink) and reports `ok` false; the re-layout and recentring still follow. An
// unknown command changes nothing, does not beep and reports `ok` false.
struct ZoomResult {
  bool ok = true;
  bool beeped = false;
  // The frame was rescaled from discBaseRect: the renderer releases its type fonts and rebuilds
  // the disc clip region and the status line.
  bool relaidOut = false;
};

// Keys that scroll the main map.
enum class ScrollKey { pageUp, pageDown, home, end, left, up, right, down };

// The eyepiece field-of-view circle: radius e = (field / 0.5) × disc width / 2, to
// the nearest pixel, about the centre of the client area. `canBeShown` is false when its diameter
// exceeds the client area's diagonal: the renderer then offers message 12901 and clips to the
// disc instead.
struct EyepieceCircle {
  bool canBeShown = false;
  Point centre{0, 0};
  int32_t radius = 0;
  Rect bounds{0, 0, 0, 0};  // centre ± radius
};
EyepieceCircle ComputeEyepieceCircle(float fieldDeg, const Rect& mapFrame, const Rect& client);

// The pixel positions of the catalogue's records under one projection, kept between queries and
// rebuilt only when the view (projection parameters, visible side) or the catalogue (its address
// or size) changes; a catalogue reloaded or reordered in place needs Invalidate. The pixel of
// record i is exactly ProjectFeature of it; `onVisibleSide()[i]` is IsOnVisibleSide of it.
class FeaturePixelCache {
 public:
  // The positions for `records` under `projection` and `nearSide`, rebuilt when stale.
  void Update(const Projection& projection, bool nearSide, std::span<const FeatureRecord> records);
  // Forget the positions (the catalogue was reloaded in place).
  void Invalidate() { valid_ = trigValid_ = false; }
  // Whether the positions are those of `records` under `projection` and `nearSide`.
  bool IsCurrent(const Projection& projection, bool nearSide,
                 std::span<const FeatureRecord> records) const {
    return valid_ && records_.data() == records.data() && records_.size() == records.size() &&
           params_ == projection.params() && nearSide_ == nearSide;
  }

  bool valid() const { return valid_; }
  std::span<const FeatureRecord> records() const { return records_; }
  // Index of `record` in the cached catalogue, or -1 when it is not one of its records.
  int32_t IndexOf(const FeatureRecord* record) const;
  const std::vector<int16_t>& h() const { return h_; }
  const std::vector<int16_t>& v() const { return v_; }
  const std::vector<uint8_t>& onVisibleSide() const { return visible_; }
  Point PixelAt(int32_t index) const {
    return {h_[static_cast<size_t>(index)], v_[static_cast<size_t>(index)]};
  }
  // Times the positions were recomputed (for tests of the rebuild rule).
  int64_t rebuildCount() const { return rebuilds_; }

 private:
  bool valid_ = false;
  ProjectionParams params_{};
  bool nearSide_ = true;
  std::span<const FeatureRecord> records_{};
  // The records' own sines and cosines, kept while the catalogue stays: a change of view then
  // re-projects without trigonometry.
  bool trigValid_ = false;
  std::vector<PositionTrig> trig_;
  std::vector<int16_t> h_;
  std::vector<int16_t> v_;
  std::vector<uint8_t> visible_;
  int64_t rebuilds_ = 0;
};

// FeatureDistance: the flat approximation, km, or miles when `metric` is false.
double FeatureDistance(const FeatureRecord& a, const FeatureRecord& b, bool metric);

// Test applied to records of the displayed list (the list's "shown" test).
using FeatureShownTest = bool (*)(const FeatureRecord& record, const void* context);

class MapGeometry {
 public:
  // A geometry that keeps the side it shows to itself (the near side until a photograph set says
  // otherwise).
  MapGeometry() = default;
  // A geometry that shows its side through `side`, which must outlive it: the map is made with
  // the display filter's, so that the filter and Find follow every change of side at once.
  explicit MapGeometry(VisibleSide& side) : side_(&side) {}
  MapGeometry(const MapGeometry&) = delete;
  MapGeometry& operator=(const MapGeometry&) = delete;

  // --- State ---
  const Rect& discBaseRect() const { return discBaseRect_; }
  float zoom() const { return zoom_; }
  float rotationAngle() const { return rotationDeg_; }
  bool nearSide() const { return side_->nearSide(); }
  float longitudeShift() const { return longitudeShiftDeg_; }
  float tiltX() const { return tiltXDeg_; }
  float tiltY() const { return tiltYDeg_; }
  // The record the last zoom command found nearest the window centre (CentreOnSelection's
  // fallback), or nullptr.
  const FeatureRecord* zoomCentreFeature() const { return zoomCentreFeature_; }
  // Forget record pointers (before the catalogue is reloaded).
  void ForgetFeatures();

  // Start-up map mode: discBaseRect = (0, 0, 2000, 2000); an empty `mapFrame` becomes the same;
  // nearSide = 1, no photo parameters; the projection is set up.
  void InitialiseDrawnMap(Rect& mapFrame, bool northUp, bool eastOnRight);

  // Back to the drawn map after a photo (discBaseRect, tilts and shift reset, near side); the
  // zoom is unchanged. Call SetupProjection afterwards.
  void UseDrawnMap();

  // A photo set takes over (photo background): `photoDisc` (the Moon's disc in the
  // photo's pixels, made square by its width) becomes discBaseRect, the tilts and shift its
  // projection parameters, and the zoom keeps the previous disc's on-screen size
  // (previousFrameRight / photo disc width), snapped to a multiple of 0.2 (at least 0.2).
  // `nearSide` false for a far-side set. Call SetZoom(relayout) afterwards to rescale the frame.
  void UsePhoto(const Rect& photoDisc, float tiltXDeg, float tiltYDeg, float longitudeShiftDeg,
                bool nearSide, int32_t previousFrameRight);

  // The manual angle or the arc angle, clamped to -90..90.
  void SetRotationAngle(float degrees);

  // SetupProjection for the map: `mapFrame` with the stored tilts, shift and rotation.
  void SetupProjection(const Rect& mapFrame, bool northUp, bool eastOnRight);
  const Projection& projection() const { return projection_; }

  // --- Projection of features ---
  // ProjectFeature: the record's latitude and longitude to its window pixel.
  Point ProjectFeature(const FeatureRecord& record) const;
  bool IsOnVisibleSide(const FeatureRecord& record) const { return side_->Shows(record); }

  // The cached pixels of the whole catalogue under the current projection (rebuilt if stale);
  // the renderer may draw from them too.
  const FeaturePixelCache& FeaturePixels(std::span<const FeatureRecord> catalogue);
  void InvalidateFeaturePixels() { cache_.Invalidate(); }
  // The cached pixels when they are current for the projection, else nullptr (nothing rebuilt).
  const FeaturePixelCache* CurrentFeaturePixels(std::span<const FeatureRecord> catalogue) const {
    return cache_.IsCurrent(projection_, side_->nearSide(), catalogue) ? &cache_ : nullptr;
  }

  // NearestFeatureAt over the whole catalogue: walk from the last record to the first, skip those
  // not on the visible side, and keep the strictly nearest (so a tie goes to the higher index);
  // nothing at 1000 pixels or more. nullptr when nothing is found.
  const FeatureRecord* NearestFeatureAt(Point pixel, std::span<const FeatureRecord> catalogue);

  // NearestFeatureAt over the displayed list (records of `catalogue`, or any others, which are
  // then projected on the spot): walk the list backwards; a record must also pass `shown` (when
  // given) to be taken.
  const FeatureRecord* NearestFeatureAt(Point pixel, std::span<const FeatureRecord* const> list,
                                        std::span<const FeatureRecord> catalogue,
                                        FeatureShownTest shown = nullptr,
                                        const void* shownContext = nullptr);

  // --- Zoom, centring, scrolling ---
  // SetZoom: remembers the catalogue record nearest `windowCentre`, applies the command, rescales
  // `mapFrame` from discBaseRect (except for stepOutNoLayout), sets the projection up again and
  // recentres (CentreOnSelection with `selected` and `client`). Beeps at the limits.
  ZoomResult SetZoom(ZoomCommand command, Rect& mapFrame, bool northUp, bool eastOnRight,
                     std::span<const FeatureRecord> catalogue, Point windowCentre,
                     const FeatureRecord* selected, const Rect& client);
  ZoomResult SetZoom(int32_t command, Rect& mapFrame, bool northUp, bool eastOnRight,
                     std::span<const FeatureRecord> catalogue, Point windowCentre,
                     const FeatureRecord* selected, const Rect& client);

  // CentreOnSelection: the selected feature, else the last zoom's remembered one, lands on the
  // integer centre of `client`; `mapFrame` moves and the projection follows. (A feature whose
  // pixel lay at negative coordinates, or one on a turned picture, would land a pixel short
  // after one move because pixels truncate toward zero; the move is repeated by what is left.)
  // False when there is no feature to centre on.
  bool CentreOnSelection(const FeatureRecord* selected, Rect& mapFrame, const Rect& client,
                         bool northUp, bool eastOnRight);

  // ScrollMap: moves `mapFrame` by (dh, dv); the projection follows.
  void ScrollMap(int32_t dh, int32_t dv, Rect& mapFrame, bool northUp, bool eastOnRight);

  // Home: `mapFrame`'s top-left corner to the client origin; the projection follows.
  void HomeMap(Rect& mapFrame, bool northUp, bool eastOnRight);

  // The keyboard rules (main window only): true when `mapFrame` moved; a move that is not allowed
  // beeps and leaves it. End does nothing (false, no beep).
  bool ScrollByKey(ScrollKey key, Rect& mapFrame, const Rect& client, bool northUp,
                   bool eastOnRight);

  // --- Orientation toggles (Options 7 and 8) ---
  // "Moon North Up" flips northUp and sets eastOnRight to the same new value; "Moon East on
  // Right" flips eastOnRight alone. Both set the projection up again with `mapFrame`.
  void ToggleNorthUp(DisplayOptions& options);
  void ToggleEastOnRight(DisplayOptions& options);

 private:
  Rect discBaseRect_ = kDrawnMapDisc;
  float zoom_ = 1.0f;
  float rotationDeg_ = 0;
  VisibleSide ownSide_;
  VisibleSide* side_ = &ownSide_;
  float longitudeShiftDeg_ = 0;
  float tiltXDeg_ = 0;
  float tiltYDeg_ = 0;
  const FeatureRecord* zoomCentreFeature_ = nullptr;
  Projection projection_;
  FeaturePixelCache cache_;
};

// Keyboard scroll distances: half = client height / 2, step = max(2, half / 16).
int32_t ScrollHalf(const Rect& client);
int32_t ScrollStep(const Rect& client);

// Dragging the map: the disc rectangle and pointer at button-down; while the button is held an
// offset of at most 3 pixels each way is ignored, otherwise the frame is the remembered one moved
// by the offset.
struct MapDrag {
  Rect savedFrame{0, 0, 0, 0};
  Point downPoint{0, 0};
  // The frame for the pointer at `pointer`, or false (leave the frame) within the threshold.
  bool FrameFor(Point pointer, Rect& frame) const;
};

// Snap a zoom factor to a multiple of 0.2: truncation of (zoom + 0.1) / 0.2, times 0.2.
float SnapZoom(float zoom);

// An edge of discBaseRect scaled by the zoom, truncated toward zero (the float zoom's
// representation error, such as 1.4f = 1.39999998, does not cost a pixel).
int32_t ScaleEdge(int32_t edge, float zoom);

}  // namespace cratera
