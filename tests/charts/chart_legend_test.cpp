#include "charts/chart_legend.h"

#include <gtest/gtest.h>

#include <sstream>

#include "almanac.h"
#include "almanac_options.h"
#include "astronomy/clock.h"
#include "support/moments.h"

namespace cratera {
namespace {

using test_support::MomentAt;

// The value of a "Label   value" line of the almanac's moon table.
std::string AlmanacField(const std::string& table, const std::string& label) {
  std::istringstream in(table);
  for (std::string line; std::getline(in, line);) {
    line.erase(0, line.find_first_not_of(' '));
    if (line.rfind(label, 0) != 0) continue;
    const std::size_t value = line.find_first_not_of(' ', label.size());
    std::string text = value == std::string::npos ? "" : line.substr(value);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  return "?";
}

// The legend's text in UTF-8, as the almanac prints it.
std::string Utf8(std::string text) {
  std::string out;
  for (const char c : text) {
    if (c == '\xB0') {
      out += "\xC2\xB0";
    } else {
      out += c;
    }
  }
  return out;
}

TEST(ChartLegend, AgreesWithTheAlmanacAtTheSameMoment) {
  for (const char* utc : {"2026-12-20T20:00", "2000-01-06T18:14", "2031-07-04T03:30"}) {
    std::ostringstream out, err;
    const FixedClock clock(MomentAt(2000, 1, 7, 0));
    ASSERT_EQ(almanac::runAlmanac({"moon", "--utc", utc}, out, err, clock), 0) << err.str();
    const std::string table = out.str();

    std::string error;
    const auto moment = almanac::parseUtcTime(utc, error);
    ASSERT_TRUE(moment);
    const std::vector<std::string> legend =
        ChartLegendLines(*moment, 0, std::nullopt, ChartMoonAt(*moment));
    ASSERT_EQ(legend.size(), 5u);
    // Only the first part of the almanac's age ("11.80 Days  (11 Days 19 Hrs 12 Min)").
    const std::string age = AlmanacField(table, "Age");
    EXPECT_EQ("Age: " + age.substr(0, age.find("  ")), Utf8(legend[2])) << utc;
    EXPECT_EQ("Illuminated: " + AlmanacField(table, "Illuminated"), Utf8(legend[3])) << utc;
    EXPECT_EQ("Colongitude: " + AlmanacField(table, "Colongitude"), Utf8(legend[4])) << utc;
    // The almanac's first line is the moment in Universal Time.
    EXPECT_EQ(table.substr(0, table.find("   JD")), Utf8(legend[0])) << utc;
  }
}

TEST(ChartLegend, ZoneTimeAndPlace) {
  const MomentRecord utc = MomentAt(2026, 12, 21, 2);  // 02:00 UT on the 21st
  const ChartMoon moon = ChartMoonAt(utc);
  // Five hours west: the evening before.
  const auto west = ChartLegendLines(utc, 5, ChartPlace{40.75, -73.99}, moon);
  EXPECT_EQ(west[0], "Sun., Dec 20, 2026  21:00 UT-5 h");
  EXPECT_EQ(Utf8(west[1]), "40.75° N  73.99° W");
  const auto east = ChartLegendLines(utc, -10, ChartPlace{-33.87, 151.21}, moon);
  EXPECT_EQ(east[0], "Mon., Dec 21, 2026  12:00 UT+10 h");
  EXPECT_EQ(Utf8(east[1]), "33.87° S  151.21° E");
  EXPECT_EQ(ChartLegendLines(utc, 0, std::nullopt, moon)[1], "Earth's centre");
}

}  // namespace
}  // namespace cratera
