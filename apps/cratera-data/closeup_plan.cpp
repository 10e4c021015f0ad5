#include "closeup_plan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <system_error>

#include "catalogue/feature_names.h"
#include "catalogue/feature_types.h"
#include "feature_kinds.h"
#include "gazetteer.h"

namespace cratera {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// Loader text with its accented letters folded to plain ones, as the photograph search folds
// the name it looks for.
std::string PlainLetters(std::string_view loaderName) {
  // A length-prefixed copy: the loader's own conversion to Windows-1252, then its folding.
  std::vector<std::uint8_t> name(1 + std::min<std::size_t>(loaderName.size(), 255) + 1, 0);
  std::copy_n(loaderName.begin(), name.size() - 2, name.begin() + 1);
  std::size_t length = name.size() - 2;
  ConvertAccents(reinterpret_cast<char*>(name.data() + 1), length);
  name[0] = static_cast<std::uint8_t>(length);
  FoldAccents(std::span<std::uint8_t>(name.data(), length + 1));
  return std::string(name.begin() + 1, name.begin() + 1 + static_cast<std::ptrdiff_t>(length));
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      fields.push_back(line.substr(start));
      return fields;
    }
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// A single folder or file name that stays where it is put: not empty, no separators, not
// starting with a dot (hidden, or "..").
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

bool EndsWithJpg(std::string_view file) {
  return file.size() > 4 && Lower(file.substr(file.size() - 4)) == ".jpg";
}

}  // namespace

std::string CloseupFileName(std::string_view loaderName) {
  std::string name;
  for (const char c : PlainLetters(loaderName)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\') {
      name += '-';
    } else if (c == '_') {
      name += ' ';
    } else if (byte < 0x20 || byte >= 0x7F || c == '.' || c == ':' || c == '*' || c == '?' ||
               c == '"' || c == '<' || c == '>' || c == '|') {
      continue;
    } else {
      name += c;
    }
  }
  // No leading or trailing spaces, which a file name hides.
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

std::string CloseupFolderFor(const CatalogueEntry& entry, std::string_view fileName) {
  switch (entry.featureType) {
    case kCrater: {
      const unsigned char initial = fileName.empty() ? 'A' : CapitalLetter(fileName.front());
      return initial <= 'L' ? "Craters A-L" : "Craters M-Z";
    }
    case kMare:
    case kLacus:
    case kSinus:
      return "Maria and Lakes";
    case kMons:
    case kPromontorium:
      return "Mountains";
    case kVallis:
    case kRima:
    case kCatena:
      return "Valleys and Rilles";
    case kDorsum:
    case kRupes:
      return "Ridges and Scarps";
    case kLandingSite:
      return "Landing Sites";
    default:
      return "Other Features";
  }
}

std::vector<PlannedCloseup> PlanCloseups(const std::vector<CatalogueEntry>& entries,
                                         std::vector<std::string>& skipped) {
  std::vector<PlannedCloseup> plan;
  std::map<std::string, std::string> taken;  // lower-case file name -> source name
  for (const CatalogueEntry& entry : entries) {
    const bool site = entry.featureType == kLandingSite;
    if (entry.code == "SF") continue;
    if (!site && entry.interestLevel < kLeastCloseupInterest) continue;
    PlannedCloseup closeup;
    closeup.fileName = CloseupFileName(entry.name);
    closeup.sourceName = entry.sourceName;
    if (closeup.fileName.empty()) {
      skipped.push_back("\"" + entry.sourceName + "\" leaves no file name");
      continue;
    }
    const auto [found, added] = taken.emplace(Lower(closeup.fileName), entry.sourceName);
    if (!added) {
      skipped.push_back("\"" + entry.sourceName + "\" would share the photograph \"" +
                        closeup.fileName + "\" of \"" + found->second + "\"");
      continue;
    }
    closeup.folder = CloseupFolderFor(entry, closeup.fileName);
    closeup.latitudeDeg = entry.latitudeDeg;
    closeup.longitudeDeg = entry.longitudeDeg;
    closeup.sizeKm = entry.sizeKm;
    closeup.spacecraftSite = site;
    plan.push_back(std::move(closeup));
  }
  return plan;
}

std::size_t CloseupFolderCount(const std::vector<PlannedCloseup>& plan) {
  std::set<std::string> folders;
  for (const auto& closeup : plan) folders.insert(closeup.folder);
  return folders.size();
}

bool CheckCloseupFolders(const std::vector<PlannedCloseup>& plan, std::string& error) {
  std::map<std::string, std::size_t> perFolder;
  for (const auto& closeup : plan) ++perFolder[closeup.folder];
  if (perFolder.size() > kMostCloseupFolders) {
    error = "the close-ups would fill " + std::to_string(perFolder.size()) +
            " folders; the atlas lists at most " + std::to_string(kMostCloseupFolders);
    return false;
  }
  for (const auto& [folder, count] : perFolder) {
    if (count > kMostCloseupsPerFolder) {
      error = "the close-up folder \"" + folder + "\" would hold " + std::to_string(count) +
              " photographs; the atlas lists at most " + std::to_string(kMostCloseupsPerFolder);
      return false;
    }
    if (!IsPlainName(folder) || folder.find('.') != std::string::npos) {
      error = "the close-up folder name \"" + folder + "\" is not a plain name without dots";
      return false;
    }
  }
  return true;
}

std::string LandingSitePictureName(std::string_view siteName) {
  std::string name;
  for (const char c : siteName) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
        c == '-')
      name += c;
  }
  return name + ".jpg";
}

bool ParseGuidePictures(std::string_view text, std::string_view fileName,
                        std::vector<GuidePictureRow>& rows, std::string& error) {
  rows.clear();
  const std::vector<std::string_view> lines = SplitLines(text);
  const auto where = [&](std::size_t index) {
    return std::string(fileName) + ":" + std::to_string(index + 1) + ": ";
  };
  if (lines.empty() || lines.front() != kGuidePicturesHeader) {
    error = where(0) + "expected the header line \"" + std::string(kGuidePicturesHeader) + "\"";
    return false;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].find_first_not_of(" \t") == std::string_view::npos) continue;
    const std::vector<std::string_view> fields = SplitTabs(lines[i]);
    // The width may be left off together with its tab.
    if (fields.size() != 3 && fields.size() != 4) {
      error = where(i) + "expected four tab-separated fields: folder, file, feature, width_km";
      return false;
    }
    GuidePictureRow row;
    row.folder = fields[0];
    row.file = fields[1];
    row.feature = fields[2];
    row.line = static_cast<int>(i + 1);
    if (!IsPlainName(row.folder)) {
      error = where(i) + "the folder \"" + row.folder + "\" is not one folder name";
      return false;
    }
    if (!IsPlainName(row.file) || !EndsWithJpg(row.file)) {
      error = where(i) + "the file \"" + row.file + "\" is not a plain name ending in .jpg";
      return false;
    }
    if (row.feature.empty()) {
      error = where(i) + "no feature named";
      return false;
    }
    if (fields.size() == 4 && !fields[3].empty()) {
      const std::string_view width = fields[3];
      const auto [end, status] =
          std::from_chars(width.data(), width.data() + width.size(), row.widthKm);
      if (status != std::errc() || end != width.data() + width.size() ||
          !std::isfinite(row.widthKm) || row.widthKm <= 0) {
        error = where(i) + "the width \"" + std::string(width) + "\" is not a number of km";
        return false;
      }
    }
    rows.push_back(std::move(row));
  }
  return true;
}

const CatalogueEntry* FindGuidePictureFeature(const std::vector<CatalogueEntry>& entries,
                                              std::string_view feature) {
  for (const auto& entry : entries)
    if (entry.sourceName == feature || entry.name == feature) return &entry;
  return nullptr;
}

}  // namespace cratera
