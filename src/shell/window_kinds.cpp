#include "shell/window_kinds.h"

namespace cratera {
namespace {

constexpr WindowKindInfo kKinds[] = {
    {kMainMapKind, "Cratera", 0, 0, 1048, 720, false, 0},
    {kFeatureInfoKind, "Feature Information", 200, 500, 380, 150, true, 5},
    {kGuideKind, "The Guide", 0, 60, 400, 200, true, 7},
    {kClearViewKind, "Clear View", 10, 500, 180, 210, false, 3},
    {kPhaseDetailsKind, "Phase Details", 380, 80, 200, 480, false, 9},
    {kCalendarKind, "Calendar", 150, 280, 376, 440, false, 2},
    {kImageEffectsKind, "Image Effects", 10, 70, 130, 130, false, 12},
    {kObservingHistoryKind, "Observing History", 10, 50, 640, 430, true, 0},
    {kCloseupKind, "Closeup of: ", 100, 50, 240, 240, false, 4},
    {kTerminatorListKind, "Terminator List: ", 100, 150, 240, 340, true, 10},
    {kToolbarKind, "Toolbar: ", 100, 150, 240, 340, false, 11},
    {kHistoryKind, "History: ", 100, 150, 240, 340, true, 8},
    {kEclipsesKind, "Eclipses: ", 100, 150, 240, 340, true, 6},
    {kBrowserKind, "", 0, 0, 0, 0, false, 1},
    {kGlobeKind, "Globe", 190, 270, 130, 170, false, 14},
    {kFavoritesKind, "Favorites: ", 100, 150, 330, 430, false, 13},
};

}  // namespace

std::optional<WindowKindInfo> windowKindInfo(int kind) {
  if (kind < kFirstKind || kind > kLastKind) return std::nullopt;
  return kKinds[kind - kFirstKind];
}

int kindForWindowsMenuItem(int item) {
  for (const WindowKindInfo& info : kKinds)
    if (info.windowsMenuItem == item && item != 0) return info.kind;
  return 0;
}

}  // namespace cratera
