#include "almanac.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "astronomy/phase.h"
#include "almanac_output.h"
#include "calendar_events.h"
#include "support/moments.h"

namespace cratera::almanac {
namespace {

using cratera::test_support::MomentAt;

struct AlmanacRun {
  int code;
  std::string out;
  std::string err;
};


// The clock reads 2000-01-07 00:00 UT, a Friday, unless told otherwise.
AlmanacRun runWith(std::vector<std::string> args, MomentRecord now = MomentAt(2000, 1, 7, 0)) {
  std::ostringstream out, err;
  const FixedClock clock(now);
  const int code = runAlmanac(args, out, err, clock);
  return {code, out.str(), err.str()};
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
};

class AlmanacUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(AlmanacUsage, PrintsUsageAndExitsWithTwo) {
  const AlmanacRun run = runWith(GetParam().args);
  EXPECT_EQ(run.code, 2);
  EXPECT_TRUE(run.out.empty());
  EXPECT_NE(run.err.find("usage: cratera-almanac"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, AlmanacUsage,
    testing::Values(
        UsageCase{"no_command", {}},
        UsageCase{"unknown_command", {"sunset"}},
        UsageCase{"unknown_option", {"moon", "--utc", "2000-01-01T00:00", "--when", "x"}},
        UsageCase{"missing_value", {"moon", "--utc"}},
        UsageCase{"bad_time", {"moon", "--utc", "2000-01-01 00:00"}},
        UsageCase{"hour_out_of_range", {"moon", "--utc", "2000-01-01T24:00"}},
        UsageCase{"february_30", {"lunation", "--utc", "2001-02-29T00:00"}},
        UsageCase{"no_february_29_in_2100", {"events", "--from", "2100-02-29", "--to", "2100-03-01",
                                             "--format", "csv"}},
        UsageCase{"plus_then_minus",
                  {"riseset", "--lat", "+-10", "--lon", "0", "--zone", "0", "--date", "2000-01-01"}},
        UsageCase{"two_plus_signs",
                  {"riseset", "--lat", "++10", "--lon", "0", "--zone", "0", "--date", "2000-01-01"}},
        UsageCase{"plus_alone",
                  {"riseset", "--lat", "+", "--lon", "0", "--zone", "0", "--date", "2000-01-01"}},
        UsageCase{"both_time_forms",
                  {"moon", "--utc", "2000-01-01T00:00", "--from", "2000-01-01T00:00"}},
        UsageCase{"range_without_step", {"moon", "--from", "2000-01-01T00:00", "--to", "2000-01-02T00:00"}},
        UsageCase{"step_zero",
                  {"moon", "--from", "2000-01-01T00:00", "--to", "2000-01-02T00:00", "--step-days", "0"}},
        UsageCase{"bad_format", {"moon", "--utc", "2000-01-01T00:00", "--format", "ics"}},
        UsageCase{"month_13", {"apsides", "--year", "2000", "--month", "13"}},
        UsageCase{"latitude_too_big",
                  {"riseset", "--lat", "91", "--lon", "0", "--zone", "0", "--date", "2000-01-01"}},
        UsageCase{"zone_not_whole",
                  {"riseset", "--lat", "0", "--lon", "0", "--zone", "5.5", "--date", "2000-01-01"}},
        UsageCase{"eclipse_span_too_long", {"eclipses", "--from", "1000", "--to", "2001"}},
        UsageCase{"eclipse_years_reversed", {"eclipses", "--from", "2010", "--to", "2009"}},
        UsageCase{"only_day_without_month", {"eclipses", "--from", "2010", "--to", "2010", "--only-day", "3"}},
        UsageCase{"events_without_format", {"events", "--from", "2010-01-01", "--to", "2010-02-01"}},
        UsageCase{"flag_twice", {"eclipses", "--from", "2010", "--to", "2010", "--total", "--total"}}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(AlmanacCsv, MoonRowsForTheNewAndFullMoonOfJanuary2000) {
  const AlmanacRun run = runWith({"moon", "--from", "2000-01-06T00:00", "--to", "2000-01-08T00:00",
                           "--step-days", "1", "--format", "csv"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = lines(run.out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0],
            "jd,age_days,illuminated_fraction,distance_km,angular_diameter_deg,"
            "ecliptic_longitude_deg,ecliptic_latitude_deg,colongitude_deg,phase_name");
  EXPECT_EQ(rows[1].substr(0, 15), "2451549.500000,");
  // A day and a quarter after the new Moon of 6 January 18:14 UT.
  EXPECT_EQ(rows[3].substr(0, 18), "2451551.500000,1.2") << rows[3];
  EXPECT_NE(rows[3].find(",Waxing Crescent"), std::string::npos) << rows[3];
  EXPECT_NE(rows[1].find(",New Moon"), std::string::npos) << rows[1];
}

TEST(AlmanacCsv, LunationApsidesAndRiseSetColumns) {
  AlmanacRun run = runWith({"lunation", "--utc", "2000-01-07T00:00", "--format", "csv"});
  ASSERT_EQ(run.code, 0) << run.err;
  auto rows = lines(run.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "utc,new_moon_jd,first_quarter_jd,full_moon_jd,last_quarter_jd,next_new_moon_jd");
  EXPECT_EQ(rows[1].substr(0, 25), "2000-01-07T00:00,2451550.");

  run = runWith({"apsides", "--from-year", "2000", "--to-year", "2000", "--format", "csv"});
  ASSERT_EQ(run.code, 0) << run.err;
  rows = lines(run.out);
  EXPECT_EQ(rows[0], "year,month,kind,jd,distance_km");
  EXPECT_GE(rows.size(), 1u + 26u);  // about 13 perigees and 13 apogees a year
  EXPECT_EQ(rows[1].substr(0, 15), "2000,1,apogee,2");

  // 27 January 2000 at Greenwich has no moonrise: its fields, and those derived from it, are empty.
  run = runWith({"riseset", "--lat", "51.4769", "--lon", "0", "--zone", "0", "--date",
                 "2000-01-27", "--format", "csv"});
  ASSERT_EQ(run.code, 0) << run.err;
  rows = lines(run.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "date,rise,rise_azimuth_deg,transit,set,set_azimuth_deg,up_hours");
  EXPECT_EQ(rows[1].substr(0, 15), "2000-01-27,,,,1") << rows[1];
  EXPECT_EQ(rows[1].back(), ',');
}

TEST(AlmanacCsv, EclipsesOf2010WithTheirFilters) {
  AlmanacRun run = runWith({"eclipses", "--from", "2010", "--to", "2010", "--format", "csv"});
  ASSERT_EQ(run.code, 0) << run.err;
  auto rows = lines(run.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].substr(0, 33), "2010,6,26,11,40,1,Partial Eclipse") << rows[1];
  EXPECT_EQ(rows[2].substr(0, 31), "2010,12,21,8,16,2,Total Eclipse") << rows[2];

  run = runWith({"eclipses", "--from", "2010", "--to", "2010", "--total", "--zone", "5",
                 "--format", "csv"});
  rows = lines(run.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].substr(0, 11), "2010,12,21,") << rows[1];
  EXPECT_EQ(rows[1].substr(11, 2), "3,") << rows[1];  // 08:16 UT is 03:16 five hours west
}

TEST(AlmanacEvents, CalendarFileImportsCleanly) {
  const AlmanacRun run = runWith({"events", "--from", "2010-12-01", "--to", "2010-12-31", "--format", "ics"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string& ics = run.out;
  EXPECT_EQ(ics.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n", 0), 0u);
  EXPECT_EQ(ics.substr(ics.size() - 15), "END:VCALENDAR\r\n");
  // Every line ends in CRLF and none is longer than 75 octets.
  std::size_t start = 0, events = 0;
  while (start < ics.size()) {
    const std::size_t end = ics.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - start, 75u);
    EXPECT_EQ(ics.substr(start, end - start).find('\n'), std::string::npos);
    if (ics.compare(start, end - start, "BEGIN:VEVENT") == 0) ++events;
    start = end + 2;
  }
  // Four phases (new Moon 5th, quarter 13th, full 21st, last quarter 28th), perigee and apogee,
  // and the total eclipse of 21 December.
  EXPECT_EQ(events, 7u);
  EXPECT_NE(ics.find("SUMMARY:Total lunar eclipse"), std::string::npos);
  EXPECT_NE(ics.find("UID:full_moon-20101221T"), std::string::npos);
  // The same range gives the same file, so that a re-import updates instead of duplicating.
  EXPECT_EQ(runWith({"events", "--from", "2010-12-01", "--to", "2010-12-31", "--format", "ics"}).out,
            ics);
}

TEST(AlmanacText, TonightUsesTheClockAndTheProgramsLabels) {
  // Six hours after the new Moon: the age rounds to 0, "New Moon".
  const AlmanacRun run = runWith({"tonight", "--lat", "51.4769", "--lon", "0", "--zone", "0"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Date      Fri., Jan 07, 2000  12:00 AM"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Phase     New Moon"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\u00B0"), std::string::npos);  // degree signs come out as UTF-8
}

TEST(AlmanacHelp, PrintsTheUsageOnStandardOutputAndSucceeds) {
  const std::vector<std::vector<std::string>> asks = {{"--help"}, {"-h"}, {"help"}, {"moon", "--help"}};
  for (const std::vector<std::string>& args : asks) {
    const AlmanacRun run = runWith(args);
    EXPECT_EQ(run.code, 0) << args[0];
    EXPECT_EQ(run.out.rfind("usage: cratera-almanac", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("proleptic Gregorian"), std::string::npos) << "the calendar is named";
    EXPECT_TRUE(run.err.empty()) << run.err;
  }
}

TEST(AlmanacOptions, NumbersMayCarryAPlusSign) {
  const AlmanacRun plain = runWith({"riseset", "--lat", "10", "--lon", "20.5", "--zone", "0",
                                    "--date", "2000-01-27", "--format", "csv"});
  const AlmanacRun signed_ = runWith({"riseset", "--lat", "+10", "--lon", "+20.5", "--zone", "+0",
                                      "--date", "2000-01-27", "--format", "csv"});
  ASSERT_EQ(plain.code, 0) << plain.err;
  ASSERT_EQ(signed_.code, 0) << signed_.err;
  EXPECT_EQ(signed_.out, plain.out);
}

TEST(AlmanacCalendar, NoTwentyNinthOfFebruary2100) {
  // Consecutive days step from 28 February 2100 to 1 March: 2100 is not a leap year.
  const AlmanacRun run = runWith({"riseset", "--lat", "51.4769", "--lon", "0", "--zone", "0",
                                  "--date", "2100-02-28", "--days", "2", "--format", "csv"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = lines(run.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].substr(0, 11), "2100-02-28,");
  EXPECT_EQ(rows[2].substr(0, 11), "2100-03-01,") << rows[2];
}

bool isPhase(const CalendarEvent& e) {
  return e.kind == EventKind::kNewMoon || e.kind == EventKind::kFirstQuarter ||
         e.kind == EventKind::kFullMoon || e.kind == EventKind::kLastQuarter;
}

TEST(AlmanacEvents, DecadesListEveryLunationOnce) {
  // 1990–2035: the phases cycle new Moon, first quarter, full Moon, last quarter without a repeat
  // or a gap, each a quarter of a lunation after the one before.
  const double start = julianDate(1990, 1, 1, 0, 0);
  const double end = julianDate(2036, 1, 1, 0, 0);
  std::vector<CalendarEvent> phases;
  for (const CalendarEvent& e : collectEvents(MomentAt(1990, 1, 1, 0), MomentAt(2035, 12, 31, 0)))
    if (isPhase(e)) phases.push_back(e);
  ASSERT_GT(phases.size(), 4u * 565u);  // about 12.37 lunations a year
  EXPECT_LT(phases.front().jd - start, 8.0);
  EXPECT_LT(end - phases.back().jd, 8.0);
  double lastNewMoon = 0;
  int newMoonsOn1990July22 = 0;
  for (std::size_t i = 0; i < phases.size(); ++i) {
    const CalendarEvent& e = phases[i];
    if (e.kind == EventKind::kNewMoon) {
      if (lastNewMoon != 0) {
        ASSERT_GT(e.jd - lastNewMoon, 29.2) << isoMinute(e.jd);
        ASSERT_LT(e.jd - lastNewMoon, 29.9) << isoMinute(e.jd);
      }
      lastNewMoon = e.jd;
      if (isoMinute(e.jd).substr(0, 10) == "1990-07-22") ++newMoonsOn1990July22;
    }
    if (i == 0) continue;
    const CalendarEvent& before = phases[i - 1];
    ASSERT_EQ(static_cast<int>(e.kind), (static_cast<int>(before.kind) + 1) % 4)
        << isoMinute(before.jd) << " then " << isoMinute(e.jd);
    ASSERT_GT(e.jd - before.jd, 5.5) << isoMinute(e.jd);
    ASSERT_LT(e.jd - before.jd, 9.0) << isoMinute(e.jd);
  }
  EXPECT_EQ(newMoonsOn1990July22, 1);
}

TEST(AlmanacEvents, DecadesGiveNoRepeatedRowOrUid) {
  const std::vector<std::string> range = {"events", "--from", "1990-01-01", "--to", "2035-12-31",
                                          "--format"};
  std::vector<std::string> args = range;
  args.push_back("csv");
  const AlmanacRun csv = runWith(args);
  ASSERT_EQ(csv.code, 0) << csv.err;
  const auto rows = lines(csv.out);
  EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), rows.size());

  args.back() = "ics";
  const AlmanacRun ics = runWith(args);
  ASSERT_EQ(ics.code, 0) << ics.err;
  std::set<std::string> uids;
  std::size_t events = 0;
  for (const std::string& line : lines(ics.out)) {
    if (line.rfind("UID:", 0) == 0) {
      EXPECT_TRUE(uids.insert(line).second) << line;
      ++events;
    }
  }
  EXPECT_EQ(events, rows.size() - 1);  // one event for each csv row after the heading
}

TEST(AlmanacEclipses, EarlyEclipsesFallOnTheirFullMoons) {
  // Years before 1583 in the same calendar as every other date: the eclipse table's dates and the
  // eclipse events each lie on a full Moon, not days away from it.
  const AlmanacRun run = runWith({"eclipses", "--from", "1000", "--to", "1582", "--format", "csv"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = lines(run.out);
  ASSERT_GT(rows.size(), 1000u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    ASSERT_EQ(std::sscanf(rows[i].c_str(), "%d,%d,%d,%d,%d", &year, &month, &day, &hour, &minute), 5);
    const double jd = julianDate(year, month, day, hour, minute);
    ASSERT_NEAR(jd, findPhaseTimes(jd).fullMoon, 0.1) << rows[i];
  }

  const std::vector<CalendarEvent> events = collectEvents(MomentAt(1000, 1, 1, 0), MomentAt(1099, 12, 31, 0));
  int eclipses = 0;
  for (const CalendarEvent& e : events) {
    if (e.kind != EventKind::kEclipse) continue;
    ++eclipses;
    const bool onFullMoon = std::any_of(events.begin(), events.end(), [&](const CalendarEvent& f) {
      return f.kind == EventKind::kFullMoon && std::abs(f.jd - e.jd) < 0.1;
    });
    EXPECT_TRUE(onFullMoon) << "eclipse at " << isoMinute(e.jd);
  }
  EXPECT_GT(eclipses, 200);
}

TEST(AlmanacRiseSet, EventsAtMidnightAreShown) {
  // Greenwich: the Moon rose at 00:00 on 2007 September 7, and set at 00:00 on 2003 July 8.
  AlmanacRun run = runWith({"riseset", "--lat", "51.4769", "--lon", "0", "--zone", "0", "--date",
                            "2007-09-07", "--format", "csv"});
  ASSERT_EQ(run.code, 0) << run.err;
  auto rows = lines(run.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].substr(0, 17), "2007-09-07,00:00,") << rows[1];
  EXPECT_NE(rows[1].find(",08:37,17:16,"), std::string::npos) << "transit and set: " << rows[1];
  EXPECT_NE(rows[1].back(), ',') << "hours up: " << rows[1];

  run = runWith({"riseset", "--lat", "51.4769", "--lon", "0", "--zone", "0", "--date",
                 "2003-07-08", "--format", "csv"});
  ASSERT_EQ(run.code, 0) << run.err;
  rows = lines(run.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].substr(0, 17), "2003-07-08,14:11,") << rows[1];
  EXPECT_NE(rows[1].find(",00:00,"), std::string::npos) << "the set at midnight: " << rows[1];

  run = runWith({"tonight", "--lat", "51.4769", "--lon", "0", "--zone", "0"}, MomentAt(2007, 9, 7, 12));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Rises     12:00 AM"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Transits  8:37 AM"), std::string::npos) << run.out;
}

TEST(AlmanacCsv, AgeJustBeforeALateNewMoonIsTheOldMoons) {
  // 2003 May 31 00:00 UT, four hours before the new Moon: 29.49 days, never −0.18.
  const AlmanacRun run = runWith({"moon", "--utc", "2003-05-31T00:00", "--format", "csv"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto rows = lines(run.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].substr(0, 20), "2452790.500000,29.48") << rows[1];
}

}  // namespace
}  // namespace cratera::almanac
