#pragma once

// The list windows (Terminator List, History, Favorites): one column of names under a header and
// a rule, scrolled by whole lines, with a selection band; and the two feature lists — the
// features near the terminator and the features the user has gone to.

#include <cstdint>
#include <span>
#include <vector>

#include "catalogue/feature_record.h"

namespace cratera {

// Folded key codes the list windows answer.
enum ListKey : int {
  kListKeyPageUp = 0x21,
  kListKeyPageDown = 0x22,
  kListKeyHome = 0x24,
  kListKeyUp = 0x26,
  kListKeyDown = 0x28,
};

// Where the rows of a list window go, from its line height and top margin.
struct ListLayout {
  int lineHeight = 0;  // text size + 3
  int topMargin = 0;   // y of the first row's baseline origin

  // Terminator List: line height + 10; History: line height + 9; Favorites: the same, at least 24.
  static ListLayout TerminatorList(int textSize);
  static ListLayout History(int textSize);
  static ListLayout Favorites(int textSize);

  // The y of the rule under the header.
  int RuleY() const { return lineHeight < 19 ? 24 : lineHeight + 6; }
  // Index of the first entry drawn.
  int FirstEntry(int scrollOffset) const { return scrollOffset / lineHeight; }
  // Top of the selection band of 1-based `row`, or -1 when it is above the list.
  int BandTop(int row, int scrollOffset) const;
  // Baseline of the entry `index` (0-based) drawn from the first visible entry.
  int RowBaseline(int index, int scrollOffset) const {
    return topMargin + (index - FirstEntry(scrollOffset) + 1) * lineHeight;
  }
  // The 1-based row under y, or 0 for a click on the header.
  int RowAt(int y, int scrollOffset) const;
  int ContentHeight(int entries) const { return (entries + 1) * lineHeight + topMargin; }
};

// The row a History or Favorites key asks for from `selected`; returns `selected` for keys the
// list does not answer.
int RequestedRow(int selected, int key);

// Names in byte order (upper case before lower case).
bool NameBefore(const FeatureRecord* a, const FeatureRecord* b);

// Every feature whose longitude is within 1° of `terminatorLongitude` (both in degrees), in
// catalogue order.
std::vector<const FeatureRecord*> FeaturesNearTerminator(std::span<const FeatureRecord> catalogue,
                                                         double terminatorLongitude);
// Northernmost first (stable), or by name.
void SortByLatitude(std::vector<const FeatureRecord*>& features);
void SortByName(std::vector<const FeatureRecord*>& features);

inline constexpr int kHistoryCapacity = 200;

// The features gone to, each at most once: the displayed order (entry or name) and the order of
// entry.
class FeatureHistory {
 public:
  enum class Added { kAlreadyListed, kAdded, kAddedDroppingOldest };
  // Appends `feature` unless it is already listed; the list full, the oldest entry goes first.
  Added Add(const FeatureRecord* feature);
  // Shows the list by name or in the order of entry.
  void SetAlphabetical(bool alphabetical);
  bool alphabetical() const { return alphabetical_; }
  const std::vector<const FeatureRecord*>& shown() const { return shown_; }
  const std::vector<const FeatureRecord*>& entered() const { return entered_; }
  int count() const { return static_cast<int>(shown_.size()); }
  // The feature of 1-based `row` clamped to the list, or nullptr for an empty list.
  const FeatureRecord* AtClampedRow(int row) const;
  void Clear();

 private:
  std::vector<const FeatureRecord*> shown_;
  std::vector<const FeatureRecord*> entered_;
  bool alphabetical_ = false;
};

}  // namespace cratera
