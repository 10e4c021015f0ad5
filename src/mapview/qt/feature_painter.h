#pragma once

// DrawFeature: one feature of the map with its type's attributes: the size outline, the centre
// mark and the label (anchor by the position code, leader line and arrow head, shadow), in the
// type's colour, or inverted for the selection's "on" blink phase.

#include <cstdint>

#include "mapview/qt/map_scene.h"
#include "shell/color.h"
#include "shell/geometry.h"

namespace cratera {

class TypeFontCache;
struct FeatureRecord;
struct TypeAttributes;

// How one feature is drawn beyond its type's attributes.
struct FeatureDrawing {
  bool inverted = false;              // the selection's "on" blink phase: colours bitwise NOT
  bool forceOutlineAndLabel = false;  // the selection of a type that shows nothing
};

class FeaturePainter {
 public:
  FeaturePainter(MapScene scene, TypeFontCache& fonts) : scene_(scene), fonts_(fonts) {}

  // The part of the drawing context that shows (the clip's bounds): a feature whose outline,
  // mark and label cannot reach it is skipped. Without bounds every feature is drawn.
  void SetVisibleBounds(const Rect& bounds) {
    bounds_ = bounds;
    hasBounds_ = true;
  }
  void ClearVisibleBounds() { hasBounds_ = false; }

  // DrawFeature. The type's style is applied when the type differs from the last one drawn
  // (TypeFontCache::lastType), and always for an inverted or forced drawing, after which the
  // next feature applies its style again.
  void DrawFeature(const FeatureRecord& record, const FeatureDrawing& how = {});

  // The colour of a type's mark, outline and label: the style's colour, brightened while the
  // photo is hidden when the style asks for it.
  Color TypeColor(const TypeAttributes& attributes) const;

  // Counts since the last ResetCounts, for tests and benchmarks.
  int drawnCount() const { return drawn_; }
  int skippedCount() const { return skipped_; }
  void ResetCounts() { drawn_ = skipped_ = 0; }

 private:
  // The feature's window pixel, from the pixels NearestFeatureAt keeps when they are current.
  Point FeaturePixel(const FeatureRecord& record) const;
  void ApplyTypeStyle(TypeAttributes& attributes, bool withFont, bool inverted);
  void DrawLabel(const FeatureRecord& record, TypeAttributes& attributes, Point at,
                 bool inverted);
  bool Reaches(Point at, double extentPixels) const;

  MapScene scene_;
  TypeFontCache& fonts_;
  Rect bounds_{0, 0, 0, 0};
  bool hasBounds_ = false;
  int drawn_ = 0;
  int skipped_ = 0;
};

// The centre mark's half-size: 4 pixels, times the zoom when labels scale with it.
int MarkHalfSize(bool autoScaleText, float zoom);

}  // namespace cratera
