#pragma once

// The Close-ups window (kind 136): the photograph of the selected feature, fitted to the window
// and oriented like the map, titled "Closeup of <name>", or a cross and "No Closeup Available".
// A right click fits the window to the photograph and, the next time, gives it back the size it
// had. The same index of photographs tells Feature Information and the list windows which
// features have one, and draws Feature Information's photo.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/feature_record.h"
#include "images/closeup_index.h"
#include "images/image_object.h"
#include "images/qt/fitted_image_draw.h"
#include "shell/geometry.h"

namespace cratera {

class DisplayFilter;
class FeatureInfoWindow;
class KindWindow;
class MapTools;
struct Program;

class CloseupWindow {
 public:
  // Registers the routes of kind 136, the map tools' close-up hook and Feature Information's
  // photo links, and lists the photographs under `photosFolder`; all are removed when the object
  // goes. Everything given must outlive the object.
  CloseupWindow(Program& program, DisplayFilter& filter, MapTools& tools,
                FeatureInfoWindow& featureInfo,
                std::filesystem::path photosFolder = std::filesystem::path(kCloseupsFolder));
  ~CloseupWindow();
  CloseupWindow(const CloseupWindow&) = delete;
  CloseupWindow& operator=(const CloseupWindow&) = delete;

  // A feature was selected (or none): the window shows its photograph when it has one.
  void ShowCloseup(const FeatureRecord* feature);
  // Whether `feature` has a photograph; remembered in the record once found.
  bool HasCloseup(const FeatureRecord& feature);
  // Fits the window to its photograph, or gives it back the size it had before the last fit.
  void FitCloseupWindow(KindWindow& window);
  // The catalogue is being loaded again: forgets the feature shown and what was looked up.
  void ForgetFeatures();

  // ---- State, for the other windows and tests ----
  const FeatureRecord* shownFeature() const { return shown_; }
  const ImageObject* image() const { return image_.get(); }
  const ImageFolderDB& index() const { return index_; }
  std::string Title() const;
  KindWindow* window() const;

 private:
  void Open(bool bringToFront);
  void Close(KindWindow& window);
  void Paint(KindWindow& window);
  void LoadShownImage();
  void UpdateTitle();
  void Repaint();
  // The map's orientation for the photograph of `feature` (landing sites are never turned).
  ImageOrientation OrientationFor(const FeatureRecord* feature) const;
  // Feature Information's photo of `feature`, drawn into `area` of the current port.
  void DrawInfoCloseup(const FeatureRecord& feature, const Rect& area);

  Program& program_;
  DisplayFilter& filter_;
  MapTools& tools_;
  FeatureInfoWindow& featureInfo_;
  ImageFolderDB index_;

  const FeatureRecord* shown_ = nullptr;
  std::unique_ptr<ImageObject> image_;
  std::string imageName_;  // the display name of the loaded photograph
  bool fitNext_ = true;    // the next right click fits (rather than restores)
  Rect sizeBeforeFit_{};
  bool refitWhenFramed_ = false;  // fitted before the window's frame was known

  // Features looked up without a photograph, by their place in the catalogue (a found one is
  // remembered in its record).
  std::vector<std::uint8_t> lookedUpWithout_;

  // Feature Information's own photograph.
  const FeatureRecord* infoFeature_ = nullptr;
  std::unique_ptr<ImageObject> infoImage_;
};

}  // namespace cratera
