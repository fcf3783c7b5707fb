// Day arithmetic on the historical Gregorian calendar: Julian rule up to
// 1582-10-04, Gregorian rule from 1582-10-15 (the ten days between do not
// exist), years counted astronomically by these functions.
//
//   DayCount(1900, 1, 1) == 693596     // proleptic ordinal, 0001-01-01 = 1
//   DayOfYear(2000, 3, 1) == 61
//   MonthDayOfYear(2000, 61) == 301    // month * 100 + day
#pragma once

#include <cstdint>

namespace chengyao {

// Days of Gregorian month 1..12 of a year (0 for another month number):
// February by the Gregorian rule after 1582, by the Julian rule before.
int SolarMonthLength(int year, int month);

// Day of the year, 1 = 1 January; in 1582 the dropped October days are
// left out (1582-10-05..14 give 0).
std::int32_t DayOfYear(int year, int month, int day);

// Running day number, continuous across the 1582 reform.
std::int32_t DayCount(int year, int month, int day);

// The month and day of day `day_of_year` of a year, as month * 100 + day.
std::int32_t MonthDayOfYear(int year, int day_of_year);

// Floor division and non-negative remainder for signed counts.
inline int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
inline int PositiveMod(int a, int b) { int r = a % b; return r < 0 ? r + b : r; }

}  // namespace chengyao
