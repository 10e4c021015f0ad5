// Playing sounds into a recording device: WAV reading, the player's synchronous and asynchronous
// paths, and what Sounds does with recordings that are enciphered, plain, missing or damaged.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/cipher.h"
#include "catalogue/feature_record.h"
#include "shell/alerts.h"
#include "tools/sound_player.h"
#include "tools/sounds.h"
#include "tools/spoken_names.h"
#include "tools/system_sound_device.h"
#include "tools/wav_sound.h"

namespace cratera {
namespace {

using namespace std::chrono_literals;

// One sound as the device received it.
struct Played {
  PcmFormat format;
  std::vector<uint8_t> bytes;
  bool drained = false;
};

// Records what it is asked to play; each write can be made to take a while, as on a real device.
class RecordingDevice final : public SoundDevice {
 public:
  struct Log {
    std::mutex mutex;
    std::condition_variable closed;
    std::vector<Played> sounds;
    int closes = 0;
    std::thread::id lastThread;

    // Waits until `count` sounds have ended.
    bool WaitForCloses(int count) {
      std::unique_lock lock(mutex);
      return closed.wait_for(lock, 5s, [&] { return closes >= count; });
    }
  };

  RecordingDevice(Log& log, std::chrono::milliseconds perWrite = 0ms, bool opens = true)
      : log_(log), perWrite_(perWrite), opens_(opens) {}

  bool open(const PcmFormat& format) override {
    if (!opens_) return false;
    std::lock_guard lock(log_.mutex);
    log_.sounds.push_back({format, {}, false});
    log_.lastThread = std::this_thread::get_id();
    return true;
  }
  bool write(std::span<const uint8_t> frames) override {
    std::this_thread::sleep_for(perWrite_);
    std::lock_guard lock(log_.mutex);
    log_.sounds.back().bytes.insert(log_.sounds.back().bytes.end(), frames.begin(), frames.end());
    return true;
  }
  void close(bool drain) override {
    {
      std::lock_guard lock(log_.mutex);
      log_.sounds.back().drained = drain;
      ++log_.closes;
    }
    log_.closed.notify_all();
  }

 private:
  Log& log_;
  std::chrono::milliseconds perWrite_;
  bool opens_;
};

std::vector<uint8_t> Ramp(std::size_t count) {
  std::vector<uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

constexpr PcmFormat kMono16{1, 8000, 16};

// ---- WAV files ----

TEST(Wav, MadeFilesReadBackWithTheirFormatSamplesAndSoftware) {
  struct Case {
    PcmFormat format;
    std::size_t sampleBytes;
    std::string software;
  };
  for (const Case& c : {Case{{1, 16000, 16}, 3200, "espeak-ng 1.51"}, Case{{2, 11025, 8}, 1001, ""},
                        Case{{2, 44100, 16}, 4, "odd"}}) {
    const std::vector<uint8_t> samples = Ramp(c.sampleBytes);
    const std::vector<uint8_t> file = MakeWav(c.format, samples, c.software);
    const std::optional<WavSound> sound = ParseWav(file);
    ASSERT_TRUE(sound) << c.sampleBytes;
    EXPECT_EQ(sound->format, c.format);
    EXPECT_EQ(sound->software, c.software);
    // Whole frames only: a stereo 8-bit file of 1001 bytes plays 500 frames.
    const std::size_t whole = c.sampleBytes / c.format.frameBytes() * c.format.frameBytes();
    EXPECT_EQ(std::vector<uint8_t>(sound->samples.begin(), sound->samples.end()),
              std::vector<uint8_t>(samples.begin(), samples.begin() + whole));
  }
}

TEST(Wav, ADataChunkClaimingMoreThanThereIsKeepsWhatIsThere) {
  // A synthesizer writing to a pipe cannot know the length: it claims the largest one.
  std::vector<uint8_t> file = MakeWav(kMono16, Ramp(101));
  const std::size_t dataSize = file.size() - 101 - 1 - 4;  // after "data", before the samples
  for (int i = 0; i < 4; ++i) file[dataSize + i] = 0xFF;
  file.resize(file.size() - 1);  // no padding byte either
  const std::optional<WavSound> sound = ParseWav(file);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->samples.size(), 100u);  // 50 whole 16-bit frames
}

TEST(Wav, WhatIsNotPlainPcmIsRefused) {
  const std::vector<uint8_t> good = MakeWav(kMono16, Ramp(64));
  auto with = [&](std::size_t at, uint8_t value, std::size_t count = 1) {
    std::vector<uint8_t> bytes = good;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, value);
    return bytes;
  };
  // Offsets in the header: 0 "RIFF", 8 "WAVE", 12 "fmt ", 20 format tag, 22 channels,
  // 24 sample rate, 34 bits per sample.
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      std::vector<uint8_t>(good.begin(), good.begin() + 40),  // no data chunk
      with(0, 'X'),                                          // not RIFF
      with(8, 'X'),                                          // not WAVE
      with(20, 3),                                           // floating point
      with(22, 6),                                           // six channels
      with(34, 24),                                          // 24-bit
      with(24, 0, 4),                                        // no sample rate
      with(12, 'x'),                                         // the format chunk is unknown
  };
  for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(ParseWav(bad[i])) << "case " << i;
}

// ---- The player ----

TEST(SoundPlayer, SynchronousPlayDeliversEverySampleOnTheCallersThreadAndDrains) {
  RecordingDevice::Log log;
  SoundPlayer player(std::make_unique<RecordingDevice>(log));
  const std::vector<uint8_t> samples = Ramp(8000 * 2);  // one second, many slices
  EXPECT_TRUE(player.PlaySync(MakeWav(kMono16, samples)));
  ASSERT_EQ(log.sounds.size(), 1u);
  EXPECT_EQ(log.sounds[0].format, kMono16);
  EXPECT_EQ(log.sounds[0].bytes, samples);
  EXPECT_TRUE(log.sounds[0].drained);
  EXPECT_EQ(log.lastThread, std::this_thread::get_id());
}

TEST(SoundPlayer, ASecondSoundStopsTheFirst) {
  RecordingDevice::Log log;
  // Each 40 ms slice takes 5 ms: the first sound, 4 seconds long, would take half a second.
  SoundPlayer player(std::make_unique<RecordingDevice>(log, 5ms));
  const std::vector<uint8_t> first = Ramp(8000 * 2 * 4);
  const std::vector<uint8_t> second = Ramp(8000 * 2 / 10);
  EXPECT_TRUE(player.PlayAsync(MakeWav(kMono16, first)));
  EXPECT_TRUE(player.PlayAsync(MakeWav(kMono16, second)));
  ASSERT_TRUE(log.WaitForCloses(2));
  std::lock_guard lock(log.mutex);
  ASSERT_EQ(log.sounds.size(), 2u);
  EXPECT_LT(log.sounds[0].bytes.size(), first.size());
  EXPECT_FALSE(log.sounds[0].drained);
  EXPECT_EQ(log.sounds[1].bytes, second);
  EXPECT_TRUE(log.sounds[1].drained);
  EXPECT_NE(log.lastThread, std::this_thread::get_id());
}

TEST(SoundPlayer, WithoutADeviceOrWithOneThatCannotOpenNothingHappens) {
  const std::vector<uint8_t> wav = MakeWav(kMono16, Ramp(1600));
  SoundPlayer none(nullptr);
  EXPECT_FALSE(none.PlaySync(wav));
  EXPECT_FALSE(none.PlayAsync(wav));
  none.Stop();

  RecordingDevice::Log log;
  SoundPlayer closed(std::make_unique<RecordingDevice>(log, 0ms, false));
  EXPECT_FALSE(closed.PlaySync(wav));
  EXPECT_TRUE(closed.PlayAsync(wav));  // started; the worker finds no device and ends
  closed.Stop();
  EXPECT_TRUE(log.sounds.empty());
  // Not a sound at all.
  EXPECT_FALSE(closed.PlayAsync(Ramp(64)));
}

// Whatever this machine has (no sound library, no card, or a real one): a short silence plays
// or is dropped at once, and nothing is printed.
TEST(SoundPlayer, TheSystemDeviceIsHarmlessWithOrWithoutSound) {
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  {
    SoundPlayer player(MakeSystemSoundDevice());
    const std::vector<uint8_t> silence = MakeWav(kMono16, std::vector<uint8_t>(160, 0));
    player.PlaySync(silence);
    player.PlayAsync(silence);
    player.PlayAsync(silence);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// ---- Spoken names ----

TEST(SpokenNames, TheSatelliteLetterIsDropped) {
  struct Case {
    std::string_view name, spoken;
  };
  for (const Case& c : {Case{"Copernicus A", "Copernicus"}, Case{"Mare Imbrium", "Mare Imbrium"},
                        Case{"Tycho", "Tycho"}, Case{"Tycho ", "Tycho"},
                        Case{"Mons Pico B ", "Mons Pico B"}, Case{"Luna 17 (lander)", "Luna 17 (lander)"},
                        Case{"Apollo 11", "Apollo 11"}, Case{"A", "A"}, Case{" A", ""},
                        Case{"", ""}, Case{"X  ", "X "}}) {
    EXPECT_EQ(SpokenName(c.name), c.spoken) << "\"" << c.name << "\"";
  }
}

TEST(SpokenNames, RecordingsAreNamedInUtf8AndASlashNamesNoFile) {
  EXPECT_EQ(RecordingPath("Audio/AudioMain", "Mare Imbrium"),
            std::filesystem::path("Audio/AudioMain/Mare Imbrium.CraA"));
  EXPECT_EQ(RecordingPath("S", "Daubr\xE9""e"), std::filesystem::path("S/Daubr\xC3\xA9""e.CraA"));
  EXPECT_TRUE(RecordingPath("S", "").empty());
  EXPECT_TRUE(RecordingPath("S", "../Datafiles/Full DB").empty());
}

// ---- Sounds: recordings on disk ----

class SoundsTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("cratera-sounds-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / kSoundFolder);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteRecording(const std::string& text, std::vector<uint8_t> bytes, bool encipher) {
    if (encipher) {
      bytes.resize((bytes.size() + 7) / 8 * 8, 0);
      ASSERT_EQ(EncipherBuffer(bytes.data(), bytes.size()), 0);
    }
    Write(folder_ / kSoundFolder / (text + kRecordingExtension), bytes);
  }

  std::filesystem::path folder_;
};

class RecordingAlerts final : public AlertSink {
 public:
  void alert(std::string_view, std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

FeatureRecord Named(std::string_view name) {
  FeatureRecord record;
  record.name[0] = static_cast<uint8_t>(name.size());
  std::memcpy(record.name.data() + 1, name.data(), name.size());
  return record;
}

TEST_F(SoundsTest, AnEncipheredRecordingIsDecipheredAndPlayedWithoutWaiting) {
  const std::vector<uint8_t> samples = Ramp(1234);  // the padding must not be heard
  WriteRecording("Copernicus", MakeWav(kMono16, samples), true);
  RecordingDevice::Log log;
  SoundPlayer player(std::make_unique<RecordingDevice>(log));
  Sounds sounds(player, folder_);
  sounds.PronounceFeature(Named("Copernicus A"));
  ASSERT_TRUE(log.WaitForCloses(1));
  std::lock_guard lock(log.mutex);
  EXPECT_EQ(log.sounds[0].bytes, samples);
  EXPECT_NE(log.lastThread, std::this_thread::get_id());
}

TEST_F(SoundsTest, APlainRecordingPlaysToItsEndBeforeSayReturnsWithoutAnAlert) {
  RecordingAlerts alerts;
  ScopedAlertSink scoped(&alerts);
  // Lengths that are and are not whole cipher blocks (44 + 8 + 4 and 44 + 8 + 3 + padding).
  for (const std::size_t count : {std::size_t{4}, std::size_t{3}}) {
    const std::vector<uint8_t> samples = Ramp(count * 2);
    WriteRecording("Mare Imbrium", MakeWav(kMono16, samples, "pl"), false);
    RecordingDevice::Log log;
    SoundPlayer player(std::make_unique<RecordingDevice>(log));
    Sounds(player, folder_).Say("Mare Imbrium");
    ASSERT_EQ(log.sounds.size(), 1u) << count;  // already played: no waiting
    EXPECT_EQ(log.sounds[0].bytes, samples);
    EXPECT_EQ(log.lastThread, std::this_thread::get_id());
  }
  EXPECT_TRUE(alerts.texts.empty());
}

TEST_F(SoundsTest, MissingUnreadableAndDamagedRecordingsAreSkippedSilently) {
  RecordingAlerts alerts;
  ScopedAlertSink scoped(&alerts);
  WriteRecording("Noise", Ramp(40), true);          // deciphers to no sound
  WriteRecording("Short", Ramp(13), false);         // neither a sound nor blocks
  std::filesystem::create_directories(folder_ / kSoundFolder / "Folder.CraA");
  RecordingDevice::Log log;
  SoundPlayer player(std::make_unique<RecordingDevice>(log));
  Sounds sounds(player, folder_);
  for (const char* text : {"Nowhere", "Noise", "Short", "Folder", "", "../x"}) sounds.Say(text);
  player.Stop();
  EXPECT_TRUE(log.sounds.empty());
  EXPECT_TRUE(alerts.texts.empty());
}

TEST_F(SoundsTest, TheStartupSoundIsChosenAndPlayedToItsEnd) {
  Write(folder_ / kStartupVoiceFile, MakeWav({1, 8000, 8}, std::vector<uint8_t>(16, 1)));
  Write(folder_ / kStartupNutsFile, MakeWav({1, 8000, 8}, std::vector<uint8_t>(16, 2)));
  for (const int choice : {0, 1, 7}) {
    RecordingDevice::Log log;
    SoundPlayer player(std::make_unique<RecordingDevice>(log));
    Sounds(player, folder_).PlayStartupSound(choice);
    ASSERT_EQ(log.sounds.size(), 1u);
    EXPECT_EQ(log.sounds[0].bytes, std::vector<uint8_t>(16, choice == 0 ? 1 : 2)) << choice;
  }
}

TEST_F(SoundsTest, WithoutADeviceEverythingIsHarmless) {
  WriteRecording("Tycho", MakeWav(kMono16, Ramp(100)), true);
  WriteRecording("Plato", MakeWav(kMono16, Ramp(100)), false);
  SoundPlayer player(nullptr);
  Sounds sounds(player, folder_);
  sounds.Say("Tycho");
  sounds.Say("Plato");
  sounds.PlayStartupSound(0);  // not there either
}

}  // namespace
}  // namespace cratera
