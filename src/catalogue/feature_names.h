#pragma once

// Operations on feature names and the catalogue's companion texts: the space placeholder, the
// conversion of Mac and UTF-8 accented letters to Windows-1252, and accent folding for searches.

#include <cstddef>
#include <cstdint>
#include <span>

namespace cratera {

// a–z as A–Z, every other byte as it is: a name's first letter as the name range compares it
// (the range's bounds are capitals; da Vinci and van Albada count under D and V).
constexpr unsigned char CapitalLetter(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The byte that stands for a space inside a catalogue name (names are single words in the file).
inline constexpr char kNameSpacePlaceholder = '\xCA';

// Turns every byte 0xCA of `text` into a space; returns whether any was found.
bool SpacesFromPlaceholders(char* text, size_t length);

// Converts accented letters to Windows-1252 in place over `length` bytes and updates `length`:
// a byte 0xC3 and the byte after it become one byte (the UTF-8 á é í ó â ê î ä ë ö ü ç become
// their Windows-1252 letters, any other second byte is kept as it is) and the rest of the text
// moves down; the Mac Roman letters á é í ó â ê î ô û ä ë ï ö ü ç è become their Windows-1252
// letters. When the text shrank, a NUL is written after its new end. Linear in `length`.
void ConvertAccents(char* text, size_t& length);

// Replaces, in a length-prefixed name (length byte first), every á é í ó ú â ê î ô û ä ë ï ö ü ç è
// by its plain letter; returns whether anything changed. A length byte beyond the span is taken
// as the span's size less one. Callers fold a copy of the name.
bool FoldAccents(std::span<uint8_t> lengthPrefixedName);

}  // namespace cratera
