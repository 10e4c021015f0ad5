#include "atlas.h"

#include "catalogue/display_filter.h"
#include "catalogue/qt/display_filter_ui.h"
#include "catalogue/feature_types.h"
#include "charts/qt/export_map_ui.h"
#include "guide/page_context.h"
#include "guide/qt/guide_window.h"
#include "mapview/qt/map_photo.h"
#include "mapview/qt/map_tools_qt.h"
#include "mapview/qt/map_view.h"
#include "mapview/qt/toolbar_window.h"
#include "shell/window_kinds.h"
#include "tools/qt/preferences_dialog.h"
#include "tools/qt/sounds_ui.h"
#include "tools/qt/telescope_dialog.h"
#include "tools/qt/viewing_location_dialog.h"
#include "windows/qt/browser_window.h"
#include "windows/qt/calendar_window.h"
#include "windows/qt/closeup_window.h"
#include "windows/qt/clear_view_window.h"
#include "windows/qt/eclipses_window.h"
#include "windows/qt/favorites_window.h"
#include "windows/qt/feature_info_window.h"
#include "windows/qt/feature_list_windows.h"
#include "windows/qt/globe_window.h"
#include "windows/qt/image_effects_window.h"
#include "windows/qt/observing_log_window.h"
#include "windows/qt/phase_details_window.h"

namespace cratera {
namespace {

// Owns the attached subsystems. Members are made in dependency order and so go in reverse:
// the windows before the map tools, the tools before the map, the map before the filter, all of
// them before the program. Everything is attached before the start-up, so that the windows that
// were open at the last exit reopen through their own parts.
class Atlas final : public ProgramExtension {
 public:
  explicit Atlas(Program& program)
      : program_(program),
        filter_(program.catalogue, program.settings.userSubset, program.settings.displayOptions),
        filterUi_(program, filter_),
        map_(program, filter_),
        tools_(program, map_),
        toolbar_(program, tools_.actions()),
        featureInfo_(program, pages_),
        eclipses_(program),
        phaseDetails_(program),
        calendar_(program) {
    featureInfo_.AttachSelection(filter_, tools_);
    // Find, the Terminator List and the close-ups go to the selected feature through the core,
    // which refreshes Feature Information with it.
    program.core.routes(kFeatureInfoKind).refresh = [this] {
      featureInfo_.RefreshFeatureInfo(filter_.selected(), true);
      closeups_.ShowCloseup(filter_.selected());
    };
    // The parts that keep pointers into the catalogue start afresh once it is loaded.
    program.core.catalogueLoadedHook() = [this] {
      filter_.Reset();
      map_.CatalogueReloaded();
      tools_.actions().ForgetFeatures();
      featureInfo_.ForgetFeatures();
      featureLists_.ForgetFeatures();
      closeups_.ForgetFeatures();
    };
    // A word double-clicked in Feature Information or the Guide selects the feature it names
    // (through Feature Information's own look-up), or else opens the Guide's glossary.
    guide_.links().selectFeature = [this, selectNamed = featureInfo_.links().lookUpWord](
                                       std::string_view word) {
      if (!selectNamed ||
          filter_.FindFeature(word, kFindOrdinary, kAllFeatureTypes, false, false) == nullptr)
        return false;
      selectNamed(word);
      return true;
    };
    featureInfo_.links().lookUpWord = [this](std::string_view word) { guide_.LookUpWord(word); };
  }

  ~Atlas() override { program_.core.catalogueLoadedHook() = {}; }

 private:
  Program& program_;
  DisplayFilter filter_;
  DisplayFilterUi filterUi_;
  MapView map_;
  MapTools tools_;
  ToolbarWindow toolbar_;
  PageContext pages_;  // shared by every window that shows a page
  FeatureInfoWindow featureInfo_;
  EclipsesWindow eclipses_;
  PhaseDetailsWindow phaseDetails_;
  CalendarWindow calendar_;
  ObservingLogWindow observingLog_{program_, pages_, [this] { return filter_.selected(); }};
  ViewingLocationUi viewingLocation_{program_};
  PreferencesDialog preferences_{program_, [] { return MoonMapNames("."); }};
  TelescopeUi telescope_{program_};
  FeatureListWindows featureLists_{program_, filter_, featureInfo_};
  // The shipped presets beside the program, the user's favorites in the user's data folder.
  FavoritesWindow favorites_{program_, filter_, "Presets", UserPresetsFolder()};
  // The selected feature's name spoken on the map tools' selections, the welcome, the start-up
  // sound.
  SoundsUi sounds_{program_, tools_.hooks().pronounce};
  ClearViewWindow clearView_{program_, map_, tools_};
  GlobeWindow globe_{program_, map_};
  // File / Export Map... and the printed map's legend, scale bar and marks.
  ExportMapUi exportMap_{program_, map_};
  // Effects on the map photograph, replayed whenever it is loaded again.
  ImageEffectsWindow imageEffects_{program_, map_};
  // The photographs: of the selected feature (also in Feature Information and the lists' marks),
  // and all of them in the Browser, whose Find runs the Find dialog.
  CloseupWindow closeups_{program_, filter_, tools_, featureInfo_};
  BrowserWindow browser_{program_, filter_, [this]() -> const FeatureRecord* {
                           filterUi_.Find();
                           return filterUi_.findDialog().found();
                         }};
  // The handbook, also the program's help.
  GuideWindow guide_{program_, pages_};
};

}  // namespace

std::unique_ptr<ProgramExtension> AttachAtlas(Program& program) {
  return std::make_unique<Atlas>(program);
}

}  // namespace cratera
