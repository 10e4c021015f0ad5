#include "tools/subset_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings_test_support.h"

namespace cratera {
namespace {

using testing::ReadWholeFile;
using testing::SettingsTempFolder;
using testing::TitledRecordingSink;
using testing::WriteWholeFile;

std::string Bytes(const UserSubset& subset) {
  return std::string(reinterpret_cast<const char*>(&subset), sizeof subset);
}

UserSubset CustomSubset() {
  UserSubset subset = DefaultUserSubset(false);
  subset.nameRangeOn = 1;
  subset.nameTo[1] = 'M';
  subset.typeAttributes[9].markKind = 3;
  // The last byte of the block, so that a cut-off write or read shows.
  subset.typeAttributes[13].leaderLine = 1;
  return subset;
}

struct HookLog {
  std::vector<std::string> calls;
  LabelFontHooks Hooks() {
    return {[this](UserSubset& subset) {
              calls.push_back("release");
              ClearTypeFontHandles(subset);
            },
            [this] { calls.push_back("rebuild"); }};
  }
};

class SubsetFileTest : public ::testing::Test {
 protected:
  std::string PathOf(const char* name) const { return (folder_.path() / name).string(); }

  SettingsTempFolder folder_;
  FileTable files_;
  TitledRecordingSink sink_;
  ScopedAlertSink scope_{&sink_};
};

TEST_F(SubsetFileTest, WritesExactlyTheRecordWithoutFontHandlesAndClosesTheFile) {
  UserSubset live = CustomSubset();
  live.typeAttributes[2].labelStyle.fontHandle = 99;
  FileRef ref = 0;
  ASSERT_EQ(files_.FileOpen(PathOf("Mine.LES"), true, ref), kFileOk);
  EXPECT_EQ(WriteSubsetFile(files_, ref, live), kFileOk);
  EXPECT_FALSE(files_.IsOpen(ref));
  EXPECT_EQ(ReadWholeFile(PathOf("Mine.LES")), Bytes(CustomSubset()));
  EXPECT_EQ(live.typeAttributes[2].labelStyle.fontHandle, 99u) << "the live record is kept";
  EXPECT_TRUE(sink_.alerts.empty());
}

TEST_F(SubsetFileTest, AFailedWriteShowsWriteSubsetErrAndStillCloses) {
  WriteWholeFile(PathOf("ReadOnly.LES"), "x");
  FileRef ref = 0;
  ASSERT_EQ(files_.FileOpen(PathOf("ReadOnly.LES"), false, ref), kFileOk);  // opened for reading
  EXPECT_NE(WriteSubsetFile(files_, ref, CustomSubset()), kFileOk);
  EXPECT_FALSE(files_.IsOpen(ref));
  ASSERT_EQ(sink_.alerts.size(), 1u);
  EXPECT_EQ(sink_.alerts[0].first, "Reporting information.");
  EXPECT_EQ(sink_.alerts[0].second, "writeSubset err");
}

struct ReadCase {
  const char* name;
  size_t length;  // bytes of the file, taken from a valid block padded with 'p'
  int16_t version;
  bool expectedFailed;
};

class SubsetFileReadTest : public SubsetFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SubsetFileReadTest, NeedsVersionTwoAndAllBytes) {
  const ReadCase& c = GetParam();
  UserSubset stored = CustomSubset();
  stored.subsetVersion = c.version;
  stored.typeAttributes[5].labelStyle.fontHandle = 1234;  // stale in the file
  std::string bytes = Bytes(stored);
  bytes.resize(c.length, 'p');
  WriteWholeFile(PathOf("Read.LES"), bytes);

  FileRef ref = 0;
  ASSERT_EQ(files_.FileOpen(PathOf("Read.LES"), false, ref), kFileOk);
  UserSubset subset = DefaultUserSubset(true);
  subset.typeAttributes[0].labelStyle.fontHandle = 7;
  HookLog log;
  EXPECT_EQ(ReadSubsetFile(files_, ref, subset, log.Hooks()), c.expectedFailed);
  EXPECT_FALSE(files_.IsOpen(ref));
  EXPECT_EQ(log.calls, (std::vector<std::string>{"release", "rebuild"}));
  for (const TypeAttributes& type : subset.typeAttributes) {
    EXPECT_EQ(type.labelStyle.fontHandle, 0u);
  }
  if (!c.expectedFailed) {
    EXPECT_EQ(Bytes(subset), Bytes(CustomSubset()));
  }
  EXPECT_TRUE(sink_.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, SubsetFileReadTest,
                         ::testing::Values(ReadCase{"exact_version_2", 1228, 2, false},
                                           ReadCase{"longer_reads_the_first_1228", 1300, 2, false},
                                           ReadCase{"1000_bytes", 1000, 2, true},
                                           ReadCase{"one_byte_short", 1227, 2, true},
                                           ReadCase{"empty", 0, 2, true},
                                           ReadCase{"version_1", 1228, 1, true},
                                           ReadCase{"version_3", 1228, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubsetFileTest, WriteThenReadGivesTheSameBlock) {
  FileRef ref = 0;
  ASSERT_EQ(files_.FileOpen(PathOf("Round.LES"), true, ref), kFileOk);
  ASSERT_EQ(WriteSubsetFile(files_, ref, CustomSubset()), kFileOk);
  ASSERT_EQ(files_.FileOpen(PathOf("Round.LES"), false, ref), kFileOk);
  UserSubset subset{};
  EXPECT_FALSE(ReadSubsetFile(files_, ref, subset, LabelFontHooks{}));
  EXPECT_EQ(Bytes(subset), Bytes(CustomSubset()));
}

TEST_F(SubsetFileTest, AFileWithoutALengthShowsEofErrAndLeavesTheSubset) {
  UserSubset subset = CustomSubset();
  subset.typeAttributes[1].labelStyle.fontHandle = 5;
  const std::string before = Bytes(subset);
  HookLog log;
  EXPECT_TRUE(ReadSubsetFile(files_, 3, subset, log.Hooks()));  // slot 3 holds no file
  EXPECT_EQ(Bytes(subset), before);
  EXPECT_TRUE(log.calls.empty());
  ASSERT_EQ(sink_.alerts.size(), 1u);
  EXPECT_EQ(sink_.alerts[0].first, "Reporting information.");
  EXPECT_EQ(sink_.alerts[0].second, "EOF err");
}

}  // namespace
}  // namespace cratera
