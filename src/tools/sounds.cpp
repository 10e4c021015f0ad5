#include "tools/sounds.h"

#include <utility>
#include <vector>

#include "catalogue/cipher.h"
#include "catalogue/datafile.h"
#include "catalogue/feature_values.h"
#include "tools/spoken_names.h"

namespace cratera {

Sounds::Sounds(SoundPlayer& player, std::filesystem::path programFolder)
    : player_(player), programFolder_(std::move(programFolder)) {}

void Sounds::Say(std::string_view text) {
  player_.Stop();
  const std::filesystem::path path = RecordingPath(programFolder_ / kSoundFolder, text);
  if (path.empty()) return;
  DataBuffer file;
  if (ReadWholeFile(path, file) != 0) return;
  const std::span<const uint8_t> bytes(file.data(), file.length);
  // An enciphered recording is a whole number of cipher blocks that deciphers to a WAV file.
  // Anything else is tried as a plain file: deciphering it would only make noise, and a length
  // that is no whole number of blocks is no reason to raise the loader's "Decode error".
  if (file.length % kCipherBlockBytes == 0) {
    std::vector<uint8_t> plain(bytes.begin(), bytes.end());
    if (DecipherBuffer(plain.data(), plain.size()) == 0 && ParseWav(plain)) {
      player_.PlayAsync(std::move(plain));
      return;
    }
  }
  player_.PlaySync(bytes);
}

void Sounds::PronounceFeature(const FeatureRecord& feature) {
  Say(SpokenName(NameText(feature)));
}

void Sounds::PlayStartupSound(int choice) {
  DataBuffer file;
  const char* name = choice == 0 ? kStartupVoiceFile : kStartupNutsFile;
  if (ReadWholeFile(programFolder_ / name, file) != 0) return;
  player_.PlaySync(std::span<const uint8_t>(file.data(), file.length));
}

}  // namespace cratera
