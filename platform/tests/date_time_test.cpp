/*
 * Pins down the calendar arithmetic: which dates exist, shifts by hours and seconds, day counts,
 * weekdays and text forms. FromParts gives a result that tests false for an impossible date, so
 * the other tests dereference it only for dates that exist.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

namespace chengyao {
namespace {

// 2000 is divisible by 400 and has a February 29; 1900 is divisible by 100 only and has none.
// Years run from 1 to 9999.
TEST(DateTime, RejectsDatesThatDoNotExist) {
  EXPECT_FALSE(DateTime::FromParts(2001, 2, 29));
  EXPECT_TRUE(DateTime::FromParts(2000, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(1900, 2, 29));
  EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
  EXPECT_FALSE(DateTime::FromParts(10000, 1, 1));
  EXPECT_FALSE(DateTime::FromParts(2020, 13, 1));
  EXPECT_FALSE(DateTime::FromParts(2020, 4, 31));
  EXPECT_FALSE(DateTime::FromParts(2020, 1, 1, 24, 0));
  EXPECT_FALSE(DateTime::FromParts(2020, 1, 1, 0, 60));
  EXPECT_TRUE(DateTime::FromParts(1, 1, 1));
  EXPECT_TRUE(DateTime::FromParts(9999, 12, 31, 23, 59, 59));
}

TEST(DateTime, AddsHoursAcrossDaysMonthsAndYears) {
  auto t = *DateTime::FromParts(2050, 12, 31, 23, 0);
  DateTimeParts p = t.AddHours(1).Parts();
  EXPECT_EQ(p.year, 2051);
  EXPECT_EQ(p.month, 1);
  EXPECT_EQ(p.day, 1);
  EXPECT_EQ(p.hour, 0);
  // 05:30 less 8 hours is 21:30 of the day before, which is February 29 in a leap year.
  p = DateTime::FromParts(2000, 3, 1, 5, 30)->AddHours(-8).Parts();
  EXPECT_EQ(p.month, 2);
  EXPECT_EQ(p.day, 29);
  EXPECT_EQ(p.hour, 21);
  EXPECT_EQ(p.minute, 30);
  p = DateTime::FromParts(1900, 1, 1)->AddSeconds(-1).Parts();
  EXPECT_EQ(p.year, 1899);
  EXPECT_EQ(p.second, 59);
}

TEST(DateTime, CountsWholeDaysEitherWay) {
  auto a = *DateTime::FromParts(1900, 1, 31);
  auto b = *DateTime::FromParts(2050, 12, 31);
  // 150 years of 365 days, 37 leap days and the 334 days from January 31 to December 31 make
  // 55121. Swapping the arguments gives no negative count.
  EXPECT_EQ(DateTime::DaysBetween(a, b), 55121);
  EXPECT_EQ(DateTime::DaysBetween(b, a), 55121);
  // Midnight is crossed, but only 23 hours pass, so no whole day is counted.
  EXPECT_EQ(DateTime::DaysBetween(*DateTime::FromParts(2000, 1, 1, 12),
                                  *DateTime::FromParts(2000, 1, 2, 11)), 0);
}

TEST(DateTime, SplitsIntoPartsWithTheWeekday) {
  DateTimeParts p = DateTime::FromParts(2000, 1, 1, 12, 34, 56)->Parts();
  EXPECT_EQ(p.hour, 12);
  EXPECT_EQ(p.minute, 34);
  EXPECT_EQ(p.second, 56);
  EXPECT_EQ(p.day_of_week, 6);  // a Saturday
  EXPECT_EQ(DateTime::FromParts(1, 1, 1)->Parts().day_of_week, 1);
}

TEST(DateTime, ShortDateForm) {
  EXPECT_EQ(DateTime::FromParts(987, 6, 5)->ShortDate(), "0987-06-05");
  EXPECT_EQ(DateTime::FromParts(2026, 12, 20, 19, 0)->ShortDate(), "2026-12-20");
  EXPECT_EQ(DateTime::FromParts(987, 6, 5, 7, 9)->ShortDateMinute(), "0987-06-05 07:09");
  EXPECT_EQ(DateTime::FromParts(2026, 12, 20, 19, 0)->ShortDateMinute(), "2026-12-20 19:00");
  // Beyond four digits or before year 0 the printf form stands.
  EXPECT_EQ(DateMinuteText(-850, 1, 2, 3, 4), "-850-01-02 03:04");
  EXPECT_EQ(DateMinuteText(12345, 1, 2, 3, 4), "12345-01-02 03:04");
}

TEST(DateTime, DaysRoundTripOverTheWholeRange) {
  // Years 1 to 9999 hold 9999 * 365 + 2424 leap days = 3652059 days. Steps of 997 sample 3664 of
  // them.
  for (std::int64_t d = 0; d < 3652059; d += 997) {
    int y, m, day;
    CivilFromDays(d, y, m, day);
    ASSERT_EQ(DaysFromCivil(y, m, day), d);
  }
}

}  // namespace
}  // namespace chengyao
