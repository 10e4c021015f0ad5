#include "tools/qt/sounds_ui.h"

#include <filesystem>

#include "shell/qt/about_box.h"
#include "shell/qt/app_core.h"
#include "shell/qt/program.h"
#include "tools/display_options.h"
#include "tools/spoken_names.h"
#include "tools/system_sound_device.h"

namespace cratera {

SoundsUi::SoundsUi(Program& program, std::function<void(const FeatureRecord&)>& pronounceHook,
                   std::unique_ptr<SoundDevice> device)
    : program_(program),
      pronounceHook_(pronounceHook),
      player_(std::move(device)),
      sounds_(player_, std::filesystem::current_path()) {
  pronounceHook_ = [this](const FeatureRecord& feature) { sounds_.PronounceFeature(feature); };
  setAboutWelcome([this] { sounds_.Say(kWelcomeText); });
  program_.core.registerCommand(kStartupSoundCommand, [this] {
    const DisplayOptions& options = program_.core.displayOptions();
    if (options.startupSound != 0) sounds_.PlayStartupSound(options.startupSoundChoice);
  });
}

SoundsUi::SoundsUi(Program& program, std::function<void(const FeatureRecord&)>& pronounceHook)
    : SoundsUi(program, pronounceHook, MakeSystemSoundDevice()) {}

SoundsUi::~SoundsUi() {
  program_.core.registerCommand(kStartupSoundCommand, {});
  setAboutWelcome({});
  pronounceHook_ = {};
  player_.Stop();
}

}  // namespace cratera
