#include "astronomy/pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/moments.h"

namespace cratera {
namespace {

using test_support::MomentAt;


// Records which of the map's and windows' steps ran, in order.
struct HookLog {
  std::vector<std::string> steps;
  RecomputeHooks hooks() {
    const auto step = [this](const char* name) {
      return [this, name](const AstronomyState&) { steps.emplace_back(name); };
    };
    return {step("terminator"), step("filter"), step("windows"),
            step("title"),      step("reorient"), step("map")};
  }
};

TEST(RecomputePipeline, RunsEveryStepInOrderThenNothingForTheSameMoment) {
  FixedClock clock(MomentAt(2000, 1, 7, 0, 0, 42));
  AstronomyState state;
  state.zoneHoursWest = 5;
  HookLog log;
  const RecomputeHooks hooks = log.hooks();

  EXPECT_EQ(setMomentToNow(state, clock, hooks), 1);
  EXPECT_EQ(log.steps, (std::vector<std::string>{"terminator", "filter", "windows", "title", "map"}));
  EXPECT_EQ(state.lastAge, state.moonPhaseInfo.ageDays);
  EXPECT_EQ(state.localMoment.day, 6);  // 19:00 the evening before, five hours west
  EXPECT_EQ(state.localMoment.hour, 19);
  EXPECT_GT(state.colongitude, 270.0);  // just after new Moon
  EXPECT_EQ(state.colongitudeSingle, static_cast<float>(state.colongitude));

  // The same moment again (Set Date to Now twice in a minute) repaints nothing.
  log.steps.clear();
  EXPECT_EQ(setMomentToNow(state, clock, hooks), 0);
  EXPECT_TRUE(log.steps.empty());
}

TEST(RecomputePipeline, AnotherPlaceOrZoneRecomputesAlthoughTheAgeIsTheSame) {
  FixedClock clock(MomentAt(2024, 3, 17, 12, 0));
  AstronomyState state;  // Greenwich
  HookLog log;
  const RecomputeHooks hooks = log.hooks();
  ASSERT_EQ(setMomentToNow(state, clock, hooks), 1);
  const MoonriseRecord greenwich = state.moonriseRecord;
  const float age = state.moonPhaseInfo.ageDays;

  // Stepped away from now, then moved: the place's today, recomputed once.
  ASSERT_EQ(stepMoment(state, clock, hooks, 1800), 1);
  log.steps.clear();
  EXPECT_EQ(setViewingLocation(state, clock, hooks, -33.87, 151.21, -10), 1);  // Sydney
  EXPECT_EQ(state.currentMoment.minute, 0);
  EXPECT_EQ(state.moonPhaseInfo.ageDays, age);
  EXPECT_EQ(std::count(log.steps.begin(), log.steps.end(), "title"), 1);
  EXPECT_EQ(state.localMoment.hour, 22);
  EXPECT_NE(state.moonriseRecord.riseHour * 60 + state.moonriseRecord.riseMinute,
            greenwich.riseHour * 60 + greenwich.riseMinute);

  // The zone alone also counts.
  log.steps.clear();
  EXPECT_EQ(setViewingLocation(state, clock, hooks, -33.87, 151.21, -11), 1);
  EXPECT_EQ(state.localMoment.hour, 23);
  EXPECT_FALSE(log.steps.empty());
}

TEST(RecomputePipeline, NowKeepsTheSecondAndStepsMoveHalfHours) {
  FixedClock clock(MomentAt(2009, 12, 31, 23, 45, 17));
  AstronomyState state;
  state.currentMoment.second = 9;
  ASSERT_EQ(setMomentToNow(state, clock, {}), 1);
  EXPECT_EQ(state.currentMoment.second, 9);
  EXPECT_EQ(state.currentMoment.minute, 45);

  EXPECT_EQ(stepMoment(state, clock, {}, 1800), 1);
  EXPECT_EQ(state.currentMoment.year, 2010);
  EXPECT_EQ(state.currentMoment.hour, 0);
  EXPECT_EQ(state.currentMoment.minute, 15);
  EXPECT_EQ(stepMoment(state, clock, {}, -1800), 1);
  EXPECT_EQ(state.currentMoment.year, 2009);
  EXPECT_EQ(state.currentMoment.minute, 45);
}

TEST(RecomputePipeline, DaylightSavingOfThePresentAppliesToAnyShownDate) {
  // A winter date shown while the clock says summer time is converted with the summer offset.
  FixedClock clock(MomentAt(2010, 1, 1, 2, 0), /*daylightSaving=*/true);
  AstronomyState state;
  state.zoneHoursWest = 5;
  setMomentToNow(state, clock, {});
  EXPECT_EQ(state.activeZoneHours, 4);
  EXPECT_EQ(state.localMoment.year, 2009);
  EXPECT_EQ(state.localMoment.month, 12);
  EXPECT_EQ(state.localMoment.day, 31);
  EXPECT_EQ(state.localMoment.hour, 22);
}

TEST(RecomputePipeline, PickedLocalMomentConvertsAndReopensTheSame) {
  FixedClock clock(MomentAt(2010, 3, 1, 12, 0));
  AstronomyState state;
  state.zoneHoursWest = 5;
  setMomentToNow(state, clock, {});
  MomentRecord picked = MomentAt(2010, 3, 5, 22, 0);
  EXPECT_EQ(setMomentFromLocal(state, clock, {}, picked), 1);
  EXPECT_EQ(state.currentMoment.day, 6);
  EXPECT_EQ(state.currentMoment.hour, 3);
  EXPECT_EQ(state.localMoment.day, 5);
  EXPECT_EQ(state.localMoment.hour, 22);
  // Confirming the dialog again without a change does nothing.
  EXPECT_EQ(setMomentFromLocal(state, clock, {}, state.localMoment), 0);
}

TEST(RecomputePipeline, FollowingTheSkyReorientsOnEveryRun) {
  FixedClock clock(MomentAt(2000, 1, 10, 12, 0));
  AstronomyState state;
  state.rotateToSky = true;
  setMomentToNow(state, clock, {});
  HookLog log;
  stepMoment(state, clock, log.hooks(), 1800);
  EXPECT_NE(std::find(log.steps.begin(), log.steps.end(), "reorient"), log.steps.end());
  EXPECT_GE(state.moonArcAngle, -90.0f);
  EXPECT_LE(state.moonArcAngle, 90.0f);
}

TEST(RecomputePipeline, ReorientsWhenTheAgeCrossesAWholeDay) {
  FixedClock clock(MomentAt(2000, 1, 10, 0, 0));
  AstronomyState state;
  state.reorientOnAgeChange = true;
  setMomentToNow(state, clock, {});
  const int wholeDays = static_cast<int>(state.lastAge);
  HookLog log;
  // Step forward in half hours until the age's whole part changes; only that run reorients.
  for (int i = 0; i < 60; ++i) {
    log.steps.clear();
    stepMoment(state, clock, log.hooks(), 1800);
    const bool reoriented =
        std::find(log.steps.begin(), log.steps.end(), "reorient") != log.steps.end();
    if (static_cast<int>(state.lastAge) != wholeDays) {
      EXPECT_TRUE(reoriented);
      return;
    }
    EXPECT_FALSE(reoriented) << "step " << i;
  }
  FAIL() << "the age never crossed a whole day";
}

TEST(RecomputePipeline, AgeAcrossALateNewMoonNeverGoesNegative) {
  // 2003 May 31: the true new Moon came at 04:21 UT, after the mean one. Stepping half hours from
  // midnight, the age counts on from the new Moon of May 1 until 04:21 and then starts again from
  // 0: never negative, and that restart crosses whole days, so the map is reoriented.
  FixedClock clock(MomentAt(2003, 5, 31, 0, 0));
  AstronomyState state;
  state.reorientOnAgeChange = true;
  ASSERT_EQ(setMomentToNow(state, clock, {}), 1);
  EXPECT_NEAR(state.moonPhaseInfo.ageDays, 29.49F, 0.01F);
  EXPECT_EQ(state.lastAge, state.moonPhaseInfo.ageDays);
  HookLog log;
  bool restarted = false;
  for (int i = 0; i < 12; ++i) {
    const float before = state.lastAge;
    log.steps.clear();
    ASSERT_EQ(stepMoment(state, clock, log.hooks(), 1800), 1) << "step " << i;
    const float age = state.moonPhaseInfo.ageDays;
    ASSERT_GE(age, 0.0F) << "step " << i;
    ASSERT_EQ(state.lastAge, age);
    const bool reoriented =
        std::find(log.steps.begin(), log.steps.end(), "reorient") != log.steps.end();
    if (age < before) {
      restarted = true;
      EXPECT_LT(age, 0.5F);
      EXPECT_TRUE(reoriented) << "step " << i;
    } else {
      EXPECT_NEAR(age - before, 1.0F / 48.0F, 1e-3F) << "step " << i;
    }
  }
  EXPECT_TRUE(restarted);
}

}  // namespace
}  // namespace cratera
