#include "chart_options.h"

#include <gtest/gtest.h>

namespace cratera::chart {
namespace {

std::optional<ParsedCommandLine> Parse(std::vector<std::string> args, std::string& error) {
  return ParseChartCommandLine(args, error);
}

TEST(ChartCommandLine, DefaultsAreTheAtlasOwn) {
  std::string error;
  const auto parsed = Parse({"--utc", "2026-12-20T20:00", "--out", "tonight.PNG"}, error);
  ASSERT_TRUE(parsed) << error;
  const ChartRequest& r = parsed->request;
  EXPECT_EQ(r.utc.year, 2026);
  EXPECT_EQ(r.utc.hour, 20);
  EXPECT_FALSE(r.place);
  EXPECT_EQ(r.zoneHoursWest, 0);
  EXPECT_EQ(r.side, 2000);
  EXPECT_TRUE(r.northUp);
  EXPECT_TRUE(r.eastOnRight);
  EXPECT_TRUE(r.photo);
  EXPECT_EQ(r.labels, ChartLabels::standard);
  EXPECT_FALSE(r.declutter);
  EXPECT_EQ(r.format, ChartFormat::png);
}

TEST(ChartCommandLine, EveryOption) {
  std::string error;
  const auto parsed = Parse({"--utc", "2026-12-20T20:00", "--lat", "51.5", "--lon", "-0.1",
                             "--zone", "-1", "--size", "8000", "--drawn", "--labels", "all",
                             "--declutter", "--out", "chart.pdf"},
                            error);
  ASSERT_TRUE(parsed) << error;
  const ChartRequest& r = parsed->request;
  ASSERT_TRUE(r.place);
  EXPECT_DOUBLE_EQ(r.place->latitudeDeg, 51.5);
  EXPECT_DOUBLE_EQ(r.place->longitudeDeg, -0.1);
  EXPECT_EQ(r.zoneHoursWest, -1);
  EXPECT_EQ(r.side, 8000);
  EXPECT_FALSE(r.photo);
  EXPECT_EQ(r.labels, ChartLabels::all);
  EXPECT_TRUE(r.declutter);
  EXPECT_EQ(r.format, ChartFormat::pdf);
  EXPECT_TRUE(Parse({"--help"}, error)->help);
}

// South up turns the Moon half round (east goes left with it); the mirror swaps east again.
TEST(ChartCommandLine, Orientation) {
  struct Case {
    std::vector<std::string> flags;
    bool northUp, eastOnRight;
  };
  const Case cases[] = {{{}, true, true},
                        {{"--mirror"}, true, false},
                        {{"--south-up"}, false, false},
                        {{"--south-up", "--mirror"}, false, true}};
  for (const Case& c : cases) {
    std::vector<std::string> args{"--utc", "2026-12-20T20:00", "--out", "a.png"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    std::string error;
    const auto parsed = Parse(args, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->request.northUp, c.northUp) << c.flags.size();
    EXPECT_EQ(parsed->request.eastOnRight, c.eastOnRight) << c.flags.size();
  }
}

TEST(ChartCommandLine, RefusesBadArguments) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::string t = "2026-12-20T20:00";
  const Case cases[] = {
      {{"--out", "a.png"}, "--utc and --out are required"},
      {{"--utc", t}, "--utc and --out are required"},
      {{"--utc", "2026-12-20 20:00", "--out", "a.png"}, "is not a UTC time"},
      {{"--utc", "2026-02-30T20:00", "--out", "a.png"}, "is not a UTC time"},
      {{"--utc", t, "--out", "a.jpg"}, "must name a .png or .pdf file"},
      {{"--utc", t, "--out", "png"}, "must name a .png or .pdf file"},
      {{"--utc", t, "--out", "a.png", "--lat", "51"}, "--lat and --lon go together"},
      {{"--utc", t, "--out", "a.png", "--lat", "91", "--lon", "0"}, "--lat must be a number"},
      {{"--utc", t, "--out", "a.png", "--lat", "1", "--lon", "east"}, "--lon must be a number"},
      {{"--utc", t, "--out", "a.png", "--zone", "1.5"}, "--zone must be a whole number"},
      {{"--utc", t, "--out", "a.png", "--size", "8001"}, "--size must be a whole number from 200"},
      {{"--utc", t, "--out", "a.png", "--size", "199"}, "--size must be a whole number from 200"},
      {{"--utc", t, "--out", "a.png", "--photo", "--drawn"}, "exclude each other"},
      {{"--utc", t, "--out", "a.png", "--labels", "some"}, "--labels must be none, default or all"},
      {{"--utc", t, "--out", "a.png", "--utc", t}, "given twice"},
      {{"--utc", t, "--out", "a.png", "--north-up"}, "unknown option '--north-up'"},
      {{"--utc", t, "--out"}, "needs a value"},
      {{"tonight.png"}, "unexpected argument"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace cratera::chart
