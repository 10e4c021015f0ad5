#pragma once

// The close-up photographs as an index: the shipped photographs listed by BuildImageFolderDB,
// sorted by file name, looked up by a feature's name and loaded one at a time. The Close-ups
// window, the Browser and Feature Information each keep an index of their own.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "images/image_folder.h"
#include "images/image_object.h"

namespace cratera {

// The folder the close-up photographs are shipped in (below the data folder), one subfolder per
// group of features.
inline constexpr std::string_view kCloseupsFolder = "Images/Closeups";

// The name an entry is shown under: the file name without its extension and, when it holds an
// underscore, only what comes before the first underscore, less a space just before it (so that
// "Copernicus _2.CraI" shows as "Copernicus"). Windows-1252, like every name of the program: a
// file name in UTF-8 is converted.
[[nodiscard]] std::string ImageDisplayName(std::string_view fileName);

// Sorts the image table by display name (as FindImageByName compares names), then by file name,
// without regard to case.
void SortImageFolderDB(ImageFolderDB& db);

// The index of the photograph of the feature called `name` (Windows-1252), or the image count
// when there is none. Accents are folded and dots removed before comparing, on both sides, and
// case does not matter. A name is only matched whole: one entry whose display name is the name;
// otherwise, when the name ends in a word after a space, the name without that word (a lettered
// crater shows its parent's photograph). The first such entry in table order wins.
[[nodiscard]] std::size_t FindImageByName(const ImageFolderDB& db, std::string_view name);

// Where `name` stands among the sorted display names, compared without regard to case (after
// the same folding): the index of an entry of that name, or of the first one after it (the image
// count when it would come last).
[[nodiscard]] std::size_t NearestImageByName(const ImageFolderDB& db, std::string_view name);

enum class ImageEntryStatus {
  kLoaded,
  kEmptyIndex,   // nothing to load
  kNoFolder,     // the entry refers to no folder ("Oops!")
  kPathTooLong,  // folder and name together are 254 characters or more ("too long a path!")
  kNotLoaded,    // the file is missing or does not decode
};

// Loads entry `index` (below 0: the last; at or past the count: the first) into `object` and its
// display name into `displayName`. The entries that name no file raise their internal-error alert;
// a file that does not load leaves `object` without pixels and is the caller's to report (it
// knows the window). `temporaryFolder` receives the deciphered copy for the decoder (empty: the
// default one).
[[nodiscard]] ImageEntryStatus LoadImageEntry(const ImageFolderDB& db, std::ptrdiff_t index,
                                              std::string& displayName,
                                              std::unique_ptr<ImageObject>& object,
                                              const std::filesystem::path& temporaryFolder = {});

// The index LoadImageEntry loads for `index`.
[[nodiscard]] std::size_t WrapImageIndex(const ImageFolderDB& db, std::ptrdiff_t index);

}  // namespace cratera
