#include "moon_pictures.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include "astronomy/pipeline.h"
#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "file_output.h"
#include "mapview/map_geometry.h"
#include "mapview/qt/map_painter.h"
#include "mapview/qt/map_photo.h"
#include "nightly_views.h"
#include "shell/qt/port.h"
#include "tools/display_options.h"
#include "tools/user_subset.h"

namespace cratera {
namespace {

// The disc is drawn larger than the picture and scaled down, so that the night side's
// half-tone and the terminator line blend smoothly.
constexpr int kDrawnDisc = 600;
constexpr int kMargin = 8;
constexpr int kJpegQuality = 85;

// The standard-resolution set when there is one (1-based in the "Maps/" listing), else the first.
int StandardPhotoSet(const std::filesystem::path& bin) {
  const std::vector<std::string> names = MoonMapNames(bin);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].find("Std") != std::string::npos) return static_cast<int>(i) + 1;
  return 1;
}

}  // namespace

QImage DrawMoonAtAge(const std::filesystem::path& bin, int day, int side) {
  const NightlySky mean = MeanNightlySky(day);

  Port port;
  QWidget window;
  // Room below the disc for the status strip the painter keeps.
  window.resize(kDrawnDisc + 2 * kMargin, kDrawnDisc + 2 * kMargin + 40);
  port.RegisterWindow(&window);

  Catalogue catalogue;  // no features: the picture has no labels
  DisplayOptions options = DefaultDisplayOptions(MeasurementSystem::metric);
  UserSubset subset = DefaultUserSubset(false);
  MapGeometry geometry;
  AstronomyState sky;
  DisplayFilter filter(catalogue, subset, options);
  MapPainter painter(MapScene{port, options, subset, catalogue, geometry, filter, sky});

  MapPhoto photo(bin);
  PhotoRequest request;
  request.moonMap = StandardPhotoSet(bin);
  request.ageDays = day;
  bool changed = false;
  if (!photo.Ensure(request, changed)) {
    port.UnregisterWindow(&window);
    return {};
  }
  const PhotoImageInfo& image = photo.image();
  geometry.UsePhoto(photo.disc(), image.tiltXDeg, image.tiltYDeg, image.longitudeShiftDeg,
                    photo.nearSide(), kDrawnDisc);
  painter.SetPhotoPainter([&photo](Port& p, const Rect& disc) { return photo.Draw(p, disc); });

  options.showMoonPhoto = 1;
  options.hideTerminator = 0;
  options.showGridlines = 0;
  options.showEyepieceFov = 0;
  options.northUp = 1;
  options.eastOnRight = 1;
  options.mapFrame = Rect{kMargin, kMargin, kMargin + kDrawnDisc, kMargin + kDrawnDisc};
  sky.colongitude = mean.colongitudeDeg;
  sky.colongitudeSingle = static_cast<float>(mean.colongitudeDeg);
  sky.lastAge = static_cast<float>(day);

  port.SetPort(&window);
  port.BeginPortPaint(&window);
  painter.PaintMap();
  port.EndPortPaint(&window);
  const QImage surface = port.Surface(&window);
  port.UnregisterWindow(&window);

  // The disc alone on a black sky.
  QImage picture(side, side, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPainterPath disc;
  disc.addEllipse(QRectF(0.5, 0.5, side - 1.0, side - 1.0));
  p.setClipPath(disc);
  p.drawImage(QRectF(0, 0, side, side), surface, QRectF(kMargin, kMargin, kDrawnDisc, kDrawnDisc));
  p.end();
  return picture;
}

bool WriteJpeg(const QImage& image, const std::filesystem::path& path, std::string& error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (image.isNull() || !image.save(&buffer, "JPG", kJpegQuality)) {
    error = "cannot encode " + path.string() + " as JPEG";
    return false;
  }
  std::error_code status;
  std::filesystem::create_directories(path.parent_path(), status);
  return WriteFileAtomically(path, {bytes.constData(), static_cast<std::size_t>(bytes.size())},
                             error);
}

bool WriteNightlyMoonPictures(const std::filesystem::path& bin, std::string& error) {
  for (int day = kFirstNightlyDay; day <= kLastNightlyDay; ++day) {
    const QImage picture = DrawMoonAtAge(bin, day, kNightlyPictureSide);
    if (picture.isNull()) {
      error = "no Moon photograph under " + (bin / "Maps").string() + " to draw day " +
              std::to_string(day) + " from";
      return false;
    }
    if (!WriteJpeg(picture, NightlyViewFolder(bin, day) / "Moon.jpg", error)) return false;
  }
  return true;
}

}  // namespace cratera
