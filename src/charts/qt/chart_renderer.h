#pragma once

// Drawing a chart: the map through the map's own painter on a square page (an image or a PDF
// page, through the port's printing mode, so that labels, grid and marks stay vector in a PDF and
// the photograph is embedded once), then the legend, the scale bar and the north and east marks.

#include <QByteArray>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "charts/chart_layout.h"
#include "charts/chart_request.h"
#include "shell/geometry.h"

namespace cratera {

class Port;

// What a chart shows around its map.
struct ChartFurniture {
  std::vector<std::string> legend;  // Windows-1252 lines, top to bottom
  Rect disc{0, 0, 0, 0};            // the Moon's disc on the page (the scale bar's measure)
  OrientationMarks marks = MarksFor(true, true);
};

// Draws the map into the port, which is printing on the layout's square, and says what goes
// around it.
using ChartMapPainter = std::function<ChartFurniture(Port& port, const ChartLayout& layout)>;

// The resolution the fonts of a chart of `side` pixels are made for: labels keep about the share
// of the disc they have on the screen.
int ChartDpi(int side);

// The legend (top left), the scale bar (bottom left) and the orientation marks (bottom right),
// each on a white ground so that it reads over a zoomed-in photograph.
// `dpi` is the one the port's fonts are made for (0: ChartDpi of the layout's side).
void DrawChartFurniture(Port& port, const ChartLayout& layout, const ChartFurniture& furniture,
                        int dpi = 0);

// Draws a chart of `side` pixels and encodes it, its fonts made for `dpi` (0: ChartDpi(side)).
// False with `error` set when it cannot be drawn.
[[nodiscard]] bool RenderChart(Port& port, ChartFormat format, int side,
                               const ChartMapPainter& paintMap, QByteArray& bytes,
                               std::string& error, int dpi = 0);

// Writes the bytes whole to a temporary name beside `path` and renames it over `path`.
[[nodiscard]] bool SaveChartBytes(const QByteArray& bytes, const std::filesystem::path& path,
                                  std::string& error);

}  // namespace cratera
