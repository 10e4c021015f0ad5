// File / Export Map... on a started program with the map attached: the dialog's choices and its
// refusal of a bad size, the whole disc and the map as shown written as pictures, the window's
// view left as it was, and the printed map's legend.

#include "charts/qt/export_map_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "charts/chart_layout.h"
#include "mapview/qt/map_view.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/dialog_items.h"
#include "shell/qt/print_window.h"
#include "shell/qt/program.h"
#include "support/modal_dialogs.h"
#include "support/moments.h"
#include "support/shell_recorders.h"
#include "tools/display_options.h"

namespace cratera {
namespace {

using test_support::CountingBeeps;
using test_support::MomentAt;
using test_support::RecordingPresenter;
using test_support::WhenShown;

std::filesystem::path RuntimeDir() { return CRATERA_RUNTIME_DIR; }
bool HaveCatalogue() { return std::filesystem::exists(RuntimeDir() / "Datafiles" / "Full DB"); }

// Share of the pixels in a block that are not white.
double Inked(const QImage& image, int x0, int y0, int x1, int y1) {
  int inked = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) inked += image.pixel(x, y) != qRgb(255, 255, 255);
  return static_cast<double>(inked) / ((x1 - x0) * (y1 - y0));
}

class ExportMapTest : public testing::Test {
 protected:
  ExportMapTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-export-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name())),
        savedDir_(std::filesystem::current_path()),
        clock_(MomentAt(2026, 12, 15, 20)) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    if (HaveCatalogue()) std::filesystem::current_path(RuntimeDir());
  }

  ~ExportMapTest() override {
    exportMap_.reset();
    view_.reset();
    program_.reset();
    std::filesystem::current_path(savedDir_);
    std::filesystem::remove_all(folder_);
  }

  void SetUp() override {
    if (!HaveCatalogue()) GTEST_SKIP() << "no runtime tree";
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    view_ = std::make_unique<MapView>(*program_);
    exportMap_ = std::make_unique<ExportMapUi>(*program_, *view_);
    program_->core.AppStartup(StartupOptions{false, false});
    program_->port.RefreshWindow(program_->core.mainWindow());
  }

  QImage Export(bool wholeDisc, int side) {
    const std::filesystem::path path = folder_ / "chart.png";
    std::string error;
    EXPECT_TRUE(exportMap_->WriteChart(ExportChoice{ChartFormat::png, wholeDisc, side}, path,
                                       error))
        << error;
    return QImage(QString::fromStdString(path.string()));
  }

  DisplayOptions& options() { return program_->settings.displayOptions; }

  std::filesystem::path folder_;
  std::filesystem::path savedDir_;
  FixedClock clock_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter alerts_{&presenter_};
  CountingBeeps beeps_;
  ScopedBeepSink beepSink_{&beeps_};
  std::unique_ptr<Program> program_;
  std::unique_ptr<MapView> view_;
  std::unique_ptr<ExportMapUi> exportMap_;
};

TEST_F(ExportMapTest, DialogRefusesABadSizeAndKeepsTheChoice) {
  WhenShown([this](QDialog* dialog) {
    DialogItems items(dialog);
    EXPECT_EQ(items.GetItemText(kExportSizeField), "2000");
    EXPECT_EQ(items.GetCheck(kExportPngRadio), 1);
    EXPECT_EQ(items.GetCheck(kExportAsShownRadio), 1);
    for (const char* bad : {"8001", "199", "big", ""}) {
      items.SetItemText(kExportSizeField, bad);
      SendDialogCommand(dialog, kOkItem, kNotifyClicked);
      EXPECT_TRUE(dialog->isVisible()) << bad;
    }
    EXPECT_EQ(presenter_.texts.size(), 4u);
    EXPECT_EQ(presenter_.shown.front(),
              "Export Map|The size must be a whole number from 200 to 8000 pixels.");
    items.SetItemText(kExportSizeField, "8000");
    items.CheckRadio(kExportPngRadio, kExportPdfRadio, kExportPdfRadio);
    items.CheckRadio(kExportAsShownRadio, kExportWholeDiscRadio, kExportWholeDiscRadio);
    SendDialogCommand(dialog, kOkItem, kNotifyClicked);
  });
  EXPECT_EQ(RunDialog(kExportMapDialog, false), 1);
  EXPECT_EQ(exportMap_->choice().side, 8000);
  EXPECT_EQ(exportMap_->choice().format, ChartFormat::pdf);
  EXPECT_TRUE(exportMap_->choice().wholeDisc);
  // The next opening shows the last choice.
  WhenShown([](QDialog* dialog) {
    DialogItems items(dialog);
    EXPECT_EQ(items.GetItemText(kExportSizeField), "8000");
    EXPECT_EQ(items.GetCheck(kExportPdfRadio), 1);
    EXPECT_EQ(items.GetCheck(kExportWholeDiscRadio), 1);
    SendDialogCommand(dialog, kCancelItem, kNotifyClicked);
  });
  EXPECT_EQ(RunDialog(kExportMapDialog, false), 0);
}

// The whole disc fills the chart's disc, wherever the window's view is, and the window keeps its
// projection and its page style; the map as shown is the window's view with the same legend.
TEST_F(ExportMapTest, WholeDiscAndMapAsShown) {
  const Rect frameBefore = options().mapFrame;
  const QImage disc = Export(true, 600);
  ASSERT_EQ(disc.size(), QSize(600, 600));
  const Rect chartDisc = LayoutChart(600).disc;
  // Inside the disc everything is drawn; beyond its corners, white.
  EXPECT_GT(Inked(disc, 280, 280, 320, 320), 0.9);
  EXPECT_LT(Inked(disc, chartDisc.right - 20, chartDisc.top, chartDisc.right, chartDisc.top + 20),
            0.2);
  // The legend at the top left.
  EXPECT_GT(Inked(disc, 10, 10, 150, 60), 0.02);
  EXPECT_EQ(options().mapFrame, frameBefore);
  EXPECT_EQ(view_->geometry().projection().frame(), frameBefore);
  EXPECT_FALSE(view_->painter().pageStyle().nightSide);

  const QImage shown = Export(false, 400);
  ASSERT_EQ(shown.size(), QSize(400, 400));
  EXPECT_GT(Inked(shown, 10, 10, 100, 40), 0.02);
  EXPECT_EQ(view_->geometry().projection().frame(), frameBefore);
}

TEST_F(ExportMapTest, AFileThatCannotBeWrittenSaysWhy) {
  std::string error;
  EXPECT_FALSE(exportMap_->WriteChart(ExportChoice{ChartFormat::pdf, true, 400},
                                      folder_ / "missing" / "chart.pdf", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
}

TEST_F(ExportMapTest, PrintedMapCarriesTheLegend) {
  program_->port.SetPort(program_->core.mainWindow());
  const std::filesystem::path pdf = folder_ / "map.pdf";
  ASSERT_TRUE(PrintPageToPdf(kPrintMap, pdf));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  QProcess process;
  process.start(pdftotext, {QString::fromStdString(pdf.string()), QStringLiteral("-")});
  ASSERT_TRUE(process.waitForFinished());
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  EXPECT_TRUE(text.contains(QStringLiteral("Tue., Dec 15, 2026"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("20:00 UT"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Colongitude: "))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral(" km"))) << text.toStdString();
}

}  // namespace
}  // namespace cratera
