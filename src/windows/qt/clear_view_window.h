#pragma once

// Clear View (kind 131): a magnifier over the Moon photograph. It shows the selected feature
// when the user chose it (a click, Find, a list), otherwise the point where live identification
// last looked, at twice the map's zoom, with a red cross-hair at its centre. With the photograph
// switched off it shows only the cross-hair. It keeps nothing between paints: whoever moves the
// map or the selection asks it to repaint (its refresh route, or the selection hooks).

namespace cratera {

class KindWindow;
class MapView;
class MapTools;
struct Program;

class ClearViewWindow {
 public:
  // Registers the paint and refresh routes of kind 131; all three must outlive the object, and
  // the routes are removed when it goes.
  ClearViewWindow(Program& program, MapView& map, const MapTools& tools);
  ~ClearViewWindow();
  ClearViewWindow(const ClearViewWindow&) = delete;
  ClearViewWindow& operator=(const ClearViewWindow&) = delete;

  void Paint(KindWindow& window);
  // Repaints the window now when it is open.
  void Refresh();

 private:
  Program& program_;
  MapView& map_;
  const MapTools& tools_;
};

}  // namespace cratera
