#include "mapview/label_declutter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "mapview/label_placement.h"

namespace cratera {
namespace {

constexpr int kCentreCode = 4;
// Placed boxes are filed by the cells of this grid (pixels) that they touch.
constexpr int kCellSize = 64;

bool IsEmpty(const Rect& box) { return box.left >= box.right || box.top >= box.bottom; }

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int CellOf(int coordinate) {
  // Rounds toward minus infinity, so that negative pixels get cells of their own.
  return coordinate >= 0 ? coordinate / kCellSize : -((-coordinate + kCellSize - 1) / kCellSize);
}

std::int64_t CellKey(int column, int row) {
  return (static_cast<std::int64_t>(column) << 32) ^ static_cast<std::uint32_t>(row);
}

// The boxes placed so far, found by the cells they touch.
class PlacedBoxes {
 public:
  bool Collides(const Rect& box) const {
    bool hit = false;
    ForEachCell(box, [&](std::int64_t key) {
      if (hit) return;
      const auto found = cells_.find(key);
      if (found == cells_.end()) return;
      for (const int index : found->second) {
        if (Overlap(boxes_[static_cast<std::size_t>(index)], box)) {
          hit = true;
          return;
        }
      }
    });
    return hit;
  }

  void Add(const Rect& box) {
    const int index = static_cast<int>(boxes_.size());
    boxes_.push_back(box);
    ForEachCell(box, [&](std::int64_t key) { cells_[key].push_back(index); });
  }

 private:
  template <typename Visit>
  static void ForEachCell(const Rect& box, Visit visit) {
    const int left = CellOf(box.left);
    const int right = CellOf(box.right - 1);
    const int top = CellOf(box.top);
    const int bottom = CellOf(box.bottom - 1);
    for (int row = top; row <= bottom; ++row)
      for (int column = left; column <= right; ++column) visit(CellKey(column, row));
  }

  std::vector<Rect> boxes_;
  std::unordered_map<std::int64_t, std::vector<int>> cells_;
};

double AngleBetween(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

}  // namespace

std::array<int, kLabelPlaces> LabelPlaceOrder(int storedCode) {
  const int first = NormalizePositionCode(storedCode);
  std::array<int, kLabelPlaces> order{};
  std::iota(order.begin(), order.end(), 0);
  const double preferred = PositionDirectionDeg(first);
  // The preferred code first, the centre (on the feature itself) last, the others by how far
  // they turn from the preferred direction (a tie by code).
  const auto rank = [&](int code) {
    if (code == first) return -1.0;
    if (code == kCentreCode) return 1000.0;
    if (first == kCentreCode) return 0.0;
    return AngleBetween(PositionDirectionDeg(code), preferred);
  };
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return rank(a) < rank(b); });
  return order;
}

int InterestRank(int interestLevel) {
  switch (interestLevel) {
    case 5:  // Best 100
      return 7;
    case 6:  // Exceptional
      return 6;
    case 8:  // Highly unusual
      return 5;
    case 7:  // Unusual
      return 4;
    case 3:  // Fascinating
      return 3;
    case 2:  // Interesting
      return 2;
    case 1:  // Difficult / low interest
    case 4:
      return 1;
    default:
      return 0;
  }
}

std::vector<int> DeclutterLabels(std::span<const LabelCandidate> candidates,
                                 const LabelBoxAt& boxAt) {
  const int count = static_cast<int>(candidates.size());
  std::vector<int> chosen(candidates.size(), -1);
  std::vector<int> order(candidates.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const LabelCandidate& x = candidates[static_cast<std::size_t>(a)];
    const LabelCandidate& y = candidates[static_cast<std::size_t>(b)];
    const int rankX = InterestRank(x.interestLevel);
    const int rankY = InterestRank(y.interestLevel);
    if (rankX != rankY) return rankX > rankY;
    return x.sizeKm > y.sizeKm;
  });

  PlacedBoxes placed;
  for (int i = 0; i < count; ++i) {
    const int candidate = order[static_cast<std::size_t>(i)];
    for (int place = 0; place < kLabelPlaces; ++place) {
      Rect box{};
      if (!boxAt(candidate, place, box)) continue;
      if (IsEmpty(box)) {
        chosen[static_cast<std::size_t>(candidate)] = place;
        break;
      }
      if (placed.Collides(box)) continue;
      placed.Add(box);
      chosen[static_cast<std::size_t>(candidate)] = place;
      break;
    }
  }
  return chosen;
}

}  // namespace cratera
