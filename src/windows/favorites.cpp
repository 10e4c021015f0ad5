#include "windows/favorites.h"

#include <system_error>
#include <utility>

#include "images/image_folder.h"

namespace cratera {
namespace {

constexpr std::string_view kExtension = ".LES";

void Append(std::vector<Favorite>& entries, const std::filesystem::path& folder, bool shipped) {
  ImageFolderDB db;
  BuildImageFolderDB(db, folder, 1, kCollectFiles, ImageFolderMode::kSubsets);
  for (std::size_t i = 0; i < db.images.size(); ++i) {
    if (db.images[i].name.size() > kMaxFavoriteFileName) continue;
    entries.push_back({db.images[i].name, ImageEntryPath(db, i), shipped});
  }
}

}  // namespace

std::string FavoriteDisplayName(const Favorite& favorite) {
  const std::string& name = favorite.fileName;
  if (name.size() >= kExtension.size()) return name.substr(0, name.size() - kExtension.size());
  return name;
}

FavoritesList::FavoritesList(std::filesystem::path shippedFolder, std::filesystem::path userFolder)
    : shippedFolder_(std::move(shippedFolder)), userFolder_(std::move(userFolder)) {}

bool FavoritesList::Reload() {
  entries_.clear();
  std::error_code status;
  const bool shippedThere = std::filesystem::is_directory(shippedFolder_, status);
  if (shippedThere) Append(entries_, shippedFolder_, true);
  if (!userFolder_.empty()) Append(entries_, userFolder_, false);
  return shippedThere;
}

bool FavoritesList::NameUsable(std::string_view name) const {
  if (name.empty()) return false;
  for (const Favorite& favorite : entries_)
    if (FavoriteDisplayName(favorite) == name) return false;
  return true;
}

FavoritesList::SaveResult FavoritesList::Save(std::string_view name, const UserSubset& subset,
                                              FileTable& files) {
  if (!NameUsable(name) || name.find('/') != std::string_view::npos)
    return SaveResult::kNameRefused;
  if (userFolder_.empty()) return SaveResult::kWriteFailed;
  const std::string fileName = std::string(name) + std::string(kExtension);
  const std::filesystem::path target = userFolder_ / fileName;
  if (target.string().size() > kMaxFavoritePath || fileName.size() > kMaxFavoriteFileName)
    return SaveResult::kPathTooLong;
  std::error_code status;
  std::filesystem::create_directories(userFolder_, status);
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  FileRef ref = 0;
  if (files.FileOpen(temporary.string(), true, ref) != kFileOk) return SaveResult::kWriteFailed;
  if (WriteSubsetFile(files, ref, subset) != kFileOk) {
    std::filesystem::remove(temporary, status);
    return SaveResult::kWriteFailed;
  }
  std::filesystem::rename(temporary, target, status);
  if (status) {
    std::filesystem::remove(temporary, status);
    return SaveResult::kWriteFailed;
  }
  Reload();
  return SaveResult::kSaved;
}

FavoritesList::DeleteResult FavoritesList::Delete(int index) {
  if (index < 0 || index >= count()) return DeleteResult::kNoSuchEntry;
  const Favorite& favorite = entries_[static_cast<std::size_t>(index)];
  if (favorite.shipped) return DeleteResult::kShipped;
  const bool removed = FileTable::FileDelete(favorite.path.string()) == kFileOk;
  Reload();
  return removed ? DeleteResult::kDeleted : DeleteResult::kFailed;
}

bool FavoritesList::Load(int index, UserSubset& subset, FileTable& files,
                         const LabelFontHooks& hooks) const {
  if (index < 0 || index >= count()) return true;
  FileRef ref = 0;
  if (files.FileOpen(entries_[static_cast<std::size_t>(index)].path.string(), false, ref) !=
      kFileOk)
    return true;
  return ReadSubsetFile(files, ref, subset, hooks);
}

}  // namespace cratera
