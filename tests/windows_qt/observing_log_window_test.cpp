// The Observation Log dialog and the Observing History window in a started program: the dialog's
// first values, OK adding a row, the log shown in the window (a new one, a damaged one) and
// printed on several pages.

#include "windows/qt/observing_log_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "catalogue/feature_record.h"
#include "guide/page_context.h"
#include "guide/qt/window_page_view.h"
#include "shell/pstring.h"
#include "shell/qt/date_time_pickers.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/print_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "support/modal_dialogs.h"
#include "support/shell_recorders.h"

namespace cratera {
namespace {

namespace fs = std::filesystem;
using test_support::WhenShown;

void Click(QDialog* dialog, int id) {
  qobject_cast<QPushButton*>(DialogItem(dialog, id))->click();
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int DarkPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++count;
  return count;
}

int CountPdfPages(const std::string& pdf) {
  int pages = 0;
  const std::string marker = "/Type /Page";
  for (auto at = pdf.find(marker); at != std::string::npos; at = pdf.find(marker, at + 1))
    if (at + marker.size() < pdf.size() && pdf[at + marker.size()] != 's') ++pages;
  return pages;
}

class ObservingLogTest : public ::testing::Test {
 protected:
  ObservingLogTest()
      : folder_(fs::temp_directory_path() /
                ("cratera-log-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        clock_(test_support::TenthOfMarch2010()) {
    fs::remove_all(folder_);
    const PString name = MakePString("Copernicus");
    std::copy_n(name.bytes, copernicus_.name.size(), copernicus_.name.begin());
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    log_ = std::make_unique<ObservingLogWindow>(
        *program_, pages_, [this] { return selected_; }, folder_ / "data");
    program_->core.AppStartup(StartupOptions{false, false});
  }
  ~ObservingLogTest() override {
    log_.reset();
    program_.reset();
    fs::remove_all(folder_);
  }

  void WriteLog(const std::string& bytes) {
    fs::create_directories(log_->logFile().parent_path());
    std::ofstream(log_->logFile(), std::ios::binary) << bytes;
  }

  // The window's page text and whether it painted something.
  std::string ShownText() {
    KindWindow* window = log_->window();
    EXPECT_NE(window, nullptr);
    if (window == nullptr || log_->view() == nullptr) return {};
    EXPECT_EQ(window->windowTitle(), "Observing History");
    program_->port.RefreshWindow(window);
    EXPECT_GT(DarkPixels(program_->port.Surface(window)), 200) << "the log is drawn";
    const std::vector<char>& text = log_->view()->view().text;
    return std::string(text.begin(), text.end());
  }

  fs::path folder_;
  FixedClock clock_;
  FeatureRecord copernicus_{};
  const FeatureRecord* selected_ = nullptr;
  PageContext pages_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<ObservingLogWindow> log_;
};

TEST_F(ObservingLogTest, DialogStartsFromTheSelectionAndTelescopeAndOkAddsARowWithNotes) {
  selected_ = &copernicus_;
  const std::string longNotes = "Terraced walls; " + std::string(300, 'n') + " end";
  std::string date;
  std::string time;
  WhenShown([&](QDialog* dialog) {
    DialogItems items(dialog);
    EXPECT_EQ(dialog->focusWidget(), items.item(kLogObjectField));
    EXPECT_EQ(items.GetItemText(kLogObjectField), "Copernicus");
    EXPECT_EQ(items.GetComboItemText(kLogSeeingList, items.GetComboSelection(kLogSeeingList)),
              "8  (Very Good)");
    EXPECT_EQ(items.GetComboItemText(kLogTransparencyList,
                                     items.GetComboSelection(kLogTransparencyList)),
              "4  (Very Good)");
    EXPECT_EQ(items.GetItemText(kLogPowerField), "49");  // 48 inches with a 25 mm eyepiece
    ASSERT_NE(DatePicker(), nullptr);
    EXPECT_EQ(DatePicker()->date(), QDate::currentDate());
    date = PickerDateText();
    time = PickerTimeText();
    items.SetItemText(kLogInstrumentField, "Dob 8");
    items.SetItemText(kLogNotesField, longNotes);
    Click(dialog, kOkItem);
  });
  EXPECT_EQ(log_->RunObservingLog(), 1);
  const std::string withRow = Slurp(log_->logFile());
  EXPECT_EQ(withRow, LogHead() + "<TR><TD>" + date + "</TD><TD>Copernicus</TD><TD>" + longNotes +
                         "</TD><TD>" + time + "</TD><TD>8/10, 4/5</TD><TD>49X</TD><TD>Dob 8" +
                         "</TD><TD></TD></TR>\n\n");

  // The instrument is now the telescope's name; without notes OK adds nothing, nor does Cancel.
  for (const int button : {kOkItem, kCancelItem}) {
    WhenShown([&](QDialog* dialog) {
      DialogItems items(dialog);
      EXPECT_EQ(items.GetItemText(kLogInstrumentField), "Dob 8");
      if (button == kCancelItem) items.SetItemText(kLogNotesField, "not kept");
      Click(dialog, button);
    });
    log_->RunObservingLog();
    EXPECT_EQ(Slurp(log_->logFile()), withRow);
  }
}

TEST_F(ObservingLogTest, ShowLogWithoutALogCreatesItsHeadAndOkClosesTheWindow) {
  WhenShown([&](QDialog* dialog) {
    Click(dialog, kLogShowButton);
    EXPECT_TRUE(dialog->isVisible()) << "Show Log keeps the dialog open";
    const std::string shown = ShownText();
    EXPECT_EQ(shown.substr(0, 6), "<TABLE");
    EXPECT_NE(shown.find("<I><B>Date</B></I>"), std::string::npos) << "tags are upper-cased";
    EXPECT_EQ(shown.substr(shown.size() - 8), "</TABLE>");
    Click(dialog, kOkItem);
  });
  log_->RunObservingLog();
  EXPECT_EQ(Slurp(log_->logFile()), LogHead());
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(log_->window(), nullptr);
}

TEST_F(ObservingLogTest, DamagedLogIsShownAndTakesNewRows) {
  const std::string cut = LogHead() + "<TR><TD>03/16/10</TD><TD>Plato</TD><TD>Dark fl";
  WriteLog(cut);
  log_->OpenHistory(true);
  const std::string shown = ShownText();
  EXPECT_NE(shown.find("Dark fl</TD></TR>"), std::string::npos);
  EXPECT_EQ(shown.substr(shown.size() - 8), "</TABLE>");

  WhenShown([](QDialog* dialog) {
    DialogItems(dialog).SetItemText(kLogNotesField, "Sharp shadows");
    Click(dialog, kOkItem);
  });
  log_->RunObservingLog();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(log_->window(), nullptr) << "adding an entry closes the window";
  const std::string log = Slurp(log_->logFile());
  EXPECT_EQ(log.substr(0, cut.size() + 10), cut + "</TD></TR>");
  EXPECT_NE(log.find("<TD>Sharp shadows</TD>"), std::string::npos);
  EXPECT_EQ(log.substr(log.size() - 12), "</TD></TR>\n\n");
}

TEST_F(ObservingLogTest, LongLogPrintsOnSeveralPages) {
  LogEntry entry{"03/16/10", "Copernicus", "Terraced walls and central peaks", "9 Hrs. 05 Min.  PM",
                 8, 4, "120", "Dob 8"};
  std::string log = LogHead();
  for (int i = 0; i < 120; ++i) log += LogRow(entry);
  WriteLog(log);
  const fs::path pdf = folder_ / "log.pdf";
  ASSERT_TRUE(PrintPageToPdf(kPrintObservingLog, pdf));
  EXPECT_GT(CountPdfPages(Slurp(pdf)), 2);

  // On the screen the window scrolls through it.
  log_->OpenHistory(true);
  (void)ShownText();
  ASSERT_NE(log_->window()->scrollBar(), nullptr);
  EXPECT_GT(log_->window()->scrollBar()->maximum(), 0);

  WriteLog(LogHead());
  ASSERT_TRUE(PrintPageToPdf(kPrintObservingLog, pdf));
  EXPECT_EQ(CountPdfPages(Slurp(pdf)), 1);
}

TEST_F(ObservingLogTest, ExportWritesTheEndedTableToTheChosenFileAndCancelWritesNothing) {
  const std::string log = LogHead() + LogRow(LogEntry{"03/16/10", "Tycho", "Rays", "t", 8, 4,
                                                      "120", "Dob 8"});
  WriteLog(log);
  const fs::path chosen = folder_ / "observations.HTM";
  for (const bool accept : {false, true}) {
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr) << "no file dialog";
      dialog->selectFile(QString::fromStdString(chosen.string()));
      if (accept)
        static_cast<QDialog*>(dialog)->accept();
      else
        dialog->reject();
    });
    log_->ExportLog();
    EXPECT_EQ(fs::exists(chosen), accept);
  }
  EXPECT_EQ(Slurp(chosen), log + "</TABLE>");
  EXPECT_EQ(Slurp(log_->logFile()), log) << "the log itself never holds the table end";
  EXPECT_TRUE((fs::status(chosen).permissions() & fs::perms::others_read) != fs::perms::none);
}

}  // namespace
}  // namespace cratera
