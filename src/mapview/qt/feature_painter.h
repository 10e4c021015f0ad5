#pragma once

// DrawFeature: one feature of the map with its type's attributes: the size outline, the centre
// mark and the label (anchor by the position code, leader line and arrow head, shadow), in the
// type's colour, or inverted for the selection's "on" blink phase.

#include <cstdint>
#include <span>
#include <vector>

#include "mapview/qt/map_scene.h"
#include "mapview/qt/type_font_cache.h"
#include "shell/color.h"
#include "shell/geometry.h"

namespace cratera {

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

  // Before the features of a paint are drawn: with "Avoid label overlap" on, finds a place for
  // every label that would show (by interest, then size), or leaves it out; DrawFeature then
  // draws each label there. Off, labels go where their type puts them.
  void PlaceLabels(std::span<const FeatureRecord* const> displayed);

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
  // Where a label goes for one position code: its anchor and the baselines of its lines.
  struct LabelSpot {
    Point anchor{0, 0};
    Point places[2]{};
  };
  // The place PlaceLabels found for a feature's label.
  struct PlacedLabel {
    enum class State : std::int8_t { unplaced, placed, dropped };
    State state = State::unplaced;
    std::int8_t code = 0;
  };

  void ApplyTypeStyle(TypeAttributes& attributes, bool withFont, bool inverted);
  // How far (pixels) the feature's outline, mark and label may reach from its pixel.
  double Extent(const FeatureRecord& record, const TypeAttributes& attributes, bool forced) const;
  const LaidOutLabel* CachedLabel(const FeatureRecord& record,
                                  const TypeAttributes& attributes) const;
  // The laid-out label, measured in the port's current font when it is not cached.
  const LaidOutLabel& LabelFor(const FeatureRecord& record, TypeAttributes& attributes);
  LabelSpot SpotFor(const FeatureRecord& record, const TypeAttributes& attributes,
                    const LaidOutLabel& label, int code) const;
  // The pixels the label's lines (and their shadows) cover at `spot`.
  static Rect LabelBox(const LaidOutLabel& label, const LabelSpot& spot);
  const PlacedLabel* PlacementOf(const FeatureRecord& record) const;
  // `special`: the selection's own drawing, which shows the label even where it was left out.
  void DrawLabel(const FeatureRecord& record, TypeAttributes& attributes, Point at,
                 bool inverted, bool special);
  bool Reaches(Point at, double extentPixels) const;

  MapScene scene_;
  TypeFontCache& fonts_;
  Rect bounds_{0, 0, 0, 0};
  bool hasBounds_ = false;
  int drawn_ = 0;
  int skipped_ = 0;
  LaidOutLabel freshLabel_;
  // The labels' places of the paint, by catalogue index (placing_: the option was on).
  bool placing_ = false;
  std::vector<PlacedLabel> placements_;
  std::vector<LaidOutLabel> uncachedLabels_;
};

// The centre mark's half-size: 4 pixels, times the zoom when labels scale with it.
int MarkHalfSize(bool autoScaleText, float zoom);

}  // namespace cratera
