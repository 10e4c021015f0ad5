#pragma once

// The Observation Log dialog (135) and the Observing History window (kind 135). The dialog adds
// an observation to the log (OK, when it has notes), and shows, prints or exports the log; the
// window shows the log through a page view. Options "Observing Log..." (Ctrl+L) runs the dialog.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shell/geometry.h"
#include "shell/qt/dialog_items.h"
#include "shell/text_style.h"
#include "tools/observing_log.h"

namespace cratera {

class KindWindow;
struct PageContext;
class Port;
class WindowPageView;
struct FeatureRecord;
struct Program;

inline constexpr int kObservingLogDialog = 135;
inline constexpr int kObservingLogCommand = 40011;

// Control ids of the Observation Log dialog.
enum ObservingLogItem : int {
  kLogObjectField = 1008,
  kLogPowerField = 1011,
  kLogInstrumentField = 1012,
  kLogSeeingList = 1014,
  kLogTransparencyList = 1015,
  kLogNotesField = 1016,
  kLogPowerLabel = 1017,
  kLogDateTimePlace = 1141,
  kLogShowButton = 1121,
  kLogPrintButton = 1028,
  kLogExportButton = 1104,
};

class ObservingLogWindow {
 public:
  // The feature selected in the catalogue, or null.
  using SelectedFeature = std::function<const FeatureRecord*()>;

  // Registers the dialog's handlers, the command, the routes of kind 135 and the log's page
  // painter; all are removed when the object goes. The log lives in `dataFolder`.
  ObservingLogWindow(Program& program, PageContext& pages, SelectedFeature selected,
                     std::filesystem::path dataFolder = UserDataFolder());
  ~ObservingLogWindow();
  ObservingLogWindow(const ObservingLogWindow&) = delete;
  ObservingLogWindow& operator=(const ObservingLogWindow&) = delete;

  // Runs the dialog; 1 for OK.
  int RunObservingLog();

  // ---- The dialog ----

  void InitialiseDialog(DialogItems& items);
  bool DialogCommand(DialogItems& items, int controlId, int notification);
  // Adds the dialog's entry to the log when its notes are not empty; the instrument becomes the
  // telescope's name. False when nothing was added.
  bool AddLogEntry(DialogItems& items);
  // Asks for an HTML file and writes the log into it.
  void ExportLog();

  // ---- The Observing History window ----

  // Opens the window (or brings it to the front) with the log read afresh.
  void OpenHistory(bool bringToFront);
  void CloseHistory(KindWindow& window);
  void PaintHistory(KindWindow& window);
  void RelayoutHistory(KindWindow& window);
  // Closes the window if it is open.
  void CloseHistoryIfOpen();

  // Draws the log on the printer's pages (the painter of kPrintObservingLog); the number of pages.
  int PrintLogPages(Port& port);

  const std::filesystem::path& logFile() const { return logFile_; }
  KindWindow* window() const;
  WindowPageView* view() { return view_.get(); }

 private:
  void EnsureView(KindWindow& window);
  void ShowWriteFailure();

  Program& program_;
  PageContext& pages_;
  SelectedFeature selected_;
  std::filesystem::path logFile_;
  TextStyle style_{};
  std::unique_ptr<WindowPageView> view_;
};

}  // namespace cratera
