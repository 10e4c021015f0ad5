// The list windows' layout and keys, the features near the terminator and the History.

#include "windows/feature_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/feature_values.h"

namespace cratera {
namespace {

FeatureRecord Feature(const std::string& name, float latitude, float longitude) {
  FeatureRecord f;
  SetName(f, name);
  f.latitude = latitude;
  f.longitude = longitude;
  return f;
}

std::vector<std::string> Names(const std::vector<const FeatureRecord*>& features) {
  std::vector<std::string> names;
  for (const FeatureRecord* f : features) names.emplace_back(NameText(*f));
  return names;
}

TEST(FeatureListsTest, FeaturesWithinOneDegreeOfTheTerminatorAreListed) {
  const std::vector<FeatureRecord> catalogue = {
      Feature("West", 0, -31), Feature("Edge West", 5, -21), Feature("Inside", -5, -20.5f),
      Feature("Edge East", 2, -19), Feature("East", 0, -18.99f), Feature("Far", 0, 40),
  };
  struct Case {
    double terminator;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      {-20, {"Edge West", "Inside", "Edge East"}},  // exactly 1° away on both sides
      {-25, {}},                                    // nothing within 1°
      {-30, {"West"}},
      {39.5, {"Far"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(FeaturesNearTerminator(catalogue, c.terminator)), c.listed) << c.terminator;
}

TEST(FeatureListsTest, ListsSortNorthernmostFirstOrByNameInByteOrder) {
  const std::vector<FeatureRecord> catalogue = {
      Feature("bessel", -10, 0), Feature("Aristillus", 33, 0), Feature("Zeno", 45, 0),
      Feature("Abulfeda", -14, 0)};
  std::vector<const FeatureRecord*> list = FeaturesNearTerminator(catalogue, 0);
  SortByLatitude(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Zeno", "Aristillus", "bessel", "Abulfeda"}));
  SortByName(list);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Abulfeda", "Aristillus", "Zeno", "bessel"}));
}

TEST(FeatureListsTest, RowsAndTheSelectionBandFollowTheScroll) {
  const ListLayout layout = ListLayout::History(12);  // line 15, margin 24
  ASSERT_EQ(layout.lineHeight, 15);
  ASSERT_EQ(layout.topMargin, 24);
  struct Case {
    int y, scrollOffset, row;
  };
  const Case clicks[] = {{23, 0, 0}, {24, 0, 1}, {38, 0, 1}, {39, 0, 2}, {24, 44, 3}, {40, 45, 5}};
  for (const Case& c : clicks)
    EXPECT_EQ(layout.RowAt(c.y, c.scrollOffset), c.row) << c.y << " " << c.scrollOffset;
  const Case bands[] = {{24, 0, 1}, {39, 0, 2}, {-1, 30, 2}, {24, 30, 3}};
  for (const Case& c : bands)
    EXPECT_EQ(layout.BandTop(c.row, c.scrollOffset), c.y) << c.row << " " << c.scrollOffset;
  EXPECT_EQ(ListLayout::TerminatorList(12).topMargin, 25);
  EXPECT_EQ(ListLayout::Favorites(9).topMargin, 24);
  EXPECT_EQ(ListLayout::History(12).RuleY(), 24);
  EXPECT_EQ(ListLayout::History(16).RuleY(), 25);
  EXPECT_EQ(layout.ContentHeight(3), 84);
}

TEST(FeatureListsTest, HistoryKeepsEachFeatureOnceAndDropsTheOldestAtTheTwoHundredAndFirst) {
  std::vector<FeatureRecord> catalogue(kHistoryCapacity + 1);
  for (size_t i = 0; i < catalogue.size(); ++i) SetName(catalogue[i], "F" + std::to_string(i));
  FeatureHistory history;
  for (int i = 0; i < kHistoryCapacity; ++i)
    ASSERT_EQ(history.Add(&catalogue[i]), FeatureHistory::Added::kAdded);
  // Going to a listed feature again (a click on its row) neither moves nor repeats it.
  EXPECT_EQ(history.Add(&catalogue[5]), FeatureHistory::Added::kAlreadyListed);
  EXPECT_EQ(history.Add(&catalogue[kHistoryCapacity - 1]), FeatureHistory::Added::kAlreadyListed);
  EXPECT_EQ(history.shown()[5], &catalogue[5]);
  EXPECT_EQ(history.count(), kHistoryCapacity);

  EXPECT_EQ(history.Add(&catalogue[kHistoryCapacity]),
            FeatureHistory::Added::kAddedDroppingOldest);
  EXPECT_EQ(history.count(), kHistoryCapacity);
  EXPECT_EQ(history.shown().front(), &catalogue[1]);
  EXPECT_EQ(history.shown().back(), &catalogue[kHistoryCapacity]);
  EXPECT_EQ(history.entered(), history.shown());
}

TEST(FeatureListsTest, HistoryShowsByNameAndBackInTheOrderOfEntry) {
  const std::vector<FeatureRecord> catalogue = {Feature("Plato", 0, 0), Feature("Copernicus", 0, 0),
                                                Feature("Tycho", 0, 0)};
  FeatureHistory history;
  history.Add(&catalogue[0]);
  history.Add(&catalogue[1]);
  history.SetAlphabetical(true);
  history.Add(&catalogue[2]);
  EXPECT_EQ(Names(history.shown()), (std::vector<std::string>{"Copernicus", "Plato", "Tycho"}));
  history.SetAlphabetical(false);
  EXPECT_EQ(Names(history.shown()), (std::vector<std::string>{"Plato", "Copernicus", "Tycho"}));
}

TEST(FeatureListsTest, HistoryKeysAskForRowsThatAreClampedToTheList) {
  const std::vector<FeatureRecord> catalogue = {Feature("A", 0, 0), Feature("B", 0, 0),
                                                Feature("C", 0, 0)};
  FeatureHistory history;
  EXPECT_EQ(history.AtClampedRow(1), nullptr);
  for (const FeatureRecord& f : catalogue) history.Add(&f);
  struct Case {
    int selected, key, requested;
    const FeatureRecord* shown;
  };
  const Case cases[] = {
      {2, kListKeyPageUp, -2, &catalogue[0]},  // Page Up from row 2 ends on row 1
      {2, kListKeyPageDown, 6, &catalogue[2]},
      {3, kListKeyHome, 1, &catalogue[0]},
      {2, kListKeyUp, 1, &catalogue[0]},
      {2, kListKeyDown, 3, &catalogue[2]},
      {2, 'X', 2, &catalogue[1]},
  };
  for (const Case& c : cases) {
    const int row = RequestedRow(c.selected, c.key);
    EXPECT_EQ(row, c.requested) << c.key;
    EXPECT_EQ(history.AtClampedRow(row), c.shown) << c.key;
  }
}

}  // namespace
}  // namespace cratera
