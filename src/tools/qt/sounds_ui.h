#pragma once

// The atlas's sounds: the selected feature's name when it becomes the identified feature (with
// "Pronounce Features" on) and on Edit/"Pronounce (Say)" or the S key, "Welcome" before the
// About box of the Help menu, and the start-up sound at the end of the start-up when the settings
// ask for it.

#include <functional>

#include "tools/sound_player.h"
#include "tools/sounds.h"

namespace cratera {

struct Program;
struct FeatureRecord;

class SoundsUi {
 public:
  // Plays on `device` (null: silently nothing), finding the recordings in the current folder (the
  // program's folder). `pronounceHook` is the map tools' pronunciation hook, filled in here and
  // emptied again by the destructor; the object must not outlive it.
  SoundsUi(Program& program, std::function<void(const FeatureRecord&)>& pronounceHook,
           std::unique_ptr<SoundDevice> device);
  // On the machine's default sound output.
  SoundsUi(Program& program, std::function<void(const FeatureRecord&)>& pronounceHook);
  ~SoundsUi();
  SoundsUi(const SoundsUi&) = delete;
  SoundsUi& operator=(const SoundsUi&) = delete;

 private:
  Program& program_;
  std::function<void(const FeatureRecord&)>& pronounceHook_;
  SoundPlayer player_;
  Sounds sounds_;
};

}  // namespace cratera
