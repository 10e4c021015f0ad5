#include "charts/qt/export_map_ui.h"

#include <QFileDialog>
#include <QString>
#include <algorithm>

#include "charts/chart_legend.h"
#include "charts/qt/chart_renderer.h"
#include "mapview/qt/map_view.h"
#include "mapview/qt/status_line.h"
#include "resources/string_table.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/file_dialogs.h"
#include "shell/qt/print_window.h"
#include "shell/qt/program.h"
#include "tools/display_options.h"

namespace cratera {
namespace {

constexpr int kBadSizeText = 14401;
constexpr int kFailedText = 14402;
constexpr int kDefaultNameText = 14403;
constexpr const char* kDialogTitle = "Export Map";

std::string Text(int id) { return std::string(stringResource(id)); }

// The page style for the time of one drawing, then the one before.
class PageStyleFor {
 public:
  PageStyleFor(MapPainter& painter, MapPainter::PageStyle style)
      : painter_(painter), saved_(painter.pageStyle()) {
    painter_.SetPageStyle(style);
  }
  ~PageStyleFor() { painter_.SetPageStyle(saved_); }
  PageStyleFor(const PageStyleFor&) = delete;
  PageStyleFor& operator=(const PageStyleFor&) = delete;

 private:
  MapPainter& painter_;
  MapPainter::PageStyle saved_;
};

}  // namespace

ExportMapUi::ExportMapUi(Program& program, MapView& map) : program_(program), map_(map) {
  registerDialogHandlers(
      kExportMapDialog,
      [this](DialogItems& items) {
        items.CheckRadio(kExportPngRadio, kExportPdfRadio,
                         choice_.format == ChartFormat::png ? kExportPngRadio : kExportPdfRadio);
        items.CheckRadio(kExportAsShownRadio, kExportWholeDiscRadio,
                         choice_.wholeDisc ? kExportWholeDiscRadio : kExportAsShownRadio);
        items.SetItemInt(kExportSizeField, choice_.side);
      },
      [this](DialogItems& items, int id, int notification) {
        if (id != kOkItem || notification != kNotifyClicked) return false;
        bool ok = false;
        const int side = QString::fromStdString(items.GetItemText(kExportSizeField)).trimmed().toInt(&ok);
        if (!ok || side < kMinChartSide || side > kMaxChartSide) {
          ShowNamedAlert(kDialogTitle, Text(kBadSizeText));
          items.FocusItem(kExportSizeField);
          items.SelectItemText(kExportSizeField);
          return true;  // the dialog stays open
        }
        choice_.side = side;
        choice_.format = items.FirstCheckedRadio(kExportPngRadio, kExportPdfRadio) == kExportPdfRadio
                             ? ChartFormat::pdf
                             : ChartFormat::png;
        choice_.wholeDisc =
            items.FirstCheckedRadio(kExportAsShownRadio, kExportWholeDiscRadio) ==
            kExportWholeDiscRadio;
        return false;
      });
  program_.core.registerCommand(kExportMapCommand, [this] { ExportMap(); });
  // A printed map carries the chart's legend, scale bar and marks; its terminator stays a line.
  registerPagePainter(kPrintMap, [this](Port&, const Rect& pageSquare) {
    const ChartLayout layout = LayoutChart(RectWidth(pageSquare));
    DrawChartFurniture(program_.port, layout, PaintMapPage(layout, false, false));
  });
}

ExportMapUi::~ExportMapUi() {
  registerPagePainter(kPrintMap, {});
  program_.core.registerCommand(kExportMapCommand, {});
  registerDialogHandlers(kExportMapDialog, DialogHandlers{});
}

ChartFurniture ExportMapUi::PaintMapPage(const ChartLayout& layout, bool wholeDisc,
                                         bool nightSide) {
  MapPainter& painter = map_.painter();
  DisplayOptions& options = program_.settings.displayOptions;
  const PageStyleFor style(painter, MapPainter::PageStyle{nightSide, false});
  ChartFurniture furniture;
  if (wholeDisc) {
    // The eyepiece's surround belongs to the window's view, not to a chart of the disc.
    const auto eyepiece = options.showEyepieceFov;
    options.showEyepieceFov = 0;
    painter.PaintPageDisc(layout.disc);
    options.showEyepieceFov = eyepiece;
    furniture.disc = layout.disc;
  } else {
    KindWindow* main = program_.core.mainWindow();
    // The window's own size: while printing the port's rectangle is the page.
    const Rect client = main ? Rect{0, 0, main->width(), main->height()} : layout.square;
    furniture.disc = painter.PaintPage(layout.square, client);
  }
  const AstronomyState& sky = program_.astronomy;
  furniture.legend = ChartLegendLines(sky.currentMoment, sky.activeZoneHours,
                                      ChartPlace{sky.observerLatitude, sky.observerLongitude},
                                      ChartMoonAt(sky.currentMoment));
  // The map may be turned to follow the Moon's arc across the sky; the marks turn with it.
  furniture.marks = MarksFor(options.northUp != 0, options.eastOnRight != 0,
                             map_.geometry().rotationAngle());
  return furniture;
}

bool ExportMapUi::WriteChart(const ExportChoice& choice, const std::filesystem::path& path,
                             std::string& error) {
  // The map as shown keeps the window's proportion of labels to disc: fonts of the screen's
  // size (144 dpi on a page) scaled as the window is to the page.
  int dpi = 0;
  KindWindow* main = program_.core.mainWindow();
  if (!choice.wholeDisc && main != nullptr) {
    const Rect area = MapAreaOf(Rect{0, 0, main->width(), main->height()});
    const int windowSide = std::max(RectWidth(area), RectHeight(area));
    if (windowSide > 0) dpi = std::max(36, 144 * choice.side / windowSide);
  }
  QByteArray bytes;
  const bool drawn = RenderChart(
      program_.port, choice.format, choice.side,
      [&](Port&, const ChartLayout& layout) {
        return PaintMapPage(layout, choice.wholeDisc, true);
      },
      bytes, error, dpi);
  // Back to the window's picture: the page's projection and fonts are gone.
  if (main != nullptr) program_.port.InvalidateWindow(main);
  return drawn && SaveChartBytes(bytes, path, error);
}

void ExportMapUi::ExportMap() {
  if (RunDialog(kExportMapDialog, true) != 1) return;
  const bool pdf = choice_.format == ChartFormat::pdf;
  QFileDialog dialog(program_.core.mainWindow(), QString::fromLatin1(kDialogTitle));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(pdf ? QStringLiteral("PDF Document (*.pdf)")
                           : QStringLiteral("PNG Picture (*.png)"));
  dialog.setDefaultSuffix(pdf ? QStringLiteral("pdf") : QStringLiteral("png"));
  dialog.setDirectory(QString::fromStdString(UserDocumentsFolder().string()));
  dialog.selectFile(QString::fromLatin1(stringResource(kDefaultNameText).data(),
                                        static_cast<qsizetype>(stringResource(kDefaultNameText).size())) +
                    (pdf ? QStringLiteral(".pdf") : QStringLiteral(".png")));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::filesystem::path path = dialog.selectedFiles().first().toStdString();
  std::string error;
  if (!WriteChart(choice_, path, error)) ShowNamedAlert(kDialogTitle, Text(kFailedText) + "\n" + error);
}

}  // namespace cratera
