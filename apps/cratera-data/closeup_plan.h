#pragma once

// Which close-up photographs the data build makes, under which names and in which folders; and
// the pictures the Guide asks for (data/guide/pictures.tsv and the landing-site pictures).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "feature_selection.h"

namespace cratera {

// The atlas lists at most this many photographs and folders (see images/image_folder.h).
inline constexpr std::size_t kMostCloseupFolders = 20;
inline constexpr std::size_t kMostCloseupsPerFolder = 3325;

// Close-ups are made for every feature of this interest level and above, and for every
// spacecraft site.
inline constexpr int kLeastCloseupInterest = 3;

struct PlannedCloseup {
  std::string folder;      // under Images/Closeups/, no dots
  std::string fileName;    // without the extension, see CloseupFileName
  std::string sourceName;  // the feature's name in its source (UTF-8), for messages
  double latitudeDeg = 0;
  double longitudeDeg = 0;
  double sizeKm = 0;
  bool spacecraftSite = false;  // too small to see: the picture marks its centre
};

// The file name a feature's photograph takes (without extension), from its catalogue name
// (loader text): accented letters become plain ones, as the photograph search folds them; dots
// go, as the search drops them ("C. Mayer" gives "C Mayer"); a slash or a backslash becomes a
// hyphen and an underscore a space, since the listing cuts a display name at its first
// underscore; other characters that a file name cannot portably hold are dropped.
std::string CloseupFileName(std::string_view loaderName);

// The folder of a feature's photograph: craters by initial ("Craters A-L", "Craters M-Z"),
// then "Maria and Lakes", "Mountains", "Valleys and Rilles", "Ridges and Scarps",
// "Landing Sites", "Other Features".
std::string CloseupFolderFor(const CatalogueEntry& entry, std::string_view fileName);

// The close-ups of the catalogue: every feature of interest level kLeastCloseupInterest and
// above and every spacecraft site, but no lettered satellite crater (the photograph search
// finds its parent's). Two features whose file names would be the same regardless of case keep
// the first; the second is reported in `skipped`.
std::vector<PlannedCloseup> PlanCloseups(const std::vector<CatalogueEntry>& entries,
                                         std::vector<std::string>& skipped);

// False, with a message, when the plan holds more folders or more photographs in one folder
// than the atlas lists.
[[nodiscard]] bool CheckCloseupFolders(const std::vector<PlannedCloseup>& plan, std::string& error);

// The number of distinct folders of a plan.
std::size_t CloseupFolderCount(const std::vector<PlannedCloseup>& plan);

// The Guide's picture of a spacecraft site: the site's name with every character other than
// A-Z, a-z, 0-9, space and hyphen removed, and ".jpg" ("Chang'e 3" gives "Change 3.jpg").
std::string LandingSitePictureName(std::string_view siteName);

// One row of data/guide/pictures.tsv: a close-up of `feature` for a Guide page.
struct GuidePictureRow {
  std::string folder;   // under Guide/, one folder name
  std::string file;     // a ".jpg" name
  std::string feature;  // a catalogue name, as the gazetteer spells it or as the catalogue has it
  double widthKm = 0;   // the frame; 0 when the row leaves it empty (three times the size)
  int line = 0;
};

inline constexpr std::string_view kGuidePicturesHeader = "folder\tfile\tfeature\twidth_km";

// Reads pictures.tsv: the header line, then one row per picture (empty lines are skipped).
// False with a message naming `fileName` and the line of the first bad row: a missing field, a
// folder or file that would leave its folder, a file not ending in ".jpg", a width that is not a
// positive number.
[[nodiscard]] bool ParseGuidePictures(std::string_view text, std::string_view fileName,
                                      std::vector<GuidePictureRow>& rows, std::string& error);

// The catalogue entry a row names, matched by its source name or its catalogue name; null when
// there is none.
const CatalogueEntry* FindGuidePictureFeature(const std::vector<CatalogueEntry>& entries,
                                              std::string_view feature);

}  // namespace cratera
