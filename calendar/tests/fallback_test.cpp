// The approximate methods measured against the tables over the years both
// cover: how many days differ and by how much the solar terms are off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "calendar/DayCount.h"
#include "calendar/JulianDay.h"
#include "calendar/LunarFallback.h"
#include "calendar/SolarTerms.h"
#include "calendar/Yidate.h"
#include "platform/testing/StatusAssertions.h"

namespace chengyao {
namespace {

// Puts both times on one scale, so that their difference is right even when they fall on different
// days.
std::int64_t Minutes(const LunarDate& d) {
  return std::int64_t{DayCount(d.year, d.month, d.day)} * 1440 + d.hour * 60 + d.minute;
}

// Walks every day of 150 years, calling the fallback directly because CYiDate would answer these
// years from the tables.
TEST(LunarFallback, AgreesWithTheTablesExceptNextToNewMoons) {
  const CYiDate calendar;
  int days = 0;
  int differing = 0;
  for (LunarDate d{1901, 1, 1}; d.year <= 2050; NextSolarDay(d), ++days) {
    LunarDate table;
    const bool table_leap = calendar.SolarToLunar(d, table);
    bool leap = false;
    const LunarDate fallback = FallbackSolarToLunar(d, leap);
    if (fallback.month != table.month || fallback.day != table.day || leap != table_leap) {
      ++differing;
      // A mean new moon a day off: the lunar day moves by one.
      const int shift = (fallback.day - table.day + 30) % 30;
      // A lunar day one ahead gives 1 and one behind gives 29, also across a month end: 1 against
      // 30 is 1. Against a 29-day month, 1 against 29 gives 2, so day 1 on either side is accepted
      // separately.
      EXPECT_TRUE(shift <= 1 || shift == 29 || fallback.day == 1 || table.day == 1)
          << d.year << "-" << d.month << "-" << d.day;
    }
  }
  // 150 * 365 days plus 37 leap days; a wrong step in NextSolarDay would show here.
  EXPECT_EQ(days, 54787);
  // Bounded on both sides, so a change that makes the fallback agree unexpectedly often is noticed
  // as well.
  EXPECT_GT(differing, 100);
  EXPECT_LT(differing, 220);
  std::printf("fallback lunar dates differ from the tables on %d of %d days\n", differing, days);

  // Starts as true, so the check below proves that the function clears the flag. The date is also
  // one of those the table path treats specially.
  bool leap = true;
  const LunarDate reform = FallbackSolarToLunar({1957, 3, 31}, leap);
  EXPECT_EQ(reform.month, 3);
  EXPECT_EQ(reform.day, 1);
  EXPECT_FALSE(leap);
}

// The rows cover months 10 and 11, which the table stores as character codes instead of plain
// numbers, and the years just beyond both ends of the table.
TEST(LunarFallback, LeapMonthsFollowTheTable) {
  const struct { int year; int leap; } kRows[] = {
      {1900, 8}, {1984, 10}, {2001, 4}, {2033, 11}, {2050, 3}, {2100, 0}, {-850, 0}, {2101, 0}};
  for (const auto& row : kRows) EXPECT_EQ(LeapMonthOf(row.year), row.leap) << row.year;
  int leap_years = 0;
  for (int y = -849; y <= 2100; ++y) leap_years += LeapMonthOf(y) != 0;
  EXPECT_EQ(leap_years, 1088);
}

// The search returns the first day that matches, so a lunar date assigned to two days would
// normally come back as the earlier one and fail the comparison.
TEST(LunarFallback, SearchBackToGregorianOutsideTheTables) {
  const CYiDate calendar;
  // Round trips through the search for the years just outside the tables.
  for (LunarDate d{1850, 1, 1}; d.year < 1852; NextSolarDay(d)) {
    LunarDate lunar;
    const bool leap = calendar.SolarToLunar(d, lunar);
    const Result<LunarDate> back = calendar.LunarToSolar(lunar, leap);
    ASSERT_OK(back);
    EXPECT_EQ(*back, d);
  }
  for (LunarDate d{2060, 1, 1}; d.year < 2062; NextSolarDay(d)) {
    LunarDate lunar;
    const bool leap = calendar.SolarToLunar(d, lunar);
    const Result<LunarDate> back = calendar.LunarToSolar(lunar, leap);
    ASSERT_OK(back);
    EXPECT_EQ(*back, d);
  }
}

// The first request is refused before the search starts. The second runs the whole search, because
// day 31 is not rejected up front outside the table years and no converted day ever reaches it.
TEST(LunarFallback, SearchFailuresCarryTheirMessages) {
  const CYiDate calendar;
  Result<LunarDate> no_leap = calendar.LunarToSolar({1850, 5, 1}, true);  // 1850 has none
  ASSERT_NOT_OK(no_leap);
  EXPECT_EQ(no_leap.message(), "此年没有闰月");
  Result<LunarDate> missing = calendar.LunarToSolar({1850, 5, 31}, false);
  ASSERT_NOT_OK(missing);
  EXPECT_EQ(missing.message(), "不存在这个日期");
}

TEST(SolarTermFormula, StaysWithinMinutesOfTheTable) {
  std::int64_t worst = 0;
  double total = 0;
  int terms = 0;
  // Every fifth year gives 31 years of 24 terms, 744 comparisons, all inside the table range, so
  // SolarTermOf reads the table and the two answers are independent.
  for (int year = 1900; year <= 2050; year += 5) {
    for (int month = 1; month <= 12; ++month) {
      for (bool first : {true, false}) {
        const LunarDate table = SolarTermOf(year, month, first);
        const LunarDate formula = SolarTermByFormula(year, month, first);
        const std::int64_t off = std::llabs(Minutes(formula) - Minutes(table));
        worst = std::max(worst, off);
        total += static_cast<double>(off);
        ++terms;
      }
    }
  }
  std::printf("solar-term formula vs table over %d terms: mean %.1f min, worst %lld min\n",
              terms, total / terms, static_cast<long long>(worst));
  // Only the worst case is limited; the mean is printed for information.
  EXPECT_LE(worst, 30);
}

}  // namespace
}  // namespace chengyao
