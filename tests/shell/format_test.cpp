#include "shell/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <unistd.h>

namespace cratera {
namespace {

// "\xB0" is the degree sign in the Windows-1252 texts.

template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// Each case prints as its name, so a failure says which row it was.
template <typename Case>
void PrintCase(const Case& c, std::ostream* os) {
  *os << c.name;
}

// --- FormatTime ---

struct TimeCase {
  const char* name;
  int hour;
  int minute;
  int second;
  unsigned flags;
  const char* expected;
};
void PrintTo(const TimeCase& c, std::ostream* os) { PrintCase(c, os); }

class FormatTimeTest : public testing::TestWithParam<TimeCase> {};

TEST_P(FormatTimeTest, Text) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(FormatTime(c.hour, c.minute, c.second, c.flags), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTimeTest,
    testing::Values(
        TimeCase{"AfternoonWithSeconds", 15, 5, 9, 0x86, "3:05:09 PM"},
        TimeCase{"LastSecondOfTheDay", 23, 59, 59, 0x86, "11:59:59 PM"},
        TimeCase{"Noon", 12, 0, 0, 0x06, "12:00 PM"},
        TimeCase{"Midnight", 0, 0, 0, 0x06, "12:00 AM"},
        TimeCase{"MorningHourUnchanged", 9, 41, 0, 0x06, "9:41 AM"},
        TimeCase{"NegativeHourWraps", -1, 30, 0, 0x04, "23:30"},
        TimeCase{"NegativeHourWrapsBeforeTwelveHourRule", -1, 0, 0, 0x06, "11:00 PM"},
        TimeCase{"NegativeMinuteWraps", 5, -15, 0, 0x04, "5:45"},
        TimeCase{"TwentyFourHourKeepsZeroHour", 0, 7, 0, 0x04, "0:07"},
        TimeCase{"DurationInWords", 0, 45, 0, 0x00, "0 Hrs. 45 Min. "},
        TimeCase{"WordsWithSeconds", 2, 3, 4, 0x80, "2 Hrs. 03 Min. 04 Sec."},
        TimeCase{"WordsWithTwelveHourSuffix", 21, 5, 0, 0x02, "9 Hrs. 05 Min.  PM"},
        TimeCase{"OtherFlagBitsIgnored", 13, 0, 0, 0x04 | 0x01 | 0x40, "13:00"}),
    CaseName<TimeCase>);

// --- FormatDays ---

struct DaysCase {
  const char* name;
  double days;
  bool detailed;
  const char* expected;
};
void PrintTo(const DaysCase& c, std::ostream* os) { PrintCase(c, os); }

class FormatDaysTest : public testing::TestWithParam<DaysCase> {};

TEST_P(FormatDaysTest, Text) {
  const DaysCase& c = GetParam();
  EXPECT_EQ(FormatDays(c.days, c.detailed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDaysTest,
    testing::Values(
        DaysCase{"DetailedAge", 14.765, true, "14 Days 18 Hrs 21 Min"},
        DaysCase{"DetailedSynodicMonth", 29.530589, true, "29 Days 12 Hrs 44 Min"},
        DaysCase{"DetailedHalfDay", 3.5, true, "3 Days 12 Hrs 0 Min"},
        DaysCase{"DetailedZero", 0.0, true, "0 Days 0 Hrs 0 Min"},
        // 10.9999998 hours: a double product truncates to 10 h 59 min, the single-precision
        // product rounds to 11.0 first.
        DaysCase{"DetailedHoursAreSinglePrecision", 1.0 + 10.9999998 / 24.0, true,
                 "1 Days 11 Hrs 0 Min"},
        DaysCase{"Decimal", 3.5, false, "3.50 Days"},
        DaysCase{"DecimalRounds", 29.530589, false, "29.53 Days"}),
    CaseName<DaysCase>);

// --- FormatAngle ---

struct AngleCase {
  const char* name;
  double value;
  bool dms;
  int kind;
  const char* expected;
};
void PrintTo(const AngleCase& c, std::ostream* os) { PrintCase(c, os); }

class FormatAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(FormatAngleTest, Text) {
  const AngleCase& c = GetParam();
  EXPECT_EQ(FormatAngle(c.value, c.dms, c.kind), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatAngleTest,
    testing::Values(
        AngleCase{"South", -12.5, true, 2, "12\xB0 30' 0\" S"},
        AngleCase{"North", 12.5, true, 2, "12\xB0 30' 0\" N"},
        AngleCase{"ZeroIsNorth", 0.0, true, 2, "0\xB0 0' 0\" N"},
        AngleCase{"East", 45.25, true, 1, "45\xB0 15' 0\" E"},
        AngleCase{"WestSecondsRoundUp", -122.4194, true, 1, "122\xB0 25' 10\" W"},
        // The sign stays on the degrees and the letter is a space: two spaces at the end.
        AngleCase{"NoHemisphereKeepsSign", -12.5, true, 0, "-12\xB0 30' 0\"  "},
        AngleCase{"UnknownKindActsAsNone", -12.5, true, 7, "-12\xB0 30' 0\"  "},
        AngleCase{"SignLostBelowOneUnit", -0.5, true, 0, "0\xB0 30' 0\"  "},
        // 0.00625 degrees is 22.5 seconds exactly: halves go away from zero.
        AngleCase{"SecondsHalfRoundsUp", 0.00625, true, 2, "0\xB0 0' 23\" N"},
        AngleCase{"NegativeSecondsHalfRoundsAwayFromZero", -0.00625, true, 1,
                  "0\xB0 0' 23\" W"},
        // Seconds are rounded but not carried into the minutes.
        AngleCase{"SecondsReachSixty", 12.99999, true, 0, "12\xB0 59' 60\"  "},
        AngleCase{"HoursAndMinutes", 5.5, false, 0, "5h 30m  "},
        AngleCase{"HoursMinutesTruncated", 5.999, false, 0, "5h 59m  "},
        AngleCase{"NegativeHoursKeepSign", -5.75, false, 0, "-5h 45m  "},
        AngleCase{"UnitsWithLetter", -5.75, false, 1, "5h 45m W"}),
    CaseName<AngleCase>);

// --- FormatDegrees ---

class FormatDegreesTest : public testing::TestWithParam<AngleCase> {};

TEST_P(FormatDegreesTest, Text) {
  const AngleCase& c = GetParam();
  EXPECT_EQ(FormatDegrees(c.value, c.dms, c.kind), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDegreesTest,
    testing::Values(AngleCase{"West", -3.25, false, 1, "3.25\xB0 W"},
                    AngleCase{"East", 3.25, false, 1, "3.25\xB0 E"},
                    AngleCase{"South", -3.25, false, 2, "3.25\xB0 S"},
                    AngleCase{"NoHemisphereKeepsSign", -3.25, false, 0, "-3.25\xB0  "},
                    AngleCase{"RoundsToTwoDecimals", 179.996, false, 1, "180.00\xB0 E"},
                    AngleCase{"DegreesMinutesSeconds", -12.5, true, 2, "12\xB0 30' 0\" S"}),
    CaseName<AngleCase>);

// --- FormatHours ---

struct HoursCase {
  const char* name;
  double value;
  bool hm;
  const char* expected;
};
void PrintTo(const HoursCase& c, std::ostream* os) { PrintCase(c, os); }

class FormatHoursTest : public testing::TestWithParam<HoursCase> {};

TEST_P(FormatHoursTest, Text) {
  const HoursCase& c = GetParam();
  EXPECT_EQ(FormatHours(c.value, c.hm), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatHoursTest,
                         testing::Values(HoursCase{"HoursMinutes", 5.5, true, "5h 30m  "},
                                         HoursCase{"NegativeHoursMinutes", -1.25, true,
                                                   "-1h 15m  "},
                                         HoursCase{"Decimal", 5.5, false, "5.50 hrs"},
                                         HoursCase{"DecimalRounds", 12.999, false, "13.00 hrs"}),
                         CaseName<HoursCase>);

// --- FormatDate ---

struct DateCase {
  const char* name;
  int year;
  int month;
  int day;
  int weekday;  // 1 = Sunday
  int style;
  const char* expected;
};
void PrintTo(const DateCase& c, std::ostream* os) { PrintCase(c, os); }

class FormatDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(FormatDateTest, Text) {
  const DateCase& c = GetParam();
  MomentRecord date;
  date.year = static_cast<int16_t>(c.year);
  date.month = static_cast<int16_t>(c.month);
  date.day = static_cast<int16_t>(c.day);
  date.weekday = static_cast<int16_t>(c.weekday);
  date.hour = 23;  // the time of day must not leak into the date
  date.minute = 59;
  date.second = 59;
  EXPECT_EQ(FormatDate(date, c.style), c.expected);
}

// The tests run in the C locale (nothing calls setlocale), whose names are English and whose
// short date is "%m/%d/%y".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDateTest,
    testing::Values(DateCase{"LongTuesday", 2010, 3, 16, 3, 2, "Tue., Mar 16, 2010"},
                    DateCase{"LongSundayIsWeekdayOne", 2026, 12, 13, 1, 2, "Sun., Dec 13, 2026"},
                    DateCase{"LongSaturdayIsWeekdaySeven", 2000, 1, 1, 7, 2,
                             "Sat., Jan 01, 2000"},
                    DateCase{"Numeric", 2010, 3, 16, 3, 0, "03/16/10"},
                    DateCase{"NumericCenturyYear", 2000, 1, 1, 7, 0, "01/01/00"},
                    DateCase{"AnyOtherStyleIsNumeric", 2010, 3, 16, 3, 9, "03/16/10"},
                    DateCase{"LocaleShortDate", 2010, 3, 16, 3, 1, "03/16/10"}),
    CaseName<DateCase>);

// Switches the time conventions to French for one test: a locale of the system when there is one,
// else one compiled into a temporary folder from the system's locale sources.
class FrenchTimeLocale {
 public:
  FrenchTimeLocale() {
    previous_ = std::setlocale(LC_TIME, nullptr);
    if (std::setlocale(LC_TIME, "fr_FR.UTF-8") != nullptr) return;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cratera-locale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string make = "localedef -i fr_FR -f UTF-8 '" + (folder / "fr_FR.UTF-8").string() +
                             "' >/dev/null 2>&1";
    if (std::system(make.c_str()) == 0) {
      ::setenv("LOCPATH", folder.c_str(), 1);
      std::setlocale(LC_TIME, "fr_FR.UTF-8");
    }
  }
  ~FrenchTimeLocale() {
    std::setlocale(LC_TIME, previous_.c_str());
    ::unsetenv("LOCPATH");
  }
  bool active() const { return std::string(std::setlocale(LC_TIME, nullptr)) != previous_; }

 private:
  std::string previous_;
};

TEST(FormatDateLocale, LongAndNumericFormsStayEnglishInAnyLocale) {
  const FrenchTimeLocale french;
  if (!french.active()) GTEST_SKIP() << "no French locale can be made here";
  MomentRecord date;
  date.year = 2010;
  date.month = 3;
  date.day = 16;
  date.weekday = 3;
  EXPECT_EQ(FormatDate(date, 2), "Tue., Mar 16, 2010");
  EXPECT_EQ(FormatDate(date, 0), "03/16/10");
  EXPECT_EQ(FormatDate(date, 1), "16/03/2010");  // the short date is the locale's
}

// --- FormatThousands ---

struct ThousandsCase {
  const char* name;
  double value;
  bool oneDecimal;
  const char* expected;
};
void PrintTo(const ThousandsCase& c, std::ostream* os) { PrintCase(c, os); }

class FormatThousandsTest : public testing::TestWithParam<ThousandsCase> {};

TEST_P(FormatThousandsTest, Text) {
  const ThousandsCase& c = GetParam();
  EXPECT_EQ(FormatThousands(c.value, c.oneDecimal), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatThousandsTest,
    testing::Values(ThousandsCase{"Millions", 1765432.0, true, "1,765,432.0"},
                    ThousandsCase{"MillionsWhole", 1765432.0, false, "1,765,432"},
                    ThousandsCase{"ThreeDigitsNoComma", 999.0, false, "999"},
                    ThousandsCase{"FourDigits", 1000.0, false, "1,000"},
                    ThousandsCase{"SixDigits", 384400.0, false, "384,400"},
                    ThousandsCase{"RoundingAddsGroup", 999.96, true, "1,000.0"},
                    ThousandsCase{"SmallFraction", 0.04, true, "0.0"},
                    ThousandsCase{"NegativeSignInFront", -1234.0, false, "-1,234"},
                    ThousandsCase{"NegativeThreeDigits", -999.0, false, "-999"},
                    ThousandsCase{"NegativeWithDecimal", -123456.78, true, "-123,456.8"},
                    ThousandsCase{"BeyondInt", 1e20, false, "100,000,000,000,000,000,000"}),
    CaseName<ThousandsCase>);

// --- Absurd inputs ---

// Values far outside any angle, duration or distance the program shows still give a text of at
// most one length-prefixed string, without overflowing an integer conversion.
TEST(FormatBounds, AbsurdValuesStayWithinOneString) {
  const double absurd[] = {1e300, -1e300, std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::max()};
  for (double value : absurd) {
    SCOPED_TRACE(value);
    for (bool flag : {false, true}) {
      EXPECT_LE(FormatDays(value, flag).size(), kMaxFormattedLength);
      EXPECT_LE(FormatAngle(value, flag, kHemisphereNorthSouth).size(), kMaxFormattedLength);
      EXPECT_LE(FormatDegrees(value, flag, kHemisphereNone).size(), kMaxFormattedLength);
      EXPECT_LE(FormatHours(value, flag).size(), kMaxFormattedLength);
      EXPECT_LE(FormatThousands(value, flag).size(), kMaxFormattedLength);
    }
  }
  EXPECT_EQ(FormatThousands(1e300, false).substr(0, 10), "1,000,000,");
}

}  // namespace
}  // namespace cratera
