#pragma once

// The Image Effects window's panel without the window: where its eight tool buttons lie, which
// one a pixel hits, the slider's range for each tool, and how the tool the user leaves is
// committed to the record of effects. Plain C++; the window (windows/qt) draws and routes.

#include <optional>
#include <string_view>

#include "images/image_effects.h"
#include "shell/geometry.h"

namespace cratera {

// The buttons' letters, in tool order.
inline constexpr std::string_view kEffectToolLetters = "RSFAETBC";
inline constexpr int kEffectButtonWidth = 21;
inline constexpr int kEffectButtonHeight = 20;
// The slider's value after every reset, and its page step.
inline constexpr int kEffectSliderMiddle = 50;
inline constexpr int kEffectSliderPage = 10;

// Button i (0..7): left = 20 × i, with a gap of 4 after R, after F and after E (0, 24, 44, 68,
// 88, 112, 132, 152), top 0, 21 × 20 pixels.
Rect EffectButtonRect(int index);

// The button under `point`, or nothing. Neighbours in a group overlap by a pixel (they are 21
// wide, 20 apart), which goes to the first of them.
std::optional<int> EffectButtonAt(Point point);

// True for the tools that take the slider (threshold, brightness, contrast).
bool UsesSlider(int tool);

// The slider's range for a tool just chosen: 1..100 for the slider's tools, empty (0..0) for the
// others and for none (−1).
struct SliderRange {
  int minimum;
  int maximum;
};
SliderRange SliderRangeFor(int tool);

// The user leaves `tool` for another: a slider tool records the slider's value, any other tool
// one more use (kept at 127, the most a signed byte holds). Nothing for none (−1).
void CommitTool(EffectCounts& counts, int tool, int sliderValue);

}  // namespace cratera
