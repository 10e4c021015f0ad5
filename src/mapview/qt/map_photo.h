#pragma once

// The Moon photograph behind the map ("Show Moon Photo"): the set chosen under "Moon Map:" (an
// entry of the "Maps/" listing that names its folder under "Images/"), its image-information
// file, the enciphered photograph, turned and mirrored once to the map's orientation, and drawn
// so that its Moon disc fills the map's disc.

#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "images/image_object.h"
#include "mapview/photo_set_info.h"
#include "shell/geometry.h"

namespace cratera {

class Port;

// What the photograph must show.
struct PhotoRequest {
  int moonMap = 1;           // 1-based in the "Maps/" listing; 0 or beyond the listing means 1
  bool northUp = true;
  bool eastOnRight = true;
  float rotationDeg = 0;
  double ageDays = 0;        // chooses the image of a set of several
  bool operator==(const PhotoRequest&) const = default;
};

// The entries of the "Maps/" folder under `dataRoot`, sorted by name: the "Moon Map:" choices.
std::vector<std::string> MoonMapNames(const std::filesystem::path& dataRoot);

class MapPhoto {
 public:
  // `dataRoot` holds "Maps/" and "Images/"; `temporaryFolder` receives the deciphered copy of a
  // photograph while it is decoded (empty: the default temporary folder).
  explicit MapPhoto(std::filesystem::path dataRoot, std::filesystem::path temporaryFolder = {});

  // Makes the photograph of `request` the loaded one, loading and orienting it unless it is
  // already. `changed` tells whether another photograph (or set, or orientation) was loaded.
  // False, with nothing loaded, when no photograph can be had.
  [[nodiscard]] bool Ensure(const PhotoRequest& request, bool& changed);
  void Release();
  // Loads the photograph of the last request again from its file, undoing every change made to
  // its pixels; false, with nothing loaded, when it cannot be had or none is loaded.
  [[nodiscard]] bool Reload();
  // The loaded photograph's pixels, for the effects that change them in place; empty when
  // nothing is loaded.
  PixelView pixels();
  // Runs after every load of a photograph, once it is oriented: the image effects replay their
  // record on it.
  void SetLoadedHook(std::function<void(const PixelView&)> hook) { loadedHook_ = std::move(hook); }

  bool loaded() const { return object_ != nullptr; }
  // The set that was read last (valid while loaded).
  const PhotoSetInfo& set() const { return set_; }
  const PhotoImageInfo& image() const { return set_.images[static_cast<std::size_t>(index_)]; }
  // The Moon's disc in the photograph's own pixels, made square (the map's discBaseRect).
  Rect disc() const { return PhotoDiscRect(image()); }
  // A far-side set: the first line of its "imagesInfo" was negative.
  bool nearSide() const { return set_.nearSide; }
  // The set's folder, e.g. "Images/Clementine".
  const std::filesystem::path& folder() const { return folder_; }

  // Draws the photograph stretched so that its (oriented) disc lands on `discRect`; false when
  // nothing is loaded. On screen the photograph is scaled once per size of the disc and the
  // part inside the window copied from that at each paint (a drag repaints without scaling).
  // The copy is the main map's: a view that draws at another size (the magnifier) passes
  // `keepScaledCopy` false and is stretched on the spot, so the two never replace each
  // other's copy.
  bool Draw(Port& port, const Rect& discRect, bool keepScaledCopy = true);
  // Whether a scaled copy is kept now, and its size (for tests of the rule above).
  QSize scaledCopySize() const { return scaled_.size(); }

 private:
  // The photograph scaled to width × height as a smooth stretch draws it, kept until the size,
  // the photograph or its pixels change; null when it would be too large to keep.
  const QImage& ScaledCopy(int width, int height);
  void ForgetScaledCopy() { scaled_ = QImage(); }

  bool Load(const PhotoRequest& request);
  std::filesystem::path SetFolder(int moonMap) const;

  std::filesystem::path dataRoot_;
  std::filesystem::path temporaryFolder_;
  std::unique_ptr<ImageObject> object_;
  PhotoSetInfo set_;
  int index_ = 0;
  std::filesystem::path folder_;
  PhotoRequest request_{};
  std::function<void(const PixelView&)> loadedHook_;
  // The disc after the photograph was oriented, in its pixels.
  Rect orientedDisc_{0, 0, 0, 0};
  QImage scaled_;
};

}  // namespace cratera
