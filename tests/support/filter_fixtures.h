#pragma once

// Small catalogues and display subsets for the display filter's tests, plain and on windows.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "catalogue/feature_record.h"
#include "catalogue/feature_types.h"
#include "catalogue/feature_values.h"
#include "tools/user_subset.h"

namespace cratera::test_support {

struct Feature {
  std::string name;
  float latitude = 0;
  float longitude = 0;
  int diameterKm = 10;
  int type = kCrater;
  bool altName = false;
};

// One catalogue line; a space in the name is written as the placeholder byte.
inline std::string CatalogueLine(const Feature& f) {
  std::string name = f.name;
  for (char& c : name)
    if (c == ' ') c = '\xCA';
  char numbers[200];
  std::snprintf(numbers, sizeof numbers, " %g %c %g%c %d 0 %d %d 2 0 0 0 0 0\n",
                std::fabs(f.latitude), f.latitude < 0 ? 'S' : 'N', std::fabs(f.longitude),
                f.longitude < 0 ? 'W' : 'E', f.diameterKm, f.type, f.altName ? 1 : 0);
  return name + numbers;
}

// A record's name for failure messages and comparisons; "(none)" for no record.
inline std::string NameOf(const FeatureRecord* record) {
  return record == nullptr ? std::string("(none)") : std::string(NameText(*record));
}

inline void SetNameBound(unsigned char (&bound)[kNameBoundSize], std::string_view text) {
  std::memset(bound, 0, kNameBoundSize);
  bound[0] = static_cast<unsigned char>(text.size());
  std::memcpy(bound + 1, text.data(), text.size());
}

// A subset that lets everything through: every type labelled, no bounds, longitudes −90..90.
inline UserSubset OpenSubset() {
  UserSubset subset{};
  subset.subsetVersion = kUserSubsetVersion;
  subset.longitudeMin = -90;
  subset.longitudeMax = 90;
  subset.latitudeMin = -90;
  subset.latitudeMax = 90;
  SetNameBound(subset.nameFrom, "A");
  SetNameBound(subset.nameTo, "Z");
  for (TypeAttributes& type : subset.typeAttributes) type.showLabel = 1;
  return subset;
}

}  // namespace cratera::test_support
