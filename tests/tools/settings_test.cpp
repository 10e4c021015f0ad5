#include "tools/settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "settings_test_support.h"
#include "shell/pstring.h"

namespace cratera {
namespace {

using testing::FolderEntries;
using testing::ReadWholeFile;
using testing::SettingsTempFolder;
using testing::TitledRecordingSink;
using testing::WriteWholeFile;

template <typename Record>
std::string Bytes(const Record& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

template <typename Record>
bool SameBytes(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The display options a load ends with when it falls back to the defaults.
DisplayOptions LoadedDefaults(MeasurementSystem system) {
  DisplayOptions options = DefaultDisplayOptions(system);
  options.subsetName = MakePString("User Subset");
  return options;
}

// Records the calls of the label-font hooks in order.
struct HookLog {
  std::vector<std::string> calls;
  LabelFontHooks Hooks() {
    return {[this](UserSubset&) { calls.push_back("release"); },
            [this] { calls.push_back("rebuild"); }};
  }
};

class SettingsTest : public ::testing::Test {
 protected:
  std::filesystem::path Value(const char* name) const { return folder_.path() / name; }

  SettingsTempFolder folder_;
  SettingsStore store_{folder_.path()};
  TitledRecordingSink sink_;
  ScopedAlertSink scope_{&sink_};
};

TEST_F(SettingsTest, FirstStartWithoutValuesTakesEveryDefault) {
  Settings settings(store_, MeasurementSystem::us);
  HookLog log;
  settings.SetLabelFontHooks(log.Hooks());
  settings.LoadAllSettings();

  EXPECT_TRUE(SameBytes(settings.displayOptions, LoadedDefaults(MeasurementSystem::us)));
  EXPECT_TRUE(IsEmptyRect(settings.displayOptions.mainWindowRect));
  EXPECT_EQ(settings.displayOptions.latitude, 0.0f);
  EXPECT_EQ(settings.displayOptions.longitude, 0.0f);
  EXPECT_EQ(settings.displayOptions.metric, 0);
  EXPECT_TRUE(SameBytes(settings.scopeData, DefaultScopeData()));
  EXPECT_TRUE(SameBytes(settings.userSubset, DefaultUserSubset(false)));
  // The fonts of the subset read over are released first; after the read they are rebuilt; the
  // defaults that replace the missing block release once more.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"release", "rebuild", "release"}));
  EXPECT_TRUE(sink_.alerts.empty());
  EXPECT_TRUE(FolderEntries(folder_.path()).empty()) << "loading writes nothing";
}

// What is stored before a load, and which records the load keeps.
struct LoadCase {
  const char* name;
  std::optional<std::string> displayOptions;  // none: no value stored
  std::optional<std::string> scopeData;
  bool keepsDisplayOptionsAndScope;
};

// A valid version-1 record with a few fields away from their defaults.
DisplayOptions CustomOptions() {
  DisplayOptions options = DefaultDisplayOptions(MeasurementSystem::metric);
  options.latitude = 51.5f;
  options.longitude = -0.1f;
  options.mainWindowRect = {10, 20, 810, 620};
  options.modernNaming = 1;
  return options;
}

ScopeData CustomScope() {
  ScopeData scope = DefaultScopeData();
  scope.objectiveDiameter = 203;
  scope.scopeMetric = 1;
  return scope;
}

DisplayOptions WithVersion(DisplayOptions options, int16_t version) {
  options.version = version;
  return options;
}

class LoadFallbackTest : public SettingsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFallbackTest, DisplayOptionsAndScopeDataStandOrFallTogether) {
  const LoadCase& c = GetParam();
  if (c.displayOptions) WriteWholeFile(Value("DisplayOptions"), *c.displayOptions);
  if (c.scopeData) WriteWholeFile(Value("ScopeData"), *c.scopeData);
  UserSubset subset = DefaultUserSubset(true);
  subset.sizeAbove = 77;
  WriteWholeFile(Value("UserSubset"), Bytes(subset));

  Settings settings(store_, MeasurementSystem::metric);
  settings.LoadAllSettings();

  if (c.keepsDisplayOptionsAndScope) {
    DisplayOptions expected = CustomOptions();
    expected.subsetName = MakePString("User Subset");
    EXPECT_TRUE(SameBytes(settings.displayOptions, expected));
    EXPECT_TRUE(SameBytes(settings.scopeData, CustomScope()));
  } else {
    EXPECT_TRUE(SameBytes(settings.displayOptions, LoadedDefaults(MeasurementSystem::metric)));
    EXPECT_TRUE(SameBytes(settings.scopeData, DefaultScopeData()));
  }
  // The subset is read whatever happened to the other two.
  EXPECT_TRUE(SameBytes(settings.userSubset, subset));
  EXPECT_TRUE(sink_.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stored, LoadFallbackTest,
    ::testing::Values(
        LoadCase{"both_valid", Bytes(CustomOptions()), Bytes(CustomScope()), true},
        LoadCase{"version_2_resets_a_valid_scope", Bytes(WithVersion(CustomOptions(), 2)),
                 Bytes(CustomScope()), false},
        LoadCase{"scope_missing", Bytes(CustomOptions()), std::nullopt, false},
        LoadCase{"options_missing", std::nullopt, Bytes(CustomScope()), false},
        LoadCase{"options_longer_count_as_read_but_stay_zero",
                 Bytes(CustomOptions()) + std::string(4, '\0'), Bytes(CustomScope()), false},
        LoadCase{"options_empty_leave_version_zero", std::string(), Bytes(CustomScope()), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AShortDisplayOptionsKeepsWhatItHoldsAndZeroForTheRest) {
  // The first 12 bytes: version 1, revision 40, modernNaming 1, showEyepieceFov 1.
  const DisplayOptions full = [] {
    DisplayOptions o = CustomOptions();
    o.showEyepieceFov = 1;
    return o;
  }();
  WriteWholeFile(Value("DisplayOptions"), Bytes(full).substr(0, 12));
  WriteWholeFile(Value("ScopeData"), Bytes(CustomScope()).substr(0, 84));

  Settings settings(store_, MeasurementSystem::metric);
  settings.LoadAllSettings();

  DisplayOptions expected{};
  std::memcpy(&expected, &full, 12);
  expected.subsetName = MakePString("User Subset");
  EXPECT_TRUE(SameBytes(settings.displayOptions, expected));
  EXPECT_EQ(settings.displayOptions.autoSaveOnQuit, 0);
  ScopeData expectedScope{};
  const ScopeData customScope = CustomScope();
  std::memcpy(&expectedScope, &customScope, 84);
  EXPECT_TRUE(SameBytes(settings.scopeData, expectedScope));
}

struct SubsetCase {
  const char* name;
  std::string stored;
  bool keeps;
};

UserSubset CustomSubset() {
  UserSubset subset = DefaultUserSubset(false);
  subset.sizeAbove = 12.5f;
  subset.typeAttributes[4].showSize = 1;
  return subset;
}

UserSubset WithSubsetVersion(UserSubset subset, int16_t version) {
  subset.subsetVersion = version;
  return subset;
}

class SubsetLoadTest : public SettingsTest, public ::testing::WithParamInterface<SubsetCase> {};

TEST_P(SubsetLoadTest, AnUnusableSubsetGivesTheDefaultsWithAutoScalingOff) {
  const SubsetCase& c = GetParam();
  DisplayOptions options = CustomOptions();
  options.autoScaleText = 1;
  options.showMoonPhoto = 0;
  WriteWholeFile(Value("DisplayOptions"), Bytes(options));
  WriteWholeFile(Value("ScopeData"), Bytes(CustomScope()));
  WriteWholeFile(Value("UserSubset"), c.stored);

  Settings settings(store_, MeasurementSystem::metric);
  settings.LoadAllSettings();
  if (c.keeps) {
    EXPECT_TRUE(SameBytes(settings.userSubset, CustomSubset()));
    EXPECT_EQ(settings.displayOptions.autoScaleText, 1);
  } else {
    // The photo is hidden, yet the colours are the photograph's, so that they are right again
    // when it comes back (drawing brightens them while it is hidden).
    EXPECT_TRUE(SameBytes(settings.userSubset, DefaultUserSubset(false)));
    EXPECT_EQ(settings.userSubset.typeAttributes[1].labelStyle.color,  // craters
              RgbColor(0xFF, 0xFF, 0xA0));
    EXPECT_EQ(settings.displayOptions.autoScaleText, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stored, SubsetLoadTest,
    ::testing::Values(SubsetCase{"valid", Bytes(CustomSubset()), true},
                      SubsetCase{"version_1", Bytes(WithSubsetVersion(CustomSubset(), 1)), false},
                      SubsetCase{"longer_leaves_the_empty_block", Bytes(CustomSubset()) + "x",
                                 false},
                      SubsetCase{"empty", std::string(), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Random bytes with valid versions in place: whatever they hold, loading ends with usable
// records.
TEST_F(SettingsTest, GarbageWithValidVersionsLoadsSafely) {
  std::mt19937 random(20240601);
  for (int round = 0; round < 20; ++round) {
    auto garbage = [&random](size_t size) {
      std::string bytes(size, '\0');
      for (char& b : bytes) b = static_cast<char>(random());
      return bytes;
    };
    std::string options = garbage(sizeof(DisplayOptions));
    options[0] = 1;
    options[1] = 0;
    std::string subset = garbage(sizeof(UserSubset));
    subset[0] = 2;
    subset[1] = 0;
    WriteWholeFile(Value("DisplayOptions"), options);
    WriteWholeFile(Value("ScopeData"), garbage(sizeof(ScopeData)));
    WriteWholeFile(Value("UserSubset"), subset);

    Settings settings(store_, MeasurementSystem::metric);
    settings.LoadAllSettings();
    ASSERT_EQ(settings.displayOptions.version, 1);
    ASSERT_EQ(settings.userSubset.subsetVersion, 2);
    for (TextStyle DisplayOptions::*member : kDisplayOptionsTextStyles) {
      EXPECT_EQ((settings.displayOptions.*member).fontHandle, 0u);
      EXPECT_LT(std::strlen((settings.displayOptions.*member).faceName), kFaceNameSize);
    }
    for (const TypeAttributes& type : settings.userSubset.typeAttributes) {
      EXPECT_EQ(type.labelStyle.fontHandle, 0u);
      EXPECT_LT(std::strlen(type.labelStyle.faceName), kFaceNameSize);
    }
    EXPECT_LE(settings.userSubset.nameFrom[0], kNameBoundSize - 1);
    EXPECT_LE(settings.userSubset.nameTo[0], kNameBoundSize - 1);
    EXPECT_LE(settings.scopeData.telescopeName[0], sizeof(ScopeData::telescopeName) - 1);
    EXPECT_EQ(PStringText(settings.displayOptions.subsetName), "User Subset");
  }
}

// Sets XDG_CONFIG_HOME for the scope.
class ScopedConfigHome {
 public:
  explicit ScopedConfigHome(const std::filesystem::path& path) {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    ::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
  }
  ~ScopedConfigHome() {
    if (old_) {
      ::setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
  }
  ScopedConfigHome(const ScopedConfigHome&) = delete;
  ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

 private:
  std::optional<std::string> old_;
};

TEST_F(SettingsTest, SaveThenLoadInTheUserConfigurationFolderGivesTheSameRecords) {
  ScopedConfigHome configHome(folder_.path() / "config");
  const std::filesystem::path settingsFolder = UserSettingsFolder();
  ASSERT_EQ(settingsFolder, folder_.path() / "config" / "Quillfen" / "Cratera");
  SettingsStore store(settingsFolder);

  Settings saved(store, MeasurementSystem::metric);
  saved.LoadAllSettings();
  saved.displayOptions = CustomOptions();
  saved.displayOptions.subsetName = MakePString("Something else");
  saved.displayOptions.featureInfoStyle.fontHandle = 41;  // live handles are never stored
  saved.scopeData = CustomScope();
  saved.userSubset = CustomSubset();
  saved.userSubset.typeAttributes[1].labelStyle.fontHandle = 42;
  saved.SaveAllSettings();
  EXPECT_TRUE(sink_.alerts.empty());
  EXPECT_EQ(PStringText(saved.displayOptions.subsetName), "User Subset");
  EXPECT_EQ(saved.userSubset.typeAttributes[1].labelStyle.fontHandle, 42u) << "live copy kept";

  EXPECT_EQ(FolderEntries(settingsFolder),
            (std::vector<std::string>{"DisplayOptions", "ScopeData", "UserSubset"}));
  EXPECT_EQ(ReadWholeFile(settingsFolder / "DisplayOptions").size(), 1204u);
  EXPECT_EQ(ReadWholeFile(settingsFolder / "ScopeData").size(), 104u);
  EXPECT_EQ(ReadWholeFile(settingsFolder / "UserSubset"), Bytes(CustomSubset()));

  Settings loaded(store, MeasurementSystem::us);
  loaded.LoadAllSettings();
  DisplayOptions expected = CustomOptions();
  expected.subsetName = MakePString("User Subset");
  EXPECT_TRUE(SameBytes(loaded.displayOptions, expected));
  EXPECT_EQ(loaded.displayOptions.metric, 1) << "a stored choice beats the locale";
  EXPECT_TRUE(SameBytes(loaded.scopeData, CustomScope()));
  EXPECT_TRUE(SameBytes(loaded.userSubset, CustomSubset()));
}

TEST_F(SettingsTest, SaveReportsTheSubsetAndScopeFailuresButNotTheDisplayOptions) {
  WriteWholeFile(folder_.path() / "blocker", "a file where the folder should be");
  SettingsStore store(folder_.path() / "blocker" / "Cratera");
  Settings settings(store, MeasurementSystem::metric);
  settings.LoadAllSettings();
  settings.SaveAllSettings();

  const std::string fileError = "File error. File may be missing or locked.";
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"System Error", "Registry Write Fail."},
      {fileError, "FSMakeFSSpec: " + std::to_string(ENOTDIR) + "User Subset"},
      {"System Error", "Registry Write Fail."},
      {"System Error", "Registry Write Fail."},
      {"Problem", fileError},
  };
  EXPECT_EQ(sink_.alerts, expected);
}

TEST_F(SettingsTest, AFailedSubsetWriteKeepsTheOldValueAndTheOthersAreStillWritten) {
  WriteWholeFile(Value("UserSubset"), "old subset");
  int calls = 0;
  store_.SetWriteBytes([&calls](int fd, const void* data, size_t size) -> ssize_t {
    if (++calls == 1) {  // the subset goes first
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, data, size);
  });
  Settings settings(store_, MeasurementSystem::metric);
  settings.displayOptions = CustomOptions();
  settings.scopeData = CustomScope();
  settings.userSubset = CustomSubset();
  settings.SaveAllSettings();

  ASSERT_EQ(sink_.alerts.size(), 1u);
  EXPECT_EQ(sink_.alerts[0].second, "FSMakeFSSpec: " + std::to_string(ENOSPC) + "User Subset");
  EXPECT_EQ(ReadWholeFile(Value("UserSubset")), "old subset");
  EXPECT_EQ(ReadWholeFile(Value("ScopeData")), Bytes(CustomScope()));
  EXPECT_EQ(FolderEntries(folder_.path()),
            (std::vector<std::string>{"DisplayOptions", "ScopeData", "UserSubset"}));
}

}  // namespace
}  // namespace cratera
