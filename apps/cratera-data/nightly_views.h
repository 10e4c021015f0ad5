#pragma once

// The Guide's nightly views: for each whole day 1..27 of the Moon's age, a page (or two) on what
// the Moon shows that night, written into "Guide/Nightly Views/Day N/" beside the picture of the
// Moon at that age ("Moon.jpg", drawn by the picture tool). The sky of a day is an average over
// many lunations, so that the pages hold for any month: the colongitude and the lit fraction
// wander by a few degrees and per cent from one lunation to the next.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "catalogue/feature_record.h"

namespace cratera {

class Catalogue;

inline constexpr int kFirstNightlyDay = 1;
inline constexpr int kLastNightlyDay = 27;
// The most features a night lists, and how many go on a page before a second one is opened.
inline constexpr std::size_t kMaxNightlyFeatures = 16;
inline constexpr std::size_t kFeaturesPerNightlyPage = 8;
// The low Sun that shows relief: the altitude band, degrees.
inline constexpr double kLowSunMinDeg = 0.0;
inline constexpr double kLowSunMaxDeg = 12.0;

// The Moon at an age of `day` whole days, averaged over many lunations.
struct NightlySky {
  int day = 0;
  double colongitudeDeg = 0;       // [0, 360)
  double illuminatedFraction = 0;  // 0..1
  // Where the Sun is rising (morning terminator) and setting (evening terminator): selenographic
  // longitudes, east positive, in (-180, 180].
  double morningTerminatorDeg = 0;
  double eveningTerminatorDeg = 0;
};

// The mean sky of a day, from the program's colongitude and phase computations at `day` days
// after each of 235 new Moons (19 years, a whole Metonic cycle).
NightlySky MeanNightlySky(int day);

// Longitude (east positive, in (-180, 180]) of the morning terminator for a colongitude: the
// Sun rises at longitude −colongitude.
double MorningTerminatorLongitude(double colongitudeDeg);

// The Sun's altitude in degrees above the horizon of a point of the Moon (latitude and
// longitude in degrees, east positive) for a colongitude and the Sun's selenographic latitude:
// sin h = sin b0 sin φ + cos b0 cos φ sin(c + λ). Negative: night.
double SunAltitudeDeg(double colongitudeDeg, double sunLatitudeDeg, double latitudeDeg,
                      double longitudeDeg);

// A feature chosen for a night: in low Sun, in the morning (Sun rising) or in the evening.
struct NightlyFeature {
  const FeatureRecord* record = nullptr;
  double sunAltitudeDeg = 0;
  bool evening = false;
};

// The showpieces in low Sun (kLowSunMinDeg..kLowSunMaxDeg) on a night: the most interesting
// first (the "Best 100" list and the rarer levels, then the largest maria and craters, then
// the rest of the "Fascinating" features by size), at most `maxCount`, then ordered from north
// to south as the eye runs down the terminator. Landing sites (too small to see) and features
// near the poles (where the Sun is always low) are left out.
std::vector<NightlyFeature> ChooseNightlyFeatures(std::span<const FeatureRecord> records,
                                                  const NightlySky& sky, std::size_t maxCount);

// The plain markup of the day's pages (one, or two when the night lists many features).
std::vector<std::string> NightlyViewPages(const NightlySky& sky,
                                          const std::vector<NightlyFeature>& features);

// The glossary terms the pages link to (each to the Definitions page of its initial).
std::span<const char* const> NightlyGlossaryTerms();

// The folder of a day's pages and picture under the runtime tree `out`.
std::filesystem::path NightlyViewFolder(const std::filesystem::path& out, int day);

// Reads the catalogue already built under `out`/Datafiles and writes every day's pages,
// enciphered, into `out`/Guide/Nightly Views/Day N/ (pages a previous build left beyond the new
// count are removed). False with `error` set when the catalogue cannot be read or a page cannot
// be written.
[[nodiscard]] bool BuildNightlyViews(const std::filesystem::path& out, std::string& error);

}  // namespace cratera
