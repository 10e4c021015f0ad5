#pragma once

// Labels that do not collide ("Avoid label overlap"): the labels of a paint are placed one by
// one, most important first; a label whose box would overlap one already placed tries the other
// places around its feature, and is left out when none is free. Plain arithmetic on boxes; the
// map painter measures the boxes and draws the result.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "shell/geometry.h"

namespace cratera {

// Where a label may go: its preferred place first, then the other position codes around the
// feature, nearest first.
inline constexpr int kLabelPlaces = 9;

// The order in which a label's places are tried, as position codes (a 3 × 3 grid row by row
// from the upper left, 4 centred on the feature): the stored code, then the codes nearest it
// around the feature, the centre last.
std::array<int, kLabelPlaces> LabelPlaceOrder(int storedCode);

// How much a feature's label matters: higher first. Best 100, exceptional, highly unusual,
// unusual, fascinating, interesting, then the low-interest levels (1 and 4) and unknown ones.
int InterestRank(int interestLevel);

// One label of the paint.
struct LabelCandidate {
  int interestLevel = 0;
  int sizeKm = 0;
};

// The box of candidate `candidate` at its place `place` (0 = preferred, up to kLabelPlaces - 1),
// window pixels, half-open; false when the label cannot go there.
using LabelBoxAt = std::function<bool(int candidate, int place, Rect& box)>;

// The chosen place of every candidate (an index into its places), or -1 when it is left out.
// Candidates are placed by InterestRank, then size (larger first), then their order in the list
// (earlier first), so the result does not depend on how a tie is sorted. No two kept boxes
// overlap; an empty box overlaps nothing.
std::vector<int> DeclutterLabels(std::span<const LabelCandidate> candidates,
                                 const LabelBoxAt& boxAt);

}  // namespace cratera
