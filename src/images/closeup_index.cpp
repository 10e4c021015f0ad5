#include "images/closeup_index.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "catalogue/feature_names.h"
#include "shell/alerts.h"
#include "shell/text_encoding.h"

namespace cratera {
namespace {

// A file name as the file system gives it (UTF-8) in Windows-1252. Bytes that do not form a
// UTF-8 sequence are taken as Windows-1252 already.
std::string FileNameToWindows1252(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const int extra = lead >= 0xC2 && lead < 0xE0   ? 1
                      : lead >= 0xE0 && lead < 0xF0 ? 2
                      : lead >= 0xF0 && lead < 0xF5 ? 3
                                                    : 0;
    if (extra == 0 || i + static_cast<std::size_t>(extra) >= name.size()) {
      out.push_back(name[i++]);
      continue;
    }
    char32_t code = lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(name[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      code = (code << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(name[i++]);
      continue;
    }
    out.push_back(windows1252ByteOf(code));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

unsigned char Lower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// Accents folded as the catalogue's searches fold them, dots removed, letters lowered: the form
// in which names are compared.
std::string ComparableName(std::string_view name) {
  std::array<std::uint8_t, 256> buffer{};
  std::string out;
  out.reserve(name.size());
  // Folded in pieces of at most 255 characters, the length a length-prefixed name can hold.
  for (std::size_t start = 0; start < name.size(); start += 255) {
    const std::string_view piece = name.substr(start, 255);
    buffer[0] = static_cast<std::uint8_t>(piece.size());
    std::copy(piece.begin(), piece.end(), buffer.begin() + 1);
    FoldAccents(std::span<std::uint8_t>(buffer.data(), piece.size() + 1));
    for (std::size_t i = 1; i <= piece.size(); ++i) {
      if (buffer[i] == '.') continue;
      // A file name cannot hold a slash: "GRAIL Ebb/Flow" is photographed as "GRAIL Ebb-Flow".
      if (buffer[i] == '/') buffer[i] = '-';
      out.push_back(static_cast<char>(Lower(buffer[i])));
    }
  }
  return out;
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return Lower(x) < Lower(y);
      });
}

std::size_t FindWholeName(const ImageFolderDB& db, std::string_view comparable) {
  if (comparable.empty()) return db.images.size();
  for (std::size_t i = 0; i < db.images.size(); ++i)
    if (ComparableName(ImageDisplayName(db.images[i].name)) == comparable) return i;
  return db.images.size();
}

// Folder paths and names together must stay below this length.
constexpr std::size_t kMaxImagePath = 254;

}  // namespace

std::string ImageDisplayName(std::string_view fileName) {
  std::string name = FileNameToWindows1252(fileName);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  if (const std::size_t underscore = name.find('_'); underscore != std::string::npos) {
    name.resize(underscore);
    if (!name.empty() && name.back() == ' ') name.pop_back();
  }
  return name;
}

void SortImageFolderDB(ImageFolderDB& db) {
  // By the names as they are compared (so that the search for the nearest name agrees with the
  // order: "Hell" before "Hell Q", although "Hell.CraI" sorts after "Hell Q.CraI"), then by file
  // name, without regard to case.
  std::vector<std::pair<std::string, ImageFolderEntry>> keyed;
  keyed.reserve(db.images.size());
  for (ImageFolderEntry& entry : db.images)
    keyed.emplace_back(ComparableName(ImageDisplayName(entry.name)), std::move(entry));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return LessIgnoringCase(a.second.name, b.second.name);
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) db.images[i] = std::move(keyed[i].second);
}

std::size_t FindImageByName(const ImageFolderDB& db, std::string_view name) {
  const std::string comparable = ComparableName(name);
  const std::size_t found = FindWholeName(db, comparable);
  if (found < db.images.size()) return found;
  // "Plato A" has no photograph of its own: Plato's is shown.
  const std::size_t space = comparable.rfind(' ');
  if (space == std::string::npos || space < 1) return db.images.size();
  return FindWholeName(db, std::string_view(comparable).substr(0, space));
}

std::size_t NearestImageByName(const ImageFolderDB& db, std::string_view name) {
  const std::string comparable = ComparableName(name);
  std::size_t low = 0;
  std::size_t high = db.images.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (ComparableName(ImageDisplayName(db.images[middle].name)) < comparable)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

std::size_t WrapImageIndex(const ImageFolderDB& db, std::ptrdiff_t index) {
  const std::size_t count = db.images.size();
  if (count == 0) return 0;
  if (index < 0) return count - 1;
  if (static_cast<std::size_t>(index) >= count) return 0;
  return static_cast<std::size_t>(index);
}

ImageEntryStatus LoadImageEntry(const ImageFolderDB& db, std::ptrdiff_t index,
                                std::string& displayName, std::unique_ptr<ImageObject>& object,
                                const std::filesystem::path& temporaryFolder) {
  FreeImageObject(object);
  displayName.clear();
  if (db.images.empty()) return ImageEntryStatus::kEmptyIndex;
  const ImageFolderEntry& entry = db.images[WrapImageIndex(db, index)];
  if (entry.folder < 0 || static_cast<std::size_t>(entry.folder) >= db.folders.size()) {
    reportProblem("Oops!");
    return ImageEntryStatus::kNoFolder;
  }
  const std::string& folder = db.folders[static_cast<std::size_t>(entry.folder)];
  if (folder.size() + entry.name.size() >= kMaxImagePath) {
    reportProblem("too long a path!");
    return ImageEntryStatus::kPathTooLong;
  }
  displayName = ImageDisplayName(entry.name);
  FileReference file{std::filesystem::path(folder) / entry.name, 0};
  const int status = temporaryFolder.empty() ? LoadDataImageObject(file, object)
                                             : LoadDataImageObject(file, temporaryFolder, object);
  (void)status;  // a plain JPEG loads as well
  if (!object || !object->record.pixels) {
    FreeImageObject(object);
    return ImageEntryStatus::kNotLoaded;
  }
  return ImageEntryStatus::kLoaded;
}

}  // namespace cratera
