#include "images/image_folder.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <system_error>

#include "shell/alerts.h"

namespace cratera {
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

bool EndsWithIgnoringCase(std::string_view name, std::string_view ending) {
  return name.size() >= ending.size() &&
         EqualIgnoringCase(name.substr(name.size() - ending.size()), ending);
}

bool Accepted(std::string_view name, ImageFolderMode mode) {
  if (mode == ImageFolderMode::kSubsets) return EndsWithIgnoringCase(name, ".LES");
  return EndsWithIgnoringCase(name, ".CraI") || EndsWithIgnoringCase(name, ".jpg");
}

struct Listing {
  ImageFolderDB& db;
  int maxDepth;
  int what;
  ImageFolderMode mode;
  std::size_t refused = 0;
  bool foldersFull = false;

  void addFolder(const std::string& name) {
    if (db.folders.size() >= kMaxFolderFolders) {
      if (!foldersFull) reportProblem("Too many Folders!");
      foldersFull = true;
      return;
    }
    db.folders.push_back(name);
  }

  void addImage(const std::string& folderPath, const std::string& name) {
    if (db.images.size() >= kMaxFolderImages) {
      if (refused++ == 0) reportProblem(",Too many Images to Browse, using all we can!");
      return;
    }
    if (db.folders.empty() || !EqualIgnoringCase(db.folders.back(), folderPath)) {
      addFolder(folderPath);
    }
    if (db.folders.empty()) return;
    db.images.push_back({name.substr(0, kMaxImageNameLength),
                         static_cast<int>(db.folders.size()) - 1});
  }

  void search(const std::filesystem::path& folder, int depth) {
    std::error_code status;
    std::filesystem::directory_iterator it(folder, status);
    if (status) return;
    const std::string folderPath = (folder / "").string();
    for (; it != std::filesystem::directory_iterator(); it.increment(status)) {
      if (status) return;
      const std::string name = it->path().filename().string();
      if (name.empty() || name.front() == '.') continue;
      if (it->is_directory(status)) {
        if (what == kCollectFolders) addFolder(name);
        if (depth < maxDepth) search(it->path(), depth + 1);
      } else if (it->is_regular_file(status)) {
        const auto size = it->file_size(status);
        if (status || size == 0 || !Accepted(name, mode)) continue;
        if (what == kCollectFiles) addImage(folderPath, name);
      }
    }
  }
};

}  // namespace

std::size_t BuildImageFolderDB(ImageFolderDB& db, const std::filesystem::path& start,
                               int maxDepth, int what, ImageFolderMode mode) {
  db = ImageFolderDB{};
  if (maxDepth < 0 || maxDepth > kMaxFolderDepth) maxDepth = kMaxFolderDepth;
  Listing listing{db, maxDepth, what, mode};
  listing.search(start, 1);
  if (listing.refused > 0) {
    reportProblem(std::to_string(listing.refused) + " Too many Images Found to Browse.");
  }
  return what == kCollectFolders ? db.folders.size() : db.images.size();
}

std::filesystem::path ImageEntryPath(const ImageFolderDB& db, std::size_t index) {
  if (index >= db.images.size()) return {};
  const ImageFolderEntry& entry = db.images[index];
  if (entry.folder < 0 || static_cast<std::size_t>(entry.folder) >= db.folders.size()) return {};
  return std::filesystem::path(db.folders[static_cast<std::size_t>(entry.folder)]) / entry.name;
}

}  // namespace cratera
