#include "shell/pstring.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "resources/string_table.h"

namespace cratera {
namespace {

unsigned char FoldCase(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view PStringText(const unsigned char* pstring) {
  return std::string_view(reinterpret_cast<const char*>(pstring + 1), pstring[0]);
}

PString MakePString(std::string_view text) {
  PString s{};
  const std::size_t length = std::min<std::size_t>(text.size(), kPStringMaxLength);
  s.bytes[0] = static_cast<unsigned char>(length);
  // An empty view may carry a null pointer, which memcpy must not be given even for zero bytes.
  if (length > 0) std::memcpy(s.bytes + 1, text.data(), length);
  return s;
}

void PStringCopy(PString& dst, const PString& src) {
  if (&dst == &src) return;
  std::memcpy(dst.bytes, src.bytes, static_cast<std::size_t>(src.bytes[0]) + 1);
}

void PStringAppend(PString& dst, const PString& tail) {
  const int length = dst.bytes[0];
  const int extra = std::min<int>(tail.bytes[0], kPStringMaxLength - length);
  // memmove: `tail` may be `dst` itself.
  std::memmove(dst.bytes + 1 + length, tail.bytes + 1, static_cast<std::size_t>(extra));
  dst.bytes[0] = static_cast<unsigned char>(length + extra);
}

void PStringToCString(PString& s) {
  const std::size_t length = s.bytes[0];
  std::memmove(s.bytes, s.bytes + 1, length);
  s.bytes[length] = 0;
}

void CStringToPString(PString& s) {
  // The terminator may be missing when 255 or more characters were written: cut at 255.
  const void* end = std::memchr(s.bytes, 0, kPStringMaxLength);
  const std::size_t length = end ? static_cast<const unsigned char*>(end) - s.bytes
                                 : static_cast<std::size_t>(kPStringMaxLength);
  std::memmove(s.bytes + 1, s.bytes, length);
  s.bytes[0] = static_cast<unsigned char>(length);
}

void PStringLowerCase(PString& s) {
  for (int i = 1; i <= s.bytes[0]; ++i) s.bytes[i] = FoldCase(s.bytes[i]);
}

PString NumberToPString(std::int32_t value) {
  char text[16];
  const int length = std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  return MakePString(std::string_view(text, static_cast<std::size_t>(length)));
}

std::optional<int> PStringFind(const PString& pattern, const PString& text) {
  const int patternLength = pattern.bytes[0];
  const int textLength = text.bytes[0];
  if (patternLength == 0 || patternLength > textLength) return std::nullopt;
  for (int start = 0; start + patternLength <= textLength; ++start) {
    int i = 0;
    while (i < patternLength &&
           FoldCase(text.bytes[1 + start + i]) == FoldCase(pattern.bytes[1 + i])) {
      ++i;
    }
    if (i == patternLength) return start;
  }
  return std::nullopt;
}

int PStringCompare(const PString& a, const PString& b) {
  const int common = std::min(a.bytes[0], b.bytes[0]);
  for (int i = 1; i <= common; ++i) {
    const int difference = FoldCase(a.bytes[i]) - FoldCase(b.bytes[i]);
    if (difference != 0) return difference;
  }
  return a.bytes[0] - b.bytes[0];
}

PString LoadStringResource(int group, int index) {
  return MakePString(stringResource(100 * group + index));
}

}  // namespace cratera
