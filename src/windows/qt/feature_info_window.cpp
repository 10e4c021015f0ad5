#include "windows/qt/feature_info_window.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/display_filter.h"
#include "catalogue/feature_types.h"
#include "guide/page_paths.h"
#include "guide/qt/window_page_view.h"
#include "mapview/map_tools.h"
#include "mapview/qt/map_tools_qt.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "windows/feature_info_layout.h"

namespace cratera {
namespace {

// Relative paths in the window's texts start in the data files' folder; the Guide's own base
// folder is given back afterwards, since the page state is shared.
constexpr std::string_view kFeatureTextFolder = "Datafiles\\";

class ScopedBaseFolder {
 public:
  explicit ScopedBaseFolder(PageContext& pages)
      : pages_(pages), saved_(std::move(pages.pageBaseFolder)) {
    pages_.pageBaseFolder = kFeatureTextFolder;
  }
  ~ScopedBaseFolder() { pages_.pageBaseFolder = std::move(saved_); }
  ScopedBaseFolder(const ScopedBaseFolder&) = delete;
  ScopedBaseFolder& operator=(const ScopedBaseFolder&) = delete;

 private:
  PageContext& pages_;
  std::string saved_;
};

// An included file is a few kilobytes of text.
constexpr std::uint64_t kMaxIncludedBytes = std::uint64_t{1} << 20;

}  // namespace

FeatureInfoWindow::FeatureInfoWindow(Program& program, PageContext& pages)
    : program_(program), pages_(pages) {
  KindRoutes& routes = program_.core.routes(kFeatureInfoKind);
  routes.paint = [this](KindWindow& window) { PaintFeatureInfo(window); };
  routes.click = [this](KindWindow& window, Point point) { FeatureInfoClick(window, point); };
  routes.doubleClick = [this](KindWindow& window, Point point, bool) {
    FeatureInfoDoubleClick(window, point);
  };
  routes.relayout = [this](KindWindow& window) { RelayoutFeatureInfo(window); };
  routes.scroll = [this](KindWindow&, int value) {
    if (body_) body_->ScrollTo(value);
  };
  routes.open = [this](bool bringToFront) { OpenFeatureInfo(bringToFront); };
  routes.close = [this](KindWindow& window) { CloseFeatureInfo(window); };
}

FeatureInfoWindow::~FeatureInfoWindow() {
  program_.core.routes(kFeatureInfoKind) = KindRoutes{};
  if (tools_ != nullptr) tools_->hooks().featureInfo = nullptr;
}

void FeatureInfoWindow::AttachSelection(DisplayFilter& filter, MapTools& tools) {
  filter_ = &filter;
  tools_ = &tools;
  links_.selected = [this] { return filter_->selected(); };
  links_.userSelection = [this] { return filter_->userSelection(); };
  links_.measureLine = [this]() -> const std::string* {
    const MapToolState& state = tools_->state();
    if (state.tool != MapTool::measure || state.measureText.empty()) return nullptr;
    return &state.measureText;
  };
  links_.lookUpWord = [this](std::string_view word) { LookUpFeature(word); };
  tools.hooks().featureInfo = [this](const FeatureRecord* feature, bool open) {
    RefreshFeatureInfo(feature, open);
  };
}

void FeatureInfoWindow::ForgetFeatures() {
  shown_ = nullptr;
  builtFeature_ = nullptr;
  built_ = false;
  RefreshOpenWindow();
}

KindWindow* FeatureInfoWindow::window() const {
  return program_.core.windowOfKind(kFeatureInfoKind);
}

int FeatureInfoWindow::headerHeight() const {
  return FeatureHeaderHeight(program_.core.displayOptions().featureInfoStyle.size);
}

// ---- Opening, closing, refreshing ----

void FeatureInfoWindow::OpenFeatureInfo(bool bringToFront) {
  Port& port = program_.port;
  if (KindWindow* existing = window()) {
    EnsureBody(*existing);
    if (program_.core.ShowOpenWindow(kFeatureInfoKind, bringToFront)) return;
  }
  KindWindow* created = program_.core.CreateKindWindow(kFeatureInfoKind);
  if (created == nullptr) return;
  DisplayOptions& options = program_.core.displayOptions();
  if (!IsEmptyRect(options.featureInfoRect))
    port.PlaceWindow(created, ClampToDesktop(options.featureInfoRect, DesktopClientRect()));
  options.featureInfoOpen = 1;

  photoShown_ = false;
  if (shown_ == nullptr && links_.selected) shown_ = links_.selected();
  port.SetPort(created);
  EnsureBody(*created);

  created->show();
  created->raise();
  port.RefreshWindow(created);
}

void FeatureInfoWindow::CloseFeatureInfo(KindWindow& closing) {
  Port& port = program_.port;
  DisplayOptions& options = program_.core.displayOptions();
  options.featureInfoRect = port.WindowOuterRect(&closing);
  options.featureInfoOpen = 0;
  // The window's fonts go with it (their handles would mean nothing in another run either).
  port.ReleaseTextStyleFont(options.featureInfoStyle);
  body_.reset();
  port.ReleaseTextStyleFont(bodyStyle_);
  built_ = false;
  closing.destroyWindow();
}

void FeatureInfoWindow::RefreshFeatureInfo(const FeatureRecord* selected, bool bringToFront) {
  const DisplayOptions& options = program_.core.displayOptions();
  const bool live = options.liveIdentification != 0;
  const bool userSelection = links_.userSelection ? links_.userSelection() : true;
  if (!(live && !userSelection && !bringToFront) && selected != nullptr && links_.addToHistory)
    links_.addToHistory(*selected);

  KindWindow* open = window();
  if (open == nullptr) {
    if (!bringToFront) return;
    shown_ = selected;
    OpenFeatureInfo(true);
    return;
  }
  if (bringToFront) {
    open->raise();
    open->activateWindow();
  }
  if (live && shown_ == selected) return;
  shown_ = selected;
  BuildFeatureText(false);
  program_.port.RefreshWindow(open);
}

void FeatureInfoWindow::RefreshOpenWindow() {
  if (KindWindow* open = window()) program_.port.RefreshWindow(open);
}

// ---- Layout and text ----

void FeatureInfoWindow::EnsureBody(KindWindow& target) {
  // A window the core opened before this object was attached has no body yet.
  if (body_ && body_->host().window() == &target) return;
  program_.port.ReleaseTextStyleFont(bodyStyle_);
  bodyStyle_ = program_.core.displayOptions().featureInfoStyle;
  bodyStyle_.fontHandle = 0;
  body_ = std::make_unique<WindowPageView>(program_.port, target, pages_, bodyStyle_);
  built_ = false;
  RelayoutFeatureInfo(target);
}

void FeatureInfoWindow::UpdateBodyFrame(KindWindow& target) {
  if (!body_) return;
  const Rect client = ClientRectBesideScrollBar(program_.port, target);
  body_->SetFrame(Rect{client.left, headerHeight(), client.right, client.bottom});
}

void FeatureInfoWindow::RelayoutFeatureInfo(KindWindow& target) {
  if (!body_ || body_->host().window() != &target) {
    EnsureBody(target);  // which relays out
    return;
  }
  // The window font may have been chosen anew: the body starts from it again.
  program_.port.ReleaseTextStyleFont(bodyStyle_);
  bodyStyle_ = program_.core.displayOptions().featureInfoStyle;
  bodyStyle_.fontHandle = 0;
  UpdateBodyFrame(target);
  BuildFeatureText(true);
  if (!built_) {
    const ScopedBaseFolder folder(pages_);
    PageViewRelayout(body_->view());
  }
}

std::optional<std::string> FeatureInfoWindow::ReadIncluded(std::string_view path) const {
  DataBuffer buffer;
  if (ReadWholeFile(PageFilePath(pages_.root, path), buffer) != 0) return std::nullopt;
  if (buffer.length > kMaxIncludedBytes) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.length);
}

void FeatureInfoWindow::BuildFeatureText(bool force) {
  if (!body_) return;
  if (shown_ == nullptr) {
    built_ = false;
    return;
  }
  if (!force && built_ && builtFeature_ == shown_ && builtMode_ == mode_) return;
  const std::string text = cratera::BuildFeatureText(
      program_.catalogue, *shown_, mode_,
      [this](std::string_view path) { return ReadIncluded(path); });
  builtFeature_ = shown_;
  builtMode_ = mode_;
  built_ = true;
  const ScopedBaseFolder folder(pages_);
  PageViewSetText(body_->view(), text);
}

// ---- Painting ----

void FeatureInfoWindow::DrawButton(const Rect& rect, int icon) {
  Port& port = program_.port;
  port.SetForeColor(MakeColor(kHeaderGreyChannel, kHeaderGreyChannel, kHeaderGreyChannel));
  port.PaintRect(rect);
  port.SetForeColor(shellDarkGray);
  const std::vector<Point> frame = RoundedFrame(rect, kFeatureButtonArc);
  port.FramePolygon(frame.data(), static_cast<int>(frame.size()));
  const int inset = (kFeatureButtonSide - kFeatureIconSide) / 2;
  port.DrawIconResource(icon, rect.left + inset, rect.top + inset);
}

void FeatureInfoWindow::DrawHeader(KindWindow& target, const Rect& client) {
  (void)target;
  Port& port = program_.port;
  const DisplayOptions& options = program_.core.displayOptions();
  const int s = options.featureInfoStyle.size;

  TextStyle plain = options.featureInfoStyle;
  plain.fontHandle = 0;
  if (const std::string* measure = links_.measureLine ? links_.measureLine() : nullptr) {
    port.ApplyTextStyle(plain);
    port.MoveTo(10, 20);
    port.DrawString(*measure);
  } else {
    const FeatureHeaderLines lines = BuildFeatureHeader(
        *shown_, program_.catalogue.alternateName(*shown_), options.dmsFormat != 0,
        options.metric != 0);
    TextStyle bold = plain;
    bold.styleBits = static_cast<std::uint16_t>(bold.styleBits | kStyleBold);
    port.ApplyTextStyle(bold);
    port.MoveTo(4, s);
    port.DrawString(lines.name);
    port.ApplyTextStyle(plain);
    port.DrawString(lines.interest);
    port.MoveTo(4, 2 * s + 1);
    port.DrawString(lines.position);
    port.MoveTo(4, 3 * s + 3);
    port.DrawString(lines.size);
    port.MoveTo(4, 4 * (s + 1));
    port.DrawString(lines.references);
    port.ReleaseTextStyleFont(bold);
  }
  port.ReleaseTextStyleFont(plain);

  const Rect textButton = TextButtonRect(client.right);
  DrawButton(textButton,
             mode_ == FeatureTextMode::kNotes ? kNotesShownIcon : kOriginShownIcon);
  if (links_.hasCloseup && links_.hasCloseup(*shown_))
    DrawButton(PhotoButtonRect(client.right), photoShown_ ? kHidePhotoIcon : kShowPhotoIcon);
}

void FeatureInfoWindow::PaintFeatureInfo(KindWindow& target) {
  Port& port = program_.port;
  EnsureBody(target);
  const Rect client = ClientRectBesideScrollBar(port, target);
  const int height = headerHeight();

  port.SetForeColor(MakeColor(kHeaderGreyChannel, kHeaderGreyChannel, kHeaderGreyChannel));
  port.PaintRect(Rect{0, 0, client.right, height});
  port.SetForeColor(MakeColor(kHeaderRuleChannel, kHeaderRuleChannel, kHeaderRuleChannel));
  port.MoveTo(0, height - 2);
  port.LineTo(client.right, height - 2);
  port.SetForeColor(shellWhite);
  port.MoveTo(0, height - 1);
  port.LineTo(client.right, height - 1);

  const Rect bodyRect{0, height, client.right, client.bottom};
  if (shown_ == nullptr) {
    port.EraseRect(bodyRect);
    return;
  }
  DrawHeader(target, client);

  if (photoShown_ && links_.drawCloseup) {
    port.EraseRect(bodyRect);
    links_.drawCloseup(*shown_, bodyRect);
  } else if (body_) {
    const ScopedBaseFolder folder(pages_);
    PageViewDraw(body_->view());
  }
}

// ---- Clicks ----

void FeatureInfoWindow::FollowLinkOrWord(Point point, bool wordsToo) {
  if (!body_) return;
  PageView& view = body_->view();
  const ScopedBaseFolder folder(pages_);
  if (const int link = PageViewLinkAt(view, point.x, point.y); link != 0) {
    PageViewFollowLink(view, link - 1);
    return;
  }
  if (!wordsToo) return;
  const std::optional<std::string> word = PageViewWordAt(view, point.x, point.y);
  if (word && links_.lookUpWord) links_.lookUpWord(*word);
}

void FeatureInfoWindow::FeatureInfoClick(KindWindow& target, Point point) {
  if (shown_ == nullptr) return;
  const Rect client = ClientRectBesideScrollBar(program_.port, target);
  const bool hasCloseup = links_.hasCloseup && links_.hasCloseup(*shown_);
  if (hasCloseup && RectContains(PhotoButtonRect(client.right), point)) {
    photoShown_ = !photoShown_;
    return;
  }
  if (RectContains(TextButtonRect(client.right), point)) {
    mode_ = mode_ == FeatureTextMode::kOrigin ? FeatureTextMode::kNotes : FeatureTextMode::kOrigin;
    photoShown_ = false;
    BuildFeatureText(false);
    return;
  }
  if (!photoShown_ && point.y >= headerHeight()) FollowLinkOrWord(point, false);
}

void FeatureInfoWindow::FeatureInfoDoubleClick(KindWindow& target, Point point) {
  if (photoShown_) {
    if (links_.openCloseup) links_.openCloseup();
    return;
  }
  if (point.y < headerHeight()) {
    FeatureInfoClick(target, point);
    RefreshOpenWindow();
    return;
  }
  FollowLinkOrWord(point, true);
}

void FeatureInfoWindow::LookUpFeature(std::string_view word) {
  if (filter_ == nullptr) return;
  const FeatureRecord* found =
      filter_->FindFeature(word, kFindOrdinary, kAllFeatureTypes, false, false);
  if (found == nullptr) return;
  filter_->AddToDisplayList(found);
  filter_->SetSelected(found, true);
  if (tools_ != nullptr && tools_->hooks().closeup) tools_->hooks().closeup(*found);
  RefreshFeatureInfo(found, false);
  if (KindWindow* map = program_.core.mainWindow()) program_.port.RefreshWindow(map);
}

}  // namespace cratera
