#pragma once

// The display filter: which catalogue features the map shows (the displayed list), the selected
// feature, the user subset read from a text list, and the searches by name (Find) and by
// proximity (Find Nearest).
//
// One object lives for the whole run beside the catalogue and the settings; the map draws its
// displayed list in order, identification and Find search it. It works on the live UserSubset
// and DisplayOptions records and keeps pointers into the catalogue's table: after the catalogue
// is loaded again, Reset() must run before the next use.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/feature_record.h"
#include "catalogue/visible_side.h"
#include "tools/display_options.h"
#include "tools/user_subset.h"

namespace cratera {

class Catalogue;

// RebuildDisplayList commands (a subset list file has its own entry points).
inline constexpr int kDropUserSubset = -1;  // forget the user subset, filter the whole catalogue
inline constexpr int kKeepUserSubset = 0;   // filter again, with the current subset if any

// FindFeature modes.
enum FindMode : int {
  kFindOrdinary = 1,        // the displayed list from its smallest feature, then as kFindAnywhere
  kFindExactMatch = 2,      // a whole name, over the catalogue or the displayed list
  kFindAnywhere = 4,        // the whole catalogue from its largest feature
  kFindNearestFeature = 12  // the feature nearest the selected one (no name)
};

// A longitude interval, degrees, both ends inclusive.
struct LongitudeRange {
  float min;
  float max;
};

// The sunlit longitudes for a colongitude (degrees, any value): from the terminator's longitude
// L (TerminatorFromColongitude, astronomy/colongitude.h) to the limb on the day side: −90..L when
// the night is east (colongitude in (90, 270]), L..90 otherwise.
[[nodiscard]] LongitudeRange AutomaticLongitudeRange(double colongitudeDeg);

// True when the type draws anything: a size outline, a label or a centre mark.
[[nodiscard]] bool TypeShowsSomething(const TypeAttributes& attributes);

// What the filter has to tell the user; the window layer installs message boxes. Each may be
// empty (nothing is shown).
struct FilterMessages {
  // A name of a subset list that is not in the catalogue (message 12902, the name as caption).
  // Returning false stops the reports for the rest of that list.
  std::function<bool(std::string_view name)> featureNotFound;
  // After a new subset was loaded, how many of its records the filter does not let through (> 0).
  std::function<void(int count)> subsetNotDisplayed;
  // The displayed list was rebuilt or grew (the status line counts it).
  std::function<void()> listChanged;
};

// The state of the Find dialog that other parts read and write: the name box (identification
// copies the identified name into it) and the chosen type, as a type-menu position (0 = "All
// Features").
struct FindBox {
  std::string text;      // Windows-1252, at most 255 bytes
  int typePosition = 0;  // 0..13
};

class DisplayFilter {
 public:
  // All three must outlive the object.
  DisplayFilter(const Catalogue& catalogue, UserSubset& subset, DisplayOptions& options);

  void SetMessages(FilterMessages messages) { messages_ = std::move(messages); }
  FilterMessages& messages() { return messages_; }

  // ---- The displayed list ----

  // The records the map draws, in drawing order (size order, largest first, then any records
  // added by AddToDisplayList).
  std::span<const FeatureRecord* const> displayed() const { return displayed_; }
  int displayedCount() const { return static_cast<int>(displayed_.size()); }

  // Rebuilds the list: kDropUserSubset forgets the user subset first; kKeepUserSubset keeps it.
  // With a user subset its records are tested in size order, else every catalogue record in
  // table order. Returns 0, or 1 when the list cannot be allocated (after reporting "No memory
  // error while filtering"; the list is then empty).
  [[nodiscard]] int RebuildDisplayList(int command);

  // File/Open List: reads the text file (one feature name per line) as the new user subset and
  // filters it. A file that cannot be read, or that names no catalogue feature, leaves the
  // current subset in force. Returns as RebuildDisplayList.
  [[nodiscard]] int RebuildDisplayListFromFile(const std::filesystem::path& path);
  // The same from names already read: each is found by exact name over the whole catalogue, else
  // anywhere in a name; unknown names are reported, duplicates kept once, the subset sorted by
  // size, largest first; then it is filtered and the records left out are reported.
  [[nodiscard]] int RebuildDisplayListFromNames(std::span<const std::string> names);

  // The filter test: visible side, longitude range, latitude range, type shown, crater size band,
  // first letter of the name (without regard to case).
  [[nodiscard]] bool PassesFilter(const FeatureRecord& record) const;

  // Appends a record that is not yet in the list and makes its type show something (the label is
  // switched on when the type shows neither outline, label nor mark).
  void AddToDisplayList(const FeatureRecord* record);
  [[nodiscard]] bool IsInDisplayList(const FeatureRecord* record) const;

  // ---- The filter's geometry ----

  // The side the map shows (a photograph set may show the far side). The filter keeps the one
  // flag; the map geometry is made with it and sets it, and the filter test and Find read it.
  VisibleSide& visibleSide() { return visibleSide_; }
  const VisibleSide& visibleSide() const { return visibleSide_; }
  // −100 < longitude < 100 (strictly) on the near side, the opposite on the far side.
  [[nodiscard]] bool IsOnVisibleSide(const FeatureRecord& record) const {
    return visibleSide_.Shows(record);
  }

  // The longitude range in force: the subset's, or −90..90 for a manual range whose minimum is
  // not below its maximum.
  [[nodiscard]] LongitudeRange EffectiveLongitudeRange() const;
  // The "shown" test of picking over the displayed list: longitude within that range.
  [[nodiscard]] bool InLongitudeRange(const FeatureRecord& record) const;

  // With "Longitude Automatic" on, sets the subset's longitude range to the sunlit side for the
  // colongitude; otherwise nothing.
  void ApplyAutomaticLongitudeRange(double colongitudeDeg);
  // The recompute pipeline's step: the automatic range, then RebuildDisplayList(kKeepUserSubset).
  void Refilter(double colongitudeDeg);

  // ---- The user subset ----

  bool hasUserSubset() const { return hasUserSubset_; }
  std::span<const FeatureRecord* const> userSubsetList() const { return userSubset_; }

  // ---- The selected feature ----

  const FeatureRecord* selected() const { return selected_; }
  // `byUser`: the selection was made by a direct action (Find, a list, a click), as opposed to
  // live identification.
  void SetSelected(const FeatureRecord* record, bool byUser = true) {
    selected_ = record;
    userSelection_ = record != nullptr && byUser;
  }
  void ClearSelection() { SetSelected(nullptr, false); }
  bool userSelection() const { return userSelection_; }
  void SetUserSelection(bool byUser) { userSelection_ = byUser; }

  // ---- Searches ----

  // Finds a feature by name (modes 1, 2, 4) or the one nearest the selected feature (mode 12,
  // which beeps and finds nothing without a selection). `typeCode` limits the search when
  // `restrictToType`; `wholeCatalogue` chooses the catalogue over the displayed list in modes 2
  // and 12. A name search that finds nothing tries the alternate names. nullptr when none.
  [[nodiscard]] const FeatureRecord* FindFeature(std::string_view text, int mode, int typeCode,
                                                 bool restrictToType, bool wholeCatalogue) const;
  // Edit/Find Nearest: mode 12 over the displayed list.
  [[nodiscard]] const FeatureRecord* FindNearest() const;

  FindBox& findBox() { return findBox_; }
  const FindBox& findBox() const { return findBox_; }

  // ---- Lifetime ----

  // Forgets every pointer into the catalogue (list, subset, selection); after a reload.
  void Reset();

  const Catalogue& catalogue() const { return catalogue_; }
  UserSubset& subset() { return subset_; }
  const UserSubset& subset() const { return subset_; }
  DisplayOptions& options() { return options_; }

 private:
  bool EnsureCapacity();
  void FilterInto(std::span<const FeatureRecord* const> candidates);
  void FilterCatalogue();
  const FeatureRecord* FindByName(std::string_view text, int mode, int typeCode,
                                  bool restrictToType, bool wholeCatalogue) const;
  const FeatureRecord* FindNearestTo(const FeatureRecord& from, bool wholeCatalogue) const;
  void NotifyListChanged() const;

  const Catalogue& catalogue_;
  UserSubset& subset_;
  DisplayOptions& options_;
  FilterMessages messages_;

  std::vector<const FeatureRecord*> displayed_;
  std::vector<const FeatureRecord*> userSubset_;
  bool hasUserSubset_ = false;
  VisibleSide visibleSide_;

  const FeatureRecord* selected_ = nullptr;
  bool userSelection_ = false;
  FindBox findBox_;
};

}  // namespace cratera
