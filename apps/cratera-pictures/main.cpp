// cratera-pictures: the Guide's pictures that the program draws itself, made in the data build
// after `cratera-data build` has written the runtime tree.
//
//   cratera-pictures BIN [moon|help]
//     moon: the Moon at each day of its age, BIN/Guide/Nightly Views/Day N/Moon.jpg
//     help: the windows and dialogs for the Help chapter, BIN/Guide/Help/<Name>.jpg
//     (both when neither is named)
//
// It runs on Qt's offscreen platform, so it needs no display, and makes no sound. A window that
// shows nothing yet is skipped with a note. Exit status: 0 success, 1 failure (with a message on
// standard error), 2 usage error.

#include <QApplication>
#include <QByteArray>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "help_screenshots.h"
#include "moon_pictures.h"

namespace {

// A build must never hang on a window that waits for a person.
constexpr auto kWatchdog = std::chrono::seconds(120);

// The offscreen platform notes every window raise it cannot do; the rest is passed on.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith("This plugin does not support") || text.startsWith("QStandardPaths:")) return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "cratera-pictures: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view part = argc == 3 ? argv[2] : "";
  if (argc < 2 || argc > 3 || (argc == 3 && part != "moon" && part != "help")) {
    std::fputs(
        "usage: cratera-pictures BIN [moon|help]   draw the Guide's pictures into the "
        "runtime tree BIN\n",
        stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  std::thread([] {
    std::this_thread::sleep_for(kWatchdog);
    std::fputs("cratera-pictures: gave up after two minutes\n", stderr);
    std::_Exit(1);
  }).detach();

  qInstallMessageHandler(QuietOffscreenNotes);
  QApplication app(argc, argv);
  const std::filesystem::path bin = argv[1];
  std::string error;
  if (part != "help" && !cratera::WriteNightlyMoonPictures(bin, error)) return Fail(error);
  if (part != "moon") {
    std::vector<std::string> skipped;
    if (!cratera::WriteHelpScreenshots(bin, skipped, error)) return Fail(error);
    for (const std::string& name : skipped)
      std::fprintf(stderr, "cratera-pictures: %s shows nothing yet; no picture made\n",
                   name.c_str());
  }
  return 0;
}
