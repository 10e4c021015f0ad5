#include "tools/qt/preferences_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTimeEdit>
#include <utility>

#include "astronomy/moment.h"
#include "astronomy/pipeline.h"
#include "astronomy/riseset.h"
#include "shell/qt/color_dialog.h"
#include "shell/qt/date_time_pickers.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/window_kinds.h"

namespace cratera {
namespace {

// The check boxes that show a flag of the record as it is.
struct FlagBox {
  int id;
  Flag DisplayOptions::*field;
};
constexpr FlagBox kFlagBoxes[] = {
    {kPrefsGridlinesBox, &DisplayOptions::showGridlines},
    {kPrefsLabelGridBox, &DisplayOptions::labelGridlines},
    {kPrefsDmsBox, &DisplayOptions::dmsFormat},
    {kPrefsModernNamingBox, &DisplayOptions::modernNaming},
    {kPrefsDetailedCalendarBox, &DisplayOptions::detailedCalendar},
    {kPrefsLiveIdBox, &DisplayOptions::liveIdentification},
    {kPrefsAutoSaveBox, &DisplayOptions::autoSaveOnQuit},
    {kPrefsPronounceBox, &DisplayOptions::pronounceFeatures},
    {kPrefsRotateToSkyBox, &DisplayOptions::rotateToSky},
};

// The pickers loaded with a zone-time moment.
void ShowMoment(const MomentRecord& local) {
  if (QDateEdit* date = DatePicker()) date->setDate(QDate(local.year, local.month, local.day));
  if (QTimeEdit* time = TimePicker()) time->setTime(QTime(local.hour, local.minute, local.second));
}

// The pickers read back as a zone-time record; `shown` when there are none.
MomentRecord PickedMoment(const MomentRecord& shown) {
  MomentRecord picked = shown;
  const QDateEdit* date = DatePicker();
  const QTimeEdit* time = TimePicker();
  if (date == nullptr || time == nullptr) return picked;
  const QDate day = date->date();
  const QTime clock = time->time();
  picked.year = static_cast<int16_t>(day.year());
  picked.month = static_cast<int16_t>(day.month());
  picked.day = static_cast<int16_t>(day.day());
  picked.weekday = static_cast<int16_t>(day.dayOfWeek() % 7 + 1);  // 1 = Sunday
  picked.hour = static_cast<int16_t>(clock.hour());
  picked.minute = static_cast<int16_t>(clock.minute());
  picked.second = static_cast<int16_t>(clock.second());
  return picked;
}

bool SameShownMinute(const MomentRecord& a, const MomentRecord& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
         a.minute == b.minute;
}

}  // namespace

PreferencesDialog::PreferencesDialog(Program& program,
                                     std::function<std::vector<std::string>()> moonMapNames)
    : program_(program),
      moonMapNames_(std::move(moonMapNames)),
      chooseColor_([](Color& color) { return ChooseColorDialog(color); }) {
  registerDialogHandlers(
      kPreferencesDialog, [this](DialogItems& items) { Initialise(items); },
      [this](DialogItems& items, int id, int notification) {
        return Command(items, id, notification);
      });
  program_.core.registerCommand(kPreferencesCommand, [this] { Run(); });
}

PreferencesDialog::~PreferencesDialog() {
  program_.core.registerCommand(kPreferencesCommand, {});
  registerDialogHandlers(kPreferencesDialog, DialogHandlers{});
}

void PreferencesDialog::Run() {
  (void)RunDialog(kPreferencesDialog, true);
  if (KindWindow* map = program_.core.mainWindow()) program_.port.RefreshWindow(map);
}

void PreferencesDialog::Initialise(DialogItems& items) {
  const DisplayOptions& o = program_.settings.displayOptions;
  const AstronomyState& sky = program_.astronomy;
  for (const FlagBox& box : kFlagBoxes) items.SetCheck(box.id, o.*box.field != 0 ? 1 : 0);
  items.SetCheck(kPrefsAvoidOverlapBox, o.avoidLabelOverlap != 0 ? 1 : 0);
  items.SetItemInt(kPrefsGridSpacingEdit, o.gridSpacing);
  pendingColor_ = o.gridColor;
  items.EnableItem(kPrefsVoiceChoicesLabel, false);

  if (auto* maps = qobject_cast<QComboBox*>(items.item(kPrefsMoonMapList))) {
    maps->clear();
    if (moonMapNames_)
      for (const std::string& name : moonMapNames_()) maps->addItem(QString::fromStdString(name));
  }
  items.SetComboSelection(kPrefsMoonMapList, o.moonMap);

  CreateDateTimePickers(items.dialog(), kPrefsDateTimePlace);
  ShowMoment(sky.localMoment);

  items.SetCheck(kPrefsTerminatorBox, o.hideTerminator ? 0 : 1);
  items.SetItemInt(kPrefsTerminatorEdit, TerminatorMinutesShown(o.terminatorUpdateSeconds));
  items.SetItemReal(kPrefsAngleEdit, sky.moonArcAngle, "%.1f");

  items.FocusItem(kPrefsGridSpacingEdit);
  items.SelectItemText(kPrefsGridSpacingEdit);
}

bool PreferencesDialog::Command(DialogItems& items, int controlId, int notification) {
  if (notification != kNotifyClicked) return false;
  switch (controlId) {
    case kPrefsGridColorButton:
      if (chooseColor_) (void)chooseColor_(pendingColor_);
      return true;
    case kPrefsRotateToSkyBox:
      if (items.GetCheck(kPrefsRotateToSkyBox) == 0) items.SetItemText(kPrefsAngleEdit, "0.0");
      return true;
    case kOkItem:
      Apply(items);
      return false;  // the framework closes the dialog
    default:
      return false;
  }
}

PreferencesActions PreferencesDialog::Actions() {
  Program& p = program_;
  AppCore& core = p.core;
  const auto refresh = [&p](int kind) {
    if (KindWindow* window = p.core.windowOfKind(kind)) p.port.RefreshWindow(window);
  };
  const MomentRecord picked = PickedMoment(p.astronomy.localMoment);

  PreferencesActions actions;
  actions.setFovAlertReady = [&core](bool ready) { core.setFovAlertReady(ready); };
  actions.repaintFormattedWindows = [refresh] {
    refresh(kPhaseDetailsKind);
    refresh(kFeatureInfoKind);
  };
  actions.adjustCalendar = [refresh] { refresh(kCalendarKind); };
  actions.pickedMomentDiffers = [&p, picked] {
    return !SameShownMinute(picked, p.astronomy.localMoment);
  };
  actions.recompute = [&p, picked](bool takePickedMoment) {
    // A changed terminator needs the whole pipeline, whatever the Moon's age.
    p.astronomy.lastAge = kForceFullRecompute;
    if (takePickedMoment)
      (void)setMomentFromLocal(p.astronomy, p.clock, p.recomputeHooks, picked);
    else
      (void)recomputeAll(p.astronomy, p.clock, p.recomputeHooks);
  };
  actions.refreshPhaseDetails = [refresh] { refresh(kPhaseDetailsKind); };
  actions.updateTitle = [&core] { core.UpdateMainTitle(); };
  actions.rotateFromSky = [&p] {
    AstronomyState& sky = p.astronomy;
    sky.rotateToSky = true;
    sky.moonArcAngle = computeMoonArcAngle(sky.moonriseRecord, sky.localMoment, true,
                                           sky.moonArcAngle);
  };
  actions.setManualAngle = [&p](float degrees) {
    AstronomyState& sky = p.astronomy;
    sky.rotateToSky = false;
    sky.moonArcAngle = computeMoonArcAngle(sky.moonriseRecord, sky.localMoment, false, degrees);
  };
  actions.reapplyOrientation = [&core] {
    if (const auto& apply = core.mapHooks().applyOrientation) apply();
  };
  actions.saveAllSettings = [&p] { p.settings.SaveAllSettings(); };
  return actions;
}

void PreferencesDialog::Apply(DialogItems& items) {
  PreferencesValues v;
  v.gridColor = pendingColor_;
  v.showGridlines = items.GetCheck(kPrefsGridlinesBox) != 0;
  v.gridSpacing = items.GetItemInt(kPrefsGridSpacingEdit);
  v.labelGridlines = items.GetCheck(kPrefsLabelGridBox) != 0;
  v.dmsFormat = items.GetCheck(kPrefsDmsBox) != 0;
  v.modernNaming = items.GetCheck(kPrefsModernNamingBox) != 0;
  v.detailedCalendar = items.GetCheck(kPrefsDetailedCalendarBox) != 0;
  v.liveIdentification = items.GetCheck(kPrefsLiveIdBox) != 0;
  v.avoidLabelOverlap = items.GetCheck(kPrefsAvoidOverlapBox) != 0;
  v.autoSaveOnQuit = items.GetCheck(kPrefsAutoSaveBox) != 0;
  v.pronounceFeatures = items.GetCheck(kPrefsPronounceBox) != 0;
  const int map = items.GetComboSelection(kPrefsMoonMapList);
  v.moonMap = map > 0 ? map : program_.settings.displayOptions.moonMap;
  v.showTerminator = items.GetCheck(kPrefsTerminatorBox) != 0;
  v.terminatorMinutes = items.GetItemInt(kPrefsTerminatorEdit);
  v.rotateToSky = items.GetCheck(kPrefsRotateToSkyBox) != 0;
  v.manualAngle = static_cast<float>(items.GetItemReal(kPrefsAngleEdit));
  ApplyPreferences(v, program_.settings.displayOptions, program_.astronomy.moonArcAngle,
                   Actions());
}

}  // namespace cratera
