#include "presets.h"

#include <initializer_list>
#include <string_view>

#include "catalogue/feature_types.h"
#include "file_output.h"

namespace cratera {
namespace {

// The default subset with only `types` drawn (each labelled) and the crater size limit removed
// unless `craterSizeAbove` is positive.
UserSubset Showing(std::initializer_list<FeatureType> types, float craterSizeAbove = 0) {
  UserSubset subset = DefaultUserSubset(false);
  for (TypeAttributes& type : subset.typeAttributes) {
    type.showLabel = 0;
    type.showSize = 0;
    type.markKind = 0;
  }
  const UserSubset defaults = DefaultUserSubset(false);
  for (FeatureType code : types) {
    TypeAttributes& type = subset.typeAttributes[code];
    type = defaults.typeAttributes[code];
    type.showLabel = 1;
  }
  subset.sizeAboveOn = craterSizeAbove > 0 ? 1 : 0;
  if (craterSizeAbove > 0) subset.sizeAbove = craterSizeAbove;
  return subset;
}

}  // namespace

std::vector<Preset> ShippedPresets() {
  std::vector<Preset> presets;
  presets.push_back({"Craters over 40 km", Showing({kCrater}, 40)});
  presets.push_back({"Craters over 100 km", Showing({kCrater}, 100)});
  presets.push_back({"Maria and lakes", Showing({kMare, kLacus, kSinus})});
  presets.push_back({"Landing sites", Showing({kLandingSite})});
  presets.push_back({"Rilles and valleys", Showing({kRima, kVallis, kCatena})});
  presets.push_back(
      {"Mountains and ridges", Showing({kMons, kPromontorium, kRupes, kDorsum})});
  presets.push_back({"Everything labelled",
                     Showing({kCrater, kMare, kLacus, kMons, kVallis, kLandingSite,
                              kPromontorium, kRupes, kCatena, kDorsum, kRima, kSinus,
                              kOtherFeature})});
  return presets;
}

bool BuildPresets(const std::filesystem::path& folder, std::string& error) {
  for (Preset& preset : ShippedPresets()) {
    ClearTypeFontHandles(preset.subset);
    const std::string_view bytes(reinterpret_cast<const char*>(&preset.subset),
                                 sizeof preset.subset);
    if (!WriteFileAtomically(folder / (preset.name + ".LES"), bytes, error)) return false;
  }
  return true;
}

}  // namespace cratera
