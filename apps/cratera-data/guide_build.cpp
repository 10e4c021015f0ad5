#include "guide_build.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <system_error>
#include <vector>

#include "catalogue/datafile.h"
#include "catalogue_files.h"
#include "file_output.h"
#include "guide/guide_chapters.h"
#include "shell/text_encoding.h"

namespace cratera {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPagePrefix = "Page ";
constexpr std::string_view kPageSuffix = ".html";
constexpr std::string_view kNightlyViewsFolder = "Nightly Views";

std::string HexCode(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

// N of a name "Page N" + suffix; 0 when the name is not one.
int PageNumberOf(const std::string& name, std::string_view suffix) {
  if (name.size() <= kPagePrefix.size() + suffix.size()) return 0;
  if (name.compare(0, kPagePrefix.size(), kPagePrefix) != 0) return 0;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return 0;
  const std::string digits =
      name.substr(kPagePrefix.size(), name.size() - kPagePrefix.size() - suffix.size());
  if (digits.empty() || digits.size() > 4 || digits.front() == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return std::stoi(digits);
}

bool HasJpegExtension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".jpg" || extension == ".jpeg";
}

bool ReadFile(const fs::path& path, std::string& bytes, std::string& error) {
  DataBuffer buffer;
  if (ReadWholeFile(path, buffer) != 0) {
    error = "cannot read " + path.string();
    return false;
  }
  bytes.assign(reinterpret_cast<const char*>(buffer.data()), buffer.length);
  return true;
}

bool WriteEncipheredPage(const fs::path& target, const std::string& plain, std::string& error) {
  std::vector<uint8_t> enciphered;
  if (!EncipherPadded(plain, enciphered)) {
    error = "cannot encipher " + target.string();
    return false;
  }
  return WriteFileAtomically(
      target, std::string_view(reinterpret_cast<const char*>(enciphered.data()), enciphered.size()),
      error);
}

bool MakeFolder(const fs::path& folder, std::string& error) {
  std::error_code status;
  fs::create_directories(folder, status);
  if (status || !fs::is_directory(folder, status)) {
    error = "cannot create " + folder.string() + (status ? ": " + status.message() : "");
    return false;
  }
  return true;
}

// Builds one chapter; returns its page count, or -1 with `error` set.
int BuildChapter(const fs::path& sourceFolder, const fs::path& targetFolder, std::string& error) {
  std::map<int, fs::path> pages;
  std::vector<fs::path> pictures;
  std::error_code status;
  for (fs::directory_iterator it(sourceFolder, status), end; !status && it != end;
       it.increment(status)) {
    if (!it->is_regular_file(status)) continue;
    const std::string name = it->path().filename().string();
    if (const int number = PageNumberOf(name, kPageSuffix); number > 0) {
      pages.emplace(number, it->path());
    } else if (HasJpegExtension(it->path())) {
      pictures.push_back(it->path());
    } else {
      std::printf("guide: %s is neither a page nor a picture; left out\n",
                  it->path().string().c_str());
    }
  }
  if (status) {
    error = "cannot list " + sourceFolder.string() + ": " + status.message();
    return -1;
  }
  int count = 0;
  for (const auto& [number, path] : pages) {
    if (number != count + 1) {
      error = (sourceFolder / ("Page " + std::to_string(count + 1) + ".html")).string() +
              " is missing: a chapter's pages are numbered from 1 without gaps";
      return -1;
    }
    count = number;
  }
  if (!MakeFolder(targetFolder, error)) return -1;

  for (const auto& [number, path] : pages) {
    std::string utf8, plain;
    if (!ReadFile(path, utf8, error)) return -1;
    if (!GuidePageToWindows1252(utf8, path.string(), plain, error)) return -1;
    if (!WriteEncipheredPage(targetFolder / ("Page " + std::to_string(number)), plain, error))
      return -1;
  }
  for (const fs::path& picture : pictures) {
    std::string bytes;
    if (!ReadFile(picture, bytes, error)) return -1;
    if (!WriteFileAtomically(targetFolder / picture.filename(), bytes, error)) return -1;
  }
  // Pages of an earlier build beyond the sources would stay reachable by links.
  for (fs::directory_iterator it(targetFolder, status), end; !status && it != end;
       it.increment(status)) {
    if (PageNumberOf(it->path().filename().string() + kPageSuffix.data(), kPageSuffix) > count)
      fs::remove(it->path(), status);
  }
  return count;
}

bool IsChapterFolder(const std::string& name) {
  for (int position = 1; position <= kGuideProseChapters; ++position)
    if (GuideEntryText(position) == name) return true;
  return false;
}

}  // namespace

bool GuidePageToWindows1252(std::string_view utf8, const std::string& pageName, std::string& out,
                            std::string& error) {
  out.clear();
  out.reserve(utf8.size());
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  int line = 1;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t code = lead;
    std::size_t length = 1;
    if (lead >= 0x80) {
      length = lead >= 0xF0 && lead < 0xF5   ? 4
               : lead >= 0xE0 && lead < 0xF0 ? 3
               : lead >= 0xC2 && lead < 0xE0 ? 2
                                             : 0;
      code = lead & (length == 4 ? 0x07 : length == 3 ? 0x0F : 0x1F);
      bool valid = length != 0 && i + length <= utf8.size();
      for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        valid = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3F);
      }
      if (!valid || (length == 3 && code < 0x800) || (length == 4 && code < 0x10000)) {
        error = pageName + " line " + std::to_string(line) + ": not UTF-8 text";
        return false;
      }
    }
    const char byte = windows1252ByteOf(code);
    if (byte == '?' && code != U'?') {
      error = pageName + " line " + std::to_string(line) + ": the character " + HexCode(code) +
              " (" + std::string(utf8.substr(i, length)) +
              ") has no Windows-1252 form; write it plainly";
      return false;
    }
    if (code == U'\n') ++line;
    out += byte;
    i += length;
  }
  return true;
}

bool BuildGuidePages(const fs::path& dataSourceDir, const fs::path& outDir, std::string& error) {
  const fs::path sources = dataSourceDir / "guide";
  const fs::path guide = outDir / "Guide";
  if (!MakeFolder(guide, error)) return false;
  std::error_code status;
  if (!fs::is_directory(sources, status)) {
    std::printf("guide: no page sources in %s\n", sources.string().c_str());
    return true;
  }
  for (fs::directory_iterator it(sources, status), end; !status && it != end;
       it.increment(status)) {
    const std::string name = it->path().filename().string();
    if (it->is_directory(status) && !IsChapterFolder(name) && name != kNightlyViewsFolder)
      std::printf("guide: %s is not a chapter folder; its pages are left out\n",
                  it->path().string().c_str());
  }
  std::string summary;
  for (int position = 1; position <= kGuideProseChapters; ++position) {
    const std::string chapter(GuideEntryText(position));
    int count = 0;
    if (fs::is_directory(sources / chapter, status)) {
      count = BuildChapter(sources / chapter, guide / chapter, error);
      if (count < 0) return false;
    }
    summary += (summary.empty() ? "" : ", ") + chapter + " " + std::to_string(count);
  }
  std::printf("guide pages: %s\n", summary.c_str());
  return true;
}

int CountBuiltGuidePages(const fs::path& chapterFolder) {
  std::error_code status;
  int count = 0;
  while (fs::is_regular_file(chapterFolder / ("Page " + std::to_string(count + 1)), status))
    ++count;
  return count;
}

bool WriteGuidePageInfo(const fs::path& outDir, std::string& error) {
  const fs::path guide = outDir / "Guide";
  std::string text;
  for (int position = 1; position <= kGuideListEntries; ++position) {
    int count = 0;
    if (position <= kGuideProseChapters) {
      count = CountBuiltGuidePages(guide / std::string(GuideEntryText(position)));
    } else if (position >= kGuideFirstNightlyEntry) {
      count = CountBuiltGuidePages(guide / kNightlyViewsFolder /
                                   *GuideChapterFolder(position));
    }
    // The program keeps the low 8 bits of each count.
    if (count > 255) {
      error = "the Guide chapter \"" + std::string(GuideEntryText(position)) + "\" has " +
              std::to_string(count) + " pages; a chapter holds at most 255";
      return false;
    }
    text += std::to_string(count) + "\n";
  }
  if (!MakeFolder(outDir / "Datafiles", error)) return false;
  return WriteFileAtomically(outDir / "Datafiles" / "pageInfo", text, error);
}

}  // namespace cratera
