#include "tools/display_options.h"

namespace cratera {

DisplayOptions DefaultDisplayOptions(MeasurementSystem measurementSystem) {
  DisplayOptions options{};
  options.version = kDisplayOptionsVersion;
  options.revision = 40;
  options.northUp = 1;
  options.eastOnRight = 1;
  options.metric = measurementSystem == MeasurementSystem::us ? 0 : 1;
  options.showGridlines = 1;
  options.labelGridlines = 1;
  options.showMoonPhoto = 1;
  options.lastAge = 14.75f;
  options.gridSpacing = 30;
  options.startupSoundChoice = 1;
  options.latitude = 0.0f;
  options.longitude = 0.0f;
  options.autoSaveOnQuit = 1;
  options.longitudeAutomatic = 1;
  options.hideTerminator = 0;  // the night side shows from the first start
  options.findCenter = 1;
  options.featureInfoOpen = 1;
  options.guideOpen = 1;
  options.clearViewOpen = 1;
  options.phaseDetailsOpen = 1;
  options.calendarOpen = 1;
  options.mapFrame = {0, 0, 2000, 2000};
  options.mainWindowRect = {0, 0, 0, 0};  // empty: the window is placed by mapFrame
  options.featureInfoRect = {5, 600, 380, 730};
  options.guideRect = {375, 60, 700, 430};
  options.clearViewRect = {5, 40, 200, 200};
  options.phaseDetailsRect = {545, 40, 815, 520};  // wide enough for an apsis line in miles
  options.calendarRect = {130, 45, 450, 450};
  options.liveIdentification = 1;
  options.reserved524 = 0;
  options.reserved528 = 1;
  options.dmsFormat = 1;
  options.moonMap = 1;
  options.terminatorUpdateSeconds = 600;
  options.guideChapter = 1;
  options.gridColor = RgbColor(192, 192, 192);
  for (TextStyle DisplayOptions::*style : kDisplayOptionsTextStyles) {
    DefaultTextStyle(options.*style);
  }
  options.imageEffectsRect = {40, 40, 305, 150};
  options.terminatorListRect = {195, 400, 380, 600};
  options.toolbarRect = {410, 40, 610, 100};
  options.closeupsRect = {5, 190, 195, 400};
  options.historyRect = {5, 400, 195, 600};
  options.eclipsesRect = {195, 200, 465, 400};  // the heading clear of the "New" button
  options.browserRect = {40, 50, 350, 250};
  options.favoritesOpen = 1;
  // Wide enough for the Add and Delete buttons and a preset name beside its row, tall enough for
  // a dozen rows.
  options.favoritesRect = {100, 150, 330, 430};
  options.globeRect = {0, 0, 0, 0};
  options.pronounceFeatures = 1;
  return options;
}

void SanitizeLoaded(DisplayOptions& options) {
  for (TextStyle DisplayOptions::*member : kDisplayOptionsTextStyles) {
    TextStyle& style = options.*member;
    style.fontHandle = 0;
    style.faceName[kFaceNameSize - 1] = '\0';
  }
}

}  // namespace cratera
