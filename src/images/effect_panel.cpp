#include "images/effect_panel.h"

#include <algorithm>
#include <cstddef>

namespace cratera {

Rect EffectButtonRect(int index) {
  // The groups: reload; sharpen and smooth; levels and equalise; the three slider tools.
  const int left = 20 * index + (index >= 1 ? 4 : 0) + (index >= 3 ? 4 : 0) + (index >= 5 ? 4 : 0);
  return Rect{left, 0, left + kEffectButtonWidth, kEffectButtonHeight};
}

std::optional<int> EffectButtonAt(Point point) {
  for (int i = 0; i < kEffectToolCount; ++i) {
    const Rect r = EffectButtonRect(i);
    if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return i;
  }
  return std::nullopt;
}

bool UsesSlider(int tool) {
  return tool == static_cast<int>(EffectTool::threshold) ||
         tool == static_cast<int>(EffectTool::brightness) ||
         tool == static_cast<int>(EffectTool::contrast);
}

SliderRange SliderRangeFor(int tool) {
  return UsesSlider(tool) ? SliderRange{1, 100} : SliderRange{0, 0};
}

void CommitTool(EffectCounts& counts, int tool, int sliderValue) {
  if (tool < 0 || tool >= kEffectToolCount) return;
  std::int8_t& entry = counts[static_cast<std::size_t>(tool)];
  if (UsesSlider(tool))
    entry = static_cast<std::int8_t>(std::clamp(sliderValue, -128, 127));
  else if (entry < 127)
    ++entry;
}

}  // namespace cratera
