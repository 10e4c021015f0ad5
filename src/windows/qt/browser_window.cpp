#include "windows/qt/browser_window.h"

#include <QMenu>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "catalogue/display_filter.h"
#include "catalogue/feature_types.h"
#include "catalogue/feature_values.h"
#include "images/image_fit.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/popup_menus.h"
#include "shell/qt/program.h"
#include "shell/qt/qt_text.h"
#include "shell/window_kinds.h"
#include "tools/display_options.h"
#include "windows/qt/client_fit.h"

namespace cratera {
namespace {

// The controls' ids in the table of window controls.
constexpr int kPrevControl = 128;
constexpr int kNextControl = 129;
constexpr int kFindControl = 143;
constexpr int kResizeControl = 144;
constexpr int kFullControl = 145;

// The Resize box: where the table puts it, a little wider than the table's.
constexpr int kResizeBoxLeft = 110;
constexpr int kResizeBoxWidth = 55;
constexpr int kControlTop = 2;
constexpr int kControlHeight = 20;

// The strip of controls along the top; the photograph goes below it.
constexpr int kControlStripHeight = 22;
// With "Resize", the window fits each photograph: at least this wide (the controls must show),
// with this much room beside and below it.
constexpr int kResizeMinimumWidth = 280;
constexpr int kResizeExtraWidth = 8;
constexpr int kResizeExtraHeight = 52;
constexpr double kBrowserLargestScale = 3.0;

// Message 12905: "Image not found in this group. Going to nearest alphabetical feature".
constexpr int kImageNotInGroupMessage = 5;

}  // namespace

BrowserWindow::BrowserWindow(Program& program, DisplayFilter& filter, FindRunner runFind,
                             std::filesystem::path photosFolder)
    : program_(program),
      filter_(filter),
      runFind_(std::move(runFind)),
      photosFolder_(std::move(photosFolder)) {
  KindRoutes& routes = program_.core.routes(kBrowserKind);
  routes.paint = [this](KindWindow& window) { Paint(window); };
  routes.click = [this](KindWindow& window, Point point) { Click(window, point); };
  routes.doubleClick = [this](KindWindow&, Point point, bool) {
    if (point.y >= kControlStripHeight) SelectImageFeature();
  };
  routes.rightClick = [this](KindWindow& window, Point point) { RightClick(window, point); };
  routes.key = [this](KindWindow& window, int key) { Key(window, key); };
  routes.open = [this](bool bringToFront) { Open(bringToFront); };
  routes.close = [this](KindWindow& window) { Close(window); };
  // The map's orientation changed: the photograph turns with it.
  routes.refresh = [this] {
    if (KindWindow* open = window()) program_.port.RefreshWindow(open);
  };
}

BrowserWindow::~BrowserWindow() { program_.core.routes(kBrowserKind) = KindRoutes{}; }

KindWindow* BrowserWindow::window() const { return program_.core.windowOfKind(kBrowserKind); }

std::string BrowserWindow::Title() const {
  if (images_.images.empty()) return "No Images to Browse";
  return "Browsing " + imageName_ + ". Photo:" + std::to_string(current_ + 1) + " of " +
         std::to_string(images_.images.size());
}

std::vector<std::string> BrowserWindow::FolderMenu() const {
  std::vector<std::string> items{"All Folders and Images"};
  items.insert(items.end(), folders_.folders.begin(), folders_.folders.end());
  return items;
}

// ---- Opening and closing ----

void BrowserWindow::Open(bool bringToFront) {
  Port& port = program_.port;
  if (program_.core.ShowOpenWindow(kBrowserKind, bringToFront)) return;
  KindWindow* created = program_.core.CreateKindWindow(kBrowserKind);
  if (created == nullptr) return;
  DisplayOptions& options = program_.core.displayOptions();
  options.browserOpen = 1;
  port.SetPort(created);
  EnsureControls(*created);

  BuildImageFolderDB(folders_, photosFolder_, 2, kCollectFolders, ImageFolderMode::kPhotographs);
  // The groups in name order, as a listing of the folders would give them on most systems.
  std::sort(folders_.folders.begin(), folders_.folders.end(),
            [](const std::string& a, const std::string& b) {
              return QString::compare(toQString(a), toQString(b), Qt::CaseInsensitive) < 0;
            });
  chosen_ = -1;
  opening_ = true;
  ChooseFolder(kAllFoldersItem);
  opening_ = false;
  // Placed once, at its rectangle or fitted to the photograph there: a second placement before
  // the window manager frames the window would be undone by the first.
  Rect place = IsEmptyRect(options.browserRect)
                   ? port.WindowOuterRect(created)
                   : ClampToDesktop(options.browserRect, DesktopClientRect());
  if (image_ && options.browserResize != 0) {
    place = FittedToImage(*created, place);
    refitWhenFramed_ = FrameStillUnknown(*created);
  }
  port.PlaceWindow(created, place);
  created->show();
  created->raise();
  port.RefreshWindow(created);
}

void BrowserWindow::Close(KindWindow& closing) {
  refitWhenFramed_ = false;
  DisplayOptions& options = program_.core.displayOptions();
  options.browserRect = program_.port.WindowOuterRect(&closing);
  options.browserOpen = 0;
  FreeImageObject(image_);
  prev_.reset();
  next_.reset();
  find_.reset();
  resize_.reset();
  full_.reset();
  controlsParent_ = nullptr;
  closing.destroyWindow();
}

void BrowserWindow::EnsureControls(KindWindow& target) {
  if (controlsParent_ == &target) return;
  const DisplayOptions& options = program_.core.displayOptions();
  const auto make = [&target](int id, int tag) {
    ControlItem item = CreateControlItem(id, &target);
    SetControlTag(item, tag);
    // The keys stay with the window, which steps through the photographs with them.
    item.window->setFocusPolicy(Qt::NoFocus);
    return item;
  };
  prev_ = make(kPrevControl, kBrowserPrevTag);
  next_ = make(kNextControl, kBrowserNextTag);
  find_ = make(kFindControl, kBrowserFindTag);
  resize_ = make(kResizeControl, kBrowserResizeTag);
  // Wide enough for its caption, up to where Prev begins.
  SizeControlItem(*resize_, kResizeBoxWidth, kControlHeight);
  MoveControlItem(*resize_, kResizeBoxLeft, kControlTop);
  full_ = make(kFullControl, kBrowserFullTag);
  SetCheckBox(*resize_, options.browserResize != 0 ? 1 : 0);
  SetCheckBox(*full_, options.browserFull != 0 ? 1 : 0);
  controlsParent_ = &target;
}

// ---- Groups and photographs ----

void BrowserWindow::BuildGroup(int item, ImageFolderDB& group) const {
  const bool all = item <= kAllFoldersItem ||
                   static_cast<std::size_t>(item - 2) >= folders_.folders.size();
  if (all) {
    BuildImageFolderDB(group, photosFolder_, 2, kCollectFiles, ImageFolderMode::kPhotographs);
  } else {
    BuildImageFolderDB(group, photosFolder_ / folders_.folders[static_cast<std::size_t>(item - 2)],
                       1, kCollectFiles, ImageFolderMode::kPhotographs);
  }
  SortImageFolderDB(group);
}

void BrowserWindow::ChooseFolder(int item) {
  if (item == chosen_) return;
  ImageFolderDB group;
  BuildGroup(item, group);
  if (!imageName_.empty() && FindImageByName(group, imageName_) >= group.images.size()) {
    // The photograph shown is not in that group: the nearest name there, or stay.
    if (!AskAttention(kImageNotInGroupMessage, imageName_)) return;
    images_ = std::move(group);
    chosen_ = item;
    const std::size_t nearest = NearestImageByName(images_, imageName_);
    (void)ShowBrowserImage(static_cast<int>(nearest), false);
    return;
  }
  images_ = std::move(group);
  chosen_ = item;
  if (imageName_.empty()) {
    (void)ShowBrowserImage(0, false);
  } else {
    const std::string name = imageName_;
    (void)ShowBrowserImage(0, false, &name);
  }
}

int BrowserWindow::ShowBrowserImage(int step, bool relative, const std::string* name) {
  const auto count = static_cast<std::ptrdiff_t>(images_.images.size());
  std::ptrdiff_t index = 0;
  if (name != nullptr) {
    std::size_t found = FindImageByName(images_, *name);
    if (found >= images_.images.size()) {
      (void)AskAttention(kImageNotInGroupMessage);
      found = NearestImageByName(images_, *name);
    }
    index = static_cast<std::ptrdiff_t>(found);
  } else {
    index = relative ? static_cast<std::ptrdiff_t>(current_) + step : step;
  }
  index = std::clamp<std::ptrdiff_t>(index, 0, std::max<std::ptrdiff_t>(0, count - 1));
  const int place = index == count - 1 ? 1 : index == 0 ? -1 : 0;
  current_ = static_cast<std::size_t>(index);

  KindWindow* open = window();
  if (open != nullptr) program_.port.InvalidateWindow(open);
  FreeImageObject(image_);
  landingSite_ = false;
  if (count > 0) {
    std::string shown;
    const ImageEntryStatus status = LoadImageEntry(images_, index, shown, image_);
    if (!shown.empty()) imageName_ = shown;
    if (status == ImageEntryStatus::kNotLoaded) ShowProblem(3, shown);
    landingSite_ = filter_.FindFeature(imageName_, kFindExactMatch, kLandingSite, true, true) !=
                   nullptr;
  }
  UpdateTitle();
  UpdateButtons();
  if (open != nullptr && image_ && program_.core.displayOptions().browserResize != 0)
    ResizeToImage(*open);
  if (open != nullptr) program_.port.RefreshWindow(open);
  return place;
}

Rect BrowserWindow::FittedToImage(KindWindow& target, const Rect& outer) {
  const int width = std::max(RectWidth(image_->bounds), kResizeMinimumWidth) + kResizeExtraWidth;
  const int height = RectHeight(image_->bounds) + kResizeExtraHeight;
  return OuterRectForClient(program_.port, target, Point{outer.left, outer.top}, width, height);
}

void BrowserWindow::ResizeToImage(KindWindow& target) {
  if (opening_ || !image_) return;  // the opening places the window itself
  Port& port = program_.port;
  port.PlaceWindow(&target, FittedToImage(target, port.WindowOuterRect(&target)));
  target.raise();
}

void BrowserWindow::UpdateTitle() {
  if (KindWindow* open = window()) {
    const QString title = toQString(Title());
    if (open->windowTitle() != title) open->setWindowTitle(title);
  }
}

// Prev is disabled at the first photograph and Next at the last; with a single photograph only
// Next is, and with none both.
void BrowserWindow::UpdateButtons() {
  if (!prev_ || !next_) return;
  const std::size_t count = images_.images.size();
  const bool last = count == 0 || current_ + 1 >= count;
  const bool first = count == 0 || (!last && current_ == 0);
  EnableControlItem(*prev_, first ? 1 : 0);
  EnableControlItem(*next_, last ? 1 : 0);
}

void BrowserWindow::SelectImageFeature() {
  if (imageName_.empty()) {
    beep();
    return;
  }
  const DisplayOptions& options = program_.core.displayOptions();
  const int position = filter_.findBox().typePosition;
  const FeatureRecord* found = filter_.FindFeature(
      imageName_, options.findExactMatch != 0 ? kFindExactMatch : kFindOrdinary,
      FeatureTypeFromMenuPosition(position), position != 0, true);
  if (found == nullptr) {
    beep();
    return;
  }
  filter_.AddToDisplayList(found);
  filter_.SetSelected(found, true);
  program_.core.GoToSelectedFeature();
}

// ---- Events ----

void BrowserWindow::Paint(KindWindow& target) {
  Port& port = program_.port;
  if (refitWhenFramed_ && FrameKnown(target)) {
    // Fitted before the window manager had framed any companion: fitted again with the frame.
    refitWhenFramed_ = false;
    QTimer::singleShot(0, &target, [this, &target] { ResizeToImage(target); });
  }
  EnsureControls(target);
  const Rect client = port.PortRect(&target);
  port.EraseRect(client);
  const DisplayOptions& options = program_.core.displayOptions();
  FitRequest request;
  request.area = Rect{client.left, client.top + kControlStripHeight, client.right, client.bottom};
  request.style = FitStyle::kBrowser;
  request.largestScale = kBrowserLargestScale;
  request.fullSize = options.browserFull != 0;
  ImageOrientation orientation;
  if (!landingSite_) orientation = {options.northUp == 0, options.eastOnRight == 0};
  port.SaveState();
  port.ClipToRect(request.area);
  (void)DrawFittedImage(port, image_.get(), request, orientation);
  port.RestoreState();
}

void BrowserWindow::Click(KindWindow& target, Point point) {
  if (point.x >= 0) return;
  DisplayOptions& options = program_.core.displayOptions();
  switch (-point.x) {
    case kBrowserPrevTag:
      (void)ShowBrowserImage(-1, true);
      break;
    case kBrowserNextTag:
      (void)ShowBrowserImage(1, true);
      break;
    case kBrowserFindTag:
      if (runFind_) {
        if (const FeatureRecord* found = runFind_()) {
          const std::string name(NameText(*found));
          (void)ShowBrowserImage(0, false, &name);
        }
      }
      break;
    case kBrowserResizeTag:
      options.browserResize = options.browserResize != 0 ? 0 : 1;
      if (resize_) SetCheckBox(*resize_, options.browserResize);
      if (options.browserResize != 0 && image_) ResizeToImage(target);
      break;
    case kBrowserFullTag:
      options.browserFull = options.browserFull != 0 ? 0 : 1;
      if (full_) SetCheckBox(*full_, options.browserFull);
      program_.port.RefreshWindow(&target);
      break;
    default:
      break;
  }
}

void BrowserWindow::RightClick(KindWindow& target, Point point) {
  const std::unique_ptr<QMenu> menu = NewPopupMenu();
  const std::vector<std::string> items = FolderMenu();
  for (std::size_t i = 0; i < items.size(); ++i)
    AppendMenuText(*menu, items[i], static_cast<int>(i) + 1);
  const int chosen = TrackPopupChoice(*menu, &target, point, chosen_);
  ChooseFolder(chosen);
}

void BrowserWindow::Key(KindWindow&, int key) {
  switch (key) {
    case kVkNext:
    case kVkRight:
    case kVkDown:
      (void)ShowBrowserImage(1, true);
      return;
    case kVkPrior:
    case kVkLeft:
    case kVkUp:
      (void)ShowBrowserImage(-1, true);
      return;
    case kVkHome:
      (void)ShowBrowserImage(0, false);
      return;
    default:
      break;
  }
  if (key >= 'A' && key <= 'Z') {
    const std::string letter(1, static_cast<char>(key));
    const std::size_t nearest = NearestImageByName(images_, letter);
    (void)ShowBrowserImage(static_cast<int>(nearest), false);
  }
}

}  // namespace cratera
