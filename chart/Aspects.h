// Aspects: named angular distances between two bodies (Sun to Pluto).
//
//   AspectKind k = ClassifyAspect(359.5, 0.2, 5);   // kConjunction
//
// The separation is folded to 0..180 and truncated to whole degrees before
// it is compared with the orb N (whole degrees, 1..10, 5 by default).
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "chart/ChartTypes.h"

namespace chengyao {

enum AspectKind : std::uint8_t {
  kConjunction = 0,  // 0°
  kSextile = 1,      // 60°
  kSquare = 2,       // 90°
  kTrine = 3,        // 120°
  kOpposition = 4,   // 180°
  kNoAspect = 255,
};

extern const std::array<const char*, 5> AspectGridGlyphs;  // "合" "六" "四" "三" "冲"
extern const std::array<const char*, 5> AspectTextNames;   // "相合" "六分" "四分" "三分" "相冲"

AspectKind ClassifyAspect(double lambda1, double lambda2, int orb);
// The header grid carries the separation in single precision: the
// difference is taken in double and then held as a float.
AspectKind ClassifyAspectSingle(double lambda1, double lambda2, int orb);

// Unordered pairs (i, j), 0 <= i < j <= 9, i outer: the text's order (45 pairs).
std::vector<std::pair<int, int>> TextAspectPairs();
// The pairs of the text's order that form an aspect, with its kind.
struct BodyAspect {
  int i, j;
  AspectKind kind;
};
std::vector<BodyAspect> TextAspects(const std::array<ChartBody, kBodyCount>& bodies, int orb);

// Ordered pairs (i, j), i != j, both 0..9: the header grid (90 pairs).
std::vector<std::pair<int, int>> GridAspectPairs();

}  // namespace chengyao
