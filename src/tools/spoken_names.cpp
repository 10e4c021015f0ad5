#include "tools/spoken_names.h"

#include <string>

#include "shell/text_encoding.h"

namespace cratera {

std::string_view SpokenName(std::string_view name) {
  const std::size_t n = name.size();
  for (std::size_t back = 1; back <= 2 && back <= n; ++back) {
    if (name[n - back] == ' ') return name.substr(0, n - back);
  }
  return name;
}

std::filesystem::path RecordingPath(const std::filesystem::path& soundFolder,
                                    std::string_view text) {
  if (text.empty() || text.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos)
    return {};
  return soundFolder / (windows1252ToUtf8(text) + kRecordingExtension);
}

}  // namespace cratera
