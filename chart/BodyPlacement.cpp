/*
 * Hands out label slots within a sign and marks them in taken_, which nothing clears, so results
 * depend on the order of the Take calls.
 */
#include "chart/BodyPlacement.h"

namespace chengyao {

BodyPlacement BodyPlacement::Natal() { return BodyPlacement({5, 5, 2}); }
BodyPlacement BodyPlacement::Transit() { return BodyPlacement({3, 3, 6}); }

bool BodyPlacement::TakeIfFree(int sign, int ring, int slot) {
  bool& taken = taken_[sign][ring][slot];
  if (taken) return false;
  taken = true;
  return true;
}

SlotChoice BodyPlacement::Take(int sign, int degree) {
  for (int ring = 0; ring < 3; ++ring) {
    const int n = slots_[ring];
    const int d = degree / (30 / n);
    if (TakeIfFree(sign, ring, d)) return {ring, d, n};
    // Search outward from d, one step right then one step left.
    int right = d, left = d;
    // From d = 1 of 5 slots the order is 2, 0, 3, 4; n steps reach both ends, so only a full ring
    // sends the body outward.
    for (int step = 0; step < n; ++step) {
      if (right < n - 1 && TakeIfFree(sign, ring, ++right)) return {ring, right, n};
      if (left > 0 && TakeIfFree(sign, ring, --left)) return {ring, left, n};
    }
  }
  return {2, slots_[2] - 1, slots_[2]};
}

}  // namespace chengyao
