#include "recordings.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <numbers>
#include <optional>
#include <set>
#include <thread>

#include "catalogue/catalogue.h"
#include "catalogue/cipher.h"
#include "catalogue/datafile.h"
#include "catalogue/feature_values.h"
#include "file_output.h"
#include "shell/text_encoding.h"
#include "tools/sounds.h"
#include "tools/spoken_names.h"
#include "tools/wav_sound.h"

extern char** environ;

namespace cratera {
namespace {

// The recordings are kept at or below this rate: plenty for a voice, and small.
constexpr int kMaxRecordingRate = 16000;
// Quieter than this (about 1% of full scale) counts as silence at the ends of a recording.
constexpr int kSilenceThreshold = 300;
constexpr int kSilenceMarginMs = 40;
// What the start-up sounds say.
constexpr std::string_view kVoiceText = "Welcome to Cratera. Clear skies!";
constexpr std::string_view kNutsText = "Nuts! The Moon is up, and so are the clouds.";
// Enough of a recording's start to hold its header and its ISFT text.
constexpr std::size_t kHeaderBytes = 512;

// What a program wrote on its standard output, and how it ended.
struct RunResult {
  std::string output;
  int status = -1;  // the exit status; -1 when it did not exit normally
};

// Runs `arguments` (the program looked up on the PATH) with its standard output captured, its
// standard input empty. False with `error` set when the program cannot be started.
bool RunCapturing(const std::vector<std::string>& arguments, RunResult& result,
                  std::string& error) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned =
      posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  if (spawned != 0) {
    ::close(pipeEnds[0]);
    error = arguments[0] + " cannot be run: " + std::strerror(spawned);
    return false;
  }
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(pipeEnds[0], chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    result.output.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(pipeEnds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

std::string MissingSynthesizer(const RecordingOptions& options, const std::string& why) {
  return "the spoken names cannot be recorded: " + why + " (" + options.synthesizer +
         " is the Debian package espeak-ng; scripts/install-deps.sh installs it)";
}

// What makes the recordings: the synthesizer's version and settings, and this step's own
// processing. A recording whose ISFT text differs is made again.
bool Recipe(const RecordingOptions& options, std::string& recipe, std::string& error) {
  RunResult run;
  std::string why;
  if (!RunCapturing({options.synthesizer, "--version"}, run, why)) {
    error = MissingSynthesizer(options, why);
    return false;
  }
  if (run.status != 0) {
    error = MissingSynthesizer(options, options.synthesizer + " --version failed");
    return false;
  }
  // "eSpeak NG text-to-speech: 1.51  Data at: /usr/lib/…": the version is the word after ": ".
  std::string version = run.output.substr(0, run.output.find('\n'));
  if (const std::size_t colon = version.find(": "); colon != std::string::npos)
    version = version.substr(colon + 2);
  version = version.substr(0, version.find(' '));
  recipe = options.synthesizer + " " + version + ", voice " + options.voice + ", trimmed, v1";
  return true;
}

std::span<const uint8_t> BytesOf(const std::vector<int16_t>& samples) {
  return {reinterpret_cast<const uint8_t*>(samples.data()), samples.size() * sizeof(int16_t)};
}

// A recording of `utf8Text`: mono, 16-bit, at most kMaxRecordingRate, silence trimmed.
bool Synthesize(const RecordingOptions& options, const std::string& utf8Text,
                std::vector<uint8_t>& wav, const std::string& recipe, std::string& error) {
  // A text starting with "-" would be taken for an option.
  const std::string text = utf8Text.starts_with('-') ? " " + utf8Text : utf8Text;
  RunResult run;
  if (!RunCapturing({options.synthesizer, "-v", options.voice, "--stdout", text}, run, error))
    return false;
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(run.output.data()),
                                       run.output.size());
  const std::optional<WavSound> sound = ParseWav(bytes);
  if (run.status != 0 || !sound || sound->format.channels != 1 ||
      sound->format.bitsPerSample != 16) {
    error = options.synthesizer + " made no usable recording of \"" + utf8Text + "\"";
    return false;
  }
  std::vector<int16_t> samples(sound->samples.size() / 2);
  std::memcpy(samples.data(), sound->samples.data(), samples.size() * 2);
  int rate = sound->format.sampleRate;
  while (rate > kMaxRecordingRate) {
    samples = HalveSampleRate(samples);
    rate /= 2;
  }
  samples = TrimSilence(samples, kSilenceThreshold,
                        static_cast<std::size_t>(rate) * kSilenceMarginMs / 1000);
  if (samples.empty()) {
    error = options.synthesizer + " made a silent recording of \"" + utf8Text + "\"";
    return false;
  }
  wav = MakeWav(PcmFormat{1, rate, 16}, BytesOf(samples), recipe);
  return true;
}

// Whether the file at `path` is a recording made by `recipe` (deciphered first when
// `enciphered`). Only its start is read.
bool IsUpToDate(const std::filesystem::path& path, bool enciphered, const std::string& recipe) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> start(kHeaderBytes);
  in.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(in.gcount()));
  if (enciphered) {
    // The cipher's blocks stand alone, so the first blocks decipher by themselves.
    start.resize(start.size() / kCipherBlockBytes * kCipherBlockBytes);
    if (start.empty() || DecipherBuffer(start.data(), start.size()) != 0) return false;
  }
  const std::optional<WavSound> sound = ParseWav(start);
  return sound && sound->software == recipe;
}

bool WriteRecording(const std::filesystem::path& path, std::vector<uint8_t> wav, bool encipher,
                    std::string& error) {
  if (encipher) {
    wav.resize((wav.size() + kCipherBlockBytes - 1) / kCipherBlockBytes * kCipherBlockBytes, 0);
    if (EncipherBuffer(wav.data(), wav.size()) != 0) {
      error = "cannot encipher " + path.string();
      return false;
    }
  }
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()), error);
}

// Removes the recordings in `soundFolder` that are not among `wanted` (file names).
std::size_t RemoveStale(const std::filesystem::path& soundFolder,
                        const std::set<std::filesystem::path>& wanted) {
  std::size_t removed = 0;
  std::error_code status;
  for (const auto& entry : std::filesystem::directory_iterator(soundFolder, status)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() == kRecordingExtension && !wanted.contains(path.filename()) &&
        std::filesystem::remove(path, status))
      ++removed;
  }
  return removed;
}

}  // namespace

std::vector<std::string> SpokenTexts(std::span<const std::string_view> names) {
  std::set<std::string> texts{kWelcomeText};
  for (const std::string_view name : names) {
    const std::string_view spoken = SpokenName(name);
    if (!RecordingPath(".", spoken).empty()) texts.emplace(spoken);
  }
  return {texts.begin(), texts.end()};
}

std::vector<int16_t> HalveSampleRate(std::span<const int16_t> samples) {
  // A windowed-sinc low-pass (Blackman window) with its cut-off at 90% of the new Nyquist
  // frequency, evaluated at every other input sample.
  constexpr int kTaps = 63;
  constexpr int kMiddle = kTaps / 2;
  constexpr double kCutoff = 0.25 * 0.9;  // cycles per input sample
  static const std::vector<double> taps = [] {
    std::vector<double> h(kTaps);
    double sum = 0;
    for (int n = 0; n < kTaps; ++n) {
      const double x = n - kMiddle;
      const double sinc =
          x == 0 ? 2 * kCutoff : std::sin(2 * std::numbers::pi * kCutoff * x) / (std::numbers::pi * x);
      const double phase = 2 * std::numbers::pi * n / (kTaps - 1);
      h[n] = sinc * (0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase));
      sum += h[n];
    }
    for (double& value : h) value /= sum;
    return h;
  }();
  const auto count = static_cast<std::ptrdiff_t>(samples.size());
  std::vector<int16_t> out;
  out.reserve(samples.size() / 2 + 1);
  for (std::ptrdiff_t at = 0; at < count; at += 2) {
    double value = 0;
    for (int n = 0; n < kTaps; ++n) {
      const std::ptrdiff_t from = at + n - kMiddle;
      if (from >= 0 && from < count) value += taps[static_cast<std::size_t>(n)] * samples[static_cast<std::size_t>(from)];
    }
    out.push_back(static_cast<int16_t>(std::clamp(std::lround(value), -32768L, 32767L)));
  }
  return out;
}

std::vector<int16_t> TrimSilence(std::span<const int16_t> samples, int threshold,
                                 std::size_t marginSamples) {
  auto loud = [threshold](int16_t s) { return std::abs(static_cast<int>(s)) > threshold; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  if (first == samples.end()) return {};
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
  const std::size_t begin =
      static_cast<std::size_t>(first - samples.begin()) -
      std::min(marginSamples, static_cast<std::size_t>(first - samples.begin()));
  const std::size_t end = std::min(samples.size(),
                                   static_cast<std::size_t>(last - samples.begin()) + marginSamples);
  return {samples.begin() + static_cast<std::ptrdiff_t>(begin),
          samples.begin() + static_cast<std::ptrdiff_t>(end)};
}

bool RecordTexts(const std::vector<std::string>& texts, const std::filesystem::path& soundFolder,
                 const RecordingOptions& options, RecordingReport& report, std::string& error) {
  report = {};
  report.texts = texts.size();
  std::string recipe;
  if (!Recipe(options, recipe, error)) return false;
  std::error_code status;
  std::filesystem::create_directories(soundFolder, status);

  std::set<std::filesystem::path> wanted;
  std::vector<std::pair<std::string, std::filesystem::path>> toRecord;  // UTF-8 text, file
  for (const std::string& text : texts) {
    const std::filesystem::path path = RecordingPath(soundFolder, text);
    if (path.empty()) continue;
    wanted.insert(path.filename());
    if (!IsUpToDate(path, true, recipe)) toRecord.emplace_back(windows1252ToUtf8(text), path);
  }

  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex errorMutex;
  auto work = [&] {
    for (std::size_t i = next++; i < toRecord.size() && !failed; i = next++) {
      std::vector<uint8_t> wav;
      std::string why;
      if (!Synthesize(options, toRecord[i].first, wav, recipe, why) ||
          !WriteRecording(toRecord[i].second, std::move(wav), true, why)) {
        std::lock_guard lock(errorMutex);
        if (!failed.exchange(true)) error = why;
      }
    }
  };
  std::vector<std::thread> workers;
  for (int w = 1; w < std::max(1, options.workers); ++w) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();
  if (failed) return false;
  report.recorded = toRecord.size();
  report.removed = RemoveStale(soundFolder, wanted);
  return true;
}

bool BuildRecordings(const std::filesystem::path& out, std::string& error,
                     const RecordingOptions& options) {
  Catalogue catalogue;
  if (LoadCatalogueData(catalogue, out) != 0 || catalogue.empty()) {
    error = "the spoken names need the built catalogue in " + (out / "Datafiles").string();
    return false;
  }
  std::vector<std::string_view> names;
  for (const FeatureRecord& record : catalogue.records()) names.push_back(NameText(record));
  RecordingReport report;
  if (!RecordTexts(SpokenTexts(names), out / kSoundFolder, options, report, error)) return false;

  // The start-up sounds, plain, beside the program.
  std::string recipe;
  if (!Recipe(options, recipe, error)) return false;
  for (const auto& [file, text] : {std::pair{kStartupVoiceFile, kVoiceText},
                                   std::pair{kStartupNutsFile, kNutsText}}) {
    const std::filesystem::path path = out / file;
    if (IsUpToDate(path, false, recipe)) continue;
    std::vector<uint8_t> wav;
    if (!Synthesize(options, std::string(text), wav, recipe, error) ||
        !WriteRecording(path, std::move(wav), false, error))
      return false;
  }
  std::printf("recordings: %zu spoken texts (%zu recorded now, %zu removed), %s and %s\n",
              report.texts, report.recorded, report.removed, kStartupVoiceFile, kStartupNutsFile);
  return true;
}

}  // namespace cratera
