#pragma once

// Which side of the Moon the map shows, and whether a feature lies on it. Only features on the
// visible side are drawn, picked, filtered into the displayed list or offered by Find.

#include "catalogue/feature_record.h"

namespace cratera {

// True when the feature lies on the side shown: −100 < longitude < 100 (strictly) on the near
// side, the opposite on the far side.
[[nodiscard]] inline bool IsOnVisibleSide(const FeatureRecord& record, bool nearSide) {
  const bool near = record.longitude > -100.0f && record.longitude < 100.0f;
  return near == nearSide;
}

// The side the map shows: one flag for the whole program. The map sets it (the drawn map shows
// the near side, a photograph set may show the far side); the display filter, Find and the map's
// own picking read it. The display filter owns it and the map geometry is made with it, so that
// every reader follows the map at once.
class VisibleSide {
 public:
  bool nearSide() const { return nearSide_; }
  void SetNearSide(bool nearSide) { nearSide_ = nearSide; }
  [[nodiscard]] bool Shows(const FeatureRecord& record) const {
    return IsOnVisibleSide(record, nearSide_);
  }

 private:
  bool nearSide_ = true;
};

}  // namespace cratera
