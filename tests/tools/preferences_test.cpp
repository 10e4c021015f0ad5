// Applying the Preferences: the typed grid spacing and terminator interval brought into range,
// and the record, the windows, the pipeline and the map told of what changed, in order.

#include "tools/preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/display_options.h"

namespace cratera {
namespace {

TEST(PreferencesClampTest, GridSpacing) {
  struct Case {
    int typed;
    int stored;
  };
  for (const Case c : {Case{-5, 2}, {0, 2}, {1, 2}, {2, 2}, {15, 15}, {45, 45}, {46, 90},
                       {90, 90}, {100000, 90}})
    EXPECT_EQ(ClampGridSpacing(c.typed), c.stored) << "typed " << c.typed;
}

TEST(PreferencesClampTest, TerminatorInterval) {
  struct Case {
    bool shown;
    int minutes;
    int seconds;
  };
  for (const Case c : {Case{true, 0, 600}, {true, -3, 600}, {true, 1, 60}, {true, 5, 300},
                       {true, 120, 7200}, {true, 200, 7200}, {true, 2000000, 7200},
                       {false, 5, 7200}, {false, 0, 7200}})
    EXPECT_EQ(TerminatorSeconds(c.shown, c.minutes), c.seconds)
        << "shown " << c.shown << ", minutes " << c.minutes;
}

TEST(PreferencesClampTest, MinutesShownForAStoredInterval) {
  struct Case {
    int seconds;
    int minutes;
  };
  for (const Case c : {Case{0, 10}, {-60, 10}, {7201, 10}, {60, 1}, {600, 10}, {7200, 120}})
    EXPECT_EQ(TerminatorMinutesShown(c.seconds), c.minutes) << "seconds " << c.seconds;
}

// Records the actions in the order they run.
class PreferencesApplyTest : public ::testing::Test {
 protected:
  PreferencesApplyTest() : options_(DefaultDisplayOptions(MeasurementSystem::metric)) {
    options_.dmsFormat = 0;
    options_.detailedCalendar = 0;
    options_.hideTerminator = 0;
    options_.autoSaveOnQuit = 1;
    options_.moonMap = 1;
    options_.rotateToSky = 0;
    actions_.setFovAlertReady = [this](bool ready) { Log(ready ? "fov on" : "fov off"); };
    actions_.repaintFormattedWindows = [this] { Log("repaint formatted"); };
    actions_.adjustCalendar = [this] { Log("calendar"); };
    actions_.pickedMomentDiffers = [this] { return momentDiffers_; };
    actions_.recompute = [this](bool picked) { Log(picked ? "recompute picked" : "recompute"); };
    actions_.refreshPhaseDetails = [this] { Log("phase details"); };
    actions_.updateTitle = [this] { Log("title"); };
    actions_.rotateFromSky = [this] { Log("sky"); };
    actions_.setManualAngle = [this](float degrees) {
      Log("angle " + std::to_string(static_cast<int>(degrees)));
    };
    actions_.reapplyOrientation = [this] { Log("orientation"); };
    actions_.saveAllSettings = [this] {
      // The record is saved as it stands after the switch.
      Log(options_.autoSaveOnQuit ? "save while on" : "save");
    };
  }

  // The values of a dialog confirmed unchanged.
  PreferencesValues Unchanged() const {
    PreferencesValues v;
    v.gridColor = options_.gridColor;
    v.gridSpacing = options_.gridSpacing;
    v.dmsFormat = options_.dmsFormat != 0;
    v.detailedCalendar = options_.detailedCalendar != 0;
    v.autoSaveOnQuit = options_.autoSaveOnQuit != 0;
    v.moonMap = options_.moonMap;
    v.showTerminator = options_.hideTerminator == 0;
    v.terminatorMinutes = 10;
    v.rotateToSky = options_.rotateToSky != 0;
    v.manualAngle = kAngle;
    return v;
  }

  void Log(std::string entry) { log_.push_back(std::move(entry)); }

  static constexpr float kAngle = 30.0f;
  DisplayOptions options_;
  PreferencesActions actions_;
  bool momentDiffers_ = false;
  std::vector<std::string> log_;
};

TEST_F(PreferencesApplyTest, WhatChangedDecidesTheActionsAndTheirOrder) {
  struct Case {
    const char* name;
    void (*change)(PreferencesValues&, bool& momentDiffers);
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"nothing", [](PreferencesValues&, bool&) {}, {"fov off", "angle 30", "fov on"}},
      {"angle format",
       [](PreferencesValues& v, bool&) { v.dmsFormat = true; },
       {"fov off", "repaint formatted", "angle 30", "fov on"}},
      {"calendar form",
       [](PreferencesValues& v, bool&) { v.detailedCalendar = true; },
       {"fov off", "calendar", "angle 30", "fov on"}},
      {"terminator hidden",
       [](PreferencesValues& v, bool&) { v.showTerminator = false; },
       {"fov off", "recompute", "phase details", "title", "angle 30", "fov on"}},
      {"another moment",
       [](PreferencesValues&, bool& differs) { differs = true; },
       {"fov off", "recompute picked", "phase details", "title", "angle 30", "fov on"}},
      {"typed angle",
       [](PreferencesValues& v, bool&) { v.manualAngle = -45; },
       {"fov off", "angle -45", "orientation", "fov on"}},
      {"rotate to the sky",
       [](PreferencesValues& v, bool&) { v.rotateToSky = true; },
       {"fov off", "sky", "orientation", "fov on"}},
      {"moon map",
       [](PreferencesValues& v, bool&) { v.moonMap = 2; },
       {"fov off", "angle 30", "orientation", "fov on"}},
      {"auto-save off",
       [](PreferencesValues& v, bool&) { v.autoSaveOnQuit = false; },
       {"fov off", "angle 30", "save", "fov on"}},
      {"everything",
       [](PreferencesValues& v, bool& differs) {
         v.dmsFormat = v.detailedCalendar = true;
         v.showTerminator = v.autoSaveOnQuit = false;
         v.moonMap = 3;
         differs = true;
       },
       {"fov off", "repaint formatted", "calendar", "recompute picked", "phase details", "title",
        "angle 30", "orientation", "save", "fov on"}},
  };
  const DisplayOptions original = options_;
  for (const Case& c : cases) {
    options_ = original;
    log_.clear();
    momentDiffers_ = false;
    PreferencesValues values = Unchanged();
    c.change(values, momentDiffers_);
    ApplyPreferences(values, options_, kAngle, actions_);
    EXPECT_EQ(log_, c.log) << c.name;
  }
}

TEST_F(PreferencesApplyTest, StoresEveryValue) {
  PreferencesValues v = Unchanged();
  v.gridColor = RgbColor(1, 2, 3);
  v.showGridlines = v.labelGridlines = v.dmsFormat = v.modernNaming = true;
  v.detailedCalendar = v.liveIdentification = v.pronounceFeatures = v.rotateToSky = true;
  v.autoSaveOnQuit = false;
  v.avoidLabelOverlap = true;
  v.gridSpacing = 46;
  v.terminatorMinutes = 0;
  v.moonMap = 2;
  options_.startupSound = 1;
  ApplyPreferences(v, options_, kAngle, {});
  EXPECT_EQ(options_.gridColor, v.gridColor);
  for (const Flag DisplayOptions::*on :
       {&DisplayOptions::showGridlines, &DisplayOptions::labelGridlines,
        &DisplayOptions::dmsFormat, &DisplayOptions::modernNaming,
        &DisplayOptions::detailedCalendar, &DisplayOptions::liveIdentification,
        &DisplayOptions::pronounceFeatures, &DisplayOptions::rotateToSky})
    EXPECT_EQ(options_.*on, 1);
  EXPECT_EQ(options_.avoidLabelOverlap, 1);
  EXPECT_EQ(options_.autoSaveOnQuit, 0);
  EXPECT_EQ(options_.startupSound, 0);
  EXPECT_EQ(options_.hideTerminator, 0);
  EXPECT_EQ(options_.gridSpacing, 90);
  EXPECT_EQ(options_.terminatorUpdateSeconds, 600);
  EXPECT_EQ(options_.moonMap, 2);
}

TEST_F(PreferencesApplyTest, TurningAutoSaveOnSavesNothing) {
  options_.autoSaveOnQuit = 0;
  PreferencesValues v = Unchanged();
  v.autoSaveOnQuit = true;
  ApplyPreferences(v, options_, kAngle, actions_);
  EXPECT_EQ(options_.autoSaveOnQuit, 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"fov off", "angle 30", "fov on"}));
}

}  // namespace
}  // namespace cratera
