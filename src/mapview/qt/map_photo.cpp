#include "mapview/qt/map_photo.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <system_error>

#include "catalogue/datafile.h"
#include "images/image_transforms.h"
#include "images/qt/image_draw.h"
#include "mapview/projection.h"
#include "shell/qt/port.h"

namespace cratera {
namespace {

constexpr char kMapsFolder[] = "Maps";
constexpr char kImagesFolder[] = "Images";
constexpr char kImagesInfo[] = "imagesInfo";
constexpr char kFullMoonFile[] = "fullmoon.jpg";
// A "Maps/" entry is a short text naming a folder.
constexpr std::uintmax_t kMaxMapEntryBytes = 4096;
constexpr std::size_t kMaxMapEntries = 64;
// The largest scaled copy kept (64 MB); beyond it (high zooms) each paint scales the part it
// shows.
constexpr std::int64_t kMaxScaledPixels = std::int64_t{4096} * 4096;

// The folder named by a "Maps/" entry: its first line, blanks trimmed.
std::string FolderNamedBy(const std::filesystem::path& entry) {
  std::error_code status;
  if (!std::filesystem::is_regular_file(entry, status)) return {};
  const std::uintmax_t size = std::filesystem::file_size(entry, status);
  if (status || size > kMaxMapEntryBytes) return {};
  DataBuffer buffer;
  if (ReadWholeFile(entry, buffer) != 0) return {};
  std::string_view text = buffer.text();
  text = text.substr(0, text.find_first_of("\r\n"));
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Only a plain folder name: nothing that climbs out of "Images/".
  if (text.find('/') != std::string_view::npos || text.find('\\') != std::string_view::npos ||
      text == "." || text == "..")
    return {};
  return std::string(text);
}

// The pixel (x, y) of a width × height image turned by `angleDeg` about (width / 2, height / 2)
// as RotateImage turns the pixels.
void TurnPoint(double& x, double& y, int width, int height, double angleDeg) {
  if (angleDeg == 0) return;
  const double a = angleDeg / kDegreesPerRadian;
  const double dx = x - width / 2;
  const double dy = y - height / 2;
  x = dx * std::cos(a) - dy * std::sin(a) + width / 2;
  y = dx * std::sin(a) + dy * std::cos(a) + height / 2;
}

}  // namespace

std::vector<std::string> MoonMapNames(const std::filesystem::path& dataRoot) {
  std::vector<std::string> names;
  std::error_code status;
  std::filesystem::directory_iterator it(dataRoot / kMapsFolder, status);
  if (status) return names;
  for (const std::filesystem::directory_iterator end; it != end && names.size() < kMaxMapEntries;
       it.increment(status)) {
    if (status) break;
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

MapPhoto::MapPhoto(std::filesystem::path dataRoot, std::filesystem::path temporaryFolder)
    : dataRoot_(std::move(dataRoot)), temporaryFolder_(std::move(temporaryFolder)) {}

std::filesystem::path MapPhoto::SetFolder(int moonMap) const {
  const std::vector<std::string> names = MoonMapNames(dataRoot_);
  if (names.empty()) return {};
  if (moonMap < 1 || moonMap > static_cast<int>(names.size())) moonMap = 1;
  const std::string folder =
      FolderNamedBy(dataRoot_ / kMapsFolder / names[static_cast<std::size_t>(moonMap - 1)]);
  if (folder.empty()) return {};
  return std::filesystem::path(kImagesFolder) / folder;
}

void MapPhoto::Release() {
  ForgetScaledCopy();
  FreeImageObject(object_);
  set_ = PhotoSetInfo{};
  index_ = 0;
}

bool MapPhoto::Ensure(const PhotoRequest& request, bool& changed) {
  changed = false;
  if (loaded()) {
    // The same set and orientation: keep it (a set of several images follows the age).
    PhotoRequest same = request;
    same.ageDays = request_.ageDays;
    const bool sameImage =
        !set_.several() || PhotoIndexForAge(set_.count, request.ageDays) == index_;
    if (same == request_ && sameImage && SetFolder(request.moonMap) == folder_) return true;
  }
  changed = true;
  Release();
  return Load(request);
}

bool MapPhoto::Reload() {
  if (!loaded()) return false;  // nothing shown: nothing to load again
  const PhotoRequest request = request_;
  Release();
  return Load(request);
}

PixelView MapPhoto::pixels() {
  // The caller may change the pixels: the scaled copy is made again at the next paint.
  ForgetScaledCopy();
  if (!object_) return PixelView{};
  return RecordPixels(object_->record);
}

bool MapPhoto::Load(const PhotoRequest& request) {
  folder_ = SetFolder(request.moonMap);
  if (folder_.empty()) return false;
  DataBuffer info;
  if (LoadDataFile(dataRoot_ / folder_ / kImagesInfo, info) != 0) return false;
  std::optional<PhotoSetInfo> set = ParsePhotoSetInfo(info.text());
  if (!set) return false;
  set_ = std::move(*set);
  index_ = set_.several() ? PhotoIndexForAge(set_.count, request.ageDays) : 0;
  const PhotoImageInfo& image = set_.images[static_cast<std::size_t>(index_)];
  const std::string fileName = image.fileName.empty() ? kFullMoonFile : image.fileName;
  if (fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos) {
    Release();
    return false;
  }
  FileReference file{dataRoot_ / folder_ / fileName, 0};
  const int status = temporaryFolder_.empty()
                         ? LoadDataImageObject(file, object_)
                         : LoadDataImageObject(file, temporaryFolder_, object_);
  (void)status;  // a plain JPEG loads as well
  if (!object_ || !object_->record.pixels || IsEmptyRect(disc())) {
    Release();
    return false;
  }
  request_ = request;

  // Turned and mirrored once to the map's orientation: the rotation's sign changes once for the
  // flip (north down) and once for the mirror (east left), as the map's projection turns.
  const bool flip = !request.northUp;
  const bool mirror = !request.eastOnRight;
  const int width = object_->bounds.right;
  const int height = object_->bounds.bottom;
  const Rect d = disc();
  double cx = (d.left + d.right) / 2.0;
  double cy = (d.top + d.bottom) / 2.0;
  if (flip || mirror || request.rotationDeg != 0) {
    double angle = request.rotationDeg;
    if (mirror) angle = -angle;
    if (flip) angle = -angle;
    OrientImage(object_->record, flip, request.rotationDeg, mirror);
    TurnPoint(cx, cy, width, height, angle);
    if (flip) cy = height - cy;
    if (mirror) cx = width - cx;
  }
  const int halfWidth = RectWidth(d) / 2;
  const int halfHeight = RectHeight(d) / 2;
  orientedDisc_ = Rect{static_cast<int32_t>(std::lround(cx)) - halfWidth,
                       static_cast<int32_t>(std::lround(cy)) - halfHeight,
                       static_cast<int32_t>(std::lround(cx)) + halfWidth,
                       static_cast<int32_t>(std::lround(cy)) + halfHeight};
  if (loadedHook_) loadedHook_(pixels());
  return true;
}

bool MapPhoto::Draw(Port& port, const Rect& discRect, bool keepScaledCopy) {
  if (!loaded() || IsEmptyRect(orientedDisc_)) return false;
  const double scaleX = static_cast<double>(RectWidth(discRect)) / RectWidth(orientedDisc_);
  const double scaleY = static_cast<double>(RectHeight(discRect)) / RectHeight(orientedDisc_);
  const Rect& bounds = object_->bounds;
  const Rect target{
      discRect.left - static_cast<int32_t>(std::lround(orientedDisc_.left * scaleX)),
      discRect.top - static_cast<int32_t>(std::lround(orientedDisc_.top * scaleY)),
      discRect.left + static_cast<int32_t>(std::lround((bounds.right - orientedDisc_.left) * scaleX)),
      discRect.top + static_cast<int32_t>(std::lround((bounds.bottom - orientedDisc_.top) * scaleY))};
  const int width = RectWidth(target);
  const int height = RectHeight(target);
  // A printed page is drawn at the printer's resolution: scaled there, once.
  const QImage scaled =
      port.Printing() || !keepScaledCopy ? QImage() : ScaledCopy(width, height);
  if (scaled.isNull()) {
    DrawImageObject(port, *object_, &target, false, false);
    return true;
  }
  const Rect window = port.PortRect(port.CurrentWindow());
  const Rect visible{std::max(target.left, window.left), std::max(target.top, window.top),
                     std::min(target.right, window.right), std::min(target.bottom, window.bottom)};
  if (visible.left >= visible.right || visible.top >= visible.bottom) return true;
  const Rect source{visible.left - target.left, visible.top - target.top,
                    visible.right - target.left, visible.bottom - target.top};
  port.DrawImagePart(scaled, source, visible, false);
  return true;
}

const QImage& MapPhoto::ScaledCopy(int width, int height) {
  if (!scaled_.isNull() && scaled_.width() == width && scaled_.height() == height) return scaled_;
  scaled_ = QImage();
  if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxScaledPixels) return scaled_;
  const QImage photo = WrapImageRecord(object_->record);
  // A photograph with transparency blends with what lies under it: drawn at each paint.
  if (photo.isNull() || photo.hasAlphaChannel()) return scaled_;
  // Drawn as the map's own stretch draws it, so that the copy holds the same pixels.
  QImage copy(width, height, QImage::Format_RGB32);
  if (copy.isNull()) return scaled_;
  QPainter painter(&copy);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QRect(0, 0, width, height), photo, photo.rect());
  painter.end();
  scaled_ = std::move(copy);
  return scaled_;
}

}  // namespace cratera
