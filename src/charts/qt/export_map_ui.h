#pragma once

// File / Export Map...: the map as a PNG picture or a PDF document, either as the main window
// shows it or as a chart of the whole disc, with the night side, a legend, a scale bar and north
// and east marks. Printed map pages get the same legend, scale bar and marks.

#include <filesystem>
#include <string>

#include "charts/chart_request.h"
#include "shell/geometry.h"

namespace cratera {

struct Program;
class MapView;
struct ChartFurniture;
struct ChartLayout;

inline constexpr int kExportMapCommand = 40032;
inline constexpr int kExportMapDialog = 144;

// The dialog's controls.
inline constexpr int kExportPngRadio = 1151;
inline constexpr int kExportPdfRadio = 1152;
inline constexpr int kExportAsShownRadio = 1154;
inline constexpr int kExportWholeDiscRadio = 1155;
inline constexpr int kExportSizeField = 1157;

// What the dialog chose; kept for the next opening.
struct ExportChoice {
  ChartFormat format = ChartFormat::png;
  bool wholeDisc = false;
  int side = kDefaultChartSide;
};

class ExportMapUi {
 public:
  ExportMapUi(Program& program, MapView& map);
  ~ExportMapUi();
  ExportMapUi(const ExportMapUi&) = delete;
  ExportMapUi& operator=(const ExportMapUi&) = delete;

  // The dialog, then the save dialog, then the file; errors in a message box.
  void ExportMap();

  // Draws the chart of the choice and writes it whole to `path`. False with `error` set.
  [[nodiscard]] bool WriteChart(const ExportChoice& choice, const std::filesystem::path& path,
                                std::string& error);

  const ExportChoice& choice() const { return choice_; }

 private:
  bool ReadDialog();
  // The map of the page (as shown, or the whole disc at the layout's disc) and what goes
  // around it.
  ChartFurniture PaintMapPage(const ChartLayout& layout, bool wholeDisc, bool nightSide);

  Program& program_;
  MapView& map_;
  ExportChoice choice_;
};

}  // namespace cratera
