#pragma once

// Folder listings for the image browser and the favorites: the folders and the files found under
// a start folder, in the order the file system returns them, kept as one folder table and one
// file table whose entries refer back to their folder.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace cratera {

// Which file names a listing accepts (the extension is compared without regard to case).
enum class ImageFolderMode {
  kPhotographs = 0,  // ".CraI" and ".jpg" photographs
  kSubsets = 1,      // ".LES" display-subset files
};

// What a listing collects.
enum ImageFolderWhat { kCollectFiles = 1, kCollectFolders = 2 };

inline constexpr std::size_t kMaxFolderImages = 3325;
inline constexpr std::size_t kMaxFolderFolders = 20;
inline constexpr std::size_t kMaxImageNameLength = 63;
inline constexpr int kMaxFolderDepth = 10;

struct ImageFolderEntry {
  std::string name;  // the file name, cut to kMaxImageNameLength characters
  int folder = -1;   // index into ImageFolderDB::folders
};

struct ImageFolderDB {
  // Folder paths, each ending in a separator; with kCollectFolders, folder names instead.
  std::vector<std::string> folders;
  std::vector<ImageFolderEntry> images;
};

// Empties `db` and lists `start` (a folder) down to `maxDepth` levels below it (a negative or
// larger depth means kMaxFolderDepth). Folders and files whose names begin with a dot are
// skipped, as are empty files. Too many files or folders raise one alert each and the rest are
// ignored. Returns the number of items collected.
std::size_t BuildImageFolderDB(ImageFolderDB& db, const std::filesystem::path& start,
                               int maxDepth, int what, ImageFolderMode mode);

// The full path of entry `index`.
[[nodiscard]] std::filesystem::path ImageEntryPath(const ImageFolderDB& db, std::size_t index);

}  // namespace cratera
