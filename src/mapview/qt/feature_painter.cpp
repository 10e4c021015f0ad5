#include "mapview/qt/feature_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "catalogue/feature_record.h"
#include "catalogue/feature_values.h"
#include "mapview/curves.h"
#include "mapview/label_declutter.h"
#include "mapview/label_placement.h"
#include "mapview/map_geometry.h"
#include "mapview/qt/type_font_cache.h"
#include "shell/qt/port.h"
#include "tools/display_options.h"
#include "tools/user_subset.h"

namespace cratera {
namespace {

constexpr int kMarkHalfSize = 4;
// An outline this small (radius in pixels) is drawn as a dot: a polyline of ten segments would
// cover the same pixel.
constexpr double kDotOutlinePixels = 1.0;
// Room for a label's text when its width is not known yet: this many times the font height.
constexpr double kUnmeasuredLabelHeights = 20.0;
// The map is nearly orthographic; this covers its slight perspective when bounding a feature.
constexpr double kPerspectiveAllowance = 1.05;
// The shared pixel cache keeps 16-bit pixels: it serves the map while the disc lies this far
// inside their range.
constexpr double kCachedPixelLimit = 30000;

constexpr Color Inverted(Color color) { return ~color & 0xFFFFFFu; }

}  // namespace

int MarkHalfSize(bool autoScaleText, float zoom) {
  return autoScaleText ? static_cast<int>(kMarkHalfSize * zoom) : kMarkHalfSize;
}

Point FeaturePainter::FeaturePixel(const FeatureRecord& record) const {
  MapGeometry& geometry = scene_.geometry;
  const Projection& projection = geometry.projection();
  const std::span<const FeatureRecord> records = scene_.catalogue.records();
  const FeaturePixelCache* pixels = geometry.CurrentFeaturePixels(records);
  // Re-projecting the whole catalogue costs about a third of projecting a feature with its
  // trigonometry: worth it when a third of the catalogue is drawn (and NearestFeatureAt then
  // finds the pixels ready).
  if (pixels == nullptr &&
      static_cast<std::size_t>(scene_.filter.displayedCount()) * 3 >= records.size())
    pixels = &geometry.FeaturePixels(records);
  const Point centre = projection.centre();
  const double reach = 2 * projection.radius();
  if (pixels != nullptr && std::abs(centre.x) + reach < kCachedPixelLimit &&
      std::abs(centre.y) + reach < kCachedPixelLimit) {
    const std::int32_t index = pixels->IndexOf(&record);
    if (index >= 0) return pixels->PixelAt(index);
  }
  return projection.ProjectPixel(record.latitude, record.longitude);
}

double FeaturePainter::Extent(const FeatureRecord& record, const TypeAttributes& attributes,
                              bool forced) const {
  const bool showSize = attributes.showSize != 0 || forced;
  const bool showLabel = attributes.showLabel != 0 || forced;
  const int type = record.featureType;
  const Projection& projection = scene_.geometry.projection();
  const SizeOutline outline =
      showSize ? FeatureSizeOutline(record.diameterKm, record.elongation, record.ellipseAngle, type)
               : SizeOutline{};
  const int markSize = MarkHalfSize(scene_.options.autoScaleText != 0, scene_.geometry.zoom());
  const double pixelsPerDegree = projection.radius() / kDegreesPerRadian * kPerspectiveAllowance;
  const double outlineDeg = std::max({outline.radiusDeg, outline.pDeg, outline.qDeg});
  double extent = outlineDeg * pixelsPerDegree + markSize + 2;
  if (showLabel) {
    const double anchorDeg = LabelAnchorDistanceDeg(record.diameterKm, record.elongation, type,
                                                    attributes.leaderLine != 0);
    double heightPixels = attributes.labelStyle.size;
    if (attributes.labelStyle.scalesWithZoom) heightPixels *= scene_.geometry.zoom();
    extent = std::max(extent, anchorDeg * pixelsPerDegree +
                                  kUnmeasuredLabelHeights * std::max(heightPixels, 6.0));
  }
  return extent;
}

Color FeaturePainter::TypeColor(const TypeAttributes& attributes) const {
  Color color = attributes.labelStyle.color;
  if (attributes.labelStyle.brightenWithoutPhoto && !scene_.options.showMoonPhoto)
    color = ScaleColor(color, false);
  return color;
}

void FeaturePainter::ApplyTypeStyle(TypeAttributes& attributes, bool withFont, bool inverted) {
  Port& port = scene_.port;
  if (!withFont) {
    const Color color = TypeColor(attributes);
    port.SetForeColor(inverted ? Inverted(color) : color);
    return;
  }
  if (!inverted) {
    port.ApplyTextStyle(attributes.labelStyle);
    return;
  }
  // The same font (made now if the style has none yet) in the inverted colour.
  (void)port.FontForStyle(attributes.labelStyle);
  TextStyle invertedStyle = attributes.labelStyle;
  invertedStyle.color = Inverted(TypeColor(attributes));
  invertedStyle.brightenWithoutPhoto = 0;
  port.ApplyTextStyle(invertedStyle);
}

bool FeaturePainter::Reaches(Point at, double extent) const {
  if (!hasBounds_) return true;
  return at.x + extent >= bounds_.left && at.x - extent < bounds_.right &&
         at.y + extent >= bounds_.top && at.y - extent < bounds_.bottom;
}

void FeaturePainter::DrawFeature(const FeatureRecord& record, const FeatureDrawing& how) {
  const int type = record.featureType;
  if (type >= kTypeAttributesCount) return;
  TypeAttributes& attributes = scene_.subset.typeAttributes[type];
  const bool showSize = attributes.showSize != 0 || how.forceOutlineAndLabel;
  const bool showLabel = attributes.showLabel != 0 || how.forceOutlineAndLabel;
  const int markKind = attributes.markKind;
  const DisplayOptions& options = scene_.options;
  const Projection& projection = scene_.geometry.projection();
  Port& port = scene_.port;
  const double latitude = record.latitude;
  const double longitude = record.longitude;

  const Point at = FeaturePixel(record);
  const SizeOutline outline =
      showSize ? FeatureSizeOutline(record.diameterKm, record.elongation, record.ellipseAngle, type)
               : SizeOutline{};
  const int markSize = MarkHalfSize(options.autoScaleText != 0, scene_.geometry.zoom());

  // Skip what cannot reach the visible part of the window.
  const double pixelsPerDegree = projection.radius() / kDegreesPerRadian * kPerspectiveAllowance;
  const double outlineDeg = std::max({outline.radiusDeg, outline.pDeg, outline.qDeg});
  if (!Reaches(at, Extent(record, attributes, how.forceOutlineAndLabel))) {
    ++skipped_;
    return;
  }
  ++drawn_;

  // 1. The type's style, or its colour alone.
  const bool special = how.inverted || how.forceOutlineAndLabel;
  if (special || type != fonts_.lastType()) ApplyTypeStyle(attributes, showLabel, how.inverted);
  fonts_.setLastType(special ? -1 : type);

  // 2. The size outline.
  if (outline.shape != SizeOutline::Shape::none) {
    if (outlineDeg * pixelsPerDegree < kDotOutlinePixels) {
      port.MoveTo(at.x, at.y);
      port.LineTo(at.x + 1, at.y);
    } else {
      const Polyline curve =
          outline.shape == SizeOutline::Shape::circle
              ? CircleAround(projection, latitude, longitude, outline.radiusDeg)
              : EllipseAround(projection, latitude, longitude, outline.pDeg, outline.qDeg,
                              outline.angleDeg);
      port.FramePolygon(curve.points.data(), curve.count);
    }
  }

  // 4. The centre mark.
  if (markKind != 0) {
    const MarkGeometry mark = MarkFor(markKind, at, markSize);
    switch (mark.shape) {
      case MarkShape::lines:
        port.MoveTo(mark.points[0].x, mark.points[0].y);
        port.LineTo(mark.points[1].x, mark.points[1].y);
        port.MoveTo(mark.points[2].x, mark.points[2].y);
        port.LineTo(mark.points[3].x, mark.points[3].y);
        break;
      case MarkShape::ellipse: {
        const Rect box{mark.points[0].x, mark.points[0].y, mark.points[1].x, mark.points[1].y};
        if (mark.filled) {
          port.PaintOval(box);
        } else {
          port.FrameOval(box);
        }
        break;
      }
      case MarkShape::polygon:
        if (mark.filled) {
          port.PaintPolygon(mark.points.data(), mark.count);
        } else {
          port.FramePolygon(mark.points.data(), mark.count);
        }
        break;
      case MarkShape::none:
        break;
    }
  }

  // 5. The label.
  if (showLabel) DrawLabel(record, attributes, at, how.inverted, special);
}

const LaidOutLabel* FeaturePainter::CachedLabel(const FeatureRecord& record,
                                                const TypeAttributes& attributes) const {
  const std::uint32_t font = attributes.labelStyle.fontHandle;
  if (scene_.port.Printing() || font == 0) return nullptr;
  return fonts_.FindLabel(&record, font, attributes.labelLimit, attributes.wrapLabel != 0,
                          scene_.options.modernNaming != 0);
}

const LaidOutLabel& FeaturePainter::LabelFor(const FeatureRecord& record,
                                             TypeAttributes& attributes) {
  // The text and its measures, laid out once per font, limit, wrap and naming.
  if (const LaidOutLabel* label = CachedLabel(record, attributes)) return *label;
  Port& port = scene_.port;
  const bool modernNaming = scene_.options.modernNaming != 0;
  const std::uint32_t font = attributes.labelStyle.fontHandle;
  const bool cacheable = !port.Printing() && font != 0;
  LaidOutLabel& fresh = freshLabel_;
  fresh = LaidOutLabel{};
  const std::string_view name = NameText(record);
  const std::string_view alternate = scene_.catalogue.alternateName(record);
  fresh.lines = MakeLabelLines(name, alternate, modernNaming, attributes.labelLimit,
                               attributes.wrapLabel != 0);
  for (int i = 0; i < fresh.lines.count; ++i)
    fresh.widths[i] = port.TextWidth(fresh.lines.lines[static_cast<std::size_t>(i)]);
  const FontMetrics16 metrics = port.GetFontMetrics();
  fresh.fontHeight = metrics.ascent + metrics.descent;
  fresh.ascent = metrics.ascent;
  fresh.fontHandle = font;
  fresh.limit = attributes.labelLimit;
  fresh.wrap = attributes.wrapLabel != 0;
  fresh.modernNaming = modernNaming;
  if (cacheable) fonts_.StoreLabel(&record, fresh);
  return fresh;
}

FeaturePainter::LabelSpot FeaturePainter::SpotFor(const FeatureRecord& record,
                                                  const TypeAttributes& attributes,
                                                  const LaidOutLabel& label, int code) const {
  const DisplayOptions& options = scene_.options;
  const bool leader = attributes.leaderLine != 0;
  // The anchor, on the circle around the feature at the mapped code's direction.
  const int mapped = MapPositionCode(code, options.northUp != 0, options.eastOnRight != 0);
  const double distance =
      LabelAnchorDistanceDeg(record.diameterKm, record.elongation, record.featureType, leader);
  LabelSpot spot;
  spot.anchor = EllipsePoint(scene_.geometry.projection(), record.latitude, record.longitude,
                             distance, distance, PositionDirectionDeg(mapped));
  const int t = label.fontHeight;
  for (int i = 0; i < label.lines.count; ++i) {
    const Point offset = LabelTextOffset(code, label.widths[i], t, label.lines.count, leader);
    spot.places[i] = Point{spot.anchor.x + offset.x, spot.anchor.y + offset.y + i * t};
  }
  return spot;
}

Rect FeaturePainter::LabelBox(const LaidOutLabel& label, const LabelSpot& spot) {
  Rect box{0, 0, 0, 0};
  const int descent = label.fontHeight - label.ascent;
  for (int i = 0; i < label.lines.count; ++i) {
    // The shadow reaches one pixel right and down.
    const Rect line{spot.places[i].x, spot.places[i].y - label.ascent,
                    spot.places[i].x + label.widths[i] + 1, spot.places[i].y + descent + 1};
    if (i == 0) {
      box = line;
    } else {
      box = Rect{std::min(box.left, line.left), std::min(box.top, line.top),
                 std::max(box.right, line.right), std::max(box.bottom, line.bottom)};
    }
  }
  return box;
}

void FeaturePainter::PlaceLabels(std::span<const FeatureRecord* const> displayed) {
  placing_ = scene_.options.avoidLabelOverlap != 0;
  if (!placing_) return;
  const std::span<const FeatureRecord> records = scene_.catalogue.records();
  placements_.assign(records.size(), PlacedLabel{});

  // The labels that would be drawn, with their type's font applied where they must be measured.
  struct Candidate {
    const FeatureRecord* record;
    TypeAttributes* attributes;
    const LaidOutLabel* label;
    std::size_t index;
    std::array<int, kLabelPlaces> codes;
  };
  std::vector<Candidate> candidates;
  std::vector<LabelCandidate> priorities;
  candidates.reserve(displayed.size());
  priorities.reserve(displayed.size());
  fonts_.ResetLastType();
  for (const FeatureRecord* record : displayed) {
    if (record == nullptr || record->featureType >= kTypeAttributesCount) continue;
    if (record < records.data() || record >= records.data() + records.size()) continue;
    TypeAttributes& attributes = scene_.subset.typeAttributes[record->featureType];
    if (attributes.showLabel == 0 ||
        !Reaches(FeaturePixel(*record), Extent(*record, attributes, false)))
      continue;
    const LaidOutLabel* label = CachedLabel(*record, attributes);
    if (label == nullptr) {
      // Measured in the type's font; a label that is not kept between paints (printing) is
      // copied out of the scratch one.
      if (record->featureType != fonts_.lastType()) {
        ApplyTypeStyle(attributes, true, false);
        fonts_.setLastType(record->featureType);
      }
      const LaidOutLabel& measured = LabelFor(*record, attributes);
      if (&measured == &freshLabel_) {
        uncachedLabels_.push_back(measured);
      } else {
        label = &measured;
      }
    }
    candidates.push_back(Candidate{record, &attributes, label,
                                   static_cast<std::size_t>(record - records.data()),
                                   LabelPlaceOrder(attributes.labelPosition)});
    priorities.push_back(LabelCandidate{record->interestLevel, record->diameterKm});
  }
  // The copies stay put once all are made.
  for (std::size_t i = 0, copied = 0; i < candidates.size(); ++i)
    if (candidates[i].label == nullptr) candidates[i].label = &uncachedLabels_[copied++];
  fonts_.ResetLastType();

  const std::vector<int> chosen = DeclutterLabels(priorities, [&](int i, int place, Rect& box) {
    const Candidate& c = candidates[static_cast<std::size_t>(i)];
    const LabelSpot spot =
        SpotFor(*c.record, *c.attributes, *c.label, c.codes[static_cast<std::size_t>(place)]);
    box = LabelBox(*c.label, spot);
    return true;
  });
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Candidate& c = candidates[i];
    PlacedLabel& placed = placements_[c.index];
    if (chosen[i] < 0) {
      placed.state = PlacedLabel::State::dropped;
      continue;
    }
    placed.state = PlacedLabel::State::placed;
    placed.code = static_cast<std::int8_t>(c.codes[static_cast<std::size_t>(chosen[i])]);
  }
  uncachedLabels_.clear();
}

const FeaturePainter::PlacedLabel* FeaturePainter::PlacementOf(const FeatureRecord& record) const {
  if (!placing_) return nullptr;
  const std::span<const FeatureRecord> records = scene_.catalogue.records();
  if (&record < records.data() || &record >= records.data() + records.size()) return nullptr;
  const auto index = static_cast<std::size_t>(&record - records.data());
  if (index >= placements_.size()) return nullptr;
  const PlacedLabel& placed = placements_[index];
  return placed.state == PlacedLabel::State::unplaced ? nullptr : &placed;
}

void FeaturePainter::DrawLabel(const FeatureRecord& record, TypeAttributes& attributes, Point at,
                               bool inverted, bool special) {
  Port& port = scene_.port;
  const bool leader = attributes.leaderLine != 0;
  int code = attributes.labelPosition;
  // With overlap avoided: the place found for the label, or none; the selection's own drawings
  // keep the label where it would go.
  if (const PlacedLabel* placed = PlacementOf(record)) {
    if (placed->state == PlacedLabel::State::placed) {
      code = placed->code;
    } else if (!special) {
      return;
    }
  }
  const LaidOutLabel& label = LabelFor(record, attributes);
  const LabelSpot spot = SpotFor(record, attributes, label, code);
  const int t = label.fontHeight;

  // The leader line, with an arrow head at the feature for features of 7 km or more.
  if (leader) {
    port.MoveTo(at.x, at.y);
    port.LineTo(spot.anchor.x, spot.anchor.y);
    if (attributes.arrowHead && record.diameterKm >= kArrowHeadMinimumKm) {
      const std::array<Point, 3> head = ArrowHead(at, spot.anchor, t);
      port.PaintPolygon(head.data(), static_cast<int>(head.size()));
    }
  }

  if (attributes.labelStyle.labelShadow && !inverted) {
    TextStyle shadow = attributes.labelStyle;
    shadow.color = shellDarkGray;
    shadow.brightenWithoutPhoto = 0;
    port.ApplyTextStyle(shadow);
    for (int i = 0; i < label.lines.count; ++i) {
      port.MoveTo(spot.places[i].x + 1, spot.places[i].y + 1);
      port.DrawString(label.lines.lines[static_cast<std::size_t>(i)]);
    }
    port.ApplyTextStyle(attributes.labelStyle);
  }
  for (int i = 0; i < label.lines.count; ++i) {
    port.MoveTo(spot.places[i].x, spot.places[i].y);
    port.DrawString(label.lines.lines[static_cast<std::size_t>(i)]);
  }
}

}  // namespace cratera
