#include "closeup_photos.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "catalogue/cipher.h"
#include "catalogue/feature_types.h"
#include "catalogue_build.h"
#include "closeup_plan.h"
#include "closeup_projection.h"
#include "feature_kinds.h"
#include "file_output.h"
#include "gazetteer.h"
#include "images/jpeg_decode.h"
#include "jpeg_encode.h"
#include "picture_manifest.h"

namespace cratera {
namespace {

namespace fs = std::filesystem;

constexpr char kReliefMap[] = "images/moon-relief-4k.jpg";
constexpr char kGuidePictures[] = "guide/pictures.tsv";
constexpr char kCloseupsFolder[] = "Images/Closeups";
constexpr char kCloseupExtension[] = ".CraI";
constexpr char kLandingSitesChapter[] = "Man on the Moon";

// The Close-ups window shows a photograph at up to twice its size; the Guide's pages are about
// 360 pixels wide.
constexpr std::int32_t kLargestCloseupSide = 400;
constexpr std::int32_t kLargestGuideSide = 360;
// A spacecraft site's Guide picture: this many pixels, framed as wide as the map allows at that
// size (about 400 km), so that the page shows the site's surroundings at the map's full detail.
constexpr std::int32_t kLandingSiteGuideSide = 300;
constexpr int kJpegQuality = 90;

// The record of the pictures made, hidden from the photograph listing by its leading dot. It
// holds for one relief map and one build of this program (whose renderer made them).
constexpr char kManifestFile[] = ".built";
constexpr char kManifestVersion[] = "close-ups 1";
constexpr char kThisProgram[] = "/proc/self/exe";

std::string Quoted(const fs::path& path) {
  return "\"" + path.string() + "\"";
}

struct PictureJob {
  fs::path target;
  CloseupView view;
  bool markCentre = false;
  bool encipher = false;
};

// What a picture is made from, besides the relief map: its view and its treatment.
std::string SettingsOf(const PictureJob& job) {
  char text[160];
  std::snprintf(text, sizeof text, "%.6f %.6f %.3f %d %d %d", job.view.latitudeDeg,
                job.view.longitudeDeg, job.view.frameKm, job.view.side, job.markCentre ? 1 : 0,
                job.encipher ? 1 : 0);
  return text;
}

// Whether `path` already holds exactly `bytes`.
bool HoldsBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::error_code status;
  if (fs::file_size(path, status) != bytes.size() || status) return false;
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> present{std::istreambuf_iterator<char>(in), {}};
  return in.good() || in.eof()
             ? std::equal(present.begin(), present.end(), bytes.begin(), bytes.end(),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; })
             : false;
}

// Renders, encodes and writes one picture; `written` tells whether the file changed.
bool MakePicture(JpegEncoder& encoder, const MapPyramid& map, const PictureJob& job, bool& written,
                 std::string& error) {
  std::vector<std::uint8_t> pixels = RenderCloseup(map, job.view);
  if (job.markCentre) MarkCloseupCentre(pixels, job.view.side);
  std::vector<std::uint8_t> bytes;
  if (!encoder.Encode(pixels.data(), job.view.side, job.view.side, kJpegQuality, bytes)) {
    error = "cannot encode " + Quoted(job.target);
    return false;
  }
  if (job.encipher) {
    // Zero bytes pad the JPEG to whole cipher blocks; a decoder stops at its end marker.
    bytes.resize((bytes.size() + kCipherBlockBytes - 1) / kCipherBlockBytes * kCipherBlockBytes, 0);
    if (EncipherBuffer(bytes.data(), bytes.size()) != 0) {
      error = "cannot encipher " + Quoted(job.target);
      return false;
    }
  }
  written = !HoldsBytes(job.target, bytes);
  if (!written) return true;
  return WriteFileAtomically(
      job.target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
      error);
}

// Runs the jobs on every core; stops at the first failure and reports it.
bool RunJobs(const MapPyramid& map, const std::vector<PictureJob>& jobs, std::size_t& written,
             std::string& error) {
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> changed{0};
  std::atomic<bool> failed{false};
  std::mutex errorLock;
  const auto work = [&] {
    JpegEncoder encoder;
    if (!encoder.Ready()) {
      const std::lock_guard lock(errorLock);
      if (!failed.exchange(true)) error = "cannot start the JPEG encoder";
      return;
    }
    for (std::size_t i = next++; i < jobs.size() && !failed; i = next++) {
      bool wrote = false;
      std::string problem;
      if (!MakePicture(encoder, map, jobs[i], wrote, problem)) {
        const std::lock_guard lock(errorLock);
        if (!failed.exchange(true)) error = problem;
        return;
      }
      if (wrote) ++changed;
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
  std::vector<std::thread> workers;
  for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (auto& worker : workers) worker.join();
  written = changed;
  return !failed;
}

bool CreateFolder(const fs::path& folder, std::string& error) {
  std::error_code status;
  fs::create_directories(folder, status);
  if (status) {
    error = "cannot create " + Quoted(folder) + ": " + status.message();
    return false;
  }
  return true;
}

// Removes the photographs under `root` that `keep` does not list, and the folders left empty:
// a feature that left the catalogue, or changed its name, leaves no stale picture behind.
std::size_t RemoveStaleCloseups(const fs::path& root, const std::set<fs::path>& keep) {
  std::size_t removed = 0;
  std::error_code status;
  std::vector<fs::path> stale;
  std::vector<fs::path> folders;
  for (auto it = fs::recursive_directory_iterator(root, status);
       !status && it != fs::recursive_directory_iterator(); it.increment(status)) {
    if (it->is_directory(status)) {
      folders.push_back(it->path());
    } else if (it->is_regular_file(status) && it->path().extension() == kCloseupExtension &&
               !keep.count(it->path())) {
      stale.push_back(it->path());
    }
  }
  for (const auto& path : stale)
    if (fs::remove(path, status)) ++removed;
  // Deepest first, so that a folder emptied of empty folders goes too.
  std::sort(folders.rbegin(), folders.rend());
  for (const auto& folder : folders)
    if (fs::is_empty(folder, status) && !status) fs::remove(folder, status);
  return removed;
}

}  // namespace

bool BuildCloseupPhotos(const fs::path& dataSourceDir, const fs::path& runtimeRoot,
                        CloseupPhotosReport& report, std::string& error) {
  report = CloseupPhotosReport{};
  CatalogueBuild catalogue;
  if (!BuildCatalogue(dataSourceDir / "catalogue", catalogue, error)) return false;
  const std::vector<CatalogueEntry>& entries = catalogue.selection.entries;

  std::vector<GuidePictureRow> guideRows;
  const fs::path rowsPath = dataSourceDir / kGuidePictures;
  std::error_code status;
  if (fs::exists(rowsPath, status)) {
    std::string text;
    if (!ReadTextFile(rowsPath, std::size_t{1} << 20, text, error) ||
        !ParseGuidePictures(text, rowsPath.string(), guideRows, error))
      return false;
  }

  const fs::path reliefPath = dataSourceDir / kReliefMap;
  DecodedImage relief;
  if (!DecodeJpegFile(reliefPath, relief) || relief.channels != 3) {
    error = "cannot read the relief map " + Quoted(reliefPath);
    return false;
  }
  const EquirectangularMap map{relief.pixels.get(), relief.width, relief.height,
                               ImageRowBytes(relief.width, relief.channels)};
  const double mapKm = MapKmPerPixel(map);
  const MapPyramid pyramid(map);

  std::vector<std::string> skipped;
  const std::vector<PlannedCloseup> plan = PlanCloseups(entries, skipped);
  if (!CheckCloseupFolders(plan, error)) return false;

  std::vector<PictureJob> jobs;
  std::set<fs::path> folders;
  std::set<fs::path> closeupFiles;
  const fs::path closeupRoot = runtimeRoot / kCloseupsFolder;
  for (const PlannedCloseup& closeup : plan) {
    const double frame = CloseupFrameKm(closeup.sizeKm);
    PictureJob job;
    job.target = closeupRoot / closeup.folder / (closeup.fileName + kCloseupExtension);
    job.view = {closeup.latitudeDeg, closeup.longitudeDeg, frame,
                CloseupSide(frame, mapKm, kLargestCloseupSide)};
    job.markCentre = closeup.spacecraftSite;
    job.encipher = true;
    folders.insert(job.target.parent_path());
    closeupFiles.insert(job.target);
    jobs.push_back(std::move(job));
  }
  const fs::path guideRoot = runtimeRoot / "Guide";
  for (const CatalogueEntry& entry : entries) {
    if (entry.code != kLandingSiteCode) continue;
    PictureJob job;
    job.target = guideRoot / kLandingSitesChapter / LandingSitePictureName(entry.sourceName);
    job.view = {entry.latitudeDeg, entry.longitudeDeg, kLandingSiteGuideSide * mapKm / 2,
                kLandingSiteGuideSide};
    job.markCentre = true;
    folders.insert(job.target.parent_path());
    jobs.push_back(std::move(job));
  }
  std::vector<std::string> notes;  // Guide pictures framed otherwise than their rows ask
  std::map<fs::path, int> rowOf;   // Guide pictures asked for, by the line that asks
  for (const GuidePictureRow& row : guideRows) {
    const fs::path target = guideRoot / row.folder / row.file;
    const auto [earlier, added] = rowOf.emplace(target, row.line);
    if (!added || (row.folder == kLandingSitesChapter &&
                   std::any_of(jobs.begin(), jobs.end(),
                               [&](const PictureJob& job) { return job.target == target; }))) {
      error = rowsPath.string() + ":" + std::to_string(row.line) + ": " + row.folder + "/" +
              row.file + " is already made " +
              (added ? std::string("for a landing site")
                     : "by line " + std::to_string(earlier->second));
      return false;
    }
    const CatalogueEntry* entry = FindGuidePictureFeature(entries, row.feature);
    if (entry == nullptr) {
      error = rowsPath.string() + ":" + std::to_string(row.line) + ": the feature \"" +
              row.feature + "\" is not in the catalogue";
      return false;
    }
    const double frame =
        row.widthKm > 0 ? std::clamp(row.widthKm, kSmallestCloseupFrameKm, kWidestCloseupFrameKm)
                        : CloseupFrameKm(entry->sizeKm);
    if (row.widthKm > 0 && frame != row.widthKm) {
      char note[200];
      std::snprintf(note, sizeof note, "%s/%s is framed %.0f km wide, not %g", row.folder.c_str(),
                    row.file.c_str(), frame, row.widthKm);
      notes.push_back(note);
    }
    PictureJob job;
    job.target = target;
    job.view = {entry->latitudeDeg, entry->longitudeDeg, frame,
                CloseupSide(frame, mapKm, kLargestGuideSide)};
    job.markCentre = entry->featureType == kLandingSite;
    folders.insert(job.target.parent_path());
    jobs.push_back(std::move(job));
  }
  for (const fs::path& folder : folders)
    if (!CreateFolder(folder, error)) return false;

  // Only the pictures whose sources or settings changed since the last build are rendered.
  // Without a stamp of the map or of this program nothing counts as up to date.
  const std::string reliefStamp = FileStamp(reliefPath);
  const std::string programStamp = FileStamp(kThisProgram);
  PictureManifest manifest(closeupRoot / kManifestFile, reliefStamp.empty() || programStamp.empty()
                                                            ? std::string()
                                                            : std::string(kManifestVersion) + " " +
                                                                  reliefStamp + " " + programStamp);
  std::vector<PictureJob> outdated;
  for (const PictureJob& job : jobs)
    if (!manifest.UpToDate(job.target, SettingsOf(job))) outdated.push_back(job);
  if (!RunJobs(pyramid, outdated, report.written, error)) return false;
  for (const PictureJob& job : outdated) manifest.Record(job.target, SettingsOf(job));
  if (!manifest.Save(error)) return false;
  report.closeups = plan.size();
  report.folders = CloseupFolderCount(plan);
  report.guidePictures = jobs.size() - plan.size();
  report.removed = RemoveStaleCloseups(closeupRoot, closeupFiles);

  for (const auto& line : skipped) std::printf("close-ups: left out %s\n", line.c_str());
  for (const auto& line : notes) std::printf("close-ups: %s\n", line.c_str());
  std::printf(
      "close-ups: %zu close-ups in %zu folders, %zu Guide pictures (%zu files written, "
      "%zu stale close-ups removed)\n",
      report.closeups, report.folders, report.guidePictures, report.written, report.removed);
  return true;
}

}  // namespace cratera
