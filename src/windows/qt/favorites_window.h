#pragma once

// The Favorites window (kind 143): the shipped presets and the user's own favorites, each a
// saved display subset. A click on a row loads it and refilters the map. "Add" saves the current
// subset under a new name through the Save Favorite dialog (143), as File/Save As does; "Delete"
// removes the selected favorite of the user's after asking (a shipped preset stays).

#include <filesystem>
#include <optional>
#include <string>

#include "shell/file_table.h"
#include "shell/geometry.h"
#include "shell/qt/control_item.h"
#include "shell/qt/dialog_items.h"
#include "windows/favorites.h"
#include "windows/feature_lists.h"

namespace cratera {

class DisplayFilter;
class KindWindow;
struct Program;

inline constexpr int kSaveFavoriteDialog = 143;
inline constexpr int kFavoriteNameItem = 1140;
// File/Save As.
inline constexpr int kSaveAsCommand = 57604;

// The tags of the window's buttons (the core reports their clicks at x = −tag).
inline constexpr int kFavoritesAddTag = 1;
inline constexpr int kFavoritesDeleteTag = 2;

// "Presets" in the user's data folder; empty when the user has none.
[[nodiscard]] std::filesystem::path UserPresetsFolder();

class FavoritesWindow {
 public:
  // Registers the routes of kind 143, the Save Favorite dialog and File/Save As; all are removed
  // when the object goes. The shipped presets are read from `shippedFolder`, the user's kept in
  // `userFolder`.
  FavoritesWindow(Program& program, DisplayFilter& filter, std::filesystem::path shippedFolder,
                  std::filesystem::path userFolder);
  ~FavoritesWindow();
  FavoritesWindow(const FavoritesWindow&) = delete;
  FavoritesWindow& operator=(const FavoritesWindow&) = delete;

  void Open(bool bringToFront);
  void Close(KindWindow& window);
  // Rescans the presets and the user's favorites; "Missing Settings! Reinstall." without presets.
  void ReloadFavorites();
  // Loads 1-based `row` as a click on it does; row 0 selects nothing; rows past the list or
  // negative are ignored.
  void Select(int row);
  // Asks for a name and saves the current subset under it. True when saved.
  bool AddFavorite();
  // Deletes the selected favorite after asking.
  void DeleteFavorite();

  // ---- The dialog's initialiser and command handler ----
  void InitialiseDialog(DialogItems& items);
  bool DialogCommand(DialogItems& items, int controlId, int notification);

  // ---- State, for tests ----
  const FavoritesList& favorites() const { return favorites_; }
  int selectedRow() const { return selected_; }
  ListLayout layout() const;
  KindWindow* window() const;

 private:
  void Paint(KindWindow& window);
  void Click(KindWindow& window, Point point);
  void Key(KindWindow& window, int key);
  void Relayout(KindWindow& window);
  void ScrollTo(KindWindow& window, int offset);
  void EnsureButtons(KindWindow& window);
  void Repaint();

  Program& program_;
  DisplayFilter& filter_;
  FavoritesList favorites_;
  FileTable files_;
  int selected_ = 0;
  int scrollOffset_ = 0;
  std::string acceptedName_;
  std::optional<ControlItem> addButton_;
  std::optional<ControlItem> deleteButton_;
  KindWindow* buttonParent_ = nullptr;
};

}  // namespace cratera
