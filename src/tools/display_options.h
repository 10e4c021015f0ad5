#pragma once

// The display settings: display choices, window places and open windows, text styles and the
// viewing location. Stored whole as the settings value "DisplayOptions", so the layout is a file
// format: 1204 bytes, little-endian, every field at a fixed offset. A flag is a 32-bit 0 or 1;
// rectangles are left, top, right, bottom in screen pixels unless said otherwise.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "shell/color.h"
#include "shell/geometry.h"
#include "shell/pstring.h"
#include "shell/text_style.h"
#include "tools/measurement_system.h"

namespace cratera {

static_assert(std::endian::native == std::endian::little, "stored records are little-endian");

// A stored 32-bit boolean: 0 or 1.
using Flag = std::int32_t;

// The version this program writes and accepts.
inline constexpr std::int16_t kDisplayOptionsVersion = 1;

struct DisplayOptions {
  std::int16_t version;             // kDisplayOptionsVersion, else replaced by defaults
  std::int16_t revision;            // written, not interpreted
  Flag modernNaming;                // "Use Modern Naming": label with the alternate name
  Flag showEyepieceFov;             // "Show Eyepiece FOV on Moon"
  Flag northUp;                     // "Moon North Up"
  Flag eastOnRight;                 // "Moon East on Right"
  Flag findExactMatch;              // Find dialog "Exact Match"
  Flag metric;                      // Options "&Metric"
  Flag showGridlines;               // "Gridlines every"
  Flag labelGridlines;              // gridline "Label"
  Flag showMoonPhoto;               // Options "Show Moon &Photo"
  Flag startupSound;                // play the start-up sound
  std::int32_t reserved44;          // Show On Moon copies it out and back unchanged
  Flag reorientOnAgeChange;         // a new whole-day age re-applies the orientation
  Flag simpleCalendar;              // !detailedCalendar, refreshed by the Calendar
  float lastAge;                    // the Moon's age in days at the last recompute
  float eyepieceFieldDegrees;       // last true field of the telescope dialog
  std::int16_t gridSpacing;         // gridline spacing, degrees
  std::int16_t startupSoundChoice;  // 0 "Voice.wav", any other value "Nuts.wav"
  std::int32_t reserved68;          // File/Save As writes 0 here
  PString subsetName;               // "User Subset" after every load and save
  float latitude;                   // viewing latitude, degrees north
  float longitude;                  // viewing longitude, degrees east
  std::int16_t zoneHoursWest;       // time zone in whole hours, positive west
  std::uint8_t padding338[2];
  Flag autoSaveOnQuit;      // "Auto-Save on Quit"
  Flag longitudeAutomatic;  // Show On Moon "Longitude Automatic.  Or use:"
  Flag hideTerminator;      // set when "Show Terminator. Update every" is off
  Flag autoScaleText;       // Show On Moon "Auto Scale text"
  Flag findZoomIn;          // Find dialog "Zoom in"
  Flag findCenter;          // Find dialog "Center"
  Flag featureInfoOpen;     // windows open at the last exit
  Flag guideOpen;
  Flag clearViewOpen;
  Flag phaseDetailsOpen;
  Flag calendarOpen;
  Rect mapFrame;        // the Moon picture in main-window client pixels
  Rect mainWindowRect;  // empty: the window is placed by mapFrame
  std::uint8_t avoidLabelOverlap;  // Preferences "Avoid label overlap" (one byte)
  std::uint8_t reserved417[3];
  Flag globeOpen;  // the Globe was open at the last exit
  std::uint8_t reserved424[8];
  Rect featureInfoRect;
  Rect guideRect;
  Rect clearViewRect;
  Rect phaseDetailsRect;
  Rect calendarRect;
  Flag liveIdentification;  // "Live Identification"
  Flag findOption5;         // a Find control that does not exist; always 0
  Flag findEntireCatalog;   // Find dialog "Search Entire Catalog"
  std::int32_t reserved524;
  std::int32_t reserved528;  // 1 by default
  Flag dmsFormat;            // "Use degree, minute, seconds format"
  std::uint8_t moonMap;      // "Moon Map:" choice, from 1 in the "Maps" listing
  std::uint8_t padding537;
  std::int16_t terminatorUpdateSeconds;  // 60..7200
  std::int16_t guideChapter;             // chapter the Guide showed last
  std::uint8_t reserved542[6];
  Color gridColor;  // gridline colour
  TextStyle featureInfoStyle;
  TextStyle phaseDetailsStyle;
  TextStyle calendarStyle;
  Flag imageEffectsOpen;
  Rect imageEffectsRect;
  Flag detailedCalendar;  // "Detailed Calendar"
  Flag terminatorListOpen;
  Rect terminatorListRect;
  TextStyle terminatorListStyle;
  Flag toolbarOpen;
  Rect toolbarRect;
  Flag closeupsOpen;
  Flag closeupOption;  // read by the Closeup window; nothing sets it
  Rect closeupsRect;
  Flag historyOpen;
  Rect historyRect;
  TextStyle historyStyle;
  Flag eclipsesOpen;
  Rect eclipsesRect;
  TextStyle eclipsesStyle;
  Flag browserOpen;
  Flag browserResize;  // Browser "Resize" box
  Rect browserRect;
  Flag browserFull;  // Browser "Full" box
  Flag favoritesOpen;
  Rect favoritesRect;
  TextStyle favoritesStyle;
  Rect globeRect;
  Flag pronounceFeatures;   // "Pronounce Features"
  Flag rotateToSky;         // "Rotate Moon to Match Sky,   or"
  std::uint16_t cityIndex;  // the place chosen last in the viewing-location dialog
  std::uint8_t padding1202[2];
};

static_assert(sizeof(DisplayOptions) == 1204);
static_assert(sizeof(Rect) == 16 && sizeof(Color) == 4 && sizeof(PString) == 256);
static_assert(offsetof(DisplayOptions, version) == 0);
static_assert(offsetof(DisplayOptions, revision) == 2);
static_assert(offsetof(DisplayOptions, modernNaming) == 4);
static_assert(offsetof(DisplayOptions, showEyepieceFov) == 8);
static_assert(offsetof(DisplayOptions, northUp) == 12);
static_assert(offsetof(DisplayOptions, eastOnRight) == 16);
static_assert(offsetof(DisplayOptions, findExactMatch) == 20);
static_assert(offsetof(DisplayOptions, metric) == 24);
static_assert(offsetof(DisplayOptions, showGridlines) == 28);
static_assert(offsetof(DisplayOptions, labelGridlines) == 32);
static_assert(offsetof(DisplayOptions, showMoonPhoto) == 36);
static_assert(offsetof(DisplayOptions, startupSound) == 40);
static_assert(offsetof(DisplayOptions, reserved44) == 44);
static_assert(offsetof(DisplayOptions, reorientOnAgeChange) == 48);
static_assert(offsetof(DisplayOptions, simpleCalendar) == 52);
static_assert(offsetof(DisplayOptions, lastAge) == 56);
static_assert(offsetof(DisplayOptions, eyepieceFieldDegrees) == 60);
static_assert(offsetof(DisplayOptions, gridSpacing) == 64);
static_assert(offsetof(DisplayOptions, startupSoundChoice) == 66);
static_assert(offsetof(DisplayOptions, reserved68) == 68);
static_assert(offsetof(DisplayOptions, subsetName) == 72);
static_assert(offsetof(DisplayOptions, latitude) == 328);
static_assert(offsetof(DisplayOptions, longitude) == 332);
static_assert(offsetof(DisplayOptions, zoneHoursWest) == 336);
static_assert(offsetof(DisplayOptions, padding338) == 338);
static_assert(offsetof(DisplayOptions, autoSaveOnQuit) == 340);
static_assert(offsetof(DisplayOptions, longitudeAutomatic) == 344);
static_assert(offsetof(DisplayOptions, hideTerminator) == 348);
static_assert(offsetof(DisplayOptions, autoScaleText) == 352);
static_assert(offsetof(DisplayOptions, findZoomIn) == 356);
static_assert(offsetof(DisplayOptions, findCenter) == 360);
static_assert(offsetof(DisplayOptions, featureInfoOpen) == 364);
static_assert(offsetof(DisplayOptions, guideOpen) == 368);
static_assert(offsetof(DisplayOptions, clearViewOpen) == 372);
static_assert(offsetof(DisplayOptions, phaseDetailsOpen) == 376);
static_assert(offsetof(DisplayOptions, calendarOpen) == 380);
static_assert(offsetof(DisplayOptions, mapFrame) == 384);
static_assert(offsetof(DisplayOptions, mainWindowRect) == 400);
static_assert(offsetof(DisplayOptions, avoidLabelOverlap) == 416);
static_assert(offsetof(DisplayOptions, reserved417) == 417);
static_assert(offsetof(DisplayOptions, globeOpen) == 420);
static_assert(offsetof(DisplayOptions, reserved424) == 424);
static_assert(offsetof(DisplayOptions, featureInfoRect) == 432);
static_assert(offsetof(DisplayOptions, guideRect) == 448);
static_assert(offsetof(DisplayOptions, clearViewRect) == 464);
static_assert(offsetof(DisplayOptions, phaseDetailsRect) == 480);
static_assert(offsetof(DisplayOptions, calendarRect) == 496);
static_assert(offsetof(DisplayOptions, liveIdentification) == 512);
static_assert(offsetof(DisplayOptions, findOption5) == 516);
static_assert(offsetof(DisplayOptions, findEntireCatalog) == 520);
static_assert(offsetof(DisplayOptions, reserved524) == 524);
static_assert(offsetof(DisplayOptions, reserved528) == 528);
static_assert(offsetof(DisplayOptions, dmsFormat) == 532);
static_assert(offsetof(DisplayOptions, moonMap) == 536);
static_assert(offsetof(DisplayOptions, padding537) == 537);
static_assert(offsetof(DisplayOptions, terminatorUpdateSeconds) == 538);
static_assert(offsetof(DisplayOptions, guideChapter) == 540);
static_assert(offsetof(DisplayOptions, reserved542) == 542);
static_assert(offsetof(DisplayOptions, gridColor) == 548);
static_assert(offsetof(DisplayOptions, featureInfoStyle) == 552);
static_assert(offsetof(DisplayOptions, phaseDetailsStyle) == 616);
static_assert(offsetof(DisplayOptions, calendarStyle) == 680);
static_assert(offsetof(DisplayOptions, imageEffectsOpen) == 744);
static_assert(offsetof(DisplayOptions, imageEffectsRect) == 748);
static_assert(offsetof(DisplayOptions, detailedCalendar) == 764);
static_assert(offsetof(DisplayOptions, terminatorListOpen) == 768);
static_assert(offsetof(DisplayOptions, terminatorListRect) == 772);
static_assert(offsetof(DisplayOptions, terminatorListStyle) == 788);
static_assert(offsetof(DisplayOptions, toolbarOpen) == 852);
static_assert(offsetof(DisplayOptions, toolbarRect) == 856);
static_assert(offsetof(DisplayOptions, closeupsOpen) == 872);
static_assert(offsetof(DisplayOptions, closeupOption) == 876);
static_assert(offsetof(DisplayOptions, closeupsRect) == 880);
static_assert(offsetof(DisplayOptions, historyOpen) == 896);
static_assert(offsetof(DisplayOptions, historyRect) == 900);
static_assert(offsetof(DisplayOptions, historyStyle) == 916);
static_assert(offsetof(DisplayOptions, eclipsesOpen) == 980);
static_assert(offsetof(DisplayOptions, eclipsesRect) == 984);
static_assert(offsetof(DisplayOptions, eclipsesStyle) == 1000);
static_assert(offsetof(DisplayOptions, browserOpen) == 1064);
static_assert(offsetof(DisplayOptions, browserResize) == 1068);
static_assert(offsetof(DisplayOptions, browserRect) == 1072);
static_assert(offsetof(DisplayOptions, browserFull) == 1088);
static_assert(offsetof(DisplayOptions, favoritesOpen) == 1092);
static_assert(offsetof(DisplayOptions, favoritesRect) == 1096);
static_assert(offsetof(DisplayOptions, favoritesStyle) == 1112);
static_assert(offsetof(DisplayOptions, globeRect) == 1176);
static_assert(offsetof(DisplayOptions, pronounceFeatures) == 1192);
static_assert(offsetof(DisplayOptions, rotateToSky) == 1196);
static_assert(offsetof(DisplayOptions, cityIndex) == 1200);
static_assert(offsetof(DisplayOptions, padding1202) == 1202);

// Every text style of the record, for operations that treat them alike (clearing font handles).
inline constexpr TextStyle DisplayOptions::*kDisplayOptionsTextStyles[] = {
    &DisplayOptions::featureInfoStyle, &DisplayOptions::phaseDetailsStyle,
    &DisplayOptions::calendarStyle,    &DisplayOptions::terminatorListStyle,
    &DisplayOptions::historyStyle,     &DisplayOptions::eclipsesStyle,
    &DisplayOptions::favoritesStyle};

// The defaults: every byte zero, then the values of a first start. `metric` follows the
// measurement system of the user's locale.
[[nodiscard]] DisplayOptions DefaultDisplayOptions(MeasurementSystem measurementSystem);

// Makes a record read from storage safe to use: every text style's font handle is cleared (a
// stored handle is never valid) and its face name ends within its field.
void SanitizeLoaded(DisplayOptions& options);

}  // namespace cratera
