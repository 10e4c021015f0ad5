// The atlas's sounds in a started program: the map's pronunciation hook speaks the feature's
// name, the Help menu's About item says "Welcome" before its box, and the start-up sound plays
// at the end of the start-up only when the settings ask for it.

#include "tools/qt/sounds_ui.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDialog>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "catalogue/cipher.h"
#include "catalogue/feature_record.h"
#include "shell/qt/program.h"
#include "support/modal_dialogs.h"
#include "support/shell_recorders.h"
#include "tools/spoken_names.h"
#include "tools/wav_sound.h"

namespace cratera {
namespace {

constexpr int kAboutCommand = 57664;

// Each sound's first sample byte: the recordings below differ in it.
class MarkingDevice final : public SoundDevice {
 public:
  MarkingDevice(std::vector<int>& marks, std::mutex& mutex, std::condition_variable& marked)
      : marks_(marks), mutex_(mutex), marked_(marked) {}
  bool open(const PcmFormat&) override { return true; }
  bool write(std::span<const uint8_t> frames) override {
    std::lock_guard lock(mutex_);
    if (!started_) marks_.push_back(frames[0]);
    started_ = true;
    marked_.notify_all();
    return true;
  }
  void close(bool) override { started_ = false; }

 private:
  std::vector<int>& marks_;
  std::mutex& mutex_;
  std::condition_variable& marked_;
  bool started_ = false;
};

void WriteFile(const std::filesystem::path& path, std::vector<uint8_t> bytes, bool encipher) {
  if (encipher) {
    bytes.resize((bytes.size() + 7) / 8 * 8, 0);
    ASSERT_EQ(EncipherBuffer(bytes.data(), bytes.size()), 0);
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> Marked(uint8_t mark) {
  return MakeWav({1, 8000, 8}, std::vector<uint8_t>(80, mark));
}

class SoundsUiTest : public ::testing::Test {
 protected:
  SoundsUiTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("cratera-sounds-ui-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        previousFolder_(std::filesystem::current_path()),
        clock_(test_support::TenthOfMarch2010()) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / kSoundFolder);
    WriteFile(folder_ / kSoundFolder / "Copernicus.CraA", Marked(1), true);
    WriteFile(folder_ / kSoundFolder / "Welcome.CraA", Marked(2), true);
    WriteFile(folder_ / "Voice.wav", Marked(3), false);
    WriteFile(folder_ / "Nuts.wav", Marked(4), false);
    std::filesystem::current_path(folder_);  // the program's folder
  }
  ~SoundsUiTest() override {
    sounds_.reset();
    program_.reset();
    std::filesystem::current_path(previousFolder_);
    std::filesystem::remove_all(folder_);
  }

  // A started program with the sounds attached.
  void Start(bool startupSound, int choice) {
    if (startupSound) {
      // What an earlier session saved.
      Program earlier(folder_ / "settings", clock_);
      earlier.settings.LoadAllSettings();
      earlier.settings.displayOptions.startupSound = 1;
      earlier.settings.displayOptions.startupSoundChoice = static_cast<int16_t>(choice);
      earlier.settings.SaveAllSettings();
    }
    program_ = std::make_unique<Program>(folder_ / "settings", clock_);
    sounds_ = std::make_unique<SoundsUi>(*program_, pronounce_,
                                         std::make_unique<MarkingDevice>(marks_, mutex_, marked_));
    program_->core.AppStartup(StartupOptions{false, false});
  }

  // The sounds begun once `expected` have begun (or a few seconds have passed).
  std::vector<int> Marks(std::size_t expected) {
    {
      std::unique_lock lock(mutex_);
      marked_.wait_for(lock, std::chrono::seconds(5), [&] { return marks_.size() >= expected; });
    }
    sounds_.reset();
    std::lock_guard lock(mutex_);
    return marks_;
  }

  std::filesystem::path folder_;
  std::filesystem::path previousFolder_;
  FixedClock clock_;
  std::function<void(const FeatureRecord&)> pronounce_;
  std::mutex mutex_;
  std::condition_variable marked_;
  std::vector<int> marks_;
  std::unique_ptr<Program> program_;
  std::unique_ptr<SoundsUi> sounds_;
};

TEST_F(SoundsUiTest, TheMapsPronunciationSpeaksTheNameWithoutItsLetter) {
  Start(false, 0);
  ASSERT_TRUE(pronounce_);
  FeatureRecord record;
  const std::string name = "Copernicus A";
  record.name[0] = static_cast<uint8_t>(name.size());
  std::memcpy(record.name.data() + 1, name.data(), name.size());
  pronounce_(record);
  EXPECT_EQ(Marks(1), std::vector<int>{1});
  EXPECT_FALSE(pronounce_) << "the hook is emptied with the sounds";
}

TEST_F(SoundsUiTest, AboutFromTheHelpMenuSaysWelcome) {
  Start(false, 0);
  test_support::WhenShown([](QDialog* dialog) { dialog->accept(); });
  program_->core.DispatchMenuCommand(kAboutCommand);
  EXPECT_EQ(Marks(1), std::vector<int>{2});
}

TEST_F(SoundsUiTest, TheStartupSoundPlaysOnlyWhenTheSettingsAskForIt) {
  struct Case {
    bool on;
    int choice;
    std::vector<int> marks;
  };
  for (const Case& c : {Case{false, 0, {}}, Case{true, 0, {3}}, Case{true, 1, {4}}}) {
    std::filesystem::remove_all(folder_ / "settings");
    marks_.clear();
    Start(c.on, c.choice);
    EXPECT_EQ(Marks(c.marks.size()), c.marks) << c.on << " " << c.choice;
    program_.reset();
  }
}

}  // namespace
}  // namespace cratera
