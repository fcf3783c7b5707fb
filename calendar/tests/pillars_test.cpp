#include "calendar/Pillars.h"

#include <gtest/gtest.h>

namespace chengyao {
namespace {

TEST(Pillars, ChangeAtTheRightMoments) {
  const struct {
    LunarDate moment;
    bool at_terms;
    FourPillars pillars;
  } kRows[] = {
      // 2000-01-01: 己卯 year, 丙子 month, 戊午 day; at 23:00 the day is 己未.
      {{2000, 1, 1, 0, 0}, true, {16, 13, 55, 49}},
      {{2000, 1, 1, 23, 0}, true, {16, 13, 56, 1}},
      // 立春 1984 at 23:19: 甲子 year and 丙寅 month only from that minute;
      // at 23:00 still 癸亥 year, 乙丑 month (the day is already 己巳).
      {{1984, 2, 4, 23, 59}, true, {1, 3, 6, 1}},
      {{1984, 2, 4, 23, 0}, true, {0, 2, 6, 1}},
      // By lunar months: 1984-02-04 is 正月初三 of the 甲子 year.
      {{1984, 2, 4, 12, 0}, false, {1, 3, 5, 55}},
      // 1949-10-01: 己丑 year, 癸酉 month, 甲子 day.
      {{1949, 10, 1, 12, 0}, true, {26, 10, 1, 7}},
  };
  for (const auto& row : kRows) {
    EXPECT_EQ(ComputeFourPillars(row.moment, row.at_terms), row.pillars)
        << row.moment.year << "-" << row.moment.month << "-" << row.moment.day << " "
        << row.moment.hour << ":" << row.moment.minute;
  }
}

TEST(Pillars, MonthWaitsForTheMinuteOfItsTerm) {
  // 惊蛰 2000 falls on 03-05 at 14:43 (table): before it the month is 戊寅.
  const FourPillars before = ComputeFourPillars({2000, 3, 5, 14, 0}, true);
  const FourPillars after = ComputeFourPillars({2000, 3, 5, 15, 0}, true);
  EXPECT_EQ(before.month, 15);  // 戊寅
  EXPECT_EQ(after.month, 16);   // 己卯
}

TEST(Pillars, YearsBeforeTheCycleEpochStayInRange) {
  const FourPillars p = ComputeFourPillars({-800, 6, 1, 5, 0}, true);
  for (int n : {p.year, p.month, p.day, p.hour}) {
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 60);
  }
}

}  // namespace
}  // namespace chengyao
