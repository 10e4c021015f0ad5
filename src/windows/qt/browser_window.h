#pragma once

// The Browser (kind 141): pages through the close-up photographs of one group (a folder) or of
// all of them, in name order. "Prev" and "Next" step, "Find" goes to the photograph of a feature
// found with the Find dialog, "Resize" fits the window to each photograph and "Full" shows it at
// full size. A right click chooses the group; the keys step (Page Down, Right, Down forward;
// Page Up, Left, Up back; Home to the first) and a letter jumps to the first name that starts
// there. A double click selects the photograph's feature on the map.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/feature_record.h"
#include "images/closeup_index.h"
#include "images/image_object.h"
#include "images/qt/fitted_image_draw.h"
#include "shell/geometry.h"
#include "shell/qt/control_item.h"

namespace cratera {

class DisplayFilter;
class KindWindow;
struct Program;

// The tags of the Browser's controls (the core reports their clicks at x = −tag).
enum BrowserControlTag : int {
  kBrowserPrevTag = 1,
  kBrowserNextTag = 2,
  kBrowserFindTag = 143,
  kBrowserResizeTag = 144,
  kBrowserFullTag = 145,
};

// The first item of the group menu; the folders follow it.
inline constexpr int kAllFoldersItem = 1;

class BrowserWindow {
 public:
  // Runs the Find dialog; the feature found, or null when it was cancelled.
  using FindRunner = std::function<const FeatureRecord*()>;

  // Registers the routes of kind 141; they are removed when the object goes. The photographs are
  // under `photosFolder`, one folder per group.
  BrowserWindow(Program& program, DisplayFilter& filter, FindRunner runFind,
                std::filesystem::path photosFolder = std::filesystem::path(kCloseupsFolder));
  ~BrowserWindow();
  BrowserWindow(const BrowserWindow&) = delete;
  BrowserWindow& operator=(const BrowserWindow&) = delete;

  void Open(bool bringToFront);
  void Close(KindWindow& window);

  // Chooses item `item` of the group menu (1: every group; k + 1: the k-th folder). When the
  // photograph shown is not in the new group the user is asked whether to go to the nearest name
  // there (OK) or to stay with the group shown (Cancel).
  void ChooseFolder(int item);
  // Shows a photograph: `step` added to the current index (`relative`) or as the index itself,
  // or the photograph of `name` when one is given (the nearest name, after a message, when there
  // is none of that name). The index stays within the group. Returns -1 at the first photograph,
  // 1 at the last, 0 between.
  int ShowBrowserImage(int step, bool relative, const std::string* name = nullptr);
  // The photograph's feature becomes the selected feature; a beep when there is none.
  void SelectImageFeature();

  // ---- State, for tests ----
  std::size_t currentIndex() const { return current_; }
  std::size_t imageCount() const { return images_.images.size(); }
  const std::string& imageName() const { return imageName_; }
  const ImageObject* image() const { return image_.get(); }
  int chosenFolder() const { return chosen_; }
  // The group menu's items, in order.
  std::vector<std::string> FolderMenu() const;
  std::string Title() const;
  KindWindow* window() const;
  // Whether Prev and Next are enabled (while the window is open).
  bool prevEnabled() const { return prev_ && prev_->value != 0; }
  bool nextEnabled() const { return next_ && next_->value != 0; }

 private:
  void Paint(KindWindow& window);
  void Click(KindWindow& window, Point point);
  void RightClick(KindWindow& window, Point point);
  void Key(KindWindow& window, int key);
  void EnsureControls(KindWindow& window);
  void UpdateTitle();
  void UpdateButtons();
  void ResizeToImage(KindWindow& window);
  // The outer rectangle at the corner of `outer` that fits the photograph (with Resize).
  Rect FittedToImage(KindWindow& window, const Rect& outer);
  // The group of menu item `item`: its folder and how deep to look.
  void BuildGroup(int item, ImageFolderDB& group) const;

  Program& program_;
  DisplayFilter& filter_;
  FindRunner runFind_;
  std::filesystem::path photosFolder_;

  ImageFolderDB folders_;  // the groups (folder names)
  ImageFolderDB images_;   // the photographs of the chosen group, sorted
  int chosen_ = -1;        // the chosen menu item; -1 before the first choice
  std::size_t current_ = 0;
  std::string imageName_;  // the display name of the photograph shown (kept while closed)
  std::unique_ptr<ImageObject> image_;
  bool landingSite_ = false;
  bool opening_ = false;
  bool refitWhenFramed_ = false;  // fitted before the window's frame was known  // the window is being opened (it is placed once, at the end)  // the photograph shows a landing site (never turned)

  std::optional<ControlItem> prev_, next_, find_, resize_, full_;
  KindWindow* controlsParent_ = nullptr;
};

}  // namespace cratera
