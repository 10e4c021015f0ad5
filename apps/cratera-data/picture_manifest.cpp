#include "picture_manifest.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "file_output.h"
#include "gazetteer.h"

namespace cratera {
namespace fs = std::filesystem;

// The manifest: a first line holding the sources' stamp, then one line per picture: its path,
// a tab, its settings, a tab, its size in bytes.

std::string FileStamp(const fs::path& path) {
  std::error_code status;
  const std::uintmax_t size = fs::file_size(path, status);
  if (status) return {};
  const auto time = fs::last_write_time(path, status);
  if (status) return {};
  return std::to_string(size) + "/" + std::to_string(time.time_since_epoch().count());
}

PictureManifest::PictureManifest(fs::path path, std::string sourcesStamp)
    : path_(std::move(path)), sourcesStamp_(std::move(sourcesStamp)) {
  std::ifstream in(path_, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty() || lines.front() != sourcesStamp_ || sourcesStamp_.empty()) return;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t first = line.find('\t');
    const std::size_t last = line.rfind('\t');
    if (first == std::string_view::npos || last == first) continue;
    Made made{std::string(line.substr(first + 1, last - first - 1))};
    const std::string_view size = line.substr(last + 1);
    if (std::from_chars(size.data(), size.data() + size.size(), made.size).ec != std::errc())
      continue;
    made_[std::string(line.substr(0, first))] = std::move(made);
  }
}

std::string PictureManifest::KeyOf(const fs::path& target) const {
  // Relative to the manifest, so that the record names no folder outside the tree.
  return target.lexically_relative(path_.parent_path()).generic_string();
}

bool PictureManifest::UpToDate(const fs::path& target, const std::string& settings) const {
  const auto found = made_.find(KeyOf(target));
  if (found == made_.end() || found->second.settings != settings) return false;
  std::error_code status;
  return fs::file_size(target, status) == found->second.size && !status;
}

void PictureManifest::Record(const fs::path& target, const std::string& settings) {
  std::error_code status;
  const std::uintmax_t size = fs::file_size(target, status);
  if (status) {
    made_.erase(KeyOf(target));
  } else {
    made_[KeyOf(target)] = {settings, size};
  }
}

bool PictureManifest::Save(std::string& error) const {
  std::string text = sourcesStamp_ + "\n";
  for (const auto& [target, made] : made_)
    text += target + "\t" + made.settings + "\t" + std::to_string(made.size) + "\n";
  return WriteFileAtomically(path_, text, error);
}

}  // namespace cratera
