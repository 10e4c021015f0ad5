#pragma once

// The map's text state between features: which feature type was drawn last (a type's style is
// applied only when the type changes), the fonts of the fourteen type styles (kept in the
// styles' font handles and released together), the grid-label and status-line styles, and the
// laid-out label of every feature (text lines and widths), kept until the font, the limit, the
// wrap or the naming changes.

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "mapview/label_placement.h"
#include "shell/text_style.h"

namespace cratera {

class Port;
struct FeatureRecord;
struct UserSubset;

// One feature's label as last laid out.
struct LaidOutLabel {
  LabelLines lines;
  int widths[2] = {0, 0};
  int fontHeight = 0;
  int ascent = 0;
  // What it was laid out with.
  std::uint32_t fontHandle = 0;
  std::int16_t limit = 0;
  bool wrap = false;
  bool modernNaming = false;
};

class TypeFontCache {
 public:
  TypeFontCache();

  // The type of the last feature drawn; -1 makes the next feature apply its type's style.
  int lastType() const { return lastType_; }
  void setLastType(int type) { lastType_ = type; }
  void ResetLastType() { lastType_ = -1; }

  // ReleaseTypeFonts: deletes the fonts of the fourteen type styles of `subset` and of the map's
  // own styles, and forgets the laid-out labels (before a zoom re-layout and when fonts change).
  void ReleaseTypeFonts(Port& port, UserSubset& subset);

  // The grid labels' and the status line's styles.
  TextStyle& gridLabelStyle() { return gridLabelStyle_; }
  TextStyle& statusStyle() { return statusStyle_; }

  // The laid-out label of `record`, or nullptr when it must be laid out again for these inputs.
  const LaidOutLabel* FindLabel(const FeatureRecord* record, std::uint32_t fontHandle,
                                std::int16_t limit, bool wrap, bool modernNaming) const;
  void StoreLabel(const FeatureRecord* record, const LaidOutLabel& label);
  void ForgetLabels() { labels_.clear(); }
  std::size_t labelCount() const { return labels_.size(); }

 private:
  int lastType_ = -1;
  TextStyle gridLabelStyle_{};
  TextStyle statusStyle_{};
  std::unordered_map<const FeatureRecord*, LaidOutLabel> labels_;
};

}  // namespace cratera
