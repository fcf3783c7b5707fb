/*
 * Checks the time and angle helpers against known values: calendar date to Julian day, differences
 * of day numbers, reduction of arcseconds to one turn, and sines and cosines of multiples of an
 * angle. The date cases concentrate on the places where calendar arithmetic breaks, such as the
 * 1582 reform, the years around 1 BC, month starts and century leap years.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "astro/Astromath.h"
#include "astro/Class_at.h"

namespace chengyao {
namespace {

TEST(JulianDay, ReferenceMoments) {
  // Years before 1 are given as negative BC numbers: −4713 is 4713 BC, whose 1 January at noon is
  // day 0. For 10 October 1582, taken as Julian, the number equals that of 20 October Gregorian.
  struct Case {
    std::int16_t year, month, day, hour, minute;
    long double expected;
  };
  const Case cases[] = {
      {2000, 1, 1, 12, 0, 2451545.0L},
      {1900, 1, 1, 0, 0, 2415020.5L},
      {-4713, 1, 1, 12, 0, 0.0L},
      {1582, 10, 4, 0, 0, 2299159.5L},   // last Julian day
      {1582, 10, 15, 0, 0, 2299160.5L},  // first Gregorian day
      {1582, 10, 10, 0, 0, 2299165.5L},  // does not exist; taken as Julian
      {0, 1, 1, 0, 0, 1721057.5L},
      {-1, 1, 1, 0, 0, 1721057.5L},      // year 0 and 1 BC coincide
      {2000, 1, 1, 4 - 8, 0, 2451544.333333333333L},  // negative hour moves back
  };
  for (const Case& c : cases) {
    // Near 2.45 million a double moves in steps of about 5e-10 day, so 1e-9 allows about two
    // steps.
    EXPECT_NEAR(static_cast<double>(JulianDay(c.year, c.month, c.day, c.hour, c.minute, 0.0f)),
                static_cast<double>(c.expected), 1e-9)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
  }
}

// April gives 5 × 30.6 = 153. Were the product a hair too small, its floor would be 152, and 1
// April would share the number of 31 March, making the difference 0.
TEST(JulianDay, AprilAndSeptemberKeepTheirFirstDay) {
  // (month + 1) × 30.6 is an exact integer for April, September and February.
  EXPECT_EQ(JulianDay(2000, 4, 1, 0, 0, 0.0f) - JulianDay(2000, 3, 31, 0, 0, 0.0f), 1.0L);
  EXPECT_EQ(JulianDay(2000, 9, 1, 0, 0, 0.0f) - JulianDay(2000, 8, 31, 0, 0, 0.0f), 1.0L);
  EXPECT_EQ(JulianDay(2001, 2, 1, 0, 0, 0.0f) - JulianDay(2001, 1, 31, 0, 0, 0.0f), 1.0L);
}

TEST(DayNumber, Differences) {
  // 1900 has no leap day but 2000 has one. The century between them is 100 × 365 + 24 = 36524
  // days, and 18:36 is 18.6 / 24 = 0.775 of a day.
  EXPECT_EQ(DayNumber(1900, 3, 1, 0, 0) - DayNumber(1900, 2, 28, 0, 0), 1.0);
  EXPECT_EQ(DayNumber(2000, 3, 1, 0, 0) - DayNumber(2000, 2, 29, 0, 0), 1.0);
  EXPECT_EQ(DayNumber(2000, 1, 1, 0, 0) - DayNumber(1900, 1, 1, 0, 0), 36524.0);
  EXPECT_NEAR(DayNumber(2000, 1, 1, 18, 36) - DayNumber(2000, 1, 1, 0, 0), 0.775, 1e-9);
}

TEST(Mod3600, ReducesToOneTurn) {
  // 1296000″ is a full turn. Negative input must come out positive (−1 becomes 1295999), and whole
  // turns of either sign must give 0, not 1296000.
  const struct {
    long double in, out;
  } cases[] = {{0.0L, 0.0L}, {1296000.0L, 0.0L}, {-1.0L, 1295999.0L}, {2592001.5L, 1.5L}, {-1296000.0L, 0.0L}, {3888000.0L, 0.0L}};
  for (const auto& c : cases) EXPECT_NEAR(static_cast<double>(Mod3600(c.in)), static_cast<double>(c.out), 1e-6);
}

TEST(MultipleAngles, MatchDirectSinesAndCosines) {
  double s[31], c[31];
  FillMultipleAngles(0.7, 31, s, c);
  double worst = 0.0;
  for (int k = 1; k <= 31; ++k) {
    // Multiple k is stored at index k − 1. Error that builds up along the table would show at the
    // high multiples, which share the same bound.
    worst = std::max({worst, std::fabs(s[k - 1] - std::sin(k * 0.7)), std::fabs(c[k - 1] - std::cos(k * 0.7))});
  }
  EXPECT_LT(worst, 1e-13) << "worst deviation " << worst;
}

}  // namespace
}  // namespace chengyao
