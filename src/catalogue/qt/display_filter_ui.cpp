#include "catalogue/qt/display_filter_ui.h"

#include <cstdio>
#include <optional>
#include <string>

#include "catalogue/display_filter.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/color_dialog.h"
#include "shell/qt/dialog_framework.h"
#include "shell/qt/file_dialogs.h"
#include "shell/qt/program.h"
#include "shell/qt/text_style_dialog.h"
#include "shell/window_kinds.h"

namespace cratera {
namespace {

// Message 12902 ("Feature not found. ...") with the name as its caption.
constexpr int kFeatureNotFoundMessage = 2;

std::string NotDisplayedText(int count) {
  char text[256];
  std::snprintf(text, sizeof text,
                "%d items read from the file are not being displayed.\nYou may be limiting "
                "displayed features by their size or name.\n\nCheck 'Modify Labels' in the "
                "Options menu.",
                count);
  return text;
}

ShowOnMoonHooks MakeShowOnMoonHooks(Program& program) {
  ShowOnMoonHooks hooks;
  hooks.colongitude = [&program] { return program.astronomy.colongitude; };
  hooks.releaseTypeFonts = [&program](UserSubset& subset) {
    if (const auto& release = program.settings.labelFontHooks().releaseTypeFonts) {
      release(subset);
    } else {
      for (TypeAttributes& type : subset.typeAttributes)
        program.port.ReleaseTextStyleFont(type.labelStyle);
    }
  };
  hooks.rebuildLabelFonts = [&program] {
    if (const auto& rebuild = program.core.mapHooks().rebuildLabelFonts) rebuild();
  };
  hooks.chooseFont = [&program](TextStyle& style) {
    return ChooseTextStyle(program.port, style, false);
  };
  hooks.chooseColor = [](Color& color) { return ChooseColorDialog(color); };
  return hooks;
}

}  // namespace

DisplayFilterUi::DisplayFilterUi(Program& program, DisplayFilter& filter)
    : program_(program),
      filter_(filter),
      find_(filter),
      showOnMoon_(filter, program.port, MakeShowOnMoonHooks(program)) {
  showOnMoon_.hooks().repaintMap = [this] { RepaintMap(); };

  filter_.messages().featureNotFound = [](std::string_view name) {
    return AskAttention(kFeatureNotFoundMessage, name);
  };
  filter_.messages().subsetNotDisplayed = [](int count) {
    ShowNamedAlert(NotDisplayedText(count), {});
  };

  registerDialogHandlers(
      kFindDialog, [this](DialogItems& items) { find_.Initialise(items); },
      [this](DialogItems& items, int id, int notification) {
        return find_.Command(items, id, notification);
      });
  registerDialogHandlers(
      kShowOnMoonDialog,
      DialogHandlers{
          [this](DialogItems& items) { showOnMoon_.Initialise(items); },
          [this](DialogItems& items, int id, int notification) {
            return showOnMoon_.Command(items, id, notification);
          },
          {},
          [this](DialogItems& items, Point point) { showOnMoon_.LeftButtonDown(items, point); }});

  AppCore& core = program_.core;
  core.registerCommand(kFindCommand, [this] { Find(); });
  core.registerCommand(kFindNearestCommand, [this] { FindNearest(); });
  core.registerCommand(kAddToListCommand, [this] { AddSelectionToList(); });
  core.registerCommand(kFileNewCommand, [this] { FileNew(); });
  core.registerCommand(kOpenListCommand, [this] { OpenList(); });
  core.registerCommand(kModifyShowingsCommand, [this] { ModifyShowings(); });
}

DisplayFilterUi::~DisplayFilterUi() {
  for (const int command : {kFindCommand, kFindNearestCommand, kAddToListCommand, kFileNewCommand,
                            kOpenListCommand, kModifyShowingsCommand})
    program_.core.registerCommand(command, {});
  registerDialogHandlers(kFindDialog, DialogHandlers{});
  registerDialogHandlers(kShowOnMoonDialog, DialogHandlers{});
  filter_.messages().featureNotFound = {};
  filter_.messages().subsetNotDisplayed = {};
}

void DisplayFilterUi::RepaintMap() {
  if (KindWindow* map = program_.core.mainWindow()) program_.port.RefreshWindow(map);
}

// Feature Information (opened when it is not) and the close-up follow the selection.
void DisplayFilterUi::RefreshFeatureWindows() {
  AppCore& core = program_.core;
  // Feature Information shows the selected feature when it has a refresh of its own; otherwise
  // it is only repainted or opened.
  if (const auto& refresh = core.routes(kFeatureInfoKind).refresh)
    refresh();
  else if (KindWindow* info = core.windowOfKind(kFeatureInfoKind))
    program_.port.RefreshWindow(info);
  else
    core.OpenKindWindow(kFeatureInfoKind, false);
  if (const auto& refresh = core.routes(kCloseupKind).refresh) refresh();
}

void DisplayFilterUi::Find() {
  const int answer = RunDialog(kFindDialog, true);
  AppCore& core = program_.core;
  // The map takes the keys again once the dialog has gone, found or not.
  if (KindWindow* map = core.mainWindow()) {
    map->window()->activateWindow();
    map->setFocus(Qt::OtherFocusReason);
  }
  if (answer != 1 || find_.found() == nullptr) return;
  if (program_.settings.displayOptions.findZoomIn && core.mapHooks().zoomIn)
    core.mapHooks().zoomIn();
  core.GoToSelectedFeature();
}

void DisplayFilterUi::FindNearest() {
  const FeatureRecord* nearest = filter_.FindNearest();
  if (nearest == nullptr) return;
  filter_.SetSelected(nearest, true);
  RefreshFeatureWindows();
  RepaintMap();
}

void DisplayFilterUi::AddSelectionToList() {
  const FeatureRecord* selected = filter_.selected();
  if (selected == nullptr || filter_.IsInDisplayList(selected)) return;
  filter_.AddToDisplayList(selected);
  RepaintMap();
}

void DisplayFilterUi::FileNew() {
  program_.settings.ResetUserSubset();
  filter_.ApplyAutomaticLongitudeRange(program_.astronomy.colongitude);
  (void)filter_.RebuildDisplayList(kDropUserSubset);
  if (const auto& rebuild = program_.core.mapHooks().rebuildLabelFonts) rebuild();
  RepaintMap();
}

void DisplayFilterUi::OpenList() {
  const std::optional<std::filesystem::path> path = ChooseFileToOpen("Text File");
  if (!path) return;
  (void)filter_.RebuildDisplayListFromFile(*path);
  RepaintMap();
}

void DisplayFilterUi::ModifyShowings() {
  (void)RunDialog(kShowOnMoonDialog, true);
}

}  // namespace cratera
