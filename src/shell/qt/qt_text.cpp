#include "shell/qt/qt_text.h"

#include <QList>
#include <algorithm>

#include "shell/text_encoding.h"

namespace cratera {

QString toQString(std::string_view windows1252) {
  // Outside 0x80..0x9F the code page is Latin-1: most texts (every label of the map) convert
  // directly.
  const bool latin1 = std::none_of(windows1252.begin(), windows1252.end(), [](char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    return byte >= 0x80 && byte < 0xA0;
  });
  if (latin1)
    return QString::fromLatin1(windows1252.data(), static_cast<qsizetype>(windows1252.size()));
  const std::string utf8 = windows1252ToUtf8(windows1252);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toWindows1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (const char32_t codePoint : text.toUcs4()) out.push_back(windows1252ByteOf(codePoint));
  return out;
}

}  // namespace cratera
