#include "shell/qt/program.h"

#include <QApplication>
#include <QMessageBox>
#include <clocale>
#include <cstdlib>
#include <new>

#include "shell/qt/alert_boxes.h"
#include "shell/qt/beep_tone.h"
#include "shell/qt/termination_signals.h"
#include "shell/window_kinds.h"
#include "tools/measurement_system.h"

namespace cratera {

Program::Program(std::filesystem::path settingsFolder, const Clock& clockSource)
    : clock(clockSource),
      settingsStore(std::move(settingsFolder)),
      settings(settingsStore, UserMeasurementSystem()),
      core(ShellContext{port, settings, catalogue, astronomy, clock, recomputeHooks}) {
  recomputeHooks.updateTitle = [this](const AstronomyState&) { core.UpdateMainTitle(); };
  // The windows that show the moment's astronomy repaint from their own paint routes.
  recomputeHooks.repaintAstronomyWindows = [this](const AstronomyState&) {
    for (const int kind : {kTerminatorListKind, kPhaseDetailsKind, kCalendarKind})
      if (KindWindow* window = core.windowOfKind(kind)) port.RefreshWindow(window);
  };
}

std::filesystem::path FindProgramFolder(const std::filesystem::path& executable) {
  std::error_code error;
  const std::filesystem::path folder = executable.parent_path();
  for (const std::filesystem::path& candidate :
       {folder, folder.parent_path() / "share" / "cratera"}) {
    if (std::filesystem::is_directory(candidate / "Datafiles", error)) return candidate;
  }
  return {};
}

namespace {

// Running out of memory is the one failure that ends the program: it says so, then exits.
void OutOfMemory() {
  std::set_new_handler(nullptr);
  ProblemAlert("Unrecoverable memory error.");
  std::exit(1);
}

}  // namespace

int AppMain(int argc, char** argv, const AttachExtensions& attach) {
  std::set_new_handler(OutOfMemory);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Cratera");
  QApplication::setOrganizationName("Quillfen");
  // Dates and units follow the user's locale; numbers keep the decimal point that the data files
  // and the formats rely on.
  std::setlocale(LC_NUMERIC, "C");

  MessageBoxAlertSink alertSink;
  ScopedAlertSink alerts(&alertSink);
  ToneBeepSink toneSink(MakeSoundDevicePlayer());
  ScopedBeepSink beeps(&toneSink);

  const std::filesystem::path programFolder =
      FindProgramFolder(QApplication::applicationFilePath().toStdString());
  if (programFolder.empty()) {
    QMessageBox::critical(nullptr, "Cratera",
                          "The atlas's data folder (Datafiles) was not found beside the program "
                          "or in its share folder.");
    return 1;
  }
  std::filesystem::current_path(programFolder);

  const SystemClock clock;
  Program program(UserSettingsFolder(), clock);
  const std::unique_ptr<ProgramExtension> extensions = attach ? attach(program) : nullptr;
  // A logout, a shutdown or Ctrl+C in a terminal ends the program as File/Exit does, even while
  // a dialog (the About box at start-up) is up.
  const TerminationSignals terminationSignals([&program] { program.core.RequestExit(); });
  program.core.AppStartup();
  if (program.core.quitRequested()) return 0;
  return QApplication::exec();
}

}  // namespace cratera
