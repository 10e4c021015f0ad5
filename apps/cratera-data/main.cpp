// cratera-data: prepares the program's data files.
//
//   cratera-data encipher IN OUT   pads IN with zero bytes to a multiple of 8 and enciphers it
//                                  under the built-in passphrase
//   cratera-data decipher IN OUT   writes the deciphered bytes of IN; the zero bytes that padded
//                                  the plain data stay at the end, as the reader sees them
//   cratera-data build SRC OUT     builds the runtime data tree OUT from the plain sources SRC
//   cratera-data check-guide DIR [--strict]
//                                  checks that every link and picture of the Guide in the runtime
//                                  tree DIR leads to a shipped file; prints what does not, and
//                                  with --strict fails on it
//
// Exit status: 0 success, 1 failure (with a message on standard error), 2 usage error.
// Every output file is written whole under a temporary name in its folder and then renamed, so
// an interrupted run never leaves a partial file under the final name.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "catalogue/cipher.h"
#include "catalogue/datafile.h"
#include "closeup_photos.h"
#include "datafiles_build.h"
#include "file_output.h"
#include "guide/guide_check.h"
#include "guide_build.h"
#include "nightly_views.h"
#include "photo_sets.h"
#include "presets.h"
#include "recordings.h"

namespace cratera {
namespace {

constexpr char kUsage[] =
    "usage: cratera-data encipher IN OUT   pad IN with zero bytes to a multiple of 8 and "
    "encipher it\n"
    "       cratera-data decipher IN OUT   decipher IN (padding bytes stay at the end of OUT)\n"
    "       cratera-data build SRC OUT     build the runtime data tree OUT from the data "
    "sources SRC\n"
    "       cratera-data check-guide DIR [--strict]\n"
    "                                      check the links and pictures of the Guide in DIR\n";

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int usageError() {
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

int failure(const std::string& message) {
  std::fprintf(stderr, "cratera-data: %s\n", message.c_str());
  return kExitFailure;
}

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

// The bytes of a buffer as the atomic writer takes them.
std::string_view bytesOf(const uint8_t* data, size_t length) {
  return {reinterpret_cast<const char*>(data), length};
}

int encipherFile(const std::filesystem::path& in, const std::filesystem::path& out) {
  DataBuffer data;
  if (ReadWholeFile(in, data) != 0) return failure("cannot read " + quoted(in));
  // The buffer's spare bytes after the data are zero: they are the padding.
  const size_t padded = (data.length + kCipherBlockBytes - 1) / kCipherBlockBytes *
                        kCipherBlockBytes;
  if (EncipherBuffer(data.data(), padded) != 0) return failure("cannot encipher " + quoted(in));
  std::string error;
  if (!WriteFileAtomically(out, bytesOf(data.data(), padded), error)) return failure(error);
  return 0;
}

int decipherFile(const std::filesystem::path& in, const std::filesystem::path& out) {
  DataBuffer data;
  if (LoadDataFile(in, data) != 0) {
    return failure("cannot decipher " + quoted(in) +
                   " (missing, unreadable, or not a whole number of 8-byte blocks)");
  }
  std::string error;
  if (!WriteFileAtomically(out, bytesOf(data.data(), data.length), error)) return failure(error);
  return 0;
}

int buildTree(const std::filesystem::path& source, const std::filesystem::path& out) {
  std::error_code status;
  if (!std::filesystem::is_directory(source, status)) {
    return failure("the data sources " + quoted(source) + " are not a folder");
  }
  // The runtime tree, beside the program; later stages fill the folders.
  for (const char* folder :
       {"Datafiles", "Guide", "Images", "Maps", "Audio/AudioMain", "Presets"}) {
    const std::filesystem::path path = out / folder;
    std::filesystem::create_directories(path, status);
    if (status || !std::filesystem::is_directory(path, status)) {
      return failure("cannot create " + quoted(path) +
                     (status ? ": " + status.message() : std::string()));
    }
  }
  std::string error;
  if (!buildDatafiles(source, out / "Datafiles", error)) return failure(error);
  if (!BuildNightlyViews(out, error)) return failure(error);
  if (!buildPhotoSets(source, out, error)) return failure(error);
  CloseupPhotosReport closeups;
  if (!BuildCloseupPhotos(source, out, closeups, error)) return failure(error);
  if (!BuildPresets(out / "Presets", error)) return failure(error);
  if (!BuildRecordings(out, error)) return failure(error);
  if (!BuildGuidePages(source, out, error)) return failure(error);
  // Last: the page counts are counted from every page the steps above wrote.
  if (!WriteGuidePageInfo(out, error)) return failure(error);
  return 0;
}

int checkGuide(const std::filesystem::path& runtime, bool strict) {
  const GuideCheck check = CheckGuide(runtime);
  std::printf("guide check: %d pages, %zu characters of text, %d links, %d pictures (%d files)\n",
              check.pages, check.textCharacters, check.links, check.pictures,
              check.distinctPictures);
  for (const GuideProblem& problem : check.problems)
    std::printf("guide check: %s\n", DescribeGuideProblem(problem).c_str());
  if (check.problems.empty() || !strict) return 0;
  return failure(std::to_string(check.problems.size()) + " problems in the Guide");
}

int run(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc >= 3 && std::string_view(argv[1]) == "check-guide") {
    if (argc > 4 || (argc == 4 && std::string_view(argv[3]) != "--strict")) return usageError();
    return checkGuide(argv[2], argc == 4);
  }
  if (argc != 4) return usageError();
  const std::string_view command = argv[1];
  const std::filesystem::path first = argv[2];
  const std::filesystem::path second = argv[3];
  if (command == "encipher") return encipherFile(first, second);
  if (command == "decipher") return decipherFile(first, second);
  if (command == "build") return buildTree(first, second);
  return usageError();
}

}  // namespace
}  // namespace cratera

int main(int argc, char** argv) { return cratera::run(argc, argv); }
