#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace cratera {

struct CloseupPhotosReport {
  std::size_t closeups = 0;       // photographs under Images/Closeups/
  std::size_t folders = 0;        // their folders
  std::size_t guidePictures = 0;  // pictures under Guide/
  std::size_t written = 0;        // files whose bytes changed (the rest were left alone)
  std::size_t removed = 0;        // photographs of features no longer in the plan
};

// Builds the close-up photographs and the Guide's feature pictures of the runtime tree
// `runtimeRoot` from the relief map and the catalogue under `dataSourceDir`:
// - Images/Closeups/<folder>/<name>.CraI, an enciphered JPEG for each planned close-up (see
//   closeup_plan.h), and no other .CraI file under Images/Closeups/;
// - Guide/Man on the Moon/<name>.jpg, a plain JPEG of each spacecraft site;
// - Guide/<folder>/<file> for each row of guide/pictures.tsv (when the file exists).
// Files whose bytes would not change are not rewritten, so that a rebuild touches nothing.
// Returns false with a message when a source is missing or malformed (a pictures.tsv row naming
// a feature the catalogue lacks is named with its line) or a file cannot be written.
[[nodiscard]] bool BuildCloseupPhotos(const std::filesystem::path& dataSourceDir,
                                      const std::filesystem::path& runtimeRoot,
                                      CloseupPhotosReport& report, std::string& error);

}  // namespace cratera
