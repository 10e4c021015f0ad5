// The spoken names of the data build: which texts are recorded, the processing that keeps the
// recordings small, a rebuild that records only what changed, the failure without the
// synthesizer, and the recordings of the built runtime tree.

#include "recordings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/datafile.h"
#include "catalogue/feature_values.h"
#include "tools/sounds.h"
#include "tools/spoken_names.h"
#include "tools/wav_sound.h"

namespace cratera {
namespace {

std::vector<int16_t> Sine(double hz, int rate, std::size_t count, double amplitude) {
  std::vector<int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] = static_cast<int16_t>(
        std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
  return samples;
}

double Rms(std::span<const int16_t> samples) {
  double sum = 0;
  for (const int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

TEST(DatabuildRecordings, EachSpokenTextOnceWithTheWelcome) {
  const std::vector<std::string_view> names = {"Copernicus A", "Copernicus", "Mare Imbrium",
                                               "Copernicus B", "Tycho ", "AC/DC", "Daubr\xE9""e"};
  EXPECT_EQ(SpokenTexts(names), (std::vector<std::string>{"Copernicus", "Daubr\xE9""e",
                                                          "Mare Imbrium", "Tycho", "Welcome"}));
}

TEST(DatabuildRecordings, HalvingTheRateKeepsSpeechAndFiltersWhatWouldFoldBack) {
  constexpr int kRate = 22050;
  // Away from the ends, where the filter runs out of samples.
  auto middle = [](const std::vector<int16_t>& s) {
    return std::span<const int16_t>(s).subspan(100, s.size() - 200);
  };
  const std::vector<int16_t> voice = HalveSampleRate(Sine(1000, kRate, 4410, 10000));
  const std::vector<int16_t> hiss = HalveSampleRate(Sine(9000, kRate, 4410, 10000));
  ASSERT_EQ(voice.size(), 2205u);
  EXPECT_NEAR(Rms(middle(voice)), 10000 / std::numbers::sqrt2, 150);
  EXPECT_LT(Rms(middle(hiss)), 30);  // 9 kHz would fold back to 2 kHz at 11025 Hz
}

TEST(DatabuildRecordings, SilenceIsTrimmedToAMargin) {
  std::vector<int16_t> samples(1000, 5);
  for (std::size_t i = 400; i < 500; ++i) samples[i] = 2000;
  EXPECT_EQ(TrimSilence(samples, 300, 50).size(), 200u);
  EXPECT_EQ(TrimSilence(samples, 300, 600).size(), 1000u);  // margins stop at the ends
  EXPECT_TRUE(TrimSilence(std::vector<int16_t>(100, 200), 300, 10).empty());
}

class RecordTextsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("cratera-recordings-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(RecordTextsTest, ARebuildRecordsOnlyWhatChangedAndRemovesWhatIsNoLongerSpoken) {
  RecordingReport report;
  std::string error;
  ASSERT_TRUE(RecordTexts({"Plato", "Welcome"}, folder_, {}, report, error)) << error;
  EXPECT_EQ(report.recorded, 2u);
  const auto plato = std::filesystem::last_write_time(folder_ / "Plato.CraA");

  ASSERT_TRUE(RecordTexts({"Plato", "Tycho", "Welcome"}, folder_, {}, report, error)) << error;
  EXPECT_EQ(report.recorded, 1u);
  EXPECT_EQ(std::filesystem::last_write_time(folder_ / "Plato.CraA"), plato);

  // Another voice is another recipe: everything is made again.
  RecordingOptions other;
  other.voice = "en-us";
  ASSERT_TRUE(RecordTexts({"Tycho", "Welcome"}, folder_, other, report, error)) << error;
  EXPECT_EQ(report.recorded, 2u);
  EXPECT_EQ(report.removed, 1u);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Plato.CraA"));
}

TEST_F(RecordTextsTest, WithoutTheSynthesizerTheBuildFailsAndSaysWhy) {
  RecordingOptions missing;
  missing.synthesizer = "no-such-speech-synthesizer";
  RecordingReport report;
  std::string error;
  EXPECT_FALSE(RecordTexts({"Plato"}, folder_, missing, report, error));
  EXPECT_NE(error.find("no-such-speech-synthesizer"), std::string::npos) << error;
  EXPECT_NE(error.find("espeak-ng"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Plato.CraA"));
}

// The built tree: a recording of every text the atlas can ask for, each a short, audible, small
// sound, and nothing else.
TEST(DatabuildRecordings, TheBuiltTreeHasARecordingOfEverySpokenName) {
  const std::filesystem::path runtime = CRATERA_RUNTIME_DIR;
  Catalogue catalogue;
  ASSERT_EQ(LoadCatalogueData(catalogue, runtime), 0);
  std::vector<std::string_view> names;
  for (const FeatureRecord& record : catalogue.records()) names.push_back(NameText(record));
  const std::vector<std::string> texts = SpokenTexts(names);

  std::set<std::filesystem::path> expected;
  for (const std::string& text : texts) expected.insert(RecordingPath(runtime / kSoundFolder, text));
  std::set<std::filesystem::path> present;
  for (const auto& entry : std::filesystem::directory_iterator(runtime / kSoundFolder))
    if (entry.path().extension() == kRecordingExtension) present.insert(entry.path());
  EXPECT_EQ(present, expected);

  // A sample of them, and the start-up sounds, which are plain.
  std::vector<std::pair<std::filesystem::path, bool>> files = {
      {runtime / kStartupVoiceFile, false}, {runtime / kStartupNutsFile, false}};
  for (std::size_t i = 0; i < texts.size(); i += 97)
    files.emplace_back(RecordingPath(runtime / kSoundFolder, texts[i]), true);
  for (const auto& [path, enciphered] : files) {
    DataBuffer data;
    ASSERT_EQ(enciphered ? LoadDataFile(path, data) : ReadWholeFile(path, data), 0) << path;
    const std::optional<WavSound> sound = ParseWav({data.data(), data.length});
    ASSERT_TRUE(sound) << path;
    EXPECT_EQ(sound->format.channels, 1) << path;
    EXPECT_EQ(sound->format.bitsPerSample, 16) << path;
    EXPECT_LE(sound->format.sampleRate, 16000) << path;
    std::vector<int16_t> samples(sound->samples.size() / 2);
    std::memcpy(samples.data(), sound->samples.data(), samples.size() * 2);
    const double seconds = static_cast<double>(samples.size()) / sound->format.sampleRate;
    EXPECT_GT(seconds, 0.2) << path;
    EXPECT_LT(seconds, 5.0) << path;
    EXPECT_GT(Rms(samples), 1000) << path << " is close to silent";
    const auto peak = std::ranges::max(samples, {}, [](int16_t s) { return std::abs(int{s}); });
    EXPECT_LT(std::abs(int{peak}), 32000) << path << " is clipped";
  }
}

}  // namespace
}  // namespace cratera
