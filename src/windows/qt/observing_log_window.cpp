#include "windows/qt/observing_log_window.h"

#include <QPlainTextEdit>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "catalogue/feature_record.h"
#include "guide/page_view.h"
#include "guide/qt/port_page_host.h"
#include "guide/qt/window_page_view.h"
#include "shell/color.h"
#include "shell/pstring.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/date_time_pickers.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/file_dialogs.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/print_window.h"
#include "shell/qt/qt_text.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "tools/observing_log.h"

namespace cratera {
namespace {

// The printed page: the view's frame lies this far inside the page, the text is this size, and
// the pages after the first are printed in mid grey.
constexpr int kPrintInset = 5;
constexpr int kPrintTextSize = 16;
constexpr Color kLaterPagesColor = MakeColor(128 << 8, 128 << 8, 128 << 8);
constexpr int kMaxTelescopeNameLength = 63;

constexpr std::string_view kWriteFailureTitle = "Observing Log";
constexpr std::string_view kWriteFailureText = "The observing log could not be written.";
constexpr std::string_view kExportFailureText = "The log could not be written to that file.";

// An entry of a scale list, from 1, or the default when nothing is chosen.
int ChosenStep(const DialogItems& items, int list, int steps, int fallback) {
  const int chosen = items.GetComboSelection(list);
  return chosen >= 1 && chosen <= steps ? chosen : fallback;
}

// The whole notes: unlike the other fields they may be longer than 255 characters.
std::string NotesText(const DialogItems& items) {
  if (const auto* notes = qobject_cast<const QPlainTextEdit*>(items.item(kLogNotesField)))
    return toWindows1252(notes->toPlainText());
  return items.GetItemText(kLogNotesField);
}

}  // namespace

ObservingLogWindow::ObservingLogWindow(Program& program, PageContext& pages,
                                       SelectedFeature selected, std::filesystem::path dataFolder)
    : program_(program),
      pages_(pages),
      selected_(std::move(selected)),
      logFile_(ObservingLogPath(dataFolder)) {
  DefaultTextStyle(style_);
  KindRoutes& routes = program_.core.routes(kObservingHistoryKind);
  routes.paint = [this](KindWindow& window) { PaintHistory(window); };
  routes.relayout = [this](KindWindow& window) { RelayoutHistory(window); };
  routes.scroll = [this](KindWindow&, int value) {
    if (view_) view_->ScrollTo(value);
  };
  routes.open = [this](bool bringToFront) { OpenHistory(bringToFront); };
  routes.close = [this](KindWindow& window) { CloseHistory(window); };
  registerDialogHandlers(
      kObservingLogDialog, [this](DialogItems& items) { InitialiseDialog(items); },
      [this](DialogItems& items, int id, int notification) {
        return DialogCommand(items, id, notification);
      });
  program_.core.registerCommand(kObservingLogCommand, [this] { RunObservingLog(); });
  registerPagePainter(kPrintObservingLog,
                      [this](Port& port, const Rect&) { PrintLogPages(port); });
}

ObservingLogWindow::~ObservingLogWindow() {
  registerPagePainter(kPrintObservingLog, {});
  program_.core.registerCommand(kObservingLogCommand, {});
  registerDialogHandlers(kObservingLogDialog, DialogHandlers{});
  program_.core.routes(kObservingHistoryKind) = KindRoutes{};
  view_.reset();
  program_.port.ReleaseTextStyleFont(style_);
}

KindWindow* ObservingLogWindow::window() const {
  return program_.core.windowOfKind(kObservingHistoryKind);
}

int ObservingLogWindow::RunObservingLog() {
  return RunDialog(kObservingLogDialog, true);
}

// ---- The dialog ----

void ObservingLogWindow::InitialiseDialog(DialogItems& items) {
  items.FillComboFromStrings(kLogSeeingList, kFirstSeeingString,
                             kFirstSeeingString + kSeeingSteps - 1);
  items.FillComboFromStrings(kLogTransparencyList, kFirstTransparencyString,
                             kFirstTransparencyString + kTransparencySteps - 1);
  items.SetComboSelection(kLogSeeingList, kDefaultSeeing);
  items.SetComboSelection(kLogTransparencyList, kDefaultTransparency);

  const FeatureRecord* feature = selected_ ? selected_() : nullptr;
  items.SetItemText(kLogObjectField, feature ? PStringText(feature->name.data()) : "");
  const ScopeData& scope = program_.settings.scopeData;
  items.SetItemText(kLogPowerField, PowerText(scope));
  items.SetItemText(kLogInstrumentField, PStringText(scope.telescopeName));
  CreateDateTimePickers(items.dialog(), kLogDateTimePlace);
  items.FocusItem(kLogObjectField);
  items.SelectItemText(kLogObjectField);
}

bool ObservingLogWindow::DialogCommand(DialogItems& items, int controlId, int notification) {
  if (notification != kNotifyClicked) return false;
  switch (controlId) {
    case kOkItem:
      AddLogEntry(items);
      return false;
    case kCancelItem:
      CloseHistoryIfOpen();
      return false;
    case kLogShowButton:
      OpenHistory(true);
      return true;
    case kLogPrintButton:
      PrintWindow(kPrintObservingLog);
      return true;
    case kLogExportButton:
      ExportLog();
      return true;
    default:
      return false;
  }
}

bool ObservingLogWindow::AddLogEntry(DialogItems& items) {
  CloseHistoryIfOpen();
  LogEntry entry;
  entry.date = PickerDateText();
  entry.time = PickerTimeText();
  entry.object = items.GetItemText(kLogObjectField);
  entry.notes = NotesText(items);
  entry.power = items.GetItemText(kLogPowerField);
  entry.instrument = items.GetItemText(kLogInstrumentField);
  entry.seeing = ChosenStep(items, kLogSeeingList, kSeeingSteps, kDefaultSeeing);
  entry.transparency =
      ChosenStep(items, kLogTransparencyList, kTransparencySteps, kDefaultTransparency);

  // The instrument names the telescope from now on (the name field keeps 63 characters).
  unsigned char* name = program_.settings.scopeData.telescopeName;
  const std::size_t length =
      std::min<std::size_t>(entry.instrument.size(), kMaxTelescopeNameLength);
  std::memset(name, 0, sizeof program_.settings.scopeData.telescopeName);
  name[0] = static_cast<unsigned char>(length);
  std::memcpy(name + 1, entry.instrument.data(), length);

  if (entry.notes.empty()) return false;
  if (AppendLogRow(logFile_, LogRow(entry)) != 0) {
    ShowWriteFailure();
    return false;
  }
  return true;
}

void ObservingLogWindow::ExportLog() {
  const std::optional<std::filesystem::path> chosen = ChooseFileToSave("html");
  if (!chosen) return;
  if (WriteWholeFile(*chosen, LogPage(ReadLog(logFile_))) != 0)
    ShowNamedAlert(kWriteFailureTitle, kExportFailureText);
}

void ObservingLogWindow::ShowWriteFailure() {
  ShowNamedAlert(kWriteFailureTitle, kWriteFailureText);
}

// ---- The Observing History window ----

void ObservingLogWindow::OpenHistory(bool bringToFront) {
  KindWindow* shown = window();
  if (shown == nullptr) {
    shown = program_.core.CreateKindWindow(kObservingHistoryKind);
    if (shown == nullptr) return;
    shown->show();
    bringToFront = true;
  }
  EnsureView(*shown);
  view_->SetFrame(ClientRectBesideScrollBar(program_.port, *shown));
  PageViewSetText(view_->view(), LogPage(ReadLog(logFile_)));
  if (bringToFront) {
    shown->raise();
    shown->activateWindow();
  }
  program_.port.RefreshWindow(shown);
}

void ObservingLogWindow::EnsureView(KindWindow& target) {
  if (view_ && view_->host().window() == &target) return;
  view_ = std::make_unique<WindowPageView>(program_.port, target, pages_, style_);
}

void ObservingLogWindow::CloseHistory(KindWindow& closing) {
  view_.reset();
  program_.port.ReleaseTextStyleFont(style_);
  closing.destroyWindow();
}

void ObservingLogWindow::CloseHistoryIfOpen() {
  if (KindWindow* open = window()) CloseHistory(*open);
}

void ObservingLogWindow::RelayoutHistory(KindWindow& target) {
  if (!view_ || view_->host().window() != &target) return;
  view_->SetFrame(ClientRectBesideScrollBar(program_.port, target));
  PageViewRelayout(view_->view());
}

void ObservingLogWindow::PaintHistory(KindWindow& target) {
  Port& port = program_.port;
  port.EraseRect(port.PortRect(&target));
  if (!view_ || view_->host().window() != &target) {
    // A window the core opened on its own: show the log in it.
    EnsureView(target);
    view_->SetFrame(ClientRectBesideScrollBar(port, target));
    PageViewSetText(view_->view(), LogPage(ReadLog(logFile_)));
  }
  view_->SetFrame(ClientRectBesideScrollBar(port, target));
  PageViewDraw(view_->view());
}

// ---- Printing ----

int ObservingLogWindow::PrintLogPages(Port& port) {
  TextStyle style{};
  DefaultTextStyle(style);
  style.color = shellBlack;
  style.size = kPrintTextSize;
  PortPageHost host(port, nullptr, nullptr);
  std::unique_ptr<PageView> view = PageViewCreate(host, pages_);
  view->textStyle = &style;
  view->keepsScrollBar = false;
  PageViewSetBorder(*view, false);
  const Rect area = PrintPageArea();
  const Rect frame{area.left + kPrintInset, area.top + kPrintInset, area.right - kPrintInset,
                   area.bottom - kPrintInset};
  PageViewSetFrame(*view, frame);
  PageViewSetText(*view, LogPage(ReadLog(logFile_)));

  int page = 1;
  PageViewDraw(*view);
  // The view scrolls by at most 32767 pixels: what lies further down is not printed.
  while (frame.bottom > 0 && static_cast<std::int64_t>(page) * frame.bottom < view->contentHeight &&
         view->scrollOffset + frame.bottom <= INT16_MAX) {
    if (!NewPrintPage()) break;
    style.color = kLaterPagesColor;
    view->scrollOffset = static_cast<std::int16_t>(view->scrollOffset + frame.bottom);
    ++page;
    PageViewDraw(*view);
  }
  PageViewDispose(view);
  port.ReleaseTextStyleFont(style);
  return page;
}

}  // namespace cratera
