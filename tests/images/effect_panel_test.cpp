#include "images/effect_panel.h"

#include <gtest/gtest.h>

namespace cratera {
namespace {

TEST(EffectPanel, ButtonsLieInFourGroups) {
  const int lefts[] = {0, 24, 44, 68, 88, 112, 132, 152};
  for (int i = 0; i < kEffectToolCount; ++i) {
    const Rect r = EffectButtonRect(i);
    EXPECT_EQ(r.left, lefts[i]) << kEffectToolLetters[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 21);
    EXPECT_EQ(r.bottom - r.top, 20);
  }
  // Neighbours in a group overlap by a pixel, which goes to the first.
  struct Case {
    Point point;
    std::optional<int> button;
  };
  for (const Case& c : {Case{{0, 0}, 0}, Case{{20, 19}, 0}, Case{{21, 5}, std::nullopt},
                        Case{{24, 5}, 1}, Case{{44, 5}, 1}, Case{{45, 5}, 2}, Case{{64, 5}, 2},
                        Case{{65, 5}, std::nullopt},
                        Case{{172, 10}, 7}, Case{{173, 10}, std::nullopt},
                        Case{{30, 20}, std::nullopt}, Case{{30, -1}, std::nullopt}})
    EXPECT_EQ(EffectButtonAt(c.point), c.button) << c.point.x << ", " << c.point.y;
}

TEST(EffectPanel, OnlyThresholdBrightnessAndContrastTakeTheSlider) {
  for (int tool = -1; tool < kEffectToolCount; ++tool) {
    const SliderRange range = SliderRangeFor(tool);
    const bool slider = tool >= 5;
    EXPECT_EQ(range.minimum, slider ? 1 : 0) << tool;
    EXPECT_EQ(range.maximum, slider ? 100 : 0) << tool;
  }
}

TEST(EffectPanel, CommittingCountsUsesAndKeepsSliderValues) {
  EffectCounts counts{};
  const int sharpen = static_cast<int>(EffectTool::sharpen);
  const int brightness = static_cast<int>(EffectTool::brightness);
  for (int i = 0; i < 3; ++i) CommitTool(counts, sharpen, 50);
  CommitTool(counts, brightness, 88);
  CommitTool(counts, brightness, 61);  // the latest value, not a sum
  CommitTool(counts, -1, 50);          // no tool: nothing
  EXPECT_EQ(counts[1], 3);
  EXPECT_EQ(counts[6], 61);
  EXPECT_EQ(counts[0] + counts[2] + counts[3] + counts[4] + counts[5] + counts[7], 0);

  // A count stays at the most a signed byte holds, rather than turning negative.
  for (int i = 0; i < 200; ++i) CommitTool(counts, sharpen, 50);
  EXPECT_EQ(counts[1], 127);
}

}  // namespace
}  // namespace cratera
