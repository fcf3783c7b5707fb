/*
 * Checks the house calculation: from a clock time, the Sun's longitude and a place to the sidereal
 * angle, the midheaven and the twelve cusps, then to the house of a body. Most expectations are
 * geometric facts, such as opposite cusps lying half a circle apart, so they need no reference
 * chart. The equation-of-time table is checked first because the later angles depend on it. Houses
 * and cusps are indexed from 0, which makes 0 the ascendant and 9 the midheaven.
 */
#include "chart/Houses.h"

#include <gtest/gtest.h>

#include <cmath>

#include "chart/EquationOfTime.h"

namespace chengyao {
namespace {

HouseInput At(int y, int mo, int d, int h, int mi, double sun, double lon, double lat) {
  return HouseInput{*DateTime::FromParts(y, mo, d, h, mi), sun, lon, lat};
}

// Right ascension of an ecliptic longitude (ε = the chart's obliquity).
double RightAscension(double lambda) {
  double l = lambda * M_PI / 180, e = kObliquity;
  // atan2 keeps the quadrant of the longitude, which a plain arctangent would lose; the reduction
  // then brings negative results into 0 to 360.
  return Reduce360(std::atan2(std::sin(l) * std::cos(e), std::cos(l)) * 180 / M_PI);
}

TEST(EquationOfTime, HoldsItsTellingRows) {
  const std::pair<int, float> rows[] = {{0, -3.4f},   {31, -13.6f}, {41, -14.32f},
                                        {90, -4.35f}, {134, 3.72f}, {208, -6.45f},
                                        {273, 9.85f}, {307, 16.4f}, {365, -2.8f}};
  for (auto [index, value] : rows) EXPECT_FLOAT_EQ(EquationOfTime[index], value) << index;
  float lo = 0, hi = 0;
  for (float v : EquationOfTime) lo = std::min(lo, v), hi = std::max(hi, v);
  EXPECT_FLOAT_EQ(lo, -14.32f);
  EXPECT_FLOAT_EQ(hi, 16.4f);
  // The table has 366 entries. Neighbouring days differ by well under a minute, so a wrong sign or
  // a misplaced digit shows up as a jump.
  for (int d = 1; d < 366; ++d) {
    EXPECT_LT(std::fabs(EquationOfTime[d] - EquationOfTime[d - 1]), 0.7f) << "a jump at " << d;
  }
}

TEST(Houses, AtApparentNoonOnTheZoneMeridianTheMidheavenIsTheSun) {
  // On 1 January the correction at 12h is -210 s, so 12:04 on the clock is
  // 12:00 apparent time: b = 180 and the Sun culminates.
  for (double sun : {280.25, 10.0, 100.0, 200.0, 300.0}) {
    // The Sun's longitude is passed in and not derived from the date, so several positions can be
    // tried at one moment.
    HouseInput in = At(2000, 1, 1, 12, 4, sun, 120, 30);
    EXPECT_NEAR(ComputeRamc(in), RightAscension(sun), 0.02) << sun;
    EXPECT_NEAR(ComputeMidheaven(in), sun, 2e-4) << sun;
  }
}

TEST(Houses, NewYearsEveInterpolatesTowardsTheRightEntry) {
  // With the Sun at 0° (α = 0) at 120°E, RAMC = 0.25 × apparent minute at 12h.
  auto apparent_minute = [](float e0, float e1) {
    // The entries are in minutes and noon lies halfway to the next day. For the leap year, -2.8
    // and -3.4 give -168 - 18 = -186 seconds, which turns 12:10 into 12:06 and makes the expected
    // angle 0.25 × 6 = 1.5°.
    int n = static_cast<int>(60 * e0 + 0.5 * 60 * (e1 - e0));
    return ((10 * 60 + n) / 60 + 60) % 60;  // 12:10 shifted by n seconds
  };
  // 31 December is entry 364 in a common year and 365 in a leap year, where the following day
  // wraps to entry 0.
  int common = apparent_minute(EquationOfTime[364], EquationOfTime[365]);
  int leap = apparent_minute(EquationOfTime[365], EquationOfTime[0]);
  // If both years gave the same minute, the comparisons below could not tell a wrong entry from
  // the right one.
  ASSERT_NE(common, leap);
  EXPECT_NEAR(ComputeRamc(At(2001, 12, 31, 12, 10, 0, 120, 30)), 0.25 * common, 1e-9);
  EXPECT_NEAR(ComputeRamc(At(2000, 12, 31, 12, 10, 0, 120, 30)), 0.25 * leap, 1e-9);
}

TEST(Houses, OppositeCuspsDifferByHalfACircle) {
  for (double lat : {-60.0, -33.9, 0.0, 22.3, 39.9, 55.0, 65.0}) {
    for (int hour = 0; hour < 24; hour += 5) {
      HouseInput in = At(1988, 6, 15, hour, 30, 84.2, 116.4, lat);
      HouseCusps c = ComputeHouses(in, ComputeMidheaven(in));
      ASSERT_TRUE(c.AllDefined()) << lat;
      for (int i = 0; i < 6; ++i) {
        double diff = Reduce360(c.longitude[i + 6] - c.longitude[i]);
        EXPECT_NEAR(diff, 180.0, 1e-3) << "lat " << lat << " cusp " << i;
      }
      for (double v : c.longitude) EXPECT_TRUE(v >= 0 && v < 360) << v;
    }
  }
}

TEST(Houses, AtTheEquatorEveryCuspIsThirtyDegreesOfRightAscensionApart) {
  HouseInput in = At(1995, 3, 10, 9, 0, 349.5, 103.8, 0.0);
  double ramc = ComputeRamc(in);
  HouseCusps c = ComputeHouses(in, ComputeMidheaven(in));
  // Offsets are counted from the midheaven, index 9. Index 0, the ascendant, would be at 90, so
  // index 1 is at 120.
  const std::pair<int, double> expected[] = {{10, 30}, {11, 60}, {1, 120}, {2, 150}};
  for (auto [house, offset] : expected) {
    EXPECT_NEAR(RightAscension(c.longitude[house]), Reduce360(ramc + offset), 2e-3) << house;
  }
}

TEST(Houses, FindHouseTakesTheHouseThatBeginsAtTheCusp) {
  HouseInput in = At(1970, 4, 10, 6, 0, 20.0, 121.5, 25.0);
  HouseCusps c = ComputeHouses(in, ComputeMidheaven(in));
  for (int i = 0; i < 12; ++i) {
    HousePosition on = FindHouse(c, c.longitude[i]);
    EXPECT_EQ(on.house, i);
    EXPECT_FLOAT_EQ(on.degInHouse, 0.0f);
    // The width is reduced because a house may straddle 0°, where the next cusp has the smaller
    // longitude.
    double width = Reduce360(c.longitude[(i + 1) % 12] - c.longitude[i]);
    HousePosition inside = FindHouse(c, Reduce360(c.longitude[i] + width / 2));
    EXPECT_EQ(inside.house, i);
    EXPECT_NEAR(inside.degInHouse, width / 2, 1e-4);
  }
}

TEST(Houses, BeyondThePolarCircleUndefinedCuspsAreReportedNotNan) {
  HouseInput in = At(2010, 12, 21, 12, 0, 269.9, 25.0, 78.0);
  HouseCusps c = ComputeHouses(in, ComputeMidheaven(in));
  EXPECT_FALSE(c.AllDefined());
  // The midheaven and its opposite point do not depend on latitude, so they stay defined where
  // other cusps fail.
  EXPECT_TRUE(c.defined[9]);
  EXPECT_TRUE(c.defined[3]);
  for (int i = 0; i < 12; ++i) {
    EXPECT_TRUE(std::isfinite(c.longitude[i]));
    EXPECT_EQ(c.defined[i], c.defined[(i + 6) % 12]);
    if (!c.defined[i]) {
      // Zero is a filler and also a possible longitude, so the defined flag has to be consulted
      // before a cusp is used.
      EXPECT_EQ(c.longitude[i], 0.0);
    }
  }
  HousePosition p = FindHouse(c, 123.0);
  // This is also the answer for a body exactly on cusp 0; only AllDefined tells the two apart.
  EXPECT_EQ(p.house, 0);
  EXPECT_EQ(p.degInHouse, 0.0f);
}

TEST(Houses, AscendantRisesInTheEast) {
  // The ascendant lies about 90° of longitude past the midheaven.
  for (int hour = 0; hour < 24; hour += 3) {
    HouseInput in = At(2024, 9, 1, hour, 0, 159.0, 120.0, 30.0);
    double asc = ComputeAscendant(in);
    double mc = ComputeMidheaven(in);
    // The arc is measured forwards from the midheaven, so the descendant, taken by mistake, would
    // come out near 270 and fail.
    double ahead = Reduce360(asc - mc);
    EXPECT_GT(ahead, 40.0) << hour;
    EXPECT_LT(ahead, 140.0) << hour;
  }
}

TEST(AngleReduction, Wrap180TakesTheShortWayRoundWithTheHalfTurnPositive) {
  struct Case {
    double x, wrapped;
  } cases[] = {
      {0, 0},      {180, 180},   {-180, 180}, {540, 180},   {-540, 180}, {190, -170},
      {-190, 170}, {359.5, -0.5}, {-359.5, 0.5}, {720, 0},  {1e-17, 1e-17}, {-1e-17, -1e-17},
  };
  for (const Case& c : cases) {
    // Exact comparison is intended: results lie above -180 and up to 180, so -180 becomes 180, and
    // tiny values of either sign must come back unchanged.
    EXPECT_EQ(Wrap180(c.x), c.wrapped) << c.x;
    EXPECT_EQ(Wrap180(static_cast<long double>(c.x)), static_cast<long double>(c.wrapped)) << c.x;
  }
  // Exact: a turn past 0° keeps every digit of what lies beyond it.
  for (double x : {360 + 1e-13, -360 - 1e-13, 720 + 3e-13}) EXPECT_EQ(Wrap180(x), x - 360 * std::round(x / 360)) << x;
}

TEST(AngleReduction, Reduce360KeepsTheArgumentsPrecision) {
  struct Case {
    double x, reduced;
  } cases[] = {{0, 0}, {359.5, 359.5}, {360, 0}, {725, 5}, {-30, 330}, {-720, 0}};
  for (const Case& c : cases) {
    // Results start at 0 and stay below 360: a full turn gives 0, and -30 gives 330.
    EXPECT_EQ(Reduce360(c.x), c.reduced) << c.x;
    EXPECT_EQ(Reduce360(static_cast<float>(c.x)), static_cast<float>(c.reduced)) << c.x;
  }
  // The long double form keeps what a double would round away.
  const long double x = 360.0L + 1e-17L;
  EXPECT_GT(Reduce360(x), 0.0L);
}

}  // namespace
}  // namespace chengyao
