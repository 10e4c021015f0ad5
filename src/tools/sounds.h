#pragma once

// The program's spoken sounds: a feature's name, the About box's welcome, the start-up sound.

#include <filesystem>
#include <string_view>

#include "tools/sound_player.h"

namespace cratera {

struct FeatureRecord;

// The start-up sounds, plain WAV files in the program's folder.
inline constexpr char kStartupVoiceFile[] = "Voice.wav";
inline constexpr char kStartupNutsFile[] = "Nuts.wav";

class Sounds {
 public:
  // Plays through `player`; the recordings and start-up sounds are found in `programFolder`.
  Sounds(SoundPlayer& player, std::filesystem::path programFolder);

  // Speaks `text` (Windows-1252) from its recording in the sound folder. The recording is
  // normally enciphered: it is deciphered into memory and played without waiting. A plain WAV
  // file plays to its end before Say returns. A missing or unreadable recording, or one that is
  // not a sound, is dropped without a word. Whatever was playing stops first.
  void Say(std::string_view text);
  // Speaks the spoken part of the feature's name (see SpokenName).
  void PronounceFeature(const FeatureRecord& feature);
  // The start-up sound: "Voice.wav" for choice 0, "Nuts.wav" for any other, played to its end.
  void PlayStartupSound(int choice);

 private:
  SoundPlayer& player_;
  std::filesystem::path programFolder_;
};

}  // namespace cratera
