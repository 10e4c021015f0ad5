#pragma once

// The machine's default sound output, through the system's sound library (ALSA), which is looked
// up at run time: the program starts and stays silent on machines without it or without a sound
// card.

#include <memory>

#include "tools/sound_player.h"

namespace cratera {

// Null when the sound library cannot be loaded. The device itself is opened for each sound, so a
// machine without a sound card gets a device whose open() fails at once.
std::unique_ptr<SoundDevice> MakeSystemSoundDevice();

}  // namespace cratera
