#include "guide/qt/guide_window.h"

#include <QWidget>
#include <algorithm>

#include "catalogue/datafile.h"
#include "guide/page_paths.h"
#include "guide/page_view.h"
#include "guide/qt/window_page_view.h"
#include "shell/beep.h"
#include "shell/color.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/qt/qt_text.h"
#include "shell/qt/text_style_dialog.h"
#include "shell/window_kinds.h"
#include "tools/display_options.h"

namespace cratera {
namespace {

// Controls of the strip, by their rows in the control table.
constexpr int kChapterListControl = 225;
constexpr int kPrevControl = 128;
constexpr int kNextControl = 129;

// The pages' text starts in the style defaults, in black.
void PageTextDefaults(TextStyle& style) {
  DefaultTextStyle(style);
  style.color = shellBlack;
}

// A stored chapter that is not one (the separator, the heading, a damaged value) opens the first.
int OpeningChapter(int stored) {
  return GuideChapterFolder(stored) ? stored : 1;
}

}  // namespace

GuideWindow::GuideWindow(Program& program, PageContext& pages)
    : program_(program), pages_(pages) {
  PageTextDefaults(chosenStyle_);
  PageTextDefaults(controlStyle_);
  KindRoutes& routes = program_.core.routes(kGuideKind);
  routes.paint = [this](KindWindow& window) { PaintGuide(window); };
  routes.click = [this](KindWindow& window, Point point) { GuideClick(window, point); };
  routes.doubleClick = [this](KindWindow& window, Point point, bool) {
    GuideDoubleClick(window, point);
  };
  routes.rightClick = [this](KindWindow& window, Point point) { GuideRightClick(window, point); };
  routes.relayout = [this](KindWindow& window) { RelayoutGuide(window); };
  routes.scroll = [this](KindWindow&, int value) {
    if (view_) WithGuideFolder([&] { view_->ScrollTo(value); });
  };
  routes.open = [this](bool bringToFront) { OpenGuide(bringToFront); };
  routes.close = [this](KindWindow& window) { CloseGuide(window); };
  program_.core.registerCommand(kHelpTopicsCommand, [this] { OpenGuideAtHelp(); });
}

GuideWindow::~GuideWindow() {
  program_.core.registerCommand(kHelpTopicsCommand, {});
  program_.core.routes(kGuideKind) = KindRoutes{};
  view_.reset();
  program_.port.ReleaseTextStyleFont(style_);
  program_.port.ReleaseTextStyleFont(chosenStyle_);
  program_.port.ReleaseTextStyleFont(controlStyle_);
}

KindWindow* GuideWindow::window() const { return program_.core.windowOfKind(kGuideKind); }

// ---- Opening and closing ----

void GuideWindow::OpenGuide(bool bringToFront) {
  Port& port = program_.port;
  if (KindWindow* existing = window()) {
    if (!view_) return;  // closed, and going once the events of the moment are handled
    if (bringToFront) {
      existing->show();
      existing->raise();
      existing->activateWindow();
    }
    port.RefreshWindow(existing);
    return;
  }
  KindWindow* created = program_.core.CreateKindWindow(kGuideKind);
  if (created == nullptr) return;
  DisplayOptions& options = program_.core.displayOptions();
  options.guideOpen = 1;
  if (!IsEmptyRect(options.guideRect))
    port.PlaceWindow(created, ClampToDesktop(options.guideRect, DesktopClientRect()));
  port.SetPort(created);

  MakeControls(*created);
  SetControlValue(*chapterList_, OpeningChapter(options.guideChapter));

  port.ReleaseTextStyleFont(chosenStyle_);
  PageTextDefaults(chosenStyle_);
  style_ = chosenStyle_;
  view_ = std::make_unique<WindowPageView>(port, *created, pages_, style_);
  view_->view().readsDataFiles = true;
  UpdateFrame(*created);

  LoadGuidePageCounts();
  SelectGuideChapter(GetControlValue(*chapterList_));
  const int shown = ShowGuidePage(0);
  created->show();
  created->raise();
  if (bringToFront) created->activateWindow();
  EnableButtons(shown);
  port.RefreshWindow(created);
}

void GuideWindow::OpenGuideAtHelp() {
  if (KindWindow* open = window(); open != nullptr && chapterList_) {
    open->show();
    open->raise();
    open->activateWindow();
    program_.port.SetPort(open);
    SetControlValue(*chapterList_, kGuideHelpChapter);
    SelectGuideChapter(kGuideHelpChapter);
    AfterControl(*open, ShowGuidePage(0));
  } else {
    // Opened at the Help chapter, the Guide still reopens at the chapter stored before.
    DisplayOptions& options = program_.core.displayOptions();
    const std::int16_t stored = options.guideChapter;
    options.guideChapter = kGuideHelpChapter;
    program_.core.OpenKindWindow(kGuideKind, true);
    options.guideChapter = stored;
  }
  state_.openedForHelp = true;
}

void GuideWindow::CloseGuide(KindWindow& closing) {
  Port& port = program_.port;
  DisplayOptions& options = program_.core.displayOptions();
  options.guideRect = port.WindowOuterRect(&closing);
  options.guideOpen = 0;
  RememberChapter();
  view_.reset();
  chapterList_.reset();
  prevButton_.reset();
  nextButton_.reset();
  port.ReleaseTextStyleFont(style_);
  port.ReleaseTextStyleFont(controlStyle_);
  closing.destroyWindow();
}

void GuideWindow::RememberChapter() {
  if (!state_.openedForHelp)
    program_.core.displayOptions().guideChapter = static_cast<std::int16_t>(state_.currentChapter);
}

void GuideWindow::MakeControls(KindWindow& target) {
  chapterList_ = CreateControlItem(kChapterListControl, &target);
  SetControlTag(*chapterList_, kGuideChapterListTag);
  for (int position = 1; position <= kGuideListEntries; ++position)
    AppendControlChoice(*chapterList_, GuideEntryText(position));
  prevButton_ = CreateControlItem(kPrevControl, &target);
  SetControlTag(*prevButton_, kGuidePrevTag);
  nextButton_ = CreateControlItem(kNextControl, &target);
  SetControlTag(*nextButton_, kGuideNextTag);
  for (ControlItem* item : {&*chapterList_, &*prevButton_, &*nextButton_})
    program_.port.ApplyTextStyleToControl(item->window, controlStyle_);
}

// ---- Chapters and pages ----

void GuideWindow::LoadGuidePageCounts() {
  DataBuffer buffer;
  // An unreadable file leaves the counts as they were.
  if (ReadWholeFile(PageFilePath(pages_.root, GuidePageInfoPath()), buffer) != 0) return;
  ParseGuidePageCounts(buffer.text(), state_.pageCounts);
  if (state_.pageCounts.tooManyChapters()) ShowNamedAlert(kTooManyGuideChapters, {});
}

void GuideWindow::SelectGuideChapter(int position) { cratera::SelectGuideChapter(state_, position); }

int GuideWindow::ShowGuidePage(int step) {
  const int result = StepGuidePage(state_, step);
  KindWindow* open = window();
  if (open != nullptr) open->setWindowTitle(toQString(GuideTitle(state_)));
  const std::string path = GuidePagePath(state_);
  DataBuffer buffer;
  if (view_ && LoadDataFile(PageFilePath(pages_.root, path), buffer) == 0) {
    // The base folder moves with the page, so that the page on view and its folder agree.
    baseFolder_ = SetBaseFolderFromPath(path, 1);
    view_->view().source = path;
    program_.port.ReleaseTextStyleFont(style_);
    style_ = chosenStyle_;
    style_.fontHandle = 0;
    WithGuideFolder([&] { PageViewSetText(view_->view(), buffer.text()); });
    if (open != nullptr) program_.port.RefreshWindow(open);
  }
  return result;
}

void GuideWindow::EnableButtons(int showResult) {
  if (!prevButton_ || !nextButton_) return;
  const GuideButtons buttons = GuideButtonsFor(showResult, state_.pageCount);
  EnableControlItem(*prevButton_, buttons.prev ? 0 : 1);
  EnableControlItem(*nextButton_, buttons.next ? 0 : 1);
}

bool GuideWindow::prevEnabled() const {
  return prevButton_ && prevButton_->window != nullptr && prevButton_->window->isEnabled();
}

bool GuideWindow::nextEnabled() const {
  return nextButton_ && nextButton_->window != nullptr && nextButton_->window->isEnabled();
}

int GuideWindow::chosenListPosition() {
  return chapterList_ ? GetControlValue(*chapterList_) : 0;
}

void GuideWindow::LookUpWord(std::string_view word) {
  if (links_.selectFeature && links_.selectFeature(word)) return;
  program_.core.displayOptions().guideChapter = kGuideDefinitionsChapter;
  program_.core.OpenKindWindow(kGuideKind, true);
  RememberChapter();
  const std::optional<std::string> page = DefinitionsPagePath(word);
  KindWindow* open = window();
  if (!page || open == nullptr || !view_) return;
  // A glossary page that is not there would leave the Guide blank: the page on view stays.
  DataBuffer probe;
  if (LoadDataFile(PageFilePath(pages_.root, *page), probe) != 0) {
    beep();
    return;
  }
  WithGuideFolder([&] { (void)PageViewOpen(view_->view(), *page); });
  program_.port.RefreshWindow(open);
}

// ---- Layout and painting ----

void GuideWindow::WithGuideFolder(const std::function<void()>& run) {
  // A pass changes the text style as it goes; one that stops early (a word found under the
  // pointer inside a FONT tag) would leave the next pass starting from the wrong size.
  style_.size = chosenStyle_.size;
  style_.styleBits = chosenStyle_.styleBits;
  style_.color = chosenStyle_.color;
  std::string saved = std::move(pages_.pageBaseFolder);
  pages_.pageBaseFolder = baseFolder_;
  run();
  baseFolder_ = std::move(pages_.pageBaseFolder);
  pages_.pageBaseFolder = std::move(saved);
}

void GuideWindow::UpdateFrame(KindWindow& target) {
  if (!view_) return;
  const Rect client = ClientRectBesideScrollBar(program_.port, target);
  view_->SetFrame(Rect{client.left, kGuideStripHeight + 1, client.right,
                       std::max(client.bottom, kGuideStripHeight + 1)});
}

void GuideWindow::Relayout() {
  if (view_) WithGuideFolder([&] { PageViewRelayout(view_->view()); });
}

void GuideWindow::RelayoutGuide(KindWindow& target) {
  UpdateFrame(target);
  Relayout();
}

void GuideWindow::PaintGuide(KindWindow& target) {
  Port& port = program_.port;
  const Rect client = port.PortRect(&target);
  port.EraseRect(Rect{client.left, client.top, client.right, kGuideStripHeight});
  port.SetForeColor(shellBlack);
  port.MoveTo(client.left, kGuideStripHeight);
  port.LineTo(client.right, kGuideStripHeight);
  if (!view_) return;
  PageView& view = view_->view();
  if (view.text.empty()) {
    port.EraseRect(view.frame);
    return;
  }
  WithGuideFolder([&] { PageViewDraw(view); });
}

// ---- Clicks ----

void GuideWindow::AfterControl(KindWindow& target, int showResult) {
  EnableButtons(showResult);
  Relayout();
  program_.port.InvalidateWindow(&target);
}

void GuideWindow::GuideClick(KindWindow& target, Point point) {
  switch (-point.x) {
    case kGuidePrevTag:
      AfterControl(target, ShowGuidePage(-1));
      return;
    case kGuideNextTag:
      AfterControl(target, ShowGuidePage(1));
      return;
    case kGuideChapterListTag:
      SelectGuideChapter(chosenListPosition());
      RememberChapter();
      AfterControl(target, ShowGuidePage(0));
      return;
    default:
      break;
  }
  if (!view_ || point.x < 0 || point.y <= kGuideStripHeight) return;
  WithGuideFolder([&] {
    PageView& view = view_->view();
    // The link table is shared by every page view: lay this page out again so that it answers.
    PageViewDraw(view);
    if (const int link = PageViewLinkAt(view, point.x, point.y); link != 0)
      PageViewFollowLink(view, link - 1);
  });
}

void GuideWindow::GuideDoubleClick(KindWindow& target, Point point) {
  (void)target;
  if (!view_ || point.x < 0 || point.y <= kGuideStripHeight) return;
  bool followed = false;
  std::optional<std::string> word;
  WithGuideFolder([&] {
    PageView& view = view_->view();
    PageViewDraw(view);
    if (const int link = PageViewLinkAt(view, point.x, point.y); link != 0) {
      PageViewFollowLink(view, link - 1);
      followed = true;
      return;
    }
    word = PageViewWordAt(view, point.x, point.y);
  });
  if (followed) return;
  if (word) {
    LookUpWord(*word);
  } else {
    beep();
  }
}

void GuideWindow::GuideRightClick(KindWindow& target, Point point) {
  (void)point;
  TextStyle working = chosenStyle_;
  working.fontHandle = 0;
  if (!ChooseTextStyle(program_.port, working, true)) return;
  program_.port.ReleaseTextStyleFont(chosenStyle_);
  chosenStyle_ = working;
  chosenStyle_.fontHandle = 0;
  program_.port.SetPort(&target);
  AfterControl(target, ShowGuidePage(0));
}

}  // namespace cratera
