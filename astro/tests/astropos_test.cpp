/*
 * Drives MAstroPos from the outside: each test sets a civil moment at UTC+8 and then reads Julian
 * day, nodes, Sun, Moon or planets back through reference parameters in degrees. The getters
 * report the state left by the latest SetMoment or SetMomentForSun, so the setter must come first.
 * Places quoted to a few decimals are compared within HalfUnit of the last digit, while results
 * that must agree exactly use EXPECT_EQ. The last test covers the radian to degree helpers on
 * their own.
 */
#include <gtest/gtest.h>

#include "astro/Astromath.h"
#include "astro/Astropos.h"
#include "astro/Class_solar.h"
#include "astro/tests/reference_values.h"

namespace chengyao {
namespace {

using test_support::HalfUnit;

// 20:00 at UTC+8 is noon UT, hence 2451545.0. 04:00 falls on the previous UT day: midnight
// 2451544.5 less four hours is 2451544.3333. The date passed to DayNumber stays January 1, and the
// eight hours come off as the nine-digit fraction 0.333333333.
TEST(AstroPos, JulianDayIsShiftedByEightHoursWithoutDateArithmetic) {
  MAstroPos pos;
  pos.SetMoment({2000, 1, 1, 20, 0});
  EXPECT_EQ(pos.julian_day(), 2451545.0L);
  pos.SetMoment({2000, 1, 1, 4, 0});
  EXPECT_NEAR(static_cast<double>(pos.julian_day()), 2451544.3333333333, 1e-9);
  EXPECT_DOUBLE_EQ(pos.day_number(), DayNumber(2000, 1, 1, 4, 0) - 0.333333333);
}

TEST(AstroPos, MeanLunarNodes) {
  const struct {
    CivilMoment moment;
    double ascending, descending;
    // The third row is quoted to seven decimals, so it is allowed 5e-8 degrees.
    double tolerance;
  } cases[] = {
      {{1900, 1, 1, 0, 0}, 259.06, 79.06, 1e-9},
      {{1900, 1, 1, 8, 0}, 259.007046076, 79.007046076, 1e-9},
      {{2000, 1, 1, 20, 0}, 124.9179259, 304.9179259, HalfUnit(7)},
  };
  MAstroPos pos;
  for (const auto& c : cases) {
    pos.SetMoment(c.moment);
    double first = 0, second = 0;
    // The flag picks which node comes first. The descending node is the ascending one plus or
    // minus 180, e.g. 124.9179259 and 304.9179259.
    pos.GetLunarNodes(first, second, true);
    EXPECT_NEAR(first, c.ascending, c.tolerance) << c.moment.year << " " << c.moment.hour;
    EXPECT_NEAR(second, c.descending, c.tolerance);
    double swapped_first = 0, swapped_second = 0;
    pos.GetLunarNodes(swapped_first, swapped_second, false);
    EXPECT_EQ(swapped_first, second);
    EXPECT_EQ(swapped_second, first);
  }
}

TEST(AstroPos, ReferencePlaces) {
  MAstroPos pos;
  double lon = 0, lat = 0;
  pos.SetMoment({1992, 10, 13, 8, 0});
  EXPECT_EQ(pos.julian_day(), 2448908.5L);
  pos.GetSun(lon, lat);
  EXPECT_NEAR(lon, 199.90599, HalfUnit(5));
  EXPECT_NEAR(lat * 3600.0, 0.729, 0.01);  // ecliptic of date; see the engine's tests

  pos.SetMoment({2000, 1, 1, 20, 0});
  pos.GetMoon(lon, lat);
  EXPECT_NEAR(lon, 223.3149, HalfUnit(4));
  EXPECT_NEAR(lat, 5.1709, HalfUnit(4));
  pos.GetSun(lon, lat);
  EXPECT_NEAR(lon, 280.3682, HalfUnit(4));
  // In GetPlanet's index order, Mercury at 0 through Pluto at 7.
  const double planets[8] = {271.8881, 241.5649, 327.9627, 25.2530,
                             40.3957,  314.8092, 303.1930, 251.4547};
  for (std::uint8_t index = 0; index < 8; ++index) {
    pos.GetPlanet(index, lon, lat);
    EXPECT_NEAR(lon, planets[index], HalfUnit(4)) << int(index);
  }
}

// The Sun alone is the very Sun of a whole run, bit for bit, with its nutation.
TEST(AstroPos, TheSunAloneIsTheSunOfAWholeRun) {
  MAstroPos whole, sun;
  for (const CivilMoment& m : {CivilMoment{1900, 1, 1, 0, 0}, CivilMoment{1949, 10, 1, 15, 0},
                               CivilMoment{2000, 1, 1, 20, 0}, CivilMoment{2050, 12, 31, 23, 59}}) {
    whole.SetMoment(m);
    sun.SetMoment({1980, 5, 17, 9, 30});  // an earlier whole run leaves its other bodies
    sun.SetMomentForSun(m);
    // The two pairs start from different values, so a getter that wrote nothing could not pass as
    // a match.
    double a_lon = 0, a_lat = 0, b_lon = 1, b_lat = 1;
    whole.GetSun(a_lon, a_lat);
    sun.GetSun(b_lon, b_lat);
    EXPECT_EQ(a_lon, b_lon) << m.year;
    EXPECT_EQ(a_lat, b_lat) << m.year;
    EXPECT_EQ(whole.julian_day(), sun.julian_day());
    EXPECT_EQ(whole.engine().last_nutation().delta_psi, sun.engine().last_nutation().delta_psi);
    EXPECT_EQ(whole.engine().last_nutation().delta_eps, sun.engine().last_nutation().delta_eps);
  }
}

// Index 8 is the first past Pluto and 255 the largest a uint8_t holds. The outputs start at 1, so
// reading zeros shows that they were written.
TEST(AstroPos, BadPlanetIndexGivesZeros) {
  MAstroPos pos;
  pos.SetMoment({2000, 1, 1, 20, 0});
  for (std::uint8_t index : {std::uint8_t{8}, std::uint8_t{255}}) {
    double lon = 1, lat = 1;
    pos.GetPlanet(index, lon, lat);
    EXPECT_EQ(lon, 0.0);
    EXPECT_EQ(lat, 0.0);
  }
}

TEST(AstroPos, DegreeConversion) {
  // Longitudes are brought up into the turn: -0.0001 rad is -0.0057295780 degrees, which becomes
  // 359.9942704220. Latitudes keep their sign.
  EXPECT_NEAR(LongitudeDegrees(-0.0001), 359.9942704220, 1e-9);
  EXPECT_EQ(LongitudeDegrees(2 * kPi), 360.0);  // exactly 360 is kept
  EXPECT_NEAR(LongitudeDegrees(3 * kPi), 180.0, 1e-12);
  EXPECT_NEAR(LatitudeDegrees(-0.0001), -0.0057295780, 1e-10);
  EXPECT_TRUE(std::isnan(LongitudeDegrees(std::nan(""))));
  EXPECT_TRUE(std::isinf(LongitudeDegrees(-INFINITY)));  // returns instead of looping
}

}  // namespace
}  // namespace chengyao
