#include "mapview/map_geometry.h"

#include <algorithm>
#include <cmath>

#include "shell/beep.h"
#include "shell/units.h"
#include "tools/display_options.h"

namespace cratera {
namespace {

// Float zoom steps carry representation errors of about 1e-7; the limits are compared with room
// for them, so that 1.8 + 0.2 is 2.0 and not "above 2.0".
constexpr float kZoomTolerance = 1e-3f;

Point ClientCentre(const Rect& client) {
  return {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
}

int64_t SquaredDistance(int32_t dh, int32_t dv) {
  return static_cast<int64_t>(dh) * dh + static_cast<int64_t>(dv) * dv;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Free functions

double FeatureDistance(const FeatureRecord& a, const FeatureRecord& b, bool metric) {
  const double dx = (static_cast<double>(b.longitude) - a.longitude) / 360.0 * kMoonCircumferenceKm;
  const double dy = (static_cast<double>(b.latitude) - a.latitude) / 360.0 * kMoonCircumferenceKm;
  const double km = std::sqrt(dx * dx + dy * dy);
  return metric ? km : MilesFromKm(km);
}

EyepieceCircle ComputeEyepieceCircle(float fieldDeg, const Rect& mapFrame, const Rect& client) {
  EyepieceCircle circle;
  const double radius = (fieldDeg / 0.5) * RectWidth(mapFrame) / 2.0;
  // To the nearest pixel, halves away from zero; a value past 32 bits cannot be shown anyway.
  circle.radius = std::abs(radius) < 1e9 ? static_cast<int32_t>(std::lround(radius)) : 1000000000;
  circle.centre = ClientCentre(client);
  circle.bounds = {circle.centre.x - circle.radius, circle.centre.y - circle.radius,
                   circle.centre.x + circle.radius, circle.centre.y + circle.radius};
  const double w = RectWidth(client);
  const double h = RectHeight(client);
  circle.canBeShown = 2.0 * circle.radius <= std::sqrt(w * w + h * h);
  return circle;
}

float SnapZoom(float zoom) {
  const double steps = std::trunc((static_cast<double>(zoom) + 0.1) / 0.2);
  return static_cast<float>(steps * 0.2);
}

int32_t ScaleEdge(int32_t edge, float zoom) {
  const double scaled = static_cast<double>(edge) * static_cast<double>(zoom);
  const double truncated = scaled >= 0.0 ? std::floor(scaled + 1e-3) : std::ceil(scaled - 1e-3);
  return static_cast<int32_t>(std::clamp(truncated, -2147483648.0, 2147483647.0));
}

int32_t ScrollHalf(const Rect& client) { return RectHeight(client) / 2; }

int32_t ScrollStep(const Rect& client) { return std::max(2, ScrollHalf(client) / 16); }

bool MapDrag::FrameFor(Point pointer, Rect& frame) const {
  const int32_t dx = pointer.x - downPoint.x;
  const int32_t dy = pointer.y - downPoint.y;
  if (std::abs(dx) <= 3 && std::abs(dy) <= 3) return false;
  frame = savedFrame;
  OffsetRect(frame, dx, dy);
  return true;
}

// ---------------------------------------------------------------------------------------------
// FeaturePixelCache

void FeaturePixelCache::Update(const Projection& projection, bool nearSide,
                               std::span<const FeatureRecord> records) {
  const bool sameRecords = records_.data() == records.data() && records_.size() == records.size();
  if (IsCurrent(projection, nearSide, records)) return;
  if (!trigValid_ || !sameRecords) {
    trig_.resize(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
      trig_[i] = TrigOf(records[i].latitude, records[i].longitude);
    }
    trigValid_ = true;
  }
  params_ = projection.params();
  nearSide_ = nearSide;
  records_ = records;
  h_.resize(records.size());
  v_.resize(records.size());
  visible_.resize(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const Point p = projection.ProjectPixel(trig_[i]);
    h_[i] = static_cast<int16_t>(p.x);
    v_[i] = static_cast<int16_t>(p.y);
    visible_[i] = IsOnVisibleSide(records[i], nearSide) ? 1 : 0;
  }
  valid_ = true;
  ++rebuilds_;
}

int32_t FeaturePixelCache::IndexOf(const FeatureRecord* record) const {
  if (!valid_ || record == nullptr || records_.empty()) return -1;
  // Compare addresses as integers: the pointer may belong to another array altogether.
  const auto address = reinterpret_cast<std::uintptr_t>(record);
  const auto first = reinterpret_cast<std::uintptr_t>(records_.data());
  const auto end = first + records_.size() * sizeof(FeatureRecord);
  if (address < first || address >= end || (address - first) % sizeof(FeatureRecord) != 0) {
    return -1;
  }
  return static_cast<int32_t>((address - first) / sizeof(FeatureRecord));
}

// ---------------------------------------------------------------------------------------------
// MapGeometry: state

void MapGeometry::ForgetFeatures() {
  zoomCentreFeature_ = nullptr;
  cache_.Invalidate();
}

void MapGeometry::InitialiseDrawnMap(Rect& mapFrame, bool northUp, bool eastOnRight) {
  UseDrawnMap();
  if (IsEmptyRect(mapFrame)) {
    mapFrame = discBaseRect_;
  } else {
    // The zoom is not stored: take it from the stored frame, so that the next zoom step and the
    // zoom-scaled text agree with the disc as it is shown.
    zoom_ = std::clamp(SnapZoom(static_cast<float>(RectWidth(mapFrame)) /
                                static_cast<float>(RectWidth(discBaseRect_))),
                       kMinZoom, kMaxZoom);
  }
  SetupProjection(mapFrame, northUp, eastOnRight);
}

void MapGeometry::UseDrawnMap() {
  discBaseRect_ = kDrawnMapDisc;
  side_->SetNearSide(true);
  longitudeShiftDeg_ = 0;
  tiltXDeg_ = 0;
  tiltYDeg_ = 0;
}

void MapGeometry::UsePhoto(const Rect& photoDisc, float tiltXDeg, float tiltYDeg,
                           float longitudeShiftDeg, bool nearSide, int32_t previousFrameRight) {
  discBaseRect_ = photoDisc;
  discBaseRect_.bottom = discBaseRect_.top + RectWidth(discBaseRect_);
  tiltXDeg_ = tiltXDeg;
  tiltYDeg_ = tiltYDeg;
  longitudeShiftDeg_ = longitudeShiftDeg;
  side_->SetNearSide(nearSide);
  const int32_t width = RectWidth(discBaseRect_);
  if (width > 0) {
    // Clamped to the zoom range: a zoom that snaps to 0 would leave no disc at all.
    zoom_ = std::clamp(SnapZoom(static_cast<float>(previousFrameRight) / static_cast<float>(width)),
                       kMinZoom, kMaxZoom);
  }
}

void MapGeometry::SetRotationAngle(float degrees) {
  rotationDeg_ = std::isnan(degrees) ? 0.0f : std::clamp(degrees, -90.0f, 90.0f);
}

void MapGeometry::SetupProjection(const Rect& mapFrame, bool northUp, bool eastOnRight) {
  ProjectionParams params;
  params.frame = mapFrame;
  params.longitudeShiftDeg = longitudeShiftDeg_;
  params.tiltXDeg = tiltXDeg_;
  params.tiltYDeg = tiltYDeg_;
  params.northUp = northUp;
  params.eastOnRight = eastOnRight;
  params.rotationDeg = rotationDeg_;
  if (params == projection_.params()) return;  // the sines and the cached pixels stay valid
  projection_.Setup(params);
}

// ---------------------------------------------------------------------------------------------
// MapGeometry: features

Point MapGeometry::ProjectFeature(const FeatureRecord& record) const {
  return projection_.ProjectPixel(record.latitude, record.longitude);
}

const FeaturePixelCache& MapGeometry::FeaturePixels(std::span<const FeatureRecord> catalogue) {
  cache_.Update(projection_, side_->nearSide(), catalogue);
  return cache_;
}

const FeatureRecord* MapGeometry::NearestFeatureAt(Point pixel,
                                                   std::span<const FeatureRecord> catalogue) {
  cache_.Update(projection_, side_->nearSide(), catalogue);
  const int16_t* h = cache_.h().data();
  const int16_t* v = cache_.v().data();
  const uint8_t* visible = cache_.onVisibleSide().data();
  int64_t best = kNearestStartDistanceSquared;
  int32_t bestIndex = -1;
  // Backwards, strictly smaller: on a tie the record met first (the higher index) stays.
  for (int32_t i = static_cast<int32_t>(catalogue.size()) - 1; i >= 0; --i) {
    if (!visible[i]) continue;
    const int64_t d = SquaredDistance(h[i] - pixel.x, v[i] - pixel.y);
    if (d < best) {
      best = d;
      bestIndex = i;
    }
  }
  return bestIndex >= 0 ? &catalogue[static_cast<size_t>(bestIndex)] : nullptr;
}

const FeatureRecord* MapGeometry::NearestFeatureAt(Point pixel,
                                                   std::span<const FeatureRecord* const> list,
                                                   std::span<const FeatureRecord> catalogue,
                                                   FeatureShownTest shown,
                                                   const void* shownContext) {
  if (!catalogue.empty()) cache_.Update(projection_, side_->nearSide(), catalogue);
  int64_t best = kNearestStartDistanceSquared;
  const FeatureRecord* bestRecord = nullptr;
  for (size_t i = list.size(); i-- > 0;) {
    const FeatureRecord* record = list[i];
    if (record == nullptr || !IsOnVisibleSide(*record)) continue;
    const int32_t index = catalogue.empty() ? -1 : cache_.IndexOf(record);
    const Point p = index >= 0 ? cache_.PixelAt(index) : ProjectFeature(*record);
    const int64_t d = SquaredDistance(p.x - pixel.x, p.y - pixel.y);
    if (d < best && (shown == nullptr || shown(*record, shownContext))) {
      best = d;
      bestRecord = record;
    }
  }
  return bestRecord;
}

// ---------------------------------------------------------------------------------------------
// MapGeometry: zoom, centring, scrolling

ZoomResult MapGeometry::SetZoom(int32_t command, Rect& mapFrame, bool northUp, bool eastOnRight,
                                std::span<const FeatureRecord> catalogue, Point windowCentre,
                                const FeatureRecord* selected, const Rect& client) {
  switch (command) {
    case static_cast<int32_t>(ZoomCommand::stepOutNoLayout):
    case static_cast<int32_t>(ZoomCommand::snap):
    case static_cast<int32_t>(ZoomCommand::fullSize):
    case static_cast<int32_t>(ZoomCommand::relayout):
    case static_cast<int32_t>(ZoomCommand::zoomIn):
    case static_cast<int32_t>(ZoomCommand::zoomOut):
      return SetZoom(static_cast<ZoomCommand>(command), mapFrame, northUp, eastOnRight, catalogue,
                     windowCentre, selected, client);
    default:
      return ZoomResult{false, false, false};
  }
}

ZoomResult MapGeometry::SetZoom(ZoomCommand command, Rect& mapFrame, bool northUp,
                                bool eastOnRight, std::span<const FeatureRecord> catalogue,
                                Point windowCentre, const FeatureRecord* selected,
                                const Rect& client) {
  ZoomResult result;
  // 1. The record nearest the window centre, for recentring when nothing is selected.
  SetupProjection(mapFrame, northUp, eastOnRight);
  zoomCentreFeature_ = NearestFeatureAt(windowCentre, catalogue);

  switch (command) {
    case ZoomCommand::zoomIn:
      zoom_ += kZoomStep;
      if (zoom_ > kMaxZoom + kZoomTolerance) {
        zoom_ = kMaxZoom;
        result.ok = false;
      }
      break;
    case ZoomCommand::zoomOut:
    case ZoomCommand::stepOutNoLayout:
      zoom_ -= kZoomStep;
      if (zoom_ < kMinZoom - kZoomTolerance) {
        zoom_ = kMinZoom;
        result.ok = false;
      }
      break;
    case ZoomCommand::fullSize:
      zoom_ = 1.0f;
      break;
    case ZoomCommand::snap:
      // Clamped to the range: a zoom that snaps to 0 would leave no disc at all.
      zoom_ = std::clamp(SnapZoom(zoom_), kMinZoom, kMaxZoom);
      break;
    case ZoomCommand::relayout:
      break;
  }
  if (!result.ok) {
    beep();
    result.beeped = true;
  }

  // 5. Re-layout: the frame is the base disc scaled (the disc's top-left goes back to the origin
  // scaled); the renderer releases its fonts and rebuilds the clip region and the status line.
  if (command != ZoomCommand::stepOutNoLayout) {
    mapFrame = {ScaleEdge(discBaseRect_.left, zoom_), ScaleEdge(discBaseRect_.top, zoom_),
                ScaleEdge(discBaseRect_.right, zoom_), ScaleEdge(discBaseRect_.bottom, zoom_)};
    result.relaidOut = true;
  }

  // 6. Projection again, then recentre.
  SetupProjection(mapFrame, northUp, eastOnRight);
  CentreOnSelection(selected, mapFrame, client, northUp, eastOnRight);
  return result;
}

bool MapGeometry::CentreOnSelection(const FeatureRecord* selected, Rect& mapFrame,
                                    const Rect& client, bool northUp, bool eastOnRight) {
  const FeatureRecord* feature = selected != nullptr ? selected : zoomCentreFeature_;
  if (feature == nullptr) return false;
  const Point centre = ClientCentre(client);
  // Pixels truncate toward zero, so a feature whose pixel lay left of or above the client origin
  // (or one on a turned picture) can land a pixel short after the move: move again by what is
  // left, which settles at once.
  for (int pass = 0; pass < 3; ++pass) {
    SetupProjection(mapFrame, northUp, eastOnRight);
    const Point p = ProjectFeature(*feature);
    if (p == centre) break;
    OffsetRect(mapFrame, centre.x - p.x, centre.y - p.y);
  }
  SetupProjection(mapFrame, northUp, eastOnRight);
  return true;
}

void MapGeometry::ScrollMap(int32_t dh, int32_t dv, Rect& mapFrame, bool northUp,
                            bool eastOnRight) {
  OffsetRect(mapFrame, dh, dv);
  SetupProjection(mapFrame, northUp, eastOnRight);
}

void MapGeometry::HomeMap(Rect& mapFrame, bool northUp, bool eastOnRight) {
  OffsetRect(mapFrame, -mapFrame.left, -mapFrame.top);
  SetupProjection(mapFrame, northUp, eastOnRight);
}

bool MapGeometry::ScrollByKey(ScrollKey key, Rect& mapFrame, const Rect& client, bool northUp,
                              bool eastOnRight) {
  const int32_t half = ScrollHalf(client);
  const int32_t step = ScrollStep(client);
  bool allowed = false;
  int32_t dh = 0;
  int32_t dv = 0;
  switch (key) {
    case ScrollKey::end:
      return false;
    case ScrollKey::home: {
      const bool moves = mapFrame.left != 0 || mapFrame.top != 0;
      HomeMap(mapFrame, northUp, eastOnRight);
      return moves;
    }
    case ScrollKey::pageUp:
      allowed = mapFrame.top + half < client.bottom;
      dv = half;
      break;
    case ScrollKey::pageDown:
      allowed = client.top < mapFrame.bottom - half;
      dv = -half;
      break;
    case ScrollKey::left:
      allowed = mapFrame.left + step < client.right;
      dh = step;
      break;
    case ScrollKey::up:
      allowed = mapFrame.top + step < client.bottom;
      dv = step;
      break;
    case ScrollKey::right:
      allowed = client.left < mapFrame.right - step;
      dh = -step;
      break;
    case ScrollKey::down:
      allowed = client.top < mapFrame.bottom - step;
      dv = -step;
      break;
  }
  if (!allowed) {
    beep();
    return false;
  }
  ScrollMap(dh, dv, mapFrame, northUp, eastOnRight);
  return dh != 0 || dv != 0;
}

// ---------------------------------------------------------------------------------------------
// MapGeometry: orientation toggles

void MapGeometry::ToggleNorthUp(DisplayOptions& options) {
  options.northUp = options.northUp ? 0 : 1;
  options.eastOnRight = options.northUp;
  SetupProjection(options.mapFrame, options.northUp != 0, options.eastOnRight != 0);
}

void MapGeometry::ToggleEastOnRight(DisplayOptions& options) {
  options.eastOnRight = options.eastOnRight ? 0 : 1;
  SetupProjection(options.mapFrame, options.northUp != 0, options.eastOnRight != 0);
}

}  // namespace cratera
