// The Phase Details window's lines: their order, labels, values and places, the month's apsides,
// events not found, and the lunation block with its phase icons.

#include "windows/phase_details_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astronomy/moment.h"

namespace cratera {
namespace {

constexpr int kSize = 12;         // window font size
constexpr int kLine = kSize + 3;  // line height

MomentRecord At(int year, int month, int day, int hour, int minute) {
  MomentRecord m;
  m.year = static_cast<int16_t>(year);
  m.month = static_cast<int16_t>(month);
  m.day = static_cast<int16_t>(day);
  m.weekday = static_cast<int16_t>(weekdayOf(year, month, day));
  m.hour = static_cast<int16_t>(hour);
  m.minute = static_cast<int16_t>(minute);
  return m;
}

ApsisEvent Apsis(double jd, bool perigee, double km) {
  ApsisEvent event;
  event.jd = jd;
  event.apogeeFlag = perigee ? 0.0 : 1.0;
  event.distanceKm = km;
  event.isPerigee = perigee ? 1 : 0;
  return event;
}

// 2010 March 10, 21:45 UT, seen five hours west; a month with two perigees around one apogee.
AstronomyState MarchEvening() {
  AstronomyState state;
  state.currentMoment = At(2010, 3, 10, 21, 45);
  state.localMoment = At(2010, 3, 10, 16, 45);
  state.moonriseRecord.riseHour = 6;
  state.moonriseRecord.riseMinute = 5;
  state.moonriseRecord.transitHour = 11;
  state.moonriseRecord.transitMinute = 40;
  state.moonriseRecord.setHour = 17;
  state.moonriseRecord.setMinute = 15;
  state.moonriseRecord.upHours = 11.1666667f;
  state.moonriseRecord.riseFound = state.moonriseRecord.setFound = true;
  state.moonriseRecord.transitFound = true;
  state.moonPhaseInfo.ageDays = 29.6f;
  state.moonPhaseInfo.distanceKm = 384400.0f;
  state.moonPhaseInfo.illuminatedFraction = 0.125f;  // 12.5 %: the half goes up
  state.moonPhaseInfo.angularDiameter = 0.5181f;
  state.lastAge = 29.6f;  // rounds to 30: a new Moon again
  state.colongitudeSingle = 123.5f;
  // 08:59:45 is shown as 9:00, the passage rounded to the minute.
  state.monthApsides = {Apsis(julianDate(2010, 3, 2, 8, 59) + 45.0 / 86400, true, 357123.9),
                        Apsis(julianDate(2010, 3, 16, 3, 7), false, 406543.2),
                        Apsis(julianDate(2010, 3, 30, 22, 40), true, 358000.0)};
  return state;
}

std::vector<std::string> Texts(const std::vector<PhaseDetailsLine>& lines) {
  std::vector<std::string> texts;
  for (const PhaseDetailsLine& line : lines) texts.push_back(line.text);
  return texts;
}

TEST(PhaseDetailsText, LinesInOrderWithTheirPlaces) {
  const std::vector<PhaseDetailsLine> lines = BuildPhaseDetails(MarchEvening(), kSize, false, true);
  struct Expected {
    std::string text;
    int lineNumber;  // baseline = lineNumber × line height
  };
  const std::vector<Expected> expected = {
      {"Date      03/10/10 16:45", 1},
      {"Rises     6:05 AM", 2},
      {"Transits  11:40 AM", 3},
      {"Sets      5:15 PM", 4},
      {"Up for    11.17 hrs", 5},
      {"Visible   13%", 7},
      {"Age       29.60 Days", 8},
      {"Phase     New Moon", 9},
      {"Colongitude: 123.50\xB0  ", 11},
      {"Distance  384400 km ", 13},
      {"Diameter  0.52\xB0  ", 14},
      {"Apogee    Mar 16  3 Hrs. 07 Min.    406543 km ", 16},
      {"Perigee   Mar  2  9 Hrs. 00 Min.    357123 km ", 17},
      {"Perigee   Mar 30  22 Hrs. 40 Min.    358000 km ", 18},
  };
  ASSERT_EQ(lines.size(), expected.size() + 10);  // and the lunation's five blocks of two lines
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(lines[i].text, expected[i].text);
    EXPECT_EQ(lines[i].x, kPhaseDetailsMargin);
    EXPECT_EQ(lines[i].y, expected[i].lineNumber * kLine);
    EXPECT_EQ(lines[i].icon, 0);
  }
}

TEST(PhaseDetailsText, DegreesMinutesAndMiles) {
  const std::vector<std::string> texts =
      Texts(BuildPhaseDetails(MarchEvening(), kSize, true, false));
  const std::vector<std::pair<int, std::string>> expected = {
      {4, "Up for    11h 10m  "},
      {6, "Age       29 Days 14 Hrs 24 Min"},
      {8, "Colongitude: 123\xB0 30' 0\"  "},
      {9, "Distance  238854 miles "},  // 384400 km
      {11, "Apogee    Mar 16  3 Hrs. 07 Min.    252613 miles "},
  };
  for (const auto& [index, text] : expected)
    EXPECT_EQ(texts[static_cast<std::size_t>(index)], text);
}

TEST(PhaseDetailsText, EventsNotFoundReadAsMidnight) {
  AstronomyState state = MarchEvening();
  // A set on the day but no rise: the transit is not found although its fields were filled.
  state.moonriseRecord.riseHour = state.moonriseRecord.riseMinute = 0;
  state.moonriseRecord.riseFound = false;
  state.moonriseRecord.transitFound = false;
  std::vector<std::string> texts = Texts(BuildPhaseDetails(state, kSize, false, true));
  EXPECT_EQ(texts[1], "Rises     12:00 AM");
  EXPECT_EQ(texts[2], "Transits  12:00 AM");
  EXPECT_EQ(texts[3], "Sets      5:15 PM");

  // A rise and a set just after midnight are times like any other.
  state.moonriseRecord = MoonriseRecord{};
  state.moonriseRecord.setMinute = 1;
  state.moonriseRecord.setFound = true;
  texts = Texts(BuildPhaseDetails(state, kSize, false, true));
  EXPECT_EQ(texts[3], "Sets      12:01 AM");
}

TEST(PhaseDetailsText, EmptyApsisSlotsAreLeftOut) {
  AstronomyState state = MarchEvening();
  state.monthApsides[0] = ApsisEvent{};
  state.monthApsides[2] = ApsisEvent{};
  const std::vector<PhaseDetailsLine> lines = BuildPhaseDetails(state, kSize, false, true);
  EXPECT_EQ(lines.size(), 12u + 10u);
  EXPECT_EQ(lines[11].text.rfind("Apogee    Mar 16", 0), 0u);
  EXPECT_EQ(lines[12].icon, kNewMoonIcon);
}

TEST(PhaseDetailsText, LunationBlocksCarryTheirIcons) {
  const std::vector<PhaseDetailsLine> all = BuildPhaseDetails(MarchEvening(), kSize, false, true);
  const std::vector<PhaseDetailsLine> blocks(all.end() - 10, all.end());
  // The lunation around noon of the 14th: 2010 February 14 to March 15 (UT, minutes truncated).
  struct Expected {
    std::string time;
    std::string date;
    int icon;
  };
  const std::vector<Expected> expected = {
      {"New Moon   at  2:53 UT", "02/14/10", kNewMoonIcon},
      {"First Quarter   at  0:42 UT", "02/22/10", kFirstQuarterIcon},
      {"Full Moon   at  16:38 UT", "02/28/10", kFullMoonIcon},
      {"Third Quarter   at  15:44 UT", "03/07/10", kLastQuarterIcon},
      {"New Moon   at  21:03 UT", "03/15/10", kNewMoonIcon},
  };
  const int textX = kPhaseDetailsMargin + kPhaseIconSide + kPhaseDetailsMargin;
  const int lastLineY = 18 * kLine;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].time);
    const PhaseDetailsLine& first = blocks[2 * i];
    const PhaseDetailsLine& second = blocks[2 * i + 1];
    EXPECT_EQ(first.text, expected[i].time);
    EXPECT_EQ(second.text, expected[i].date);
    EXPECT_EQ(first.icon, expected[i].icon);
    EXPECT_EQ(second.icon, 0);
    // The icon at the block's top-left corner, the text beside it; blocks 30 + h/2 apart, the
    // first one below a blank line.
    EXPECT_EQ(first.iconX, kPhaseDetailsMargin);
    EXPECT_EQ(first.iconY, lastLineY + kLine + 3 + static_cast<int>(i) * (30 + kLine / 2));
    EXPECT_EQ(first.x, textX);
    EXPECT_EQ(second.x, textX);
    EXPECT_EQ(first.y, first.iconY + kSize);
    EXPECT_EQ(second.y, first.y + kLine);
  }
}

TEST(PhaseDetailsText, LunationIsTheMiddleOfTheMonthsOnTheFirstAndTheLast) {
  const auto lunation = [](int day) {
    AstronomyState state = MarchEvening();
    state.currentMoment = At(2010, 3, day, day == 1 ? 0 : 23, day == 1 ? 5 : 55);
    const std::vector<std::string> texts = Texts(BuildPhaseDetails(state, kSize, false, true));
    return std::vector<std::string>(texts.end() - 10, texts.end());
  };
  const std::vector<std::string> middle = lunation(14);
  EXPECT_EQ(middle.front(), "New Moon   at  2:53 UT");  // in the month before
  EXPECT_EQ(lunation(1), middle);
  EXPECT_EQ(lunation(31), middle);
}

}  // namespace
}  // namespace cratera
