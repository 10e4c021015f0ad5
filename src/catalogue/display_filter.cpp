#include "catalogue/display_filter.h"

#include <algorithm>
#include <array>
#include <new>

#include "astronomy/colongitude.h"
#include "catalogue/catalogue.h"
#include "catalogue/feature_names.h"
#include "catalogue/feature_types.h"
#include "catalogue/feature_values.h"
#include "catalogue/subset_list.h"
#include "shell/alerts.h"
#include "shell/beep.h"

namespace cratera {
namespace {

// Find Nearest takes nothing at or beyond this squared distance (degrees²).
constexpr double kNearestLimit = 1000000.0;

// The searches' name test: `text` anywhere in the name, A-Z as a-z; with `folding`, the name
// with its accents folded is tried when the plain name does not match.
bool NameMatches(const FeatureRecord& record, std::string_view text, bool folding) {
  if (NameContains(NameText(record), text)) return true;
  if (!folding) return false;
  std::array<uint8_t, 32> folded = record.name;
  folded[0] = static_cast<uint8_t>(std::min<int>(folded[0], kMaxFeatureNameLength));
  if (!FoldAccents(folded)) return false;
  return NameContains({reinterpret_cast<const char*>(folded.data() + 1), folded[0]}, text);
}

// The first letter of a length-prefixed bound, as a capital; an empty bound leaves that end open.
unsigned char BoundByte(const unsigned char (&bound)[kNameBoundSize], unsigned char open) {
  return bound[0] == 0 ? open : CapitalLetter(bound[1]);
}

}  // namespace

LongitudeRange AutomaticLongitudeRange(double colongitudeDeg) {
  const TerminatorPlace place = TerminatorFromColongitude(colongitudeDeg);
  const auto terminator = static_cast<float>(place.longitudeDeg);
  const bool nightEast = place.nightLimbDeg > 0;
  return nightEast ? LongitudeRange{-90.0f, terminator} : LongitudeRange{terminator, 90.0f};
}

bool TypeShowsSomething(const TypeAttributes& attributes) {
  return attributes.showSize != 0 || attributes.showLabel != 0 || attributes.markKind != 0;
}

DisplayFilter::DisplayFilter(const Catalogue& catalogue, UserSubset& subset,
                             DisplayOptions& options)
    : catalogue_(catalogue), subset_(subset), options_(options) {}

// ---- The filter ----

LongitudeRange DisplayFilter::EffectiveLongitudeRange() const {
  if (!options_.longitudeAutomatic && !(subset_.longitudeMin < subset_.longitudeMax))
    return {-90.0f, 90.0f};
  return {subset_.longitudeMin, subset_.longitudeMax};
}

bool DisplayFilter::InLongitudeRange(const FeatureRecord& record) const {
  const LongitudeRange range = EffectiveLongitudeRange();
  return record.longitude >= range.min && record.longitude <= range.max;
}

bool DisplayFilter::PassesFilter(const FeatureRecord& record) const {
  if (!IsOnVisibleSide(record) || !InLongitudeRange(record)) return false;
  if (subset_.latitudeRangeOn &&
      (record.latitude < subset_.latitudeMin || record.latitude > subset_.latitudeMax))
    return false;
  if (record.featureType >= kTypeAttributesCount ||
      !TypeShowsSomething(subset_.typeAttributes[record.featureType]))
    return false;

  if (record.featureType == kCrater) {
    const float diameter = record.diameterKm;
    bool pass = true;
    if (subset_.sizeAboveOn) {
      pass = diameter > subset_.sizeAbove;
      if (subset_.sizeBelowOn) {
        // Bounds the wrong way round describe the sizes outside the band between them.
        if (subset_.sizeAbove > subset_.sizeBelow)
          pass = pass || diameter < subset_.sizeBelow;
        else
          pass = pass && diameter < subset_.sizeBelow;
      }
    } else if (subset_.sizeBelowOn) {
      pass = diameter < subset_.sizeBelow;
    }
    if (!pass) return false;
  }

  if (subset_.nameRangeOn) {
    // Without regard to case: the names that begin in lower case (da Vinci, von Braun) count
    // under their capital.
    const std::string_view name = NameText(record);
    const unsigned char first =
        name.empty() ? 0 : CapitalLetter(static_cast<unsigned char>(name[0]));
    if (first < BoundByte(subset_.nameFrom, 0x00) || first > BoundByte(subset_.nameTo, 0xFF))
      return false;
  }
  return true;
}

void DisplayFilter::ApplyAutomaticLongitudeRange(double colongitudeDeg) {
  if (!options_.longitudeAutomatic) return;
  const LongitudeRange range = AutomaticLongitudeRange(colongitudeDeg);
  subset_.longitudeMin = range.min;
  subset_.longitudeMax = range.max;
}

void DisplayFilter::Refilter(double colongitudeDeg) {
  ApplyAutomaticLongitudeRange(colongitudeDeg);
  (void)RebuildDisplayList(kKeepUserSubset);
}

// ---- The displayed list ----

bool DisplayFilter::EnsureCapacity() {
  // Room for every record once: AddToDisplayList never needs more, so the list never moves while
  // the map walks it.
  const std::size_t needed = static_cast<std::size_t>(catalogue_.count());
  if (displayed_.capacity() >= needed) return true;
  try {
    displayed_.reserve(needed);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void DisplayFilter::NotifyListChanged() const {
  if (messages_.listChanged) messages_.listChanged();
}

void DisplayFilter::FilterInto(std::span<const FeatureRecord* const> candidates) {
  for (const FeatureRecord* record : candidates)
    if (PassesFilter(*record)) displayed_.push_back(record);
}

void DisplayFilter::FilterCatalogue() {
  for (const FeatureRecord& record : catalogue_.records())
    if (PassesFilter(record)) displayed_.push_back(&record);
}

int DisplayFilter::RebuildDisplayList(int command) {
  if (command == kDropUserSubset) {
    userSubset_.clear();
    hasUserSubset_ = false;
  }
  displayed_.clear();
  if (!EnsureCapacity()) {
    reportProblem("No memory error while filtering");
    NotifyListChanged();
    return 1;
  }
  if (hasUserSubset_)
    FilterInto(userSubset_);
  else
    FilterCatalogue();
  NotifyListChanged();
  return 0;
}

int DisplayFilter::RebuildDisplayListFromFile(const std::filesystem::path& path) {
  const std::optional<std::vector<std::string>> names = ReadSubsetListFile(path);
  if (!names) return RebuildDisplayList(kKeepUserSubset);
  return RebuildDisplayListFromNames(*names);
}

int DisplayFilter::RebuildDisplayListFromNames(std::span<const std::string> names) {
  const std::span<const FeatureRecord> records = catalogue_.records();
  std::vector<bool> taken(records.size(), false);
  std::vector<const FeatureRecord*> found;
  bool reporting = true;
  for (const std::string& name : names) {
    const FeatureRecord* record = FindFeature(name, kFindExactMatch, 0, false, true);
    if (record == nullptr) record = FindFeature(name, kFindAnywhere, 0, false, true);
    if (record == nullptr) {
      if (reporting && messages_.featureNotFound) reporting = messages_.featureNotFound(name);
      continue;
    }
    const auto index = static_cast<std::size_t>(record - records.data());
    if (index >= records.size() || taken[index]) continue;
    taken[index] = true;
    found.push_back(record);
  }
  // A list that names nothing known leaves the display as it was.
  if (found.empty()) return RebuildDisplayList(kKeepUserSubset);

  std::stable_sort(found.begin(), found.end(), [](const FeatureRecord* a, const FeatureRecord* b) {
    return a->diameterKm > b->diameterKm;
  });
  userSubset_ = std::move(found);
  hasUserSubset_ = true;
  const int status = RebuildDisplayList(kKeepUserSubset);
  if (status != 0) return status;
  const int left = static_cast<int>(userSubset_.size()) - displayedCount();
  if (left > 0 && messages_.subsetNotDisplayed) messages_.subsetNotDisplayed(left);
  return 0;
}

void DisplayFilter::AddToDisplayList(const FeatureRecord* record) {
  if (record == nullptr) return;
  if (!IsInDisplayList(record)) {
    if (!EnsureCapacity()) {
      reportProblem("No memory error while filtering");
      return;
    }
    displayed_.push_back(record);
    NotifyListChanged();
  }
  if (record->featureType < kTypeAttributesCount) {
    TypeAttributes& type = subset_.typeAttributes[record->featureType];
    if (!TypeShowsSomething(type)) type.showLabel = 1;
  }
}

bool DisplayFilter::IsInDisplayList(const FeatureRecord* record) const {
  return record != nullptr &&
         std::find(displayed_.begin(), displayed_.end(), record) != displayed_.end();
}

// ---- Searches ----

const FeatureRecord* DisplayFilter::FindFeature(std::string_view text, int mode, int typeCode,
                                                bool restrictToType, bool wholeCatalogue) const {
  if (mode == kFindNearestFeature) {
    if (selected_ == nullptr) {
      beep();
      return nullptr;
    }
    return FindNearestTo(*selected_, wholeCatalogue);
  }
  if (mode != kFindOrdinary && mode != kFindExactMatch && mode != kFindAnywhere) return nullptr;
  return FindByName(text, mode, typeCode, restrictToType, wholeCatalogue);
}

const FeatureRecord* DisplayFilter::FindNearest() const {
  return FindFeature({}, kFindNearestFeature, 0, false, false);
}

const FeatureRecord* DisplayFilter::FindByName(std::string_view text, int mode, int typeCode,
                                               bool restrictToType, bool wholeCatalogue) const {
  const auto qualifies = [&](const FeatureRecord& record) {
    return !restrictToType || record.featureType == typeCode;
  };
  const FeatureRecord* lastExamined = nullptr;

  if (mode == kFindExactMatch) {
    const auto exact = [&](const FeatureRecord& record) {
      lastExamined = &record;
      return qualifies(record) && NameText(record).size() == text.size() &&
             NameMatches(record, text, true);
    };
    if (wholeCatalogue) {
      for (const FeatureRecord& record : catalogue_.records())
        if (exact(record)) return &record;
    } else {
      for (const FeatureRecord* record : displayed_)
        if (exact(*record)) return record;
    }
  } else {
    if (mode == kFindOrdinary) {
      // From the smallest displayed feature up: the small feature the user is looking at wins
      // over a large one that merely contains the text.
      for (auto it = displayed_.rbegin(); it != displayed_.rend(); ++it) {
        lastExamined = *it;
        if (qualifies(**it) && NameMatches(**it, text, false)) return *it;
      }
    }
    for (const FeatureRecord& record : catalogue_.records()) {
      lastExamined = &record;
      if (qualifies(record) && NameMatches(record, text, true)) return &record;
    }
  }

  // The alternate names are searched only when the last record examined passed the type test.
  if (restrictToType && (lastExamined == nullptr || !qualifies(*lastExamined))) return nullptr;
  return FindByAlternateName(catalogue_, text);
}

const FeatureRecord* DisplayFilter::FindNearestTo(const FeatureRecord& from,
                                                  bool wholeCatalogue) const {
  const FeatureRecord* best = nullptr;
  double bestDistance = kNearestLimit;
  const auto consider = [&](const FeatureRecord& record) {
    if (&record == &from) return;
    const double dLatitude = static_cast<double>(record.latitude) - from.latitude;
    const double dLongitude = static_cast<double>(record.longitude) - from.longitude;
    const double distance = dLatitude * dLatitude + dLongitude * dLongitude;
    if (distance < bestDistance) {  // strictly: the first met wins a tie
      bestDistance = distance;
      best = &record;
    }
  };
  if (wholeCatalogue) {
    for (const FeatureRecord& record : catalogue_.records()) consider(record);
  } else {
    for (const FeatureRecord* record : displayed_) consider(*record);
  }
  return best;
}

// ---- Lifetime ----

void DisplayFilter::Reset() {
  displayed_.clear();
  displayed_.shrink_to_fit();
  userSubset_.clear();
  hasUserSubset_ = false;
  selected_ = nullptr;
  userSelection_ = false;
}

}  // namespace cratera
