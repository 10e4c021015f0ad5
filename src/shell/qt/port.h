#pragma once

// The drawing port: the one place that draws. Every registered window owns a persistent drawing
// surface (an image of its client size) for its whole life; every primitive draws at once into
// the current drawing context (the current window's surface, an off-screen bitmap, or the printer
// page while printing), with a current pen, fill, pen size, text style and position. A window's
// paintEvent copies its surface to the screen (PaintSurface); drawing into a surface outside a
// paint event asks the window for an update, so "draw now" shows at once.

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "shell/color.h"
#include "shell/geometry.h"
#include "shell/pstring.h"
#include "shell/qt/canvas.h"
#include "shell/qt/font_table.h"
#include "shell/text_style.h"

class QPainter;
class QPaintDevice;

namespace cratera {

inline constexpr int kWindowStackSlots = 20;
inline constexpr int kPortStackDepth = 4;

// Makes the drawing backend for a device (a window surface, an off-screen bitmap, a printer).
// The default makes a PainterCanvas; tests install one that records.
using CanvasFactory = std::function<std::unique_ptr<Canvas>(QPaintDevice* device)>;

// Paints a window's surface: the application's routing of paint by window kind. The port calls
// it inside a paint bracket on the window (SetPort and BeginPortPaint done) when the surface has
// been invalidated.
using PaintRoutine = std::function<void(QWidget* window)>;

enum class ShellCursor { Arrow, Hand, Cross, Wait };

struct FontMetrics16 {
  std::int16_t ascent;
  std::int16_t descent;
};

class Port;
struct DrawingContext;  // one drawing context's backend and state (port_context.h)

// An image that can be made the drawing target (SetDrawingTarget) and copied to the port. Made by
// the port; it may outlive the port (it is then only an image).
class OffscreenBitmap {
 public:
  OffscreenBitmap(const OffscreenBitmap&) = delete;
  OffscreenBitmap& operator=(const OffscreenBitmap&) = delete;
  ~OffscreenBitmap();

  const QImage& image() const { return image_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }

 private:
  friend class Port;
  OffscreenBitmap() = default;
  Port* owner_ = nullptr;
  QImage image_;
  std::unique_ptr<DrawingContext> context_;
};

class Port {
 public:
  // `factory` makes the drawing backends; empty means QPainter on the devices.
  explicit Port(CanvasFactory factory = {});
  ~Port();
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;

  // ---- Windows and the port ----

  // Gives the window a WindowStack slot and a white surface of its client size. Registering a
  // window twice alerts "Error - Window exists!" (and goes on); with no free slot, "Blew
  // WindowStack!".
  void RegisterWindow(QWidget* window);
  // Releases the window's surface and slot; an unknown window alerts "Blew WindowStack!".
  // When the window was current, there is no current drawing context afterwards.
  void UnregisterWindow(QWidget* window);
  bool IsRegistered(const QWidget* window) const;
  // A new surface of the window's new client size, the old content copied into it; the surface
  // is invalidated.
  void ResizeSurface(QWidget* window);
  // The window's paintEvent: runs the paint routine first when the surface was invalidated, then
  // copies the exposed part of the surface to the screen.
  void PaintSurface(QWidget* window, QPainter& screenPainter, const QRect& exposed);
  // The application's paint routing (see PaintRoutine).
  void SetPaintRoutine(PaintRoutine routine);
  // Marks the surface for the paint routine and schedules a repaint (the window's update()).
  void InvalidateWindow(QWidget* window);
  // Invalidates and paints the window now (paint routine into the surface, then update()),
  // keeping the current port.
  void RefreshWindow(QWidget* window);
  // The window's surface (null image for an unknown window); for tests and snapshots.
  QImage Surface(const QWidget* window) const;
  // True when drawing outside a paint event has asked the window for an update that has not yet
  // been painted.
  bool UpdatePending(const QWidget* window) const;

  // While printing does nothing. Otherwise a registered window becomes the current window and its
  // surface the current drawing context.
  void SetPort(QWidget* window);
  QWidget* CurrentWindow() const { return currentWindow_; }
  // True when drawing goes somewhere (a window surface, a bitmap, the printer).
  bool HasDrawingContext() const { return current_ != nullptr; }
  // The paint bracket: begin makes the window the port; both start the clip afresh and reset the
  // raster operation (a bracket's clip does not outlive it).
  void BeginPortPaint(QWidget* window);
  void EndPortPaint(QWidget* window);
  // Saves the current window (4 deep) and begins painting `window`. A fifth push alerts "Too Deep
  // PushPort" and is refused: the port stays and the matching PopPort only drops the refusal.
  void PushPort(QWidget* window);
  // Ends painting the current window and makes the saved window current again. An empty top
  // entry alerts "Pop without PushPort"; an empty stack alerts that and "Underflow popPort".
  void PopPort();
  int PortStackDepth() const { return portDepth_; }

  // The window's client rectangle; while printing, the page square (0, 0, s, s).
  Rect PortRect(const QWidget* window) const;
  // While printing, PortRect; otherwise the window's frame rectangle on the screen (a minimised
  // window is first shown normally).
  Rect WindowOuterRect(QWidget* window) const;
  void MoveWindowTo(QWidget* window, int x, int y);
  // Width and height of the outer (frame) rectangle; the position stays.
  void SizeWindowTo(QWidget* window, int width, int height);
  // Nothing unless the rectangle has a positive width and height; then moves and sizes the
  // window so that its outer (frame) rectangle is `rect`, also when the window manager frames it
  // only later (outer_placement.h).
  void PlaceWindow(QWidget* window, const Rect& rect);

  // ---- Off-screen drawing ----

  // A white bitmap of the size; null when the size is not positive or the image cannot be made.
  std::unique_ptr<OffscreenBitmap> CreateOffscreenBitmap(int width, int height);
  // Makes the bitmap the current drawing context (nullptr: back to the current window's
  // surface). The bitmap must outlive its use as the target.
  void SetDrawingTarget(OffscreenBitmap* bitmap);
  bool DrawingToBitmap() const { return target_ != nullptr; }
  // Copies the bitmap unscaled to (x, y) of the current window's surface (or the printer page).
  void CopyBitmapToPort(const OffscreenBitmap& bitmap, int x, int y);

  // ---- Printing ----

  // Starts drawing on a printer page: the printing flag is set, SetPort does nothing, PortRect is
  // (0, 0, pageSide, pageSide), DrawString does not advance and fonts are made for `printerDpiY`.
  // False (and nothing changes) when drawing cannot start on the device.
  bool BeginPrinting(QPaintDevice* printerDevice, int pageSide, int printerDpiY);
  // Ends the page drawing (which finishes the job on a printer) and returns to the screen.
  void EndPrinting();
  bool Printing() const { return printing_; }

  // ---- Colours, pens, fills ----

  void SetPenSize(int width);
  int PenSize() const { return penSize_; }
  // A solid fill of the colour and a pen of penSize (cosmetic when 1), selected.
  void SetForeColor(Color color);
  // The fill becomes the 50 % checker of `color` over white (the pen is not changed).
  void SetCheckerFill(Color color);
  // A 1-pixel cosmetic pen, selected (the light rule: MakeColor(0xDE00, 0xDE00, 0xDE00)).
  void SetHairlineColor(Color color);
  Color ForeColor() const { return foreColor_; }
  // The text colour selected before the last ApplyTextStyle.
  Color PreviousTextColor() const { return previousTextColor_; }
  static Color WindowColor();
  static Color ButtonFaceColor();
  // How fills and lines combine with the pixels (Copy, And, or Multiply for the terminator's
  // neutral half-tone).
  void SetRasterOp(RasterOp op);
  // Antialiased shapes (off by default: shapes are pixel-exact).
  void SetSmoothShapes(bool smooth);

  // ---- Text ----

  // The map's state that ApplyTextStyle reads: whether the Moon photo is shown (colours of styles
  // with brightenWithoutPhoto are brightened while it is not) and the zoom (styles with
  // scalesWithZoom).
  void setPhotoShown(bool shown) { photoShown_ = shown; }
  void setMapZoom(double zoom) { mapZoom_ = zoom; }
  // Colour, size, font creation (once per style, kept in style.fontHandle) and selection.
  void ApplyTextStyle(TextStyle& style);
  // Deletes the style's font and clears fontHandle (after a change of size or zoom).
  void ReleaseTextStyleFont(TextStyle& style);
  // The screen font of a style (created if needed), for controls and dialogs.
  QFont FontForStyle(TextStyle& style);
  void ApplyTextStyleToControl(QWidget* control, TextStyle& style);
  // Draws Windows-1252 text with its baseline at the current position, which advances by the
  // text's width (not while printing).
  void DrawString(std::string_view text);
  void DrawString(const PString& text) { DrawString(PStringText(text)); }
  // Length × the current font's average character width.
  int StringWidth(std::string_view text) const;
  int StringWidth(const PString& text) const { return StringWidth(PStringText(text)); }
  // The true advance width of the text in the current font.
  int TextWidth(std::string_view text) const;
  FontMetrics16 GetFontMetrics() const;
  FontTable& Fonts() { return fonts_; }

  // ---- Shapes ----

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  Point CurrentPosition() const;
  void FrameRectThin(const Rect& rect);
  void FrameRectThick(const Rect& rect);
  void PaintRect(const Rect& rect);
  void EraseRect(const Rect& rect);
  void FrameOval(const Rect& rect);
  void PaintOval(const Rect& rect);
  // A polygon filled with the fill (and outlined with the pen when `outline`), or only outlined.
  void PaintPolygon(const Point* points, int count, bool outline = true);
  void FramePolygon(const Point* points, int count);
  // Between BeginPath and EndPath, MoveTo and LineTo add to the path instead of drawing.
  void BeginPath();
  void CloseFigure();
  void EndPath();
  // Fills the path with the fill (odd-even rule) and discards it.
  void FillCurrentPath();
  // Outlines the path with the pen and discards it.
  void StrokeCurrentPath();
  // Intersects the clip with the rectangle / the ellipse inscribed in it.
  void ClipToRect(const Rect& rect);
  void ClipToEllipse(const Rect& rect);
  // Drawing is no longer clipped.
  void RemoveClip();
  // Saves and restores the drawing context's state (pen, font, clip, raster operation).
  void SaveState();
  void RestoreState();
  // Draws the image stretched into `target` (smooth scaling unless told otherwise).
  void DrawImage(const QImage& image, const Rect& target, bool smooth = true);
  void DrawImagePart(const QImage& image, const Rect& source, const Rect& target,
                     bool smooth = true);

  // ---- Resources and cursors ----

  // Copies bitmap resource `id` unscaled to (x, y) and returns its rectangle there; a missing
  // bitmap draws nothing and returns the zero rectangle.
  Rect DrawBitmapResource(int id, int x, int y);
  // (0, 0, width, height) of the bitmap resource, or the zero rectangle.
  Rect BitmapResourceSize(int id);
  // Draws icon resource `id` at (x, y); a missing icon is replaced by the standard error icon.
  void DrawIconResource(int id, int x, int y);
  // The cursor of the current window (Wait shows over the whole application until another
  // cursor is set).
  void SetShellCursor(ShellCursor which);
  void RestoreArrowCursor() { SetShellCursor(ShellCursor::Arrow); }

 private:
  friend class OffscreenBitmap;
  struct WindowSlot;

  WindowSlot* FindSlot(const QWidget* window) const;
  bool IsLiveSlot(const WindowSlot* slot) const;
  std::unique_ptr<DrawingContext> MakeContext(QPaintDevice* device);
  // Gives a (new) canvas the state its context records.
  static void ApplyContextState(DrawingContext& context);
  // Points current_ at the printer page, the bitmap target or the current window's surface.
  void UpdateCurrentContext();
  // After drawing into the current context: a window surface asks for an update.
  void Touched();
  void RunPaintRoutine(WindowSlot& slot);
  void ForgetBitmap(OffscreenBitmap* bitmap);
  // The style's font id, creating the font when the style has none (or an unknown one).
  std::uint32_t EnsureFont(TextStyle& style);
  const QImage& LoadResourceImage(const QString& path);
  const QImage& ErrorIconImage();

  CanvasFactory factory_;
  PaintRoutine paintRoutine_;
  std::array<std::unique_ptr<WindowSlot>, kWindowStackSlots> windowStack_;
  std::array<QWidget*, kPortStackDepth> portStack_{};
  int portDepth_ = 0;
  int refusedPushes_ = 0;

  QWidget* currentWindow_ = nullptr;
  WindowSlot* currentSlot_ = nullptr;   // the current window's slot
  DrawingContext* current_ = nullptr;   // the context drawing goes to
  OffscreenBitmap* target_ = nullptr;   // the bitmap that is the target, if any
  std::vector<OffscreenBitmap*> bitmaps_;  // the live bitmaps made here

  bool printing_ = false;
  int printerPageSide_ = 0;
  int printerDpiY_ = 0;
  std::unique_ptr<DrawingContext> printerContext_;

  int penSize_ = 1;
  Color foreColor_ = shellBlack;
  Fill fill_{QColor(0, 0, 0), false};
  Color previousTextColor_ = shellBlack;
  bool photoShown_ = false;
  double mapZoom_ = 1.0;

  QPainterPath path_;
  bool recordingPath_ = false;

  FontTable fonts_;
  std::map<QString, QImage> resourceImages_;  // loaded bitmaps and icons by resource path
  QImage errorIcon_;
  bool waitCursorShown_ = false;
};

// The desktop's client area (the primary screen less task bars), for ClampToDesktop.
Rect DesktopClientRect();

}  // namespace cratera
