#pragma once

// The display subset: which features the map shows and how each feature type is drawn. Stored
// whole as the settings value "UserSubset" and as ".LES" favorite files, so the layout is a file
// format: 1228 bytes, little-endian, every field at a fixed offset.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "shell/text_style.h"

namespace cratera {

static_assert(std::endian::native == std::endian::little, "stored records are little-endian");

// How one feature type is drawn (type code 0 stands for "All Features").
struct TypeAttributes {
  std::int32_t showSize;       // "Show feature size": draw the size outline
  std::int32_t showLabel;      // draw the label
  TextStyle labelStyle;        // font and colour of label, mark and outline; labelShadow: "3D Text"
  std::int16_t labelLimit;     // label cut to this many characters; 0 = no limit
  std::int16_t labelPosition;  // 0..8, a 3 × 3 grid around the anchor; out of range counts as 0
  std::uint8_t markKind;       // centre mark: 0 none, 1..12
  std::uint8_t wrapLabel;      // two-line labels
  std::uint8_t arrowHead;      // with leaderLine, an arrow head for features of 7 km or more
  std::uint8_t leaderLine;     // label set off from the feature and joined to it by a line
};
static_assert(sizeof(TypeAttributes) == 80);
static_assert(offsetof(TypeAttributes, showSize) == 0);
static_assert(offsetof(TypeAttributes, showLabel) == 4);
static_assert(offsetof(TypeAttributes, labelStyle) == 8);
static_assert(offsetof(TypeAttributes, labelLimit) == 72);
static_assert(offsetof(TypeAttributes, labelPosition) == 74);
static_assert(offsetof(TypeAttributes, markKind) == 76);
static_assert(offsetof(TypeAttributes, wrapLabel) == 77);
static_assert(offsetof(TypeAttributes, arrowHead) == 78);
static_assert(offsetof(TypeAttributes, leaderLine) == 79);

// Type codes 0..13.
inline constexpr int kTypeAttributesCount = 14;

// The version this program writes and accepts.
inline constexpr std::int16_t kUserSubsetVersion = 2;

// Lengths of the length-prefixed name bounds, length byte included.
inline constexpr std::size_t kNameBoundSize = 32;

struct UserSubset {
  std::int16_t subsetVersion;    // kUserSubsetVersion; a stored block with another value is refused
  std::int16_t reserved2;        // 0
  std::int32_t sizeAboveOn;      // "Size Greater than:"
  std::int32_t sizeBelowOn;      // "Size Less than:"
  std::int32_t nameRangeOn;      // "Name in Range:"
  std::int32_t latitudeRangeOn;  // "Latitude in Range:"
  float sizeAbove;               // km
  float sizeBelow;               // km
  unsigned char nameFrom[kNameBoundSize];  // length-prefixed; first letter, upper case
  unsigned char nameTo[kNameBoundSize];    // length-prefixed; last letter, upper case
  float latitudeMin;                       // degrees
  float latitudeMax;                       // degrees
  float longitudeMin;                      // degrees; automatic from the terminator unless
  float longitudeMax;                      //   a manual range is chosen
  TypeAttributes typeAttributes[kTypeAttributesCount];  // by type code
};
static_assert(sizeof(UserSubset) == 1228);
static_assert(offsetof(UserSubset, subsetVersion) == 0);
static_assert(offsetof(UserSubset, reserved2) == 2);
static_assert(offsetof(UserSubset, sizeAboveOn) == 4);
static_assert(offsetof(UserSubset, sizeBelowOn) == 8);
static_assert(offsetof(UserSubset, nameRangeOn) == 12);
static_assert(offsetof(UserSubset, latitudeRangeOn) == 16);
static_assert(offsetof(UserSubset, sizeAbove) == 20);
static_assert(offsetof(UserSubset, sizeBelow) == 24);
static_assert(offsetof(UserSubset, nameFrom) == 28);
static_assert(offsetof(UserSubset, nameTo) == 60);
static_assert(offsetof(UserSubset, latitudeMin) == 92);
static_assert(offsetof(UserSubset, latitudeMax) == 96);
static_assert(offsetof(UserSubset, longitudeMin) == 100);
static_assert(offsetof(UserSubset, longitudeMax) == 104);
static_assert(offsetof(UserSubset, typeAttributes) == 108);

// The subset of "Use Defaults": craters over 40 km, every type in its own colour, craters, maria,
// lacus and landing sites labelled. `autoScaleText` becomes every label style's scalesWithZoom
// ("Use Defaults" itself switches auto-scaling off and passes false). The colours are stored as
// they show over the photograph whether it is shown or not: a colour dimmed for a hidden
// photograph would stay dark once the photograph came back. The caller drops the user subset
// list.
[[nodiscard]] UserSubset DefaultUserSubset(bool autoScaleText);

// Clears the font handle of every type's label style without releasing anything: stored handles
// are stale.
void ClearTypeFontHandles(UserSubset& subset);

// Makes a block read from storage safe to use: the name bounds' length bytes are cut to their
// fields and every face name ends within its field. Font handles are left to
// ClearTypeFontHandles.
void SanitizeLoaded(UserSubset& subset);

}  // namespace cratera
