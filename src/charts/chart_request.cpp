#include "charts/chart_request.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace cratera {

std::optional<ChartFormat> ChartFormatOfPath(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return ChartFormat::png;
  if (extension == ".pdf") return ChartFormat::pdf;
  return std::nullopt;
}

}  // namespace cratera
