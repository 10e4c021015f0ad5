// Labels that avoid each other: the order of a label's places, the priority of labels, and a
// dense synthetic catalogue whose kept labels never overlap and stay beside their features.

#include "mapview/label_declutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace cratera {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A label of `width` × 12 pixels around the point, at position code `code` (3 × 3 grid).
Rect BoxAround(Point at, int code, int width) {
  const int column = code % 3;
  const int row = code / 3;
  const int left = column == 0 ? at.x - 4 - width : column == 1 ? at.x - width / 2 : at.x + 4;
  const int top = row == 0 ? at.y - 16 : row == 1 ? at.y - 6 : at.y + 4;
  return Rect{left, top, left + width, top + 12};
}

TEST(LabelPlaceOrderTest, StartsAtTheStoredCodeTurnsOutwardAndEndsOnTheFeature) {
  for (int stored = 0; stored < kLabelPlaces; ++stored) {
    const std::array<int, kLabelPlaces> order = LabelPlaceOrder(stored);
    std::array<int, kLabelPlaces> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::array<int, kLabelPlaces>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << stored;
    EXPECT_EQ(order[0], stored);
    if (stored != 4) {
      EXPECT_EQ(order[8], 4) << stored;
    }
  }
  // Upper right: above and right (45 degrees away) next, lower left (opposite) before the centre.
  const std::array<int, kLabelPlaces> upperRight = LabelPlaceOrder(2);
  EXPECT_EQ(upperRight[1], 1);
  EXPECT_EQ(upperRight[2], 5);
  EXPECT_EQ(upperRight[7], 6);
  // A code out of range counts as the upper left.
  EXPECT_EQ(LabelPlaceOrder(12)[0], 0);
}

struct PriorityCase {
  const char* name;
  LabelCandidate first;
  LabelCandidate second;
  int winner;  // the index that keeps the only place
};

TEST(DeclutterLabelsTest, TheMoreInterestingThenTheLargerThenTheEarlierLabelWins) {
  const PriorityCase cases[] = {
      {"Best 100 over a larger fascinating one", {3, 500}, {5, 10}, 1},
      {"fascinating over a larger low-interest one", {4, 900}, {3, 5}, 1},
      {"exceptional over unusual", {7, 100}, {6, 10}, 1},
      {"same interest: the larger", {2, 20}, {2, 40}, 1},
      {"a tie: the first in the list", {2, 40}, {2, 40}, 0},
      {"an unknown level comes last", {0, 999}, {1, 1}, 1},
  };
  for (const PriorityCase& c : cases) {
    const std::vector<LabelCandidate> candidates{c.first, c.second};
    // Every place of both labels is the same box: only one can be kept.
    const std::vector<int> chosen = DeclutterLabels(candidates, [](int, int, Rect& box) {
      box = Rect{10, 10, 60, 22};
      return true;
    });
    ASSERT_EQ(chosen.size(), 2u) << c.name;
    EXPECT_EQ(chosen[static_cast<std::size_t>(c.winner)], 0) << c.name;
    EXPECT_EQ(chosen[static_cast<std::size_t>(1 - c.winner)], -1) << c.name;
  }
}

TEST(DeclutterLabelsTest, ABlockedLabelTakesItsNextFreePlaceAndAnEmptyBoxCollidesWithNothing) {
  const std::vector<LabelCandidate> candidates{{5, 100}, {2, 10}, {2, 5}};
  const std::vector<int> chosen = DeclutterLabels(candidates, [](int i, int place, Rect& box) {
    if (i == 2) {
      box = Rect{10, 10, 10, 22};  // nothing to show
      return true;
    }
    // Places 0 and 1 of the second label lie on the first's box, or cannot be used.
    if (i == 1 && place == 1) return false;
    box = i == 0 || place == 0 ? Rect{10, 10, 60, 22} : Rect{10, 30, 60, 42};
    return true;
  });
  EXPECT_EQ(chosen, (std::vector<int>{0, 2, 0}));
}

TEST(DeclutterLabelsTest, ADenseCatalogueKeepsNoOverlappingLabelsAndEachBesideItsFeature) {
  // 3000 features with labels 20..99 pixels wide in an 800 × 600 window (and a few beyond its
  // edges), interest levels 0..8, sizes 1..400 km: a pseudo-random but fixed catalogue.
  constexpr int kCount = 3000;
  std::uint32_t seed = 12345;
  const auto next = [&seed](int range) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  std::vector<Point> at(kCount);
  std::vector<int> widths(kCount);
  std::vector<int> stored(kCount);
  std::vector<LabelCandidate> candidates(kCount);
  for (int i = 0; i < kCount; ++i) {
    at[static_cast<std::size_t>(i)] = Point{next(900) - 50, next(700) - 50};
    widths[static_cast<std::size_t>(i)] = 20 + next(80);
    stored[static_cast<std::size_t>(i)] = next(9);
    candidates[static_cast<std::size_t>(i)] = LabelCandidate{next(9), 1 + next(400)};
  }
  const auto boxAt = [&](int i, int place, Rect& box) {
    const auto k = static_cast<std::size_t>(i);
    box = BoxAround(at[k], LabelPlaceOrder(stored[k])[static_cast<std::size_t>(place)], widths[k]);
    return true;
  };
  const std::vector<int> chosen = DeclutterLabels(candidates, boxAt);
  ASSERT_EQ(chosen.size(), static_cast<std::size_t>(kCount));

  std::vector<Rect> kept;
  int moved = 0;
  for (int i = 0; i < kCount; ++i) {
    const int place = chosen[static_cast<std::size_t>(i)];
    if (place < 0) continue;
    ASSERT_LT(place, kLabelPlaces);
    if (place > 0) ++moved;
    Rect box{};
    boxAt(i, place, box);
    // Beside its feature: the box touches the 8-pixel square around the feature's point.
    const Point p = at[static_cast<std::size_t>(i)];
    EXPECT_TRUE(Overlap(box, Rect{p.x - 8, p.y - 8, p.x + 9, p.y + 9})) << i;
    kept.push_back(box);
  }
  for (std::size_t a = 0; a < kept.size(); ++a)
    for (std::size_t b = a + 1; b < kept.size(); ++b)
      ASSERT_FALSE(Overlap(kept[a], kept[b])) << a << " and " << b;
  // Crowded, but not emptied: labels were moved rather than dropped where they could be.
  EXPECT_GT(kept.size(), 300u);
  EXPECT_GT(moved, 50);
  // The most important label of all keeps its first place.
  const auto best = std::max_element(candidates.begin(), candidates.end(),
                                     [](const LabelCandidate& x, const LabelCandidate& y) {
                                       if (InterestRank(x.interestLevel) !=
                                           InterestRank(y.interestLevel))
                                         return InterestRank(x.interestLevel) <
                                                InterestRank(y.interestLevel);
                                       return x.sizeKm < y.sizeKm;
                                     });
  EXPECT_EQ(chosen[static_cast<std::size_t>(best - candidates.begin())], 0);
}

}  // namespace
}  // namespace cratera
