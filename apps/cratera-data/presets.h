#pragma once

// The shipped favorites: display subsets written as ".LES" files into the runtime "Presets"
// folder, each a variation of the default subset.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/user_subset.h"

namespace cratera {

struct Preset {
  std::string name;  // the file name without ".LES"
  UserSubset subset;
};

// The shipped presets, in the order they are written.
[[nodiscard]] std::vector<Preset> ShippedPresets();

// Writes every shipped preset into `folder` as name + ".LES" (each written whole under a
// temporary name and renamed). False with `error` set when a file cannot be written.
[[nodiscard]] bool BuildPresets(const std::filesystem::path& folder, std::string& error);

}  // namespace cratera
