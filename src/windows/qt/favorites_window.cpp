#include "windows/qt/favorites_window.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <string>
#include <utility>

#include "catalogue/display_filter.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "tools/display_options.h"
#include "tools/observing_log.h"
#include "windows/qt/list_selection.h"

namespace cratera {
namespace {

constexpr int kAddButtonId = 149;
constexpr int kDeleteButtonId = 150;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 20;
constexpr int kAddButtonX = 60;
constexpr int kDeleteButtonX = 115;
constexpr int kButtonTop = 2;
// Message 12907 asks before deleting; 12908 is the title when nothing is selected.
constexpr int kDeleteQuestion = 7;
constexpr int kNothingSelected = 8;

}  // namespace

std::filesystem::path UserPresetsFolder() {
  const std::filesystem::path data = UserDataFolder();
  return data.empty() ? data : data / "Presets";
}

FavoritesWindow::FavoritesWindow(Program& program, DisplayFilter& filter,
                                 std::filesystem::path shippedFolder,
                                 std::filesystem::path userFolder)
    : program_(program),
      filter_(filter),
      favorites_(std::move(shippedFolder), std::move(userFolder)) {
  KindRoutes& routes = program_.core.routes(kFavoritesKind);
  routes.paint = [this](KindWindow& window) { Paint(window); };
  routes.click = [this](KindWindow& window, Point point) { Click(window, point); };
  routes.key = [this](KindWindow& window, int key) { Key(window, key); };
  routes.relayout = [this](KindWindow& window) { Relayout(window); };
  routes.scroll = [this](KindWindow& window, int value) { ScrollTo(window, value); };
  routes.open = [this](bool bringToFront) { Open(bringToFront); };
  routes.close = [this](KindWindow& window) { Close(window); };
  registerDialogHandlers(
      kSaveFavoriteDialog, [this](DialogItems& items) { InitialiseDialog(items); },
      [this](DialogItems& items, int id, int notification) {
        return DialogCommand(items, id, notification);
      });
  program_.core.registerCommand(kSaveAsCommand, [this] { AddFavorite(); });
}

FavoritesWindow::~FavoritesWindow() {
  program_.core.routes(kFavoritesKind) = KindRoutes{};
  registerDialogHandlers(kSaveFavoriteDialog, DialogHandlers{});
  program_.core.registerCommand(kSaveAsCommand, {});
}

KindWindow* FavoritesWindow::window() const {
  return program_.core.windowOfKind(kFavoritesKind);
}

ListLayout FavoritesWindow::layout() const {
  return ListLayout::Favorites(program_.core.displayOptions().favoritesStyle.size);
}

// ---- Opening and closing ----

void FavoritesWindow::Open(bool bringToFront) {
  Port& port = program_.port;
  if (program_.core.ShowOpenWindow(kFavoritesKind, bringToFront)) return;
  KindWindow* created = program_.core.CreateKindWindow(kFavoritesKind);
  if (created == nullptr) return;
  DisplayOptions& options = program_.core.displayOptions();
  if (!IsEmptyRect(options.favoritesRect))
    port.PlaceWindow(created, ClampToDesktop(options.favoritesRect, DesktopClientRect()));
  options.favoritesOpen = 1;
  selected_ = 0;
  scrollOffset_ = 0;
  port.SetPort(created);
  EnsureButtons(*created);
  created->show();
  created->raise();
  ReloadFavorites();
}

void FavoritesWindow::Close(KindWindow& closing) {
  DisplayOptions& options = program_.core.displayOptions();
  options.favoritesRect = program_.port.WindowOuterRect(&closing);
  options.favoritesOpen = 0;
  program_.port.ReleaseTextStyleFont(options.favoritesStyle);
  addButton_.reset();
  deleteButton_.reset();
  buttonParent_ = nullptr;
  selected_ = 0;
  closing.destroyWindow();
}

void FavoritesWindow::EnsureButtons(KindWindow& target) {
  if (addButton_ && buttonParent_ == &target) return;
  if (addButton_) DisposeControlItem(*addButton_);
  if (deleteButton_) DisposeControlItem(*deleteButton_);
  addButton_ = CreateControlItem(kAddButtonId, &target);
  deleteButton_ = CreateControlItem(kDeleteButtonId, &target);
  SetControlTag(*addButton_, kFavoritesAddTag);
  SetControlTag(*deleteButton_, kFavoritesDeleteTag);
  SizeControlItem(*addButton_, kButtonWidth, kButtonHeight);
  SizeControlItem(*deleteButton_, kButtonWidth, kButtonHeight);
  MoveControlItem(*addButton_, kAddButtonX, kButtonTop);
  MoveControlItem(*deleteButton_, kDeleteButtonX, kButtonTop);
  buttonParent_ = &target;
}

void FavoritesWindow::ReloadFavorites() {
  if (!favorites_.Reload()) ShowNamedAlert("Missing Settings! Reinstall.", {});
  if (selected_ > favorites_.count()) selected_ = 0;
  if (KindWindow* open = window()) Relayout(*open);
  Repaint();
}

// ---- Layout and scrolling ----

void FavoritesWindow::Relayout(KindWindow& target) {
  EnsureButtons(target);
  program_.port.ReleaseTextStyleFont(program_.core.displayOptions().favoritesStyle);
  const ListLayout l = layout();
  const Rect client = program_.port.PortRect(&target);
  const int range = std::max(0, l.ContentHeight(favorites_.count()) - RectHeight(client));
  scrollOffset_ = std::clamp(scrollOffset_, 0, range);
  if (QScrollBar* bar = target.scrollBar()) {
    const QSignalBlocker blocker(bar);
    bar->setRange(0, range);
    bar->setSingleStep(l.lineHeight);
    bar->setPageStep(std::max(l.lineHeight, RectHeight(client) - l.topMargin));
    bar->setValue(scrollOffset_);
  }
}

void FavoritesWindow::ScrollTo(KindWindow& target, int offset) {
  if (offset == scrollOffset_) return;
  scrollOffset_ = std::max(0, offset);
  program_.port.RefreshWindow(&target);
}

void FavoritesWindow::Repaint() {
  if (KindWindow* open = window()) program_.port.RefreshWindow(open);
}

// ---- Painting ----

void FavoritesWindow::Paint(KindWindow& target) {
  Port& port = program_.port;
  EnsureButtons(target);
  const ListLayout l = layout();
  const Rect client = port.PortRect(&target);
  const int right = target.scrollBar() && !target.scrollBar()->isHidden()
                        ? client.right - target.scrollBar()->sizeHint().width()
                        : client.right;
  port.EraseRect(client);
  TextStyle& style = program_.core.displayOptions().favoritesStyle;
  port.ApplyTextStyle(style);
  port.MoveTo(5, l.lineHeight);
  port.DrawString(std::to_string(favorites_.count()) + " Sets.");
  port.SetForeColor(shellBlack);
  port.MoveTo(0, l.RuleY());
  port.LineTo(right, l.RuleY());

  port.SaveState();
  port.ClipToRect(Rect{0, l.topMargin, right, client.bottom});
  if (selected_ > 0) {
    const int y = l.BandTop(selected_, scrollOffset_);
    if (y >= 0) {
      port.SetForeColor(ListSelectionColor());
      port.PaintRect(Rect{0, y + 2, right, y + l.lineHeight + 2});
      port.SetForeColor(shellBlack);
    }
  }
  port.ApplyTextStyle(style);
  const auto& entries = favorites_.entries();
  for (int i = l.FirstEntry(scrollOffset_); i < favorites_.count(); ++i) {
    const int y = l.RowBaseline(i, scrollOffset_);
    if (y - l.lineHeight > client.bottom) break;
    port.MoveTo(l.lineHeight, y);
    port.DrawString(FavoriteDisplayName(entries[static_cast<std::size_t>(i)]));
  }
  port.RestoreState();
}

// ---- Clicks and keys ----

void FavoritesWindow::Click(KindWindow& target, Point point) {
  (void)target;
  if (point.x == -kFavoritesAddTag) {
    AddFavorite();
    return;
  }
  if (point.x == -kFavoritesDeleteTag) {
    DeleteFavorite();
    return;
  }
  if (point.x < 0) return;
  const int row = layout().RowAt(point.y, scrollOffset_);
  if (row > 0) Select(row);
}

void FavoritesWindow::Key(KindWindow& target, int key) {
  (void)target;
  const int row = RequestedRow(selected_, key);
  if (row != selected_) Select(row);
}

void FavoritesWindow::Select(int row) {
  if (row < 0 || row > favorites_.count()) return;
  selected_ = row;
  if (row >= 1) {
    Settings& settings = program_.settings;
    if (favorites_.Load(row - 1, settings.userSubset, files_, settings.labelFontHooks()))
      settings.ResetUserSubset();
    filter_.Refilter(program_.astronomy.colongitude);
    if (KindWindow* map = program_.core.mainWindow()) program_.port.RefreshWindow(map);
  }
  Repaint();
}

// ---- Add and Delete ----

bool FavoritesWindow::AddFavorite() {
  favorites_.Reload();
  if (RunDialog(kSaveFavoriteDialog, true) != 1) return false;
  const FavoritesList::SaveResult result =
      favorites_.Save(acceptedName_, program_.settings.userSubset, files_);
  if (result == FavoritesList::SaveResult::kPathTooLong) ShowNamedAlert("too long a path!", {});
  selected_ = 0;
  ReloadFavorites();
  return result == FavoritesList::SaveResult::kSaved;
}

void FavoritesWindow::DeleteFavorite() {
  if (selected_ <= 0 || selected_ > favorites_.count()) {
    (void)AskAttention(kNothingSelected, "Select a favorite to delete.");
    return;
  }
  const Favorite& favorite = favorites_.entries()[static_cast<std::size_t>(selected_ - 1)];
  if (favorite.shipped) {
    ShowNamedAlert(FavoriteDisplayName(favorite),
                   "This favorite comes with Cratera and cannot be deleted.");
    return;
  }
  if (!AskAttention(kDeleteQuestion, FavoriteDisplayName(favorite))) return;
  (void)favorites_.Delete(selected_ - 1);
  selected_ = 0;
  ReloadFavorites();
}

// ---- The Save Favorite dialog ----

void FavoritesWindow::InitialiseDialog(DialogItems& items) {
  items.SetItemText(kFavoriteNameItem, "Favorite name");
  items.FocusItem(kFavoriteNameItem);
  items.SelectItemText(kFavoriteNameItem);
}

bool FavoritesWindow::DialogCommand(DialogItems& items, int controlId, int notification) {
  if (controlId != kOkItem || notification != kNotifyClicked) return false;
  const std::string name = items.GetItemText(kFavoriteNameItem);
  if (!favorites_.NameUsable(name) || name.find('/') != std::string::npos) {
    beep();
    ShowNamedAlert("Error", "Name cannot be used. Choose another.");
    items.FocusItem(kFavoriteNameItem);
    items.SelectItemText(kFavoriteNameItem);
    return true;
  }
  acceptedName_ = name;
  return false;
}

}  // namespace cratera
