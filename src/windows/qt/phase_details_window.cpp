#include "windows/qt/phase_details_window.h"

#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"
#include "windows/phase_details_text.h"

namespace cratera {

PhaseDetailsWindow::PhaseDetailsWindow(Program& program) : program_(program) {
  program_.core.routes(kPhaseDetailsKind).paint = [this](KindWindow& window) {
    PaintPhaseDetails(window);
  };
}

PhaseDetailsWindow::~PhaseDetailsWindow() {
  program_.core.routes(kPhaseDetailsKind).paint = nullptr;
}

void PhaseDetailsWindow::PaintPhaseDetails(KindWindow& window) {
  Port& port = program_.port;
  const DisplayOptions& options = program_.core.displayOptions();
  port.EraseRect(port.PortRect(&window));

  // A working copy: the stored style keeps no font made for this painting.
  TextStyle style = options.phaseDetailsStyle;
  style.fontHandle = 0;
  port.ApplyTextStyle(style);
  for (const PhaseDetailsLine& line : BuildPhaseDetails(
           program_.astronomy, style.size, options.dmsFormat != 0, options.metric != 0)) {
    if (line.icon != 0) port.DrawIconResource(line.icon, line.iconX, line.iconY);
    port.MoveTo(line.x, line.y);
    port.DrawString(line.text);
  }
  port.ReleaseTextStyleFont(style);
}

}  // namespace cratera
