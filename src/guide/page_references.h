#pragma once

// The links and pictures a page refers to, found and resolved exactly as the page view finds and
// resolves them when it lays the page out: the same walk over entities and tags, the same tag
// table, the same path resolution against the page's folder, link targets cut to what a link
// slot holds. Used to check that every page of the shipped Guide leads somewhere.

#include <string>
#include <string_view>
#include <vector>

namespace cratera {

struct PageReference {
  enum class Kind { kLink, kImage };
  Kind kind = Kind::kLink;
  std::string value;     // the tag's text as written (upper-cased, as the page view sees it)
  std::string resolved;  // the program path; empty for an external address (not followed)
};

struct PageReferences {
  std::vector<PageReference> references;
  int links = 0;  // links the page records (each link start that is closed)
  // Visible characters of the page (what lies outside tags and entities, before "/BODY").
  std::size_t textCharacters = 0;
};

// Scans a page's bytes (Windows-1252 markup; a NUL ends it, as after deciphering) whose folder
// is `baseFolder` (a program path ending in a backslash, as "Guide\History\").
PageReferences FindPageReferences(std::string_view page, std::string_view baseFolder);

}  // namespace cratera
