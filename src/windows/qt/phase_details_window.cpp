#include "windows/qt/phase_details_window.h"

#include <algorithm>
#include <vector>

#include "shell/padded_label.h"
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
  const std::vector<PhaseDetailsLine> lines = BuildPhaseDetails(
      program_.astronomy, style.size, options.dmsFormat != 0, options.metric != 0);

  // The labels of the upper lines are padded with blanks to their values' column; measured in
  // this font, the values start in one column after the widest label.
  const auto labelOf = [](const PhaseDetailsLine& line) {
    return line.icon == 0 && line.x == kPhaseDetailsMargin ? SplitPaddedLabel(line.text)
                                                            : PaddedLabel{{}, line.text};
  };
  int valueColumn = 0;
  for (const PhaseDetailsLine& line : lines) {
    const PaddedLabel split = labelOf(line);
    if (!split.label.empty())
      valueColumn = std::max(valueColumn, port.TextWidth(split.label) + port.TextWidth("  "));
  }

  for (const PhaseDetailsLine& line : lines) {
    if (line.icon != 0) port.DrawIconResource(line.icon, line.iconX, line.iconY);
    const PaddedLabel split = labelOf(line);
    port.MoveTo(line.x, line.y);
    if (split.label.empty()) {
      port.DrawString(line.text);
      continue;
    }
    port.DrawString(split.label);
    port.MoveTo(line.x + valueColumn, line.y);
    port.DrawString(split.value);
  }
  port.ReleaseTextStyleFont(style);
}

}  // namespace cratera
