// The generated tables agree with each other on every day they cover.
#include <gtest/gtest.h>

#include "calendar/CalendarTables.h"
#include "calendar/JulianDay.h"
#include "calendar/Yidate.h"
#include "platform/testing/StatusAssertions.h"

namespace chengyao {
namespace {

// The day walk below only proves that the two conversions agree with each other; these literal
// words pin the table contents themselves.
TEST(CalendarTables, HoldTheTellingWords) {
  EXPECT_EQ(SolarToLunarTable[100][0], 0x5826u);
  EXPECT_EQ(SolarToLunarTable[100][1], 0x5924u);
  EXPECT_EQ(LunarToSolarTable[100][0], 0x59A4u);
  EXPECT_EQ(LunarToSolarTable[99][11], 0x5926u);
  EXPECT_EQ(LunarToSolarTable[101][3], 0xC9362896u);
  EXPECT_EQ(LunarToSolarTable[133][10], 0xCA352995u);
  EXPECT_EQ(SolarTermTable[0][0], 0x86741046u);
  EXPECT_EQ(SolarTermTable[100][1], 0x8613A284u);
}

TEST(CalendarTables, BothConversionsAgreeOnEveryDay) {
  const CYiDate calendar;
  LunarDate previous;
  bool previous_leap = false;
  // Seeds previous with the day before the walk starts, so that the first day, a lunar day 1,
  // already has a month end to be checked against.
  calendar.SolarToLunar({1900, 1, 30}, previous);
  int days = 0;
  for (LunarDate d{1900, 1, 31}; d.year <= 2050; NextSolarDay(d), ++days) {
    LunarDate lunar;
    const bool leap = calendar.SolarToLunar(d, lunar);
    const Result<LunarDate> back = calendar.LunarToSolar(lunar, leap);
    ASSERT_OK(back) << d.year << "-" << d.month << "-" << d.day;
    ASSERT_EQ(*back, d);
    // Lunar days run on by one, or a new month starts after day 29 or 30.
    if (lunar.day == 1) {
      ASSERT_TRUE(previous.day == 29 || previous.day == 30);
      // Month 12 wraps to 1 (12 % 12 + 1). A leap month repeats its predecessor's number, so after
      // leap month 4 the next must still be 5.
      ASSERT_TRUE(leap || lunar.month == previous.month % 12 + 1 || (previous_leap && lunar.month == previous.month % 12 + 1));
    } else {
      ASSERT_EQ(lunar.day, previous.day + 1);
      ASSERT_EQ(leap, previous_leap);
    }
    previous = lunar;
    previous_leap = leap;
  }
  // 151 years of 365 days plus 37 leap days, less the 30 days before January 31, 1900.
  EXPECT_EQ(days, 55122);
}

}  // namespace
}  // namespace chengyao
