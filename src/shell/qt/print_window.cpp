#include "shell/qt/print_window.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "shell/qt/alert_boxes.h"
#include "shell/qt/file_dialogs.h"
#include "shell/qt/port.h"
#include "shell/qt/shell_port.h"

namespace cratera {
namespace {

std::map<int, PagePainter> pagePainters;
QPrinter* activePrinter = nullptr;  // set only while a page painter runs

void showPrintError(std::string_view text) {
  AlertRequest request;
  request.shape = AlertShape::Problem;
  request.title = "Print Error";
  request.text = text;
  request.owner = ShellCurrentWindow();
  PresentAlert(request);
}

bool printerFailed(const QPrinter& printer) {
  return printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted;
}

// Keeps the current window disabled while the page is made, and enables it again however the
// job ends.
class WindowDisabledWhilePrinting {
 public:
  explicit WindowDisabledWhilePrinting(QWidget* window) : window_(window) {
    if (window_) window_->setEnabled(false);
  }
  ~WindowDisabledWhilePrinting() {
    if (window_) window_->setEnabled(true);
  }
  WindowDisabledWhilePrinting(const WindowDisabledWhilePrinting&) = delete;
  WindowDisabledWhilePrinting& operator=(const WindowDisabledWhilePrinting&) = delete;

 private:
  QPointer<QWidget> window_;
};

// The document, page and drawing of one print job on a printer that has been chosen. True when
// the document was made without error.
bool printOnPrinter(Port& port, QPrinter& printer, int what) {
  const WindowDisabledWhilePrinting disabled(port.CurrentWindow());
  printer.setDocName(QStringLiteral("Cratera"));
  const int pageSide = std::min(printer.width(), printer.height());

  if (!port.BeginPrinting(&printer, pageSide, printer.logicalDpiY())) {
    showPrintError("startdoc?");
    return false;
  }
  bool ok = true;
  if (pageSide <= 0 || printerFailed(printer)) {
    showPrintError("startpage?");
    ok = false;
  } else {
    const Rect pageSquare = port.PortRect(port.CurrentWindow());
    activePrinter = &printer;
    if (const auto it = pagePainters.find(what); it != pagePainters.end() && it->second)
      it->second(port, pageSquare);
    activePrinter = nullptr;
    if (printerFailed(printer)) {
      showPrintError("EndPage?");
      ok = false;
    }
  }
  port.EndPrinting();
  if (printerFailed(printer)) {
    showPrintError("EndDoc?");
    ok = false;
  }
  return ok;
}

// With no printer installed the page goes to a PDF file the user names.
bool chooseOutput(QPrinter& printer, QWidget* owner) {
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    QFileDialog dialog(owner, QStringLiteral("Print"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF File (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(QString::fromStdString(UserDocumentsFolder().string()));
    dialog.selectFile(QStringLiteral("Cratera.pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dialog.selectedFiles().first());
    return true;
  }
  // The dialog makes up its "print to file" name, when it is built, in the working folder (the
  // program's data folder) when that lies under the home folder: it is built in the documents
  // folder instead, and the data folder is the working folder again before anything runs.
  const QString working = QDir::currentPath();
  QDir::setCurrent(QString::fromStdString(UserDocumentsFolder().string()));
  QPrintDialog dialog(&printer, owner);
  QDir::setCurrent(working);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void registerPagePainter(int what, PagePainter painter) {
  pagePainters[what] = std::move(painter);
}

void PrintWindow(int what) {
  Port* port = ShellPort();
  if (!port) return;
  QPrinter printer(QPrinter::HighResolution);
  if (!chooseOutput(printer, port->CurrentWindow())) return;
  (void)printOnPrinter(*port, printer, what);
}

bool PrintPageToPdf(int what, const std::filesystem::path& path) {
  Port* port = ShellPort();
  if (!port) return false;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path.string()));
  return printOnPrinter(*port, printer, what);
}

bool NewPrintPage() {
  if (!activePrinter) return false;
  if (!activePrinter->newPage()) {
    showPrintError("startpage?");
    return false;
  }
  return true;
}

Rect PrintPageArea() {
  if (!activePrinter) return Rect{0, 0, 0, 0};
  return Rect{0, 0, activePrinter->width(), activePrinter->height()};
}

}  // namespace cratera
