#include "charts/qt/chart_renderer.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cmath>

#include "shell/color.h"
#include "shell/qt/port.h"
#include "shell/text_style.h"

namespace cratera {
namespace {

// A PDF chart is a square page of this many millimetres; its resolution gives the side in pixels.
constexpr double kPdfPageMm = 200.0;
// Qt's PNG quality: lighter compression than zlib's default, which takes most of the time of a
// large chart for a file a little smaller.
constexpr int kPngQuality = 80;
constexpr Color kInk = MakeColor(0, 0, 0);
constexpr Color kGround = MakeColor(0xFFFF, 0xFFFF, 0xFFFF);

// A style whose printed height is `pixels` at the chart's resolution (fonts are made at
// size × dpi / 144 pixels while printing).
TextStyle FurnitureStyle(int pixels, int dpi, bool bold) {
  TextStyle style{};
  DefaultTextStyle(style);
  SetFaceName(style, "Arial");
  style.size = static_cast<std::int16_t>(std::max(1, pixels * 144 / std::max(1, dpi)));
  style.styleBits = bold ? kStyleBold : 0;
  style.color = kInk;
  return style;
}

void Text(Port& port, TextStyle& style, int x, int baseline, const std::string& text) {
  port.ApplyTextStyle(style);
  port.MoveTo(x, baseline);
  port.DrawString(text);
}

void Line(Port& port, int x0, int y0, int x1, int y1) {
  port.MoveTo(x0, y0);
  port.LineTo(x1, y1);
}

Point Along(Point from, PageDirection direction, double distance) {
  return Point{from.x + static_cast<int>(std::lround(direction.dx * distance)),
               from.y + static_cast<int>(std::lround(direction.dy * distance))};
}

// An arrow from `from` along `direction`, its head a filled triangle, the letter beyond it.
void Arrow(Port& port, TextStyle& style, Point from, PageDirection direction, int length,
           const char* letter) {
  const Point tip = Along(from, direction, length);
  const int head = std::max(4, length / 5);
  Line(port, from.x, from.y, tip.x, tip.y);
  // Perpendicular to the arrow: (-dy, dx).
  const PageDirection across{-direction.dy, direction.dx};
  const std::array<Point, 3> triangle{Along(tip, direction, head), Along(tip, across, head / 2.0),
                                      Along(tip, across, -head / 2.0)};
  port.PaintPolygon(triangle.data(), static_cast<int>(triangle.size()));
  port.ApplyTextStyle(style);
  const int width = port.TextWidth(letter);
  const FontMetrics16 metrics = port.GetFontMetrics();
  const int reach = length + head + std::max(width, static_cast<int>(metrics.ascent)) / 2 + head / 2;
  const Point centre = Along(from, direction, reach);
  Text(port, style, centre.x - width / 2, centre.y + metrics.ascent / 2, letter);
}

}  // namespace

int ChartDpi(int side) { return std::max(36, side * 3 / 20); }

void DrawChartFurniture(Port& port, const ChartLayout& layout, const ChartFurniture& furniture,
                        int dpi) {
  const int side = RectWidth(layout.square);
  if (dpi <= 0) dpi = ChartDpi(side);
  const int margin = layout.margin;
  const int pen = std::max(1, layout.textSize / 10);
  TextStyle text = FurnitureStyle(layout.textSize, dpi, false);
  TextStyle letters = FurnitureStyle(layout.textSize, dpi, true);
  port.SaveState();

  // The legend, top left.
  port.ApplyTextStyle(text);
  const FontMetrics16 metrics = port.GetFontMetrics();
  const int lineHeight = (metrics.ascent + metrics.descent) * 6 / 5;
  int widest = 0;
  for (const std::string& line : furniture.legend) widest = std::max(widest, port.TextWidth(line));
  if (!furniture.legend.empty()) {
    const int pad = layout.textSize / 3;
    port.SetForeColor(kGround);
    port.PaintRect(Rect{margin - pad, margin - pad, margin + widest + pad,
                        margin + lineHeight * static_cast<int>(furniture.legend.size()) + pad});
    int baseline = margin + metrics.ascent;
    for (const std::string& line : furniture.legend) {
      Text(port, text, margin, baseline, line);
      baseline += lineHeight;
    }
  }

  // The scale bar, bottom left: a bar with end ticks and its length above it.
  const ScaleBar bar = ChooseScaleBar(RectWidth(furniture.disc), side);
  if (bar.km > 0 && bar.lengthPx > 0) {
    const std::string label = std::to_string(bar.km) + " km";
    port.ApplyTextStyle(text);
    const int labelWidth = port.TextWidth(label);
    const int y = side - margin;
    const int tick = layout.textSize / 2;
    const int top = y - tick - lineHeight;
    port.SetForeColor(kGround);
    port.PaintRect(Rect{margin - tick, top - tick / 2, margin + std::max(bar.lengthPx, labelWidth) + tick,
                        y + tick / 2});
    port.SetPenSize(pen);
    port.SetForeColor(kInk);
    Line(port, margin, y, margin + bar.lengthPx, y);
    Line(port, margin, y, margin, y - tick);
    Line(port, margin + bar.lengthPx, y, margin + bar.lengthPx, y - tick);
    Text(port, text, margin + (bar.lengthPx - labelWidth) / 2, y - tick - metrics.descent, label);
  }

  // North and east, bottom right, from the middle of a box that leaves room for both letters
  // whichever way they point.
  const OrientationMarks& marks = furniture.marks;
  const int length = layout.markLength;
  const int room = length * 3;
  const Point origin{side - margin - room / 2, side - margin - room / 2};
  port.SetForeColor(kGround);
  port.PaintRect(Rect{side - margin - room, side - margin - room, side - margin, side - margin});
  port.SetPenSize(pen);
  port.SetForeColor(kInk);
  Arrow(port, letters, origin, marks.north, length * 3 / 4, "N");
  Arrow(port, letters, origin, marks.east, length * 3 / 4, "E");

  port.SetPenSize(1);
  port.RestoreState();
  port.ReleaseTextStyleFont(text);
  port.ReleaseTextStyleFont(letters);
}

bool RenderChart(Port& port, ChartFormat format, int side, const ChartMapPainter& paintMap,
                 QByteArray& bytes, std::string& error, int dpi) {
  if (side < kMinChartSide || side > kMaxChartSide) {
    error = "the chart's side must be " + std::to_string(kMinChartSide) + " to " +
            std::to_string(kMaxChartSide) + " pixels";
    return false;
  }
  const ChartLayout layout = LayoutChart(side);
  if (dpi <= 0) dpi = ChartDpi(side);
  bytes.clear();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);

  if (format == ChartFormat::png) {
    QImage image(side, side, QImage::Format_RGB32);
    if (image.isNull()) {
      error = "not enough memory for a chart of " + std::to_string(side) + " pixels";
      return false;
    }
    image.fill(Qt::white);
    if (!port.BeginPrinting(&image, side, dpi)) {
      error = "cannot draw on the chart's image";
      return false;
    }
    const ChartFurniture furniture = paintMap(port, layout);
    DrawChartFurniture(port, layout, furniture, dpi);
    port.EndPrinting();
    if (!image.save(&buffer, "PNG", kPngQuality)) {
      error = "cannot encode the chart as PNG";
      return false;
    }
    return true;
  }

  QPdfWriter writer(&buffer);
  writer.setCreator(QStringLiteral("Cratera"));
  writer.setTitle(QStringLiteral("Moon chart"));
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(kPdfPageMm, kPdfPageMm), QPageSize::Millimeter),
                                   QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  writer.setResolution(static_cast<int>(side * 25.4 / kPdfPageMm + 0.5));
  const int pageSide = std::min(writer.width(), writer.height());
  const ChartLayout pageLayout = LayoutChart(pageSide);
  if (pageSide <= 0 || !port.BeginPrinting(&writer, pageSide, dpi)) {
    error = "cannot start the chart's PDF document";
    return false;
  }
  const ChartFurniture furniture = paintMap(port, pageLayout);
  DrawChartFurniture(port, pageLayout, furniture, dpi);
  port.EndPrinting();
  if (bytes.isEmpty()) {
    error = "cannot write the chart's PDF document";
    return false;
  }
  return true;
}

bool SaveChartBytes(const QByteArray& bytes, const std::filesystem::path& path,
                    std::string& error) {
  QSaveFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    error = "cannot write " + path.string() + ": " + file.errorString().toStdString();
    return false;
  }
  return true;
}

}  // namespace cratera
