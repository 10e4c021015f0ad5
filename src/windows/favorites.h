#pragma once

// The favorites: display subsets saved as ".LES" files. The shipped presets live in the
// "Presets" folder beside the program and are never written; the user's own favorites live in
// "Presets" under the user's data folder. The list holds both, the shipped ones first, each in
// the order its folder listing returns them.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shell/file_table.h"
#include "tools/subset_file.h"
#include "tools/user_subset.h"

namespace cratera {

// Longest favorite file name kept (the name and ".LES").
inline constexpr std::size_t kMaxFavoriteFileName = 71;
// A favorite's folder and file name together stay under this many characters.
inline constexpr std::size_t kMaxFavoritePath = 253;

struct Favorite {
  std::string fileName;  // as listed, with its extension
  std::filesystem::path path;
  bool shipped = false;
};

class FavoritesList {
 public:
  FavoritesList(std::filesystem::path shippedFolder, std::filesystem::path userFolder);

  // Rescans both folders. False when the shipped folder cannot be listed (the presets are
  // missing); the user's favorites are listed still.
  bool Reload();
  const std::vector<Favorite>& entries() const { return entries_; }
  int count() const { return static_cast<int>(entries_.size()); }
  const std::filesystem::path& userFolder() const { return userFolder_; }

  // A name may be used when it is not empty and no listed favorite has it (byte for byte, so
  // letter case matters).
  [[nodiscard]] bool NameUsable(std::string_view name) const;

  enum class SaveResult { kSaved, kNameRefused, kPathTooLong, kWriteFailed };
  // Writes `subset` as the user's favorite `name` (whole, under a temporary name, then renamed)
  // and rescans.
  SaveResult Save(std::string_view name, const UserSubset& subset, FileTable& files);

  enum class DeleteResult { kDeleted, kShipped, kNoSuchEntry, kFailed };
  // Deletes the user's favorite at 0-based `index` and rescans; shipped presets are kept.
  DeleteResult Delete(int index);

  // Reads the favorite at 0-based `index` into `subset`. Returns true when the read failed (a
  // missing, short or foreign file); `subset` is then as the read left it.
  [[nodiscard]] bool Load(int index, UserSubset& subset, FileTable& files,
                          const LabelFontHooks& hooks) const;

 private:
  std::filesystem::path shippedFolder_;
  std::filesystem::path userFolder_;
  std::vector<Favorite> entries_;
};

// The name shown for a favorite: its file name without the ".LES".
[[nodiscard]] std::string FavoriteDisplayName(const Favorite& favorite);

}  // namespace cratera
