// Spreading body labels so that they do not overlap: each sign has three
// rings of slots inside the body circle, and a body takes the free slot
// nearest to its degree in the innermost ring that still has one.
//
//   BodyPlacement grid = BodyPlacement::Natal();  // rings of 5, 5 and 2 slots
//   SlotChoice slot = grid.Take(sign, degree);
#pragma once

#include <array>

namespace chengyao {

struct SlotChoice {
  int ring = 0;  // 0..2
  int slot = 0;  // 0..slot count − 1
  int slots = 1; // slot count of that ring
};

class BodyPlacement {
 public:
  // Natal wheel: 5, 5 and 2 slots at 0.03, 0.06 and 0.09 W inside 0.26 W.
  static BodyPlacement Natal();
  // Transit ring: 3, 3 and 6 slots at the same offsets inside 0.15 W.
  static BodyPlacement Transit();

  // degree: whole degrees into the sign, 0..29. Twelve bodies never
  // exceed a sign's twelve places; a thirteenth reuses ring 2's last slot.
  SlotChoice Take(int sign, int degree);
  double RingOffset(int ring) const { return kOffsets[ring]; }

 private:
  explicit BodyPlacement(std::array<int, 3> slots) : slots_(slots) {}
  static constexpr double kOffsets[3] = {0.03, 0.06, 0.09};
  bool TakeIfFree(int sign, int ring, int slot);

  std::array<int, 3> slots_;
  std::array<std::array<std::array<bool, 6>, 3>, 12> taken_{};
};

}  // namespace chengyao
