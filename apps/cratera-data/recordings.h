#pragma once

// The spoken names: a recording of every name the atlas can speak (each catalogue name without
// its satellite letter, and "Welcome"), made with the espeak-ng speech synthesizer, kept small
// (mono, 16-bit, at most 16 kHz, silence trimmed) and enciphered into Audio/AudioMain; and the two
// start-up sounds, plain WAV files beside the program. A recording that is already up to date
// (made by the same synthesizer version with the same settings) is kept, so a rebuild costs a
// glance at each file.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cratera {

struct RecordingOptions {
  std::string synthesizer = "espeak-ng";  // looked up on the PATH
  std::string voice = "en";
  int workers = 2;  // synthesizer processes at a time
};

struct RecordingReport {
  std::size_t texts = 0;     // recordings wanted
  std::size_t recorded = 0;  // made now
  std::size_t removed = 0;   // left over from names no longer spoken
};

// Every distinct text that pronunciation can ask for among `names` (Windows-1252 catalogue
// names), with "Welcome", sorted. Texts that cannot name a file are left out.
std::vector<std::string> SpokenTexts(std::span<const std::string_view> names);

// Halves the sample rate with a low-pass filter first, so nothing above the new Nyquist
// frequency folds back into the speech.
std::vector<int16_t> HalveSampleRate(std::span<const int16_t> samples);

// Drops the silence before the first and after the last sound louder than `threshold`, keeping
// `marginSamples` of it at each end. Empty when nothing is louder.
std::vector<int16_t> TrimSilence(std::span<const int16_t> samples, int threshold,
                                 std::size_t marginSamples);

// Makes the recording of each of `texts` (Windows-1252) in `soundFolder`, enciphered, skipping
// those that are up to date, and removes recordings of other texts. False with `error` set when
// the synthesizer is missing or fails, or a file cannot be written.
[[nodiscard]] bool RecordTexts(const std::vector<std::string>& texts,
                               const std::filesystem::path& soundFolder,
                               const RecordingOptions& options, RecordingReport& report,
                               std::string& error);

// The whole step for the runtime tree `out`: the names of the built catalogue in
// out/Datafiles, the recordings in out/Audio/AudioMain, "Voice.wav" and "Nuts.wav" in `out`.
[[nodiscard]] bool BuildRecordings(const std::filesystem::path& out, std::string& error,
                                   const RecordingOptions& options = {});

}  // namespace cratera
