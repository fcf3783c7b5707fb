/*
 * Sorts the angle between two longitudes into one of five aspects or none, and lists the body
 * pairs to be tested. Both public classifiers run the same template and differ only in the
 * precision that holds the separation. TextAspects walks the unordered pairs, classifies each in
 * double and keeps those that form an aspect. The grid's pairs come in both orders, so each couple
 * appears twice there.
 */
#include "chart/Aspects.h"

#include <cmath>

namespace chengyao {

// Both tables are indexed by AspectKind 0 to 4, so kNoAspect (255) must be ruled out before a
// lookup.
const std::array<const char*, 5> AspectGridGlyphs = {"合", "六", "四", "三", "冲"};
const std::array<const char*, 5> AspectTextNames = {"相合", "六分", "四分", "三分", "相冲"};

namespace {

// Both ends of a band are exclusive. With n = 5 a sextile is 56 to 64 whole degrees, which after
// truncation covers separations from 56 up to just under 65.
AspectKind ClassifyWholeDegrees(int a, int n) {
  if (a >= 0 && a < n) return kConjunction;
  if (a > 60 - n && a < 60 + n) return kSextile;
  if (a > 90 - n && a < 90 + n) return kSquare;
  if (a > 120 - n && a < 120 + n) return kTrine;
  if (a > 180 - n && a <= 180) return kOpposition;
  return kNoAspect;
}

// Real decides cases close to a whole degree: 4.99999999 truncates to 4 as a double, but rounds to
// 5 as a float and is then no conjunction at orb 5.
template <class Real>
AspectKind Classify(double lambda1, double lambda2, int orb) {
  Real s = static_cast<Real>(std::fabs(lambda1 - lambda2));
  if (s > 180) s = 360 - s;
  return ClassifyWholeDegrees(static_cast<int>(s), orb);
}

}  // namespace

AspectKind ClassifyAspect(double lambda1, double lambda2, int orb) {
  return Classify<double>(lambda1, lambda2, orb);
}

AspectKind ClassifyAspectSingle(double lambda1, double lambda2, int orb) {
  return Classify<float>(lambda1, lambda2, orb);
}

std::vector<std::pair<int, int>> TextAspectPairs() {
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < kAspectBodies - 1; ++i) {
    for (int j = i + 1; j < kAspectBodies; ++j) pairs.emplace_back(i, j);
  }
  return pairs;
}

std::vector<BodyAspect> TextAspects(const std::array<ChartBody, kBodyCount>& bodies, int orb) {
  static const std::vector<std::pair<int, int>> pairs = TextAspectPairs();  // a chart asks for them all
  std::vector<BodyAspect> aspects;
  aspects.reserve(pairs.size());
  for (auto [i, j] : pairs) {
    AspectKind k = ClassifyAspect(bodies[i].longitude, bodies[j].longitude, orb);
    if (k != kNoAspect) aspects.push_back({i, j, k});
  }
  return aspects;
}

std::vector<std::pair<int, int>> GridAspectPairs() {
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < kAspectBodies; ++i) {
    for (int j = 0; j < kAspectBodies; ++j) {
      if (i != j) pairs.emplace_back(i, j);
    }
  }
  return pairs;
}

}  // namespace chengyao
