/*
 * Pins how two ecliptic longitudes become one of five aspects or none, and how pairs of ten bodies
 * are enumerated for the text list and the grid. The classifier is swept degree by degree against
 * a hand-written table, then tried across 0° Aries. The list test takes ClassifyAspect as its
 * reference, so it proves the selection and order of TextAspects, not the angles.
 */
#include "chart/Aspects.h"

#include <gtest/gtest.h>

namespace chengyao {
namespace {

struct OrbTable {
  int orb;
  int ranges[5][2];  // inclusive truncated separations for kinds 0..4
};

TEST(Aspects, WholeDegreeRangesForOrbsOneFiveAndTen) {
  const OrbTable tables[] = {
      {1, {{0, 0}, {60, 60}, {90, 90}, {120, 120}, {180, 180}}},
      {5, {{0, 4}, {56, 64}, {86, 94}, {116, 124}, {176, 180}}},
      {10, {{0, 9}, {51, 69}, {81, 99}, {111, 129}, {171, 180}}},
  };
  for (const auto& t : tables) {
    for (int a = 0; a <= 180; ++a) {
      AspectKind expected = kNoAspect;
      for (int k = 0; k < 5; ++k) {
        if (a >= t.ranges[k][0] && a <= t.ranges[k][1]) expected = static_cast<AspectKind>(k);
      }
      // The fraction shows that a separation is truncated before it is compared: with orb 5, 64.7
      // counts as 64 and still belongs to 60, while 55.7 counts as 55, a full five degrees short,
      // and does not. 180 stays whole because 180.7 would fold back to 179.3.
      double separation = a == 180 ? 180.0 : a + 0.7;
      EXPECT_EQ(ClassifyAspect(10.0, 10.0 + separation, t.orb), expected) << t.orb << " " << a;
      EXPECT_EQ(ClassifyAspect(200.0 + separation, 200.0, t.orb), expected) << t.orb << " " << a;
      EXPECT_EQ(ClassifyAspectSingle(10.0, 10.0 + separation, t.orb), expected);
    }
  }
}

TEST(Aspects, SeparationFoldsAcrossZeroAries) {
  EXPECT_EQ(ClassifyAspect(359.5, 0.2, 5), kConjunction);
  EXPECT_EQ(ClassifyAspect(0.2, 359.5, 5), kConjunction);
  EXPECT_EQ(ClassifyAspect(350.0, 170.5, 5), kOpposition);  // 179.5 either way
  EXPECT_EQ(ClassifyAspect(30.0, 270.0, 5), kTrine);        // 240 folds to 120
}

TEST(Aspects, PairOrders) {
  auto text = TextAspectPairs();
  // Unordered pairs of ten bodies number 10 × 9 / 2 = 45; the grid lists both directions, hence
  // 90.
  ASSERT_EQ(text.size(), 45u);
  EXPECT_EQ(text.front(), std::make_pair(0, 1));
  EXPECT_EQ(text[8], std::make_pair(0, 9));
  EXPECT_EQ(text[9], std::make_pair(1, 2));
  EXPECT_EQ(text.back(), std::make_pair(8, 9));
  auto grid = GridAspectPairs();
  ASSERT_EQ(grid.size(), 90u);
  EXPECT_EQ(grid.front(), std::make_pair(0, 1));
  EXPECT_EQ(grid[9], std::make_pair(1, 0));
}

TEST(Aspects, TextAspectsListOnlyPairsInAspectInTextOrder) {
  std::array<ChartBody, kBodyCount> bodies{};
  const double lon[10] = {0, 120.4, 200, 300, 61, 45.5, 76, 299.4, 206.5, 102.6};
  for (int b = 0; b < 10; ++b) bodies[b].longitude = lon[b];
  std::vector<BodyAspect> found = TextAspects(bodies, 5);
  std::size_t expected = 0;
  for (auto [i, j] : TextAspectPairs()) expected += ClassifyAspect(lon[i], lon[j], 5) != kNoAspect;
  ASSERT_EQ(found.size(), expected);
  EXPECT_EQ(found[0].i, 0);
  EXPECT_EQ(found[0].j, 1);
  EXPECT_EQ(found[0].kind, kTrine);
  // Strictly rising pairs rule out duplicates as well as a wrong order.
  for (std::size_t n = 1; n < found.size(); ++n) {
    EXPECT_LT(std::make_pair(found[n - 1].i, found[n - 1].j), std::make_pair(found[n].i, found[n].j));
  }
}

TEST(Aspects, NamesAndGlyphs) {
  EXPECT_STREQ(AspectTextNames[kSquare], "四分");
  EXPECT_STREQ(AspectGridGlyphs[kOpposition], "冲");
}

}  // namespace
}  // namespace chengyao
