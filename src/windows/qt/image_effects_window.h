#pragma once

// The Image Effects window (kind 134): eight tool buttons "RSFAETBC" along the top, the
// histogram of the Moon's disc in the photograph under them, framed in red, and a slider along
// the bottom with its value shown beside the last button. The tools change the map photograph
// in memory; a tool the user leaves for another is committed to the record of effects, which is
// replayed every time the photograph is loaded again (a new phase, a new orientation, the
// slider's reload), for the rest of the run.

#include <QPointer>
#include <QSlider>

#include "images/image_effects.h"
#include "shell/geometry.h"
#include "shell/text_style.h"

namespace cratera {

class KindWindow;
class MapView;
struct Program;

class ImageEffectsWindow {
 public:
  // Registers the routes of kind 134 and listens to the map's photograph; `program` and `map`
  // must outlive the object, which removes its registrations when it goes.
  ImageEffectsWindow(Program& program, MapView& map);
  ~ImageEffectsWindow();
  ImageEffectsWindow(const ImageEffectsWindow&) = delete;
  ImageEffectsWindow& operator=(const ImageEffectsWindow&) = delete;

  void OpenImageEffects(bool bringToFront);
  void CloseImageEffects(KindWindow& window);
  void PaintImageEffects(KindWindow& window);
  // A click on a tool button (elsewhere nothing happens).
  void ImageEffectsClick(Point point);
  // A key typed to the window (letters are capitals).
  void ImageEffectsKey(int key);
  // The slider moved to `value`.
  void SliderChanged(int value);

  const EffectCounts& effectCounts() const { return counts_; }
  int selectedTool() const { return selected_; }
  int sliderValue() const { return sliderValue_; }
  const DiscHistogram& histogram() const { return histogram_; }
  QSlider* slider() const { return slider_; }

 private:
  KindWindow* window() const;
  PixelView photo() const;
  void ResetSlider();
  void PlaceSlider(KindWindow& window);
  // After every change: the histogram again, then the map, Clear View and this window redrawn.
  void ShowChange();
  void DrawButton(int index, bool sunken);
  void PhotographLoaded(const PixelView& pixels);

  Program& program_;
  MapView& map_;
  EffectCounts counts_{};
  int selected_ = -1;
  int sliderValue_ = 50;
  DiscHistogram histogram_{};
  TextStyle style_{};
  QPointer<QSlider> slider_;
};

}  // namespace cratera
