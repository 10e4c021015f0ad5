#include "guide/page_references.h"

#include <algorithm>
#include <cstring>

#include "guide/page_context.h"
#include "guide/page_paths.h"
#include "guide/page_tags.h"

namespace cratera {
namespace {

// The value of a path tag as written: from one character after the keyword to the next quotation
// mark (as ResolvePagePath reads it).
std::string TagValue(std::string_view upperTag, std::string_view keyword) {
  const std::size_t start = keyword.size() + 1;
  if (start > upperTag.size()) return {};
  std::size_t end = upperTag.find('"', start);
  if (end == std::string_view::npos) end = upperTag.size();
  return std::string(upperTag.substr(start, end - start));
}

}  // namespace

PageReferences FindPageReferences(std::string_view page, std::string_view baseFolder) {
  PageReferences found;
  if (const std::size_t nul = page.find('\0'); nul != std::string_view::npos)
    page = page.substr(0, nul);
  std::string tag;
  bool linkOpen = false;
  int slots = 0;  // link slots filled, as the page view's link table fills them
  std::size_t i = 0;
  while (i < page.size()) {
    const char c = page[i];
    if (c == '&') {
      if (i + 1 < page.size() && page[i + 1] == 'q') ++found.textCharacters;
      const std::size_t semicolon = page.find(';', i + 1);
      i = semicolon == std::string_view::npos ? page.size() : semicolon + 1;
      continue;
    }
    if (c != '<') {
      if (c != '\r' && c != '\n') ++found.textCharacters;
      ++i;
      continue;
    }
    std::size_t end = page.find('>', i + 1);
    if (end == std::string_view::npos) end = page.size();
    tag.assign(page.substr(i + 1, end - i - 1));
    UpperCaseTag(tag.data(), tag.size());
    i = end + 1;

    const TagMatch match = MatchTag(tag);
    if (match.action == TagAction::kPageEnd) break;
    if (match.action == TagAction::kImage) {
      found.references.push_back({PageReference::Kind::kImage, TagValue(tag, match.keyword),
                                  ResolvePagePath(tag, match.keyword, baseFolder)});
    } else if (match.action == TagAction::kLinkStart) {
      if (slots < kMaxPageLinks) {
        std::string target = ResolvePagePath(tag, match.keyword, baseFolder);
        if (target.size() > kMaxLinkTargetLength) target.resize(kMaxLinkTargetLength);
        found.references.push_back(
            {PageReference::Kind::kLink, TagValue(tag, match.keyword), std::move(target)});
      }
      linkOpen = true;
    } else if (match.action == TagAction::kLinkEnd && linkOpen) {
      linkOpen = false;
      ++found.links;
      slots = std::min(slots + 1, kMaxPageLinks);
    }
  }
  return found;
}

}  // namespace cratera
