#include "tools/observing_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace cratera {
namespace {

namespace fs = std::filesystem;

const std::string kHead =
    "<TABLE BORDER=0 CELLSPACING=6 CELLPADDING=2>\n<TR>\n"
    "<TD WIDTH=11><i><b>Date</b></i></TD>\n<TD WIDTH=14><i><b>Object</b></i></TD>\n"
    "<TD WIDTH=32><B><i>Observations and Notes</i></B></TD>\n<TD WIDTH=10><B><i>Time</i></B></TD>\n"
    "<TD WIDTH=12><B><i>Seeing</i></B></TD>\n<TD WIDTH=10><B><i>Power</i></B></TD>\n"
    "<TD WIDTH=11><B><i>Instrument</i></B></TD>\n</TR>\n";

LogEntry Copernicus() {
  return LogEntry{"03/16/10", "Copernicus", "Terraced walls, central peaks", "9 Hrs. 05 Min.  PM",
                  8, 4, "192", "6-inch f/8"};
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LogFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("observing-log-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path file() const { return ObservingLogPath(folder_ / "Quillfen" / "Cratera"); }
  fs::path folder_;
};

TEST(LogMarkup, HeadHasSevenTitledColumnsWhoseWidthsMakeTheWholeTable) {
  EXPECT_EQ(LogHead(), kHead);
}

struct RowCase {
  const char* name;
  LogEntry entry;
  std::string row;
};

class LogRowMarkup : public ::testing::TestWithParam<RowCase> {};

TEST_P(LogRowMarkup, HasEightCellsTheLastEmpty) {
  EXPECT_EQ(LogRow(GetParam().entry), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LogRowMarkup,
    ::testing::Values(
        RowCase{"Copernicus", Copernicus(),
                "<TR><TD>03/16/10</TD><TD>Copernicus</TD><TD>Terraced walls, central peaks"
                "</TD><TD>9 Hrs. 05 Min.  PM</TD><TD>8/10, 4/5</TD><TD>192X</TD><TD>6-inch f/8"
                "</TD><TD></TD></TR>\n\n"},
        RowCase{"EmptyObjectAndScales",
                LogEntry{"01/02/26", "", "x", "1 Hrs. 00 Min.  AM", 10, 1, "50", ""},
                "<TR><TD>01/02/26</TD><TD></TD><TD>x</TD><TD>1 Hrs. 00 Min.  AM</TD>"
                "<TD>10/10, 1/5</TD><TD>50X</TD><TD></TD><TD></TD></TR>\n\n"},
        RowCase{"LongNotesKeptWhole",
                LogEntry{"d", "o", std::string(600, 'n'), "t", 1, 5, "9", "i"},
                "<TR><TD>d</TD><TD>o</TD><TD>" + std::string(600, 'n') +
                    "</TD><TD>t</TD><TD>1/10, 5/5</TD><TD>9X</TD><TD>i</TD><TD></TD></TR>\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PowerCase {
  const char* name;
  float focalLength;
  int metric;
  float eyepiece;
  int barlow;
  float barlowFactor;
  const char* power;
};

class LogPower : public ::testing::TestWithParam<PowerCase> {};

TEST_P(LogPower, IsTheTelescopesMagnificationOrFifty) {
  const PowerCase& c = GetParam();
  ScopeData scope{};
  scope.focalLength = c.focalLength;
  scope.scopeMetric = c.metric;
  scope.eyepieceFocalLength = c.eyepiece;
  scope.barlowInUse = c.barlow;
  scope.barlowFactor = c.barlowFactor;
  EXPECT_EQ(PowerText(scope), c.power);
}

INSTANTIATE_TEST_SUITE_P(
    Telescopes, LogPower,
    ::testing::Values(PowerCase{"InchesFortyEight", 48, 0, 25, 0, 2, "49"},
                      PowerCase{"WithBarlow", 48, 0, 25, 1, 2, "98"},
                      PowerCase{"Millimetres", 1200, 1, 10, 0, 1, "120"},
                      PowerCase{"AboveTwoThousand", 400, 0, 4, 0, 1, "50"},
                      PowerCase{"NegativeFocalLength", -48, 0, 25, 0, 1, "50"},
                      PowerCase{"NoEyepiece", 48, 0, 0, 0, 1, "50"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogDataFolder, FollowsTheUsersDataHome) {
  EXPECT_EQ(DataFolderFor("/x/data", "/home/u"), fs::path("/x/data/Quillfen/Cratera"));
  EXPECT_EQ(DataFolderFor("relative", "/home/u"),
            fs::path("/home/u/.local/share/Quillfen/Cratera"));
  EXPECT_EQ(DataFolderFor(nullptr, "/home/u"), fs::path("/home/u/.local/share/Quillfen/Cratera"));
  EXPECT_TRUE(DataFolderFor(nullptr, nullptr).empty());
  EXPECT_TRUE(ObservingLogPath({}).empty());
  EXPECT_EQ(ObservingLogPath("/d").filename(), "Observing Log");
}

TEST_F(LogFolder, MissingLogIsCreatedWithItsHeadRowsAppendAndTheTableEndsOnlyWhenShown) {
  EXPECT_EQ(ReadLog(file()), kHead);
  EXPECT_EQ(Slurp(file()), kHead);

  const std::string first = LogRow(Copernicus());
  LogEntry second = Copernicus();
  second.object = "Plato";
  ASSERT_EQ(AppendLogRow(file(), first), 0);
  ASSERT_EQ(AppendLogRow(file(), LogRow(second)), 0);

  const std::string log = ReadLog(file());
  EXPECT_EQ(log, kHead + first + LogRow(second));
  EXPECT_EQ(LogPage(log), log + "</TABLE>");
  // Nothing is left behind under a temporary name.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(file().parent_path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(LogFolder, FolderThatCannotBeMadeGivesAnEmptyLogAndAFailedAppend) {
  std::ofstream(folder_) << "a file where the folder should be";
  EXPECT_EQ(ReadLog(file()), "");
  EXPECT_NE(AppendLogRow(file(), LogRow(Copernicus())), 0);
  fs::remove(folder_);
}

struct DamageCase {
  const char* name;
  std::string log;
  std::string repaired;
};

const std::string kRow = LogRow(Copernicus());

class DamagedLog : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedLog, IsMadeWholeAndTakesNewRows) {
  const DamageCase& c = GetParam();
  EXPECT_EQ(RepairedLog(c.log), c.repaired);
  EXPECT_EQ(LogPage(c.log), c.repaired + "</TABLE>");
  EXPECT_EQ(RepairedLog(c.repaired), c.repaired) << "a whole log stays as it is";

  const fs::path file = fs::temp_directory_path() /
                        ("damaged-log-" + std::to_string(::getpid()) + "-" + c.name);
  {
    std::ofstream out(file, std::ios::binary);
    out << c.log;
  }
  ASSERT_EQ(AppendLogRow(file, kRow), 0);
  EXPECT_EQ(Slurp(file), c.repaired + kRow);
  fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, DamagedLog,
    ::testing::Values(
        DamageCase{"Whole", kHead + kRow, kHead + kRow},
        DamageCase{"InTheNotes", kHead + kRow.substr(0, 50),
                   kHead + kRow.substr(0, 50) + "</TD></TR>\n\n"},
        DamageCase{"InATag", kHead + kRow.substr(0, 42),
                   kHead + kRow.substr(0, 40) + "</TD></TR>\n\n"},
        DamageCase{"AfterTheRowEnd", kHead + kRow.substr(0, kRow.size() - 1),
                   kHead + kRow.substr(0, kRow.size() - 1)},
        DamageCase{"InATagAfterALessThanSignInTheNotes", kHead + "<TR><TD>a < b</T",
                   kHead + "<TR><TD>a </TD></TR>\n\n"},
        DamageCase{"Empty", "", kHead},
        DamageCase{"InTheTableTag", "<TABLE BOR", kHead},
        DamageCase{"InTheHead", kHead.substr(0, 60), kHead.substr(0, 50) + "</TD></TR>\n\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cratera
