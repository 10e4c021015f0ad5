#include "catalogue/subset_list.h"

#include <cstdio>
#include <memory>
#include <unordered_set>

namespace cratera {

std::vector<std::string> ParseSubsetList(std::string_view text) {
  if (text.size() > kMaxSubsetListBytes) text = text.substr(0, kMaxSubsetListBytes);
  std::vector<std::string> names;
  std::unordered_set<std::string_view> seen;
  std::size_t at = 0;
  while (at < text.size() && names.size() < kMaxSubsetListNames) {
    std::size_t end = at;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    std::string_view line = text.substr(at, end - at);
    // The break: one CR or LF, and the other one of the pair when it follows.
    if (end < text.size()) {
      const char first = text[end++];
      if (end < text.size() && (text[end] == '\r' || text[end] == '\n') && text[end] != first)
        ++end;
    }
    at = end;
    // Cut first, then trim: a long line cut inside a run of blanks must not keep them.
    if (line.size() > kMaxSubsetNameLength) line = line.substr(0, kMaxSubsetNameLength);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line.size() <= 1 || !seen.insert(line).second) continue;
    names.emplace_back(line);
  }
  return names;
}

std::optional<std::vector<std::string>> ReadSubsetListFile(const std::filesystem::path& path) {
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  // Read at most the limit: a huge file costs no more than a full one.
  std::string text(kMaxSubsetListBytes, '\0');
  const std::size_t read = std::fread(text.data(), 1, text.size(), file.get());
  if (std::ferror(file.get())) return std::nullopt;
  text.resize(read);
  return ParseSubsetList(text);
}

}  // namespace cratera
