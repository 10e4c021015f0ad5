#include "mapview/photo_set_info.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace cratera {
namespace {

constexpr double kSynodicMonthDays = 29.530588;
constexpr float kMaxPhotoValue = 1e6f;

// The next line of `text` from `pos` (without its CR/LF); false at the end.
bool NextLine(std::string_view text, std::size_t& pos, std::string_view& line) {
  if (pos >= text.size()) return false;
  std::size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) end = text.size();
  line = text.substr(pos, end - pos);
  pos = end;
  if (pos < text.size() && text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return true;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Reads `n` blank-separated numbers from the start of `line`.
template <typename T>
bool ReadNumbers(std::string_view line, T* out, int n) {
  const char* p = line.data();
  const char* end = line.data() + line.size();
  for (int i = 0; i < n; ++i) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p < end && *p == '+') ++p;
    const auto result = std::from_chars(p, end, out[i]);
    if (result.ec != std::errc()) return false;
    // Pixel places and angles far beyond any photograph ("inf", "1e30") are damage: refused, so
    // that they never reach a conversion to whole pixels.
    if constexpr (std::is_floating_point_v<T>) {
      if (!(std::fabs(out[i]) <= kMaxPhotoValue)) return false;
    }
    p = result.ptr;
  }
  return true;
}

}  // namespace

std::optional<PhotoSetInfo> ParsePhotoSetInfo(std::string_view text) {
  std::size_t pos = 0;
  std::string_view line;
  // Blank lines before the count are allowed.
  do {
    if (!NextLine(text, pos, line)) return std::nullopt;
  } while (Trimmed(line).empty());
  int count = 0;
  if (!ReadNumbers(Trimmed(line), &count, 1)) return std::nullopt;
  PhotoSetInfo info;
  if (count < -kMaxPhotoSetImages || count > kMaxPhotoSetImages) return std::nullopt;
  info.nearSide = count > 0;
  info.count = count < 0 ? -count : count;
  if (info.count == 0 || info.count > kMaxPhotoSetImages) return std::nullopt;
  info.images.reserve(static_cast<std::size_t>(info.count));

  for (int i = 0; i < info.count; ++i) {
    PhotoImageInfo image;
    if (!NextLine(text, pos, line)) return std::nullopt;
    line = Trimmed(line);
    if (line.substr(0, 2) == "//") {
      image.fileName = std::string(Trimmed(line.substr(2)));
      if (!NextLine(text, pos, line)) return std::nullopt;
    }
    float corner[2];
    if (!ReadNumbers(Trimmed(line), corner, 2)) return std::nullopt;
    image.discLeft = corner[0];
    image.discTop = corner[1];
    if (!NextLine(text, pos, line) || !ReadNumbers(Trimmed(line), corner, 2)) return std::nullopt;
    image.discRight = corner[0];
    image.discBottom = corner[1];
    float view[3];
    if (!NextLine(text, pos, line) || !ReadNumbers(Trimmed(line), view, 3)) return std::nullopt;
    image.tiltXDeg = view[0];
    image.tiltYDeg = view[1];
    image.longitudeShiftDeg = view[2];
    info.images.push_back(std::move(image));
  }
  return info;
}

Rect PhotoDiscRect(const PhotoImageInfo& image) {
  const auto left = static_cast<int32_t>(image.discLeft);
  const auto top = static_cast<int32_t>(image.discTop);
  const auto width = static_cast<int32_t>(image.discRight) - left;
  return Rect{left, top, left + width, top + width};
}

int PhotoIndexForAge(int count, double ageDays) {
  if (count <= 1) return 0;
  double phase = std::fmod(ageDays / kSynodicMonthDays, 1.0);
  if (phase < 0) phase += 1.0;
  const int index = static_cast<int>(std::floor(phase * count + 0.5));
  return index % count;
}

}  // namespace cratera
