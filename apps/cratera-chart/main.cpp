// cratera-chart: a chart of the Moon at a given moment, as PNG or PDF, drawn with the atlas's
// own map painter and data tree, without a display. See chart_options.cpp for the options.
//
// Exit status: 0 the chart was written, 1 the data or the output failed, 2 bad arguments.

#include <QApplication>
#include <QByteArray>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "chart_options.h"
#include "charts/qt/chart_maker.h"
#include "shell/qt/program.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "cratera-chart: %s\n", message.c_str());
  return 1;
}

// The offscreen platform's notes about what it cannot do are not the user's concern.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith("This plugin does not support") || text.startsWith("QStandardPaths:")) return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto parsed = cratera::chart::ParseChartCommandLine(args, error);
  if (!parsed) {
    std::fprintf(stderr, "cratera-chart: %s\n\n%s", error.c_str(), cratera::chart::kUsage);
    return 2;
  }
  if (parsed->help) {
    std::fputs(cratera::chart::kUsage, stdout);
    return 0;
  }

  // Headless unless told otherwise: a chart needs no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietOffscreenNotes);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");

  const std::filesystem::path root =
      cratera::FindProgramFolder(QApplication::applicationFilePath().toStdString());
  if (root.empty())
    return Fail("the atlas's data folder (Datafiles) was not found beside the program or in its "
                "share folder");
  cratera::ChartMaker maker(root);
  if (!maker.Load(error)) return Fail(error);
  std::string note;
  if (!maker.Write(parsed->request, note, error)) return Fail(error);
  if (!note.empty()) std::fprintf(stderr, "cratera-chart: %s\n", note.c_str());
  return 0;
}
