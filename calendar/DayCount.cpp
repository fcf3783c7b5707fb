/*
 * Turns dates into days of the year and a running day count, under the Julian rule before the 1582
 * reform and the Gregorian rule after it. DayOfYear classifies the date and sums the months; the
 * other day functions build on it, so the dropped days are handled there.
 */
#include "calendar/DayCount.h"

namespace chengyao {
namespace {

// Index 0 is a filler so that months index directly; February's leap day is added by the callers.
constexpr int kMonthDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// 1 Gregorian (from 1582-10-15), -1 the dropped days 1582-10-05..14, 0 Julian.
int CalendarKind(int year, int month, int day) {
  if (year > 1582 || (year == 1582 && (month > 10 || (month == 10 && day >= 15)))) return 1;
  if (year == 1582 && month == 10 && day >= 5) return -1;
  return 0;
}

bool IsLeap(int year, bool gregorian) {
  if (gregorian) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return year % 4 == 0;
}

}  // namespace

int SolarMonthLength(int year, int month) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && IsLeap(year, year > 1582)) return 29;
  return kMonthDays[month];
}

std::int32_t DayOfYear(int year, int month, int day) {
  const int kind = CalendarKind(year, month, day);
  if (kind == -1) return 0;
  std::int32_t before = 0;
  for (int m = 1; m < month && m <= 12; ++m) {
    before += (m == 2 && IsLeap(year, kind == 1)) ? 29 : kMonthDays[m];
  }
  std::int32_t result = before + day;
  // 15 October gives 273 + 15 − 10 = 278, directly after 277 for 4 October.
  if (year == 1582 && kind == 1) result -= 10;
  return result;
}

std::int32_t DayCount(int year, int month, int day) {
  std::int32_t count = FloorDiv(year - 1, 4) + 365 * year + DayOfYear(year, month, day) - 367;
  // For 1583 this adds 3 − 15 + 2 = −10, carrying the dropped days into the following years.
  if (year > 1582) count += FloorDiv(year - 1, 400) - FloorDiv(year - 1, 100) + 2;
  return count;
}

std::int32_t MonthDayOfYear(int year, int day_of_year) {
  int month = 1;
  int n = day_of_year;
  // Day 61 of 2000: 61 − 31 = 30, 30 − 29 = 1, so March 1, returned as 301. December takes
  // whatever remains.
  while (month < 12) {
    const int length = DayOfYear(year, month + 1, 1) - DayOfYear(year, month, 1);
    if (n <= length) break;
    n -= length;
    ++month;
  }
  return month * 100 + n;
}

}  // namespace chengyao
