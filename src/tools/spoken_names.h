#pragma once

// Which recording speaks a text: the recordings are kept, one per text, in the sound folder beside
// the program, named after the text they speak.

#include <filesystem>
#include <string_view>

namespace cratera {

// The sound folder, relative to the program's folder, and the recordings' extension.
inline constexpr char kSoundFolder[] = "Audio/AudioMain";
inline constexpr char kRecordingExtension[] = ".CraA";
// The text of the recording that the About box's welcome plays.
inline constexpr char kWelcomeText[] = "Welcome";

// The part of a catalogue name that is spoken: a satellite crater's letter is dropped
// ("Copernicus A" is spoken as "Copernicus"). Of the last two characters, the first one found to
// be a space, looking from the end, cuts the name just before it; a name ending in a space so
// loses only that space.
std::string_view SpokenName(std::string_view catalogueName);

// The file that holds the recording of `text` (Windows-1252, as the catalogue keeps its names) in
// `soundFolder`: the text in UTF-8 followed by the extension. Empty when the text cannot name a
// file (empty, or holding a slash or a NUL).
std::filesystem::path RecordingPath(const std::filesystem::path& soundFolder, std::string_view text);

}  // namespace cratera
