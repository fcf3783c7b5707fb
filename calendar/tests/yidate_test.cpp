/*
 * Exercises CYiDate and the free day-count functions against known dates, then against each other
 * over the whole supported range. The conversion rows run solar to lunar and back, so one table
 * covers both directions. Refused lunar dates are checked by their message, and Gregorian validity
 * by the edges of the range and the leap-year rules.
 */
#include "calendar/Yidate.h"

#include <gtest/gtest.h>

#include "calendar/DayCount.h"
#include "calendar/JulianDay.h"
#include "platform/testing/StatusAssertions.h"

namespace chengyao {
namespace {

// One day in both calendars. The leap flag stands apart because a LunarDate cannot tell a leap
// month from the ordinary month of the same number.
struct Conversion {
  LunarDate solar;
  LunarDate lunar;
  bool leap;
};

// Both directions, including the days the packed words cannot describe.
const Conversion kConversions[] = {
    {{2000, 1, 1}, {1999, 11, 25}, false}, {{2000, 1, 7}, {1999, 12, 1}, false},
    {{2000, 2, 5}, {2000, 1, 1}, false},   {{1900, 1, 31}, {1900, 1, 1}, false},
    {{2001, 5, 23}, {2001, 4, 1}, true},   {{2033, 12, 22}, {2033, 11, 1}, true},
    {{1986, 12, 31}, {1986, 12, 1}, false}, {{1938, 1, 31}, {1938, 1, 1}, false},
    {{2000, 7, 31}, {2000, 7, 1}, false},  {{2000, 3, 5}, {2000, 1, 30}, false},
    {{2001, 6, 20}, {2001, 4, 29}, true},  {{1900, 9, 24}, {1900, 8, 1}, true},
    {{1938, 3, 1}, {1938, 1, 30}, false},  {{1957, 3, 1}, {1957, 1, 30}, false},
    {{1902, 10, 31}, {1902, 10, 1}, false}, {{1957, 3, 31}, {1957, 3, 1}, false},
};

TEST(CYiDate, ConvertsBothWays) {
  const CYiDate calendar;
  for (const Conversion& c : kConversions) {
    LunarDate solar = c.solar;
    // The time of day must pass through both conversions unchanged, so a nonzero one is set here
    // and expected in lunar and again in back.
    solar.hour = 13;
    solar.minute = 45;
    LunarDate lunar;
    EXPECT_EQ(calendar.SolarToLunar(solar, lunar), c.leap) << solar.year << "-" << solar.month;
    EXPECT_EQ(lunar, (LunarDate{c.lunar.year, c.lunar.month, c.lunar.day, 13, 45}));
    const Result<LunarDate> back = calendar.LunarToSolar(lunar, c.leap);
    ASSERT_OK(back);
    EXPECT_EQ(*back, solar);
  }
}

TEST(CYiDate, RefusesDatesThatDoNotExist) {
  const CYiDate calendar;
  const struct {
    // The leap flag decides which message a row expects: month 5 of 2000 exists but has no leap
    // twin, so only that row gets the leap-month text with its number filled in.
    LunarDate lunar;
    bool leap;
    const char* message;
  } kRows[] = {
      {{2000, 1, 31}, false, "不存在这个日期,请重新输入！"},
      {{2000, 5, 1}, true, "此年没有闰5月,请重新确定月份！"},
      {{2001, 4, 30}, true, "不存在这个日期,请重新输入！"},  // a 29-day leap month
      {{2000, 13, 1}, false, "不存在这个日期,请重新输入！"},
      {{2000, 0, 1}, false, "不存在这个日期,请重新输入！"},
      {{2000, 1, 0}, false, "不存在这个日期,请重新输入！"},
  };
  for (const auto& row : kRows) {
    const Result<LunarDate> r = calendar.LunarToSolar(row.lunar, row.leap);
    ASSERT_NOT_OK(r);
    EXPECT_EQ(r.message(), row.message);
  }
}

TEST(CYiDate, ValidatesGregorianDates) {
  const CYiDate calendar;
  const struct {
    LunarDate date;
    // 1500 has a February 29 because the Julian calendar, in force until 1582-10-04, makes every
    // fourth year leap; 1900 falls under the Gregorian century rule. The accepted years begin at
    // -849 and end before 2101.
    bool valid;
  } kRows[] = {{{1900, 2, 29}, false}, {{2000, 2, 29}, true},  {{1500, 2, 29}, true},
               {{2101, 1, 1}, false},  {{-850, 1, 1}, false}, {{-849, 1, 1}, true},
               {{2000, 4, 31}, false}, {{2000, 13, 1}, false}, {{2000, 1, 0}, false}};
  for (const auto& row : kRows) {
    EXPECT_EQ(calendar.IsValidSolarDate(row.date), row.valid) << row.date.year << "-" << row.date.month;
  }
}

TEST(CYiDate, CountsDays) {
  const CYiDate calendar;
  EXPECT_EQ(calendar.DayCount(1900, 1, 1), 693596);
  // October 4, 1582 was followed directly by October 15, so the two are one day apart.
  EXPECT_EQ(calendar.DayCount(1582, 10, 15) - calendar.DayCount(1582, 10, 4), 1);
  EXPECT_EQ(calendar.DayOfYear(2000, 3, 1), 61);
  // The result packs month * 100 + day: day 61 of a leap year is 31 + 29 + 1, March 1, hence 301.
  EXPECT_EQ(calendar.MonthDayOfYear(2000, 61), 301);
  EXPECT_EQ(calendar.MonthDayOfYear(1999, 365), 1231);
  EXPECT_DOUBLE_EQ(calendar.SolarToJulianDay({2000, 1, 1, 12, 0}), 2451545.0);
  EXPECT_DOUBLE_EQ(calendar.SolarToJulianDay({1582, 10, 15}) - calendar.SolarToJulianDay({1582, 10, 4}), 1);
}

TEST(CYiDate, NextDayWalksEveryDayAndMatchesTheDayCount) {
  // From -849 to 2100: each step is one day on the running count, and the
  // Julian day converts back to the same date.
  LunarDate d{-849, 1, 1, 7, 30};
  std::int32_t count = DayCount(d.year, d.month, d.day);
  while (d.year <= 2100) {
    // The Julian day round trip is checked through 2099, the day count up to and including the
    // step into 2101.
    if (d.year < 2100) {
      EXPECT_EQ(JulianDayToSolar(SolarToJulianDay(d)), d);
    }
    NextSolarDay(d);
    ASSERT_EQ(DayCount(d.year, d.month, d.day), ++count) << d.year << "-" << d.month << "-" << d.day;
    ASSERT_EQ(d.hour, 7);
    ASSERT_EQ(d.minute, 30);
  }
}

TEST(CYiDate, ReadsSolarTerms) {
  const CYiDate calendar;
  // The flag picks one of the month's two terms: here true gives the earlier, January 6, and false
  // the later, January 20.
  EXPECT_EQ(calendar.SolarTerm(1900, 1, true), (LunarDate{1900, 1, 6, 2, 4}));
  EXPECT_EQ(calendar.SolarTerm(1900, 1, false), (LunarDate{1900, 1, 20, 19, 33}));
  EXPECT_EQ(calendar.SolarTerm(2000, 2, true), (LunarDate{2000, 2, 4, 20, 40}));
  EXPECT_EQ(calendar.SolarTerm(2000, 2, false), (LunarDate{2000, 2, 19, 16, 33}));
  EXPECT_EQ(calendar.SolarTerm(1984, 2, true), (LunarDate{1984, 2, 4, 23, 19}));
}

}  // namespace
}  // namespace chengyao
