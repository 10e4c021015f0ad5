#pragma once

// A record of the pictures a build made and what each was made from, so that a rebuild skips
// the pictures whose sources and settings have not changed instead of rendering them again.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace cratera {

// The size and modification time of a file, as text; empty when it cannot be read. A source
// that changes changes its stamp.
std::string FileStamp(const std::filesystem::path& path);

class PictureManifest {
 public:
  // Reads the manifest at `path`. One written for other sources (another `sourcesStamp`:
  // another relief map, another build of the program) or that cannot be read holds nothing.
  PictureManifest(std::filesystem::path path, std::string sourcesStamp);

  // Whether `target` was made with `settings` and still has the size it had then.
  [[nodiscard]] bool UpToDate(const std::filesystem::path& target,
                              const std::string& settings) const;

  // Notes that `target`, as it is now, was made with `settings`.
  void Record(const std::filesystem::path& target, const std::string& settings);

  // Writes the manifest whole (under a temporary name, then renamed).
  [[nodiscard]] bool Save(std::string& error) const;

 private:
  struct Made {
    std::string settings;
    std::uintmax_t size = 0;
  };
  [[nodiscard]] std::string KeyOf(const std::filesystem::path& target) const;

  std::filesystem::path path_;
  std::string sourcesStamp_;
  std::map<std::string, Made> made_;  // by target path, relative to the manifest's folder
};

}  // namespace cratera
