// The start-up sequence, in its fixed order.

#include <QApplication>

#include "catalogue/catalogue.h"
#include "shell/beep.h"
#include "shell/qt/about_box.h"
#include "shell/qt/app_core.h"
#include "shell/qt/port.h"
#include "shell/window_kinds.h"
#include "tools/settings.h"

namespace cratera {

int AppCore::AppStartup(const StartupOptions& options) {
  Port& port = context_.port;
  // The main window (with its menu bar and accelerators); hidden until the end.
  KindWindow* main = CreateKindWindow(kMainMapKind);
  if (main == nullptr) std::exit(1);

  // The catalogue, then the settings. A missing catalogue leaves the table empty: the map then
  // shows no features.
  (void)LoadCatalogueData(context_.catalogue, std::filesystem::current_path());
  // A details file that ran short, or a repeat mark with nothing to repeat, is worth a beep.
  const CatalogueLoadReport& report = context_.catalogue.loadReport();
  if (report.detailsEndedEarly || report.detailRepeatInFirstRecord) beep();
  if (catalogueLoaded_) catalogueLoaded_();
  context_.settings.LoadAllSettings();
  DisplayOptions& o = displayOptions();
  port.setPhotoShown(o.showMoonPhoto != 0);

  if (options.showAboutBox) about(false);
  if (quitRequested_) return 1;  // ended (by a termination request) while the box was up
  if (options.askViewingLocation && o.latitude == 0.0f && o.longitude == 0.0f)
    runRegistered(40020);  // the viewing-location dialog, once it exists
  if (quitRequested_) return 1;

  // The astronomy at the stored place, for now.
  AstronomyState& sky = context_.astronomy;
  sky.observerLatitude = o.latitude;
  sky.observerLongitude = o.longitude;
  sky.zoneHoursWest = o.zoneHoursWest;
  sky.rotateToSky = o.rotateToSky != 0;
  sky.reorientOnAgeChange = o.reorientOnAgeChange != 0;
  o.lastAge = kForceFullRecompute;
  sky.lastAge = kForceFullRecompute;
  setMomentToNow(sky, context_.clock, context_.recomputeHooks);

  // The map at the stored frame (Home moves it back to the origin when the windows are restored,
  // if too little of the disc would show there).
  const Rect storedFrame = o.mapFrame;
  if (mapHooks_.setupMap) mapHooks_.setupMap();
  OffsetRect(o.mapFrame, storedFrame.left - o.mapFrame.left, storedFrame.top - o.mapFrame.top);

  // Place the main window: by the stored rectangle, or, at a first start, at (5, 25) with the
  // map frame's size, kept on the screen.
  QWidget* frame = main->window();
  const Rect desk = DesktopClientRect();
  const bool firstStart = IsEmptyRect(o.mainWindowRect);
  if (firstStart) {
    const Rect clamped = ClampToDesktop(o.mapFrame, desk);
    const Rect placed = ClampToDesktop(
        Rect{5, 25, 5 + RectWidth(clamped), 25 + RectHeight(clamped)}, desk);
    port.PlaceWindow(frame, placed);
    // The place is kept from now on: File/Exit does not record it, and the next start would
    // otherwise size the window by the map frame that the first view has just fitted to it.
    o.mainWindowRect = placed;
  } else {
    port.PlaceWindow(frame, ClampToDesktop(o.mainWindowRect, desk));
  }

  // The main window is shown before the companions are restored: a window manager stacks a
  // companion above the main window that owns it only when that window is already there.
  UpdateMainTitle();
  frame->showNormal();
  frame->raise();
  frame->activateWindow();
  RestoreOpenWindows();
  // A first start shows the whole Moon, whatever the map's stored frame.
  if (firstStart && mapHooks_.fitWholeDisc) {
    mapHooks_.fitWholeDisc();
    fitDiscOnResize_ = true;
  }
  UpdateMainTitle();
  main->setFocus();
  port.RefreshWindow(main);

  fovAlertReady_ = true;
  if (mapHooks_.recomputeGeometry) mapHooks_.recomputeGeometry();
  runRegistered(kStartupSoundCommand);
  if (mapHooks_.rebuildLabelFonts) mapHooks_.rebuildLabelFonts();
  StartBlinkTimer();
  return 1;
}

}  // namespace cratera
