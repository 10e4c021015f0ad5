#include "windows/feature_lists.h"

#include <algorithm>

#include "catalogue/feature_values.h"

namespace cratera {

ListLayout ListLayout::TerminatorList(int textSize) {
  const int h = textSize + 3;
  return {h, h + 10};
}

ListLayout ListLayout::History(int textSize) {
  const int h = textSize + 3;
  return {h, h + 9};
}

ListLayout ListLayout::Favorites(int textSize) {
  const int h = textSize + 3;
  return {h, std::max(24, h + 9)};
}

int ListLayout::BandTop(int row, int scrollOffset) const {
  const int y = (row - 1) * lineHeight + topMargin - FirstEntry(scrollOffset) * lineHeight;
  return y < topMargin ? -1 : y;
}

int ListLayout::RowAt(int y, int scrollOffset) const {
  if (y < topMargin) return 0;
  return FirstEntry(scrollOffset) + (y - topMargin) / lineHeight + 1;
}

int RequestedRow(int selected, int key) {
  switch (key) {
    case kListKeyPageUp: return selected - 4;
    case kListKeyPageDown: return selected + 4;
    case kListKeyHome: return 1;
    case kListKeyUp: return selected - 1;
    case kListKeyDown: return selected + 1;
    default: return selected;
  }
}

bool NameBefore(const FeatureRecord* a, const FeatureRecord* b) {
  return NameText(*a) < NameText(*b);
}

std::vector<const FeatureRecord*> FeaturesNearTerminator(std::span<const FeatureRecord> catalogue,
                                                         double terminatorLongitude) {
  std::vector<const FeatureRecord*> found;
  found.reserve(catalogue.size());
  for (const FeatureRecord& f : catalogue)
    if (terminatorLongitude - 1 <= f.longitude && f.longitude <= terminatorLongitude + 1)
      found.push_back(&f);
  found.shrink_to_fit();
  return found;
}

void SortByLatitude(std::vector<const FeatureRecord*>& features) {
  std::stable_sort(features.begin(), features.end(),
                   [](const FeatureRecord* a, const FeatureRecord* b) {
                     return a->latitude > b->latitude;
                   });
}

void SortByName(std::vector<const FeatureRecord*>& features) {
  std::stable_sort(features.begin(), features.end(), NameBefore);
}

FeatureHistory::Added FeatureHistory::Add(const FeatureRecord* feature) {
  if (std::find(entered_.begin(), entered_.end(), feature) != entered_.end())
    return Added::kAlreadyListed;
  Added added = Added::kAdded;
  if (!entered_.empty() && entered_.size() % kHistoryCapacity == 0) {
    const FeatureRecord* oldest = entered_.front();
    entered_.erase(entered_.begin());
    shown_.erase(std::find(shown_.begin(), shown_.end(), oldest));
    added = Added::kAddedDroppingOldest;
  }
  entered_.push_back(feature);
  shown_.push_back(feature);
  if (alphabetical_) SortByName(shown_);
  return added;
}

void FeatureHistory::SetAlphabetical(bool alphabetical) {
  alphabetical_ = alphabetical;
  if (alphabetical_) SortByName(shown_);
  else shown_ = entered_;
}

const FeatureRecord* FeatureHistory::AtClampedRow(int row) const {
  if (shown_.empty()) return nullptr;
  return shown_[std::clamp(row, 1, count()) - 1];
}

void FeatureHistory::Clear() {
  shown_.clear();
  entered_.clear();
}

}  // namespace cratera
