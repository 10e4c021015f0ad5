#include "mapview/qt/feature_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string_view>

#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "catalogue/feature_record.h"
#include "catalogue/feature_values.h"
#include "mapview/curves.h"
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
  double extent = outlineDeg * pixelsPerDegree + markSize + 2;
  if (showLabel) {
    const double anchorDeg = LabelAnchorDistanceDeg(record.diameterKm, record.elongation, type,
                                                    attributes.leaderLine != 0);
    double heightPixels = attributes.labelStyle.size;
    if (attributes.labelStyle.scalesWithZoom) heightPixels *= scene_.geometry.zoom();
    extent = std::max(extent, anchorDeg * pixelsPerDegree +
                                  kUnmeasuredLabelHeights * std::max(heightPixels, 6.0));
  }
  if (!Reaches(at, extent)) {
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
  if (showLabel) DrawLabel(record, attributes, at, how.inverted);
}

void FeaturePainter::DrawLabel(const FeatureRecord& record, TypeAttributes& attributes, Point at,
                               bool inverted) {
  Port& port = scene_.port;
  const DisplayOptions& options = scene_.options;
  const Projection& projection = scene_.geometry.projection();
  const bool leader = attributes.leaderLine != 0;
  const int storedCode = attributes.labelPosition;

  // The anchor, on the circle around the feature at the mapped code's direction.
  const int mapped = MapPositionCode(storedCode, options.northUp != 0, options.eastOnRight != 0);
  const double distance =
      LabelAnchorDistanceDeg(record.diameterKm, record.elongation, record.featureType, leader);
  const Point anchor = EllipsePoint(projection, record.latitude, record.longitude, distance,
                                    distance, PositionDirectionDeg(mapped));

  // The text and its measures, laid out once per font, limit, wrap and naming.
  const bool modernNaming = options.modernNaming != 0;
  const std::uint32_t font = attributes.labelStyle.fontHandle;
  const bool cacheable = !port.Printing() && font != 0;
  LaidOutLabel fresh;
  const LaidOutLabel* label =
      cacheable ? fonts_.FindLabel(&record, font, attributes.labelLimit,
                                   attributes.wrapLabel != 0, modernNaming)
                : nullptr;
  if (label == nullptr) {
    const std::string_view name = NameText(record);
    const std::string_view alternate = scene_.catalogue.alternateName(record);
    fresh.lines = MakeLabelLines(name, alternate, modernNaming, attributes.labelLimit,
                                 attributes.wrapLabel != 0);
    for (int i = 0; i < fresh.lines.count; ++i)
      fresh.widths[i] = port.TextWidth(fresh.lines.lines[static_cast<std::size_t>(i)]);
    const FontMetrics16 metrics = port.GetFontMetrics();
    fresh.fontHeight = metrics.ascent + metrics.descent;
    fresh.fontHandle = font;
    fresh.limit = attributes.labelLimit;
    fresh.wrap = attributes.wrapLabel != 0;
    fresh.modernNaming = modernNaming;
    if (cacheable) fonts_.StoreLabel(&record, fresh);
    label = &fresh;
  }
  const int t = label->fontHeight;

  // The leader line, with an arrow head at the feature for features of 7 km or more.
  if (leader) {
    port.MoveTo(at.x, at.y);
    port.LineTo(anchor.x, anchor.y);
    if (attributes.arrowHead && record.diameterKm >= kArrowHeadMinimumKm) {
      const std::array<Point, 3> head = ArrowHead(at, anchor, t);
      port.PaintPolygon(head.data(), static_cast<int>(head.size()));
    }
  }

  Point places[2]{};
  for (int i = 0; i < label->lines.count; ++i) {
    const Point offset = LabelTextOffset(storedCode, label->widths[i], t, label->lines.count,
                                         leader);
    places[i] = Point{anchor.x + offset.x, anchor.y + offset.y + i * t};
  }
  if (attributes.labelStyle.labelShadow && !inverted) {
    TextStyle shadow = attributes.labelStyle;
    shadow.color = shellDarkGray;
    shadow.brightenWithoutPhoto = 0;
    port.ApplyTextStyle(shadow);
    for (int i = 0; i < label->lines.count; ++i) {
      port.MoveTo(places[i].x + 1, places[i].y + 1);
      port.DrawString(label->lines.lines[static_cast<std::size_t>(i)]);
    }
    port.ApplyTextStyle(attributes.labelStyle);
  }
  for (int i = 0; i < label->lines.count; ++i) {
    port.MoveTo(places[i].x, places[i].y);
    port.DrawString(label->lines.lines[static_cast<std::size_t>(i)]);
  }
}

}  // namespace cratera
