#include "tools/user_subset.h"

#include <array>
#include <initializer_list>

#include "catalogue/feature_types.h"
#include "shell/color.h"

namespace cratera {
namespace {


// Label positions of the 3 × 3 grid.
constexpr std::int16_t kPositionUpperRight = 2;
constexpr std::int16_t kPositionCentred = 4;
constexpr std::int16_t kPositionLowerRight = 8;
constexpr std::uint8_t kMarkCircleOutline = 8;

struct Channels {
  std::uint16_t red, green, blue;
};

// Default colours by type code, as 16-bit channels.
constexpr std::array<Channels, kTypeAttributesCount> kTypeColors = {{
    {0xBE00, 0xEE00, 0xB200},  // 0 all features
    {0xFF00, 0xFF00, 0xA000},  // 1 crater
    {0xF000, 0xF000, 0xF000},  // 2 mare
    {0xC000, 0xFFFA, 0xFA00},  // 3 lacus
    {0xDF00, 0x8C00, 0xFF00},  // 4 mons
    {0xBD00, 0x8800, 0x4800},  // 5 vallis
    {0x8000, 0x0000, 0x4000},  // 6 landing site
    {0xF000, 0x8000, 0x8000},  // 7 promontorium
    {0x8000, 0xF000, 0xF000},  // 8 rupes
    {0x4000, 0x4000, 0xF000},  // 9 catena
    {0xCE00, 0xCE00, 0xA000},  // 10 dorsum
    {0xFFFF, 0x4000, 0x4000},  // 11 rima
    {0xF000, 0xD000, 0xF000},  // 12 sinus
    {0x0000, 0x0000, 0x0000},  // 13 others
}};

void SetNameBound(unsigned char (&bound)[kNameBoundSize], char letter) {
  bound[0] = 1;
  bound[1] = static_cast<unsigned char>(letter);
}

}  // namespace

UserSubset DefaultUserSubset(bool autoScaleText) {
  UserSubset subset{};
  subset.subsetVersion = kUserSubsetVersion;
  subset.sizeAboveOn = 1;
  subset.sizeAbove = 40;
  subset.sizeBelowOn = 0;
  subset.sizeBelow = 10;
  subset.nameRangeOn = 0;
  SetNameBound(subset.nameFrom, 'A');
  SetNameBound(subset.nameTo, 'Z');
  subset.latitudeRangeOn = 0;
  subset.latitudeMin = -90;
  subset.latitudeMax = 90;
  subset.longitudeMin = -90;
  subset.longitudeMax = 90;

  for (int code = 0; code < kTypeAttributesCount; ++code) {
    TypeAttributes& type = subset.typeAttributes[code];
    type.labelPosition = kPositionCentred;
    type.wrapLabel = 1;
    type.arrowHead = 1;
    TextStyle& style = type.labelStyle;
    DefaultTextStyle(style);  // 12 point, plain, "Times New Roman", no font object
    style.scalesWithZoom = autoScaleText ? 1 : 0;
    style.brightenWithoutPhoto = 1;
    style.labelShadow = 1;
    const Channels& c = kTypeColors[static_cast<std::size_t>(code)];
    style.color = MakeColor(c.red, c.green, c.blue);
  }

  TypeAttributes& crater = subset.typeAttributes[kCrater];
  crater.showLabel = 1;
  crater.labelPosition = kPositionLowerRight;

  TypeAttributes& mare = subset.typeAttributes[kMare];
  mare.showLabel = 1;
  mare.labelStyle.size = 24;

  subset.typeAttributes[kLacus].showLabel = 1;

  TypeAttributes& landingSite = subset.typeAttributes[kLandingSite];
  landingSite.showLabel = 1;
  landingSite.labelPosition = kPositionUpperRight;
  landingSite.markKind = kMarkCircleOutline;
  landingSite.labelStyle.labelShadow = 0;
  landingSite.wrapLabel = 0;
  landingSite.leaderLine = 1;
  return subset;
}

void ClearTypeFontHandles(UserSubset& subset) {
  for (TypeAttributes& type : subset.typeAttributes) type.labelStyle.fontHandle = 0;
}

void SanitizeLoaded(UserSubset& subset) {
  constexpr unsigned char kLongestBound = kNameBoundSize - 1;
  for (unsigned char* bound : {subset.nameFrom, subset.nameTo}) {
    if (bound[0] > kLongestBound) bound[0] = kLongestBound;
  }
  for (TypeAttributes& type : subset.typeAttributes) {
    type.labelStyle.faceName[kFaceNameSize - 1] = '\0';
  }
}

}  // namespace cratera
