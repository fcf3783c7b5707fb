/*
 * Checks the numbering of the sixty-step stem and branch cycle, and the Chinese names and day
 * numerals that go with it, against literal values.
 */
#include "calendar/Sexagenary.h"

#include <gtest/gtest.h>

namespace chengyao {
namespace {

TEST(Sexagenary, NumbersStemBranchPairs) {
  // Stem 0 and branch 0 stand for the last of ten and twelve, so the sixtieth pair is number 0.
  // Row {5, 7, 55} fits because 55 % 10 = 5 and 55 % 12 = 7.
  const struct { int stem, branch, number; } kRows[] = {
      {1, 1, 1}, {0, 0, 0}, {3, 3, 3}, {1, 11, 11}, {9, 11, 59}, {5, 7, 55}};
  for (const auto& row : kRows) {
    const int n = CycleNumber(row.stem, row.branch);
    EXPECT_EQ(n, row.number);
    EXPECT_EQ(n % 10, row.stem);
    EXPECT_EQ(n % 12, row.branch);
  }
  EXPECT_EQ(SexagenaryName(1), "甲子");
  EXPECT_EQ(SexagenaryName(0), "癸亥");
  EXPECT_EQ(SexagenaryName(55), "戊午");
  EXPECT_EQ(AnimalName(5), "龙");
  EXPECT_EQ(SolarTermName(3), "立春");
  EXPECT_EQ(SolarTermName(24), "冬至");
}

TEST(Sexagenary, WritesDayNumerals) {
  const struct { int n; const char* text; } kRows[] = {
      {1, "一"}, {9, "九"}, {10, "十"}, {11, "十一"}, {19, "十九"}, {20, "二十"},
      {21, "廿一"}, {29, "廿九"}, {30, "三十"}, {0, ""}, {31, ""}};
  for (const auto& row : kRows) EXPECT_EQ(DayNumeral(row.n), row.text) << row.n;
}

}  // namespace
}  // namespace chengyao
