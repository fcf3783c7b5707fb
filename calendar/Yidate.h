// CYiDate: the Chinese lunisolar calendar (农历) against the Gregorian one.
//
// Converts Gregorian dates to lunar dates and back (with leap months), checks
// Gregorian dates, gives the solar terms, and numbers days on the Julian-day
// scale. For 1900..2050 every answer comes from generated tables holding the
// real calendar in Beijing time (UTC+8); other years use the approximate
// methods of LunarFallback.h and SolarTerms.h. The sexagenary cycle and the
// four pillars are in Sexagenary.h and Pillars.h.
//
// CYiDate holds no state: create one on the stack where it is needed.
//
//   CYiDate calendar;
//   LunarDate lunar;
//   bool leap = calendar.SolarToLunar({2001, 5, 23, 8, 0}, lunar);  // 2001 闰四月初一
//   Result<LunarDate> day = calendar.LunarToSolar({2001, 4, 29, 8, 0}, true);
//   if (!day) show(day.message());                                 // UTF-8 text
#pragma once

#include <cstdint>

#include "calendar/LunarDate.h"
#include "platform/Status.h"

namespace chengyao {

class CYiDate {
 public:
  virtual ~CYiDate() = default;

  // Gregorian date in, lunar date out (hour and minute copied); returns true
  // when the lunar month is a leap month. Check the input with
  // IsValidSolarDate first: nothing is validated here.
  bool SolarToLunar(const LunarDate& solar, LunarDate& lunar) const;

  // Lunar date (with `leap` for the leap month of that number) to the
  // Gregorian date, hour and minute copied. Fails with the user's message
  // when the date does not exist.
  Result<LunarDate> LunarToSolar(const LunarDate& lunar, bool leap) const;

  // Year in -849..2100, month 1..12, day 1..the month's length (Julian
  // leap-year rule up to 1582, Gregorian after).
  bool IsValidSolarDate(const LunarDate& solar) const;

  // The following day, hour and minute kept.
  void NextSolarDay(LunarDate& solar) const;

  // Leap month 1..12 of a lunar year, 0 when it has none.
  int LeapMonthOf(int lunar_year) const;

  double SolarToJulianDay(const LunarDate& solar) const;
  LunarDate JulianDayToSolar(double julian_day) const;

  // Running day number (1900-01-01 = 693596), day of the year, and day of
  // the year back to month * 100 + day.
  std::int32_t DayCount(int year, int month, int day) const;
  std::int32_t DayOfYear(int year, int month, int day) const;
  std::int32_t MonthDayOfYear(int year, int day_of_year) const;

  // The first term (节, first = true) or the second (中气) of a Gregorian
  // month: year, month, day, hour and minute in Beijing time.
  LunarDate SolarTerm(int year, int month, bool first) const;
};

// The texts LunarToSolar fails with (UTF-8).
inline constexpr const char* kNoSuchDateMessage = "不存在这个日期,请重新输入！";
inline constexpr const char* kNoSuchLeapMonthMessage = "此年没有闰%d月,请重新确定月份！";
inline constexpr const char* kNoLeapMonthMessage = "此年没有闰月";
inline constexpr const char* kDateNotFoundMessage = "不存在这个日期";

}  // namespace chengyao
