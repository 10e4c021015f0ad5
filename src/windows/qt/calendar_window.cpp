#include "windows/qt/calendar_window.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astronomy/pipeline.h"
#include "resources/string_table.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/port.h"
#include "shell/qt/program.h"
#include "shell/qt/qt_text.h"
#include "shell/window_kinds.h"

namespace cratera {
namespace {

constexpr double kSynodicMonthDays = 29.530589;
constexpr double kPi = 3.14159265358979323846;

constexpr Color kMoonNight = RgbColor(64, 64, 64);
constexpr Color kMoonLit = RgbColor(205, 205, 205);
constexpr Color kMarkerText = RgbColor(210, 0, 0);
constexpr Color kGridLines = RgbColor(0, 0, 0);
constexpr Color kHeadingFill = RgbColor(0, 0, 0);
constexpr Color kHeadingText = RgbColor(255, 255, 255);

// Limb points per half of the small Moon's outline.
constexpr int kMoonOutlineSteps = 16;

Color FromPalette(QPalette::ColorRole role) {
  const QColor color = QApplication::palette().color(role);
  return RgbColor(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                  static_cast<std::uint8_t>(color.blue()));
}

Rect Inset(const Rect& r, int by) {
  return Rect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// A working copy of the calendar's style in another colour (its own font, released after use).
TextStyle StyleInColor(const TextStyle& stored, Color color) {
  TextStyle style = stored;
  style.fontHandle = 0;
  style.color = color;
  return style;
}

}  // namespace

void DrawSmallMoon(Port& port, const Rect& rect, double ageDays) {
  const int side = std::min({RectWidth(rect), RectHeight(rect), kCalendarMoonMaxSide});
  if (side < 2) return;
  const int left = rect.left + (RectWidth(rect) - side) / 2;
  const int top = rect.top + (RectHeight(rect) - side) / 2;
  const Rect disc{left, top, left + side, top + side};
  port.SetSmoothShapes(true);
  port.SetForeColor(kMoonNight);
  port.PaintOval(disc);

  // The lit part: the limb on the sunlit side, then back along the terminator, an ellipse whose
  // half-width is the cosine of the phase angle (the limb at new Moon, a straight line at the
  // quarters, the other limb at full Moon). Waxing, the right side is lit.
  const double r = side / 2.0;
  const double cx = left + r;
  const double cy = top + r;
  const double k = std::cos(2.0 * kPi * ageDays / kSynodicMonthDays);
  const double sunSide = ageDays < kSynodicMonthDays / 2.0 ? 1.0 : -1.0;
  std::vector<Point> outline;
  outline.reserve(2 * (kMoonOutlineSteps + 1));
  for (int i = 0; i <= kMoonOutlineSteps; ++i) {
    const double a = kPi * i / kMoonOutlineSteps;
    outline.push_back(Point{static_cast<int>(std::lround(cx + sunSide * r * std::sin(a))),
                            static_cast<int>(std::lround(cy - r * std::cos(a)))});
  }
  for (int i = kMoonOutlineSteps; i >= 0; --i) {
    const double a = kPi * i / kMoonOutlineSteps;
    outline.push_back(Point{static_cast<int>(std::lround(cx + sunSide * k * r * std::sin(a))),
                            static_cast<int>(std::lround(cy - r * std::cos(a)))});
  }
  port.SetForeColor(kMoonLit);
  port.PaintPolygon(outline.data(), static_cast<int>(outline.size()), false);
  port.SetSmoothShapes(false);
}

CalendarWindow::CalendarWindow(Program& program) : program_(program) {
  KindRoutes& routes = program_.core.routes(kCalendarKind);
  routes.paint = [this](KindWindow& window) { PaintCalendar(window); };
  routes.click = [this](KindWindow& window, Point point) { CalendarClick(window, point); };
  routes.key = [this](KindWindow& window, int key) { CalendarKey(window, key); };
}

CalendarWindow::~CalendarWindow() {
  KindRoutes& routes = program_.core.routes(kCalendarKind);
  routes.paint = nullptr;
  routes.click = nullptr;
  routes.key = nullptr;
}

void CalendarWindow::PaintCalendar(KindWindow& window) {
  Port& port = program_.port;
  DisplayOptions& options = program_.core.displayOptions();
  const bool detailed = options.detailedCalendar != 0;
  options.simpleCalendar = detailed ? 0 : 1;
  const Rect client = port.PortRect(&window);
  port.EraseRect(client);
  month_ = CalendarFromMoment(program_.astronomy.localMoment);
  const int length = CalendarMonthLength(month_);

  TextStyle style = StyleInColor(options.calendarStyle, options.calendarStyle.color);
  port.ApplyTextStyle(style);
  const FontMetrics16 metrics = port.GetFontMetrics();
  const int lineHeight = std::max(1, metrics.ascent + metrics.descent);

  // The banner of the simple form, centred at the top.
  int pictureHeight = 0;
  if (!detailed) {
    const Rect banner = port.BitmapResourceSize(kCalendarBanner);
    if (RectWidth(banner) > 0) {
      port.DrawBitmapResource(
          kCalendarBanner, client.left + (RectWidth(client) - RectWidth(banner)) / 2, client.top);
      pictureHeight = RectHeight(banner);
    }
  }
  layout_ = LayoutCalendar(client, lineHeight, pictureHeight);
  const CalendarLayout& layout = layout_;

  // The heading row, inverted: light names on a dark band.
  port.SetForeColor(kHeadingFill);
  port.PaintRect(Rect{layout.area.left, layout.area.top,
                      layout.area.left + kCalendarColumns * layout.cellWidth, layout.gridTop()});
  TextStyle heading = StyleInColor(options.calendarStyle, kHeadingText);
  port.ApplyTextStyle(heading);
  for (int column = 0; column < kCalendarColumns; ++column) {
    const Rect cell = layout.HeadingRect(column);
    const std::string name = CalendarHeading(column);
    port.MoveTo(cell.left + (RectWidth(cell) - port.TextWidth(name)) / 2,
                cell.top + metrics.ascent);
    port.DrawString(name);
  }
  port.ReleaseTextStyleFont(heading);

  // The grid: 7 horizontal and 8 vertical lines.
  const int gridLeft = layout.area.left;
  const int gridRight = gridLeft + kCalendarColumns * layout.cellWidth;
  const int gridTop = layout.gridTop();
  const int gridBottom = gridTop + kCalendarRows * layout.cellHeight;
  port.SetForeColor(kGridLines);
  for (int row = 0; row <= kCalendarRows; ++row) {
    port.MoveTo(gridLeft, gridTop + row * layout.cellHeight);
    port.LineTo(gridRight, gridTop + row * layout.cellHeight);
  }
  for (int column = 0; column <= kCalendarColumns; ++column) {
    port.MoveTo(gridLeft + column * layout.cellWidth, gridTop);
    port.LineTo(gridLeft + column * layout.cellWidth, gridBottom);
  }

  // The selected day.
  if (month_.selectedDay >= 1 && month_.selectedDay <= length) {
    port.SetForeColor(FromPalette(QPalette::Highlight));
    port.PaintRect(layout.CellRect(CellOfDay(month_.firstWeekday, month_.selectedDay)));
  }

  // The day numbers, right-aligned in the cells' bottom-right corners (the selected day's in the
  // highlighted text colour).
  TextStyle selectedStyle =
      StyleInColor(options.calendarStyle, FromPalette(QPalette::HighlightedText));
  for (int day = 1; day <= length; ++day) {
    const Rect cell = layout.CellRect(CellOfDay(month_.firstWeekday, day));
    const std::string number = std::to_string(day);
    port.ApplyTextStyle(day == month_.selectedDay ? selectedStyle : style);
    port.MoveTo(cell.right - 2 - port.TextWidth(number), cell.bottom - 1 - metrics.descent);
    port.DrawString(number);
  }
  port.ApplyTextStyle(style);

  // Every day's Moon and age in the detailed form.
  if (detailed) {
    const std::vector<float> ages = CalendarDayAges(month_.calYear, month_.calMonth);
    for (int day = 1; day <= length; ++day) {
      const Rect cell = layout.CellRect(CellOfDay(month_.firstWeekday, day));
      const bool small = RectWidth(cell) < lineHeight + 16 || RectHeight(cell) < lineHeight + 16;
      DrawSmallMoon(port, Inset(cell, small ? 2 : lineHeight / 2), ages[day - 1]);
      port.ApplyTextStyle(day == month_.selectedDay ? selectedStyle : style);
      port.MoveTo(cell.left + 2, cell.top + lineHeight);
      port.DrawString(CalendarAgeText(ages[day - 1]));
    }
  }
  port.ReleaseTextStyleFont(selectedStyle);

  // The principal phases: a Moon of the nominal age (simple form) and the abbreviation, in the
  // cell made square.
  TextStyle marker = StyleInColor(options.calendarStyle, kMarkerText);
  for (const CalendarPhaseMarker& phase : CalendarPhaseMarkers(month_.calYear, month_.calMonth)) {
    const Rect cell = layout.CellRect(CellOfDay(month_.firstWeekday, phase.day));
    const int side = std::min(RectWidth(cell), RectHeight(cell));
    const Rect square = Inset(Rect{cell.left, cell.top, cell.left + side, cell.top + side}, 2);
    if (!detailed) DrawSmallMoon(port, square, phase.nominalAge);
    port.ApplyTextStyle(marker);
    const std::string_view text = stringResource(phase.abbreviation);
    port.MoveTo((square.left + square.right - port.TextWidth(text)) / 2,
                (square.top + square.bottom + metrics.ascent - metrics.descent) / 2);
    port.DrawString(text);
  }
  port.ReleaseTextStyleFont(marker);

  // The footer: the phase and the selected day's long date, centred in its strip.
  port.ApplyTextStyle(style);
  const std::string footer = CalendarFooterText(month_, program_.astronomy.lastAge);
  port.MoveTo(layout.footer.left + (RectWidth(layout.footer) - port.TextWidth(footer)) / 2,
              layout.footer.top + (RectHeight(layout.footer) - lineHeight) / 2 + metrics.ascent);
  port.DrawString(footer);
  port.ReleaseTextStyleFont(style);

  const QString title = toQString(CalendarTitle(month_));
  if (window.windowTitle() != title) window.setWindowTitle(title);
  // The small Moons are drawn here on their own; the map's terminator is left as it was.
}

void CalendarWindow::CalendarClick(KindWindow&, Point point) {
  month_ = CalendarFromMoment(program_.astronomy.localMoment);
  const std::optional<int> day = cratera::CalendarClick(layout_, month_, point);
  if (day && *day != month_.selectedDay) SelectDay(*day);
}

void CalendarWindow::CalendarKey(KindWindow&, int key) {
  month_ = CalendarFromMoment(program_.astronomy.localMoment);
  if (const std::optional<int> day = CalendarKeyDay(month_, key)) SelectDay(*day);
}

void CalendarWindow::SelectDay(int day) {
  AstronomyState& astronomy = program_.astronomy;
  const MomentRecord record = SelectCalendarDay(month_, day, astronomy.localMoment);
  setMomentFromLocal(astronomy, program_.clock, program_.recomputeHooks, record);
}

}  // namespace cratera
