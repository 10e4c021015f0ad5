#include "shell/padded_label.h"

namespace cratera {

PaddedLabel SplitPaddedLabel(std::string_view line) {
  const std::size_t gap = line.find("  ");
  if (gap == std::string_view::npos || gap == 0) return {{}, line};
  const std::size_t valueStart = line.find_first_not_of(' ', gap);
  if (valueStart == std::string_view::npos) return {{}, line};
  return {line.substr(0, gap), line.substr(valueStart)};
}

PaddedLabel SplitColonLabel(std::string_view line) {
  const std::size_t colon = line.find(": ");
  if (colon == std::string_view::npos) return {{}, line};
  const std::size_t valueStart = line.find_first_not_of(' ', colon + 1);
  if (valueStart == std::string_view::npos) return {{}, line};
  return {line.substr(0, colon + 1), line.substr(valueStart)};
}

}  // namespace cratera
