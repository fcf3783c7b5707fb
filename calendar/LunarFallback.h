// The approximate lunar calendar used outside the table years 1900..2050.
//
// Month starts come from mean new moons (Meeus's formulas, Beijing time);
// month numbers from counting lunations since -849, the leap-month table and
// fixed corrections for the historical calendar reforms. Next to a new moon
// the mean phase can be a day off: over 1901..2050 about 160 of 54787 days
// differ from the tables.
//
//   bool leap;
//   LunarDate l = FallbackSolarToLunar({1850, 2, 12, 0, 0}, leap);
#pragma once

#include "calendar/LunarDate.h"

namespace chengyao {

// Leap month 1..12 of a lunar year, 0 for none (and outside -849..2100).
int LeapMonthOf(int lunar_year);

// Lunar day 1..30 of a Gregorian date: days since the last mean new moon.
int LunarDayOf(int year, int month, int day);

// Lunar month 1..12 of a Gregorian date whose lunar day is `lunar_day`;
// negative for the leap month of that number.
int LunarMonthOf(int year, int month, int day, int lunar_day);

// The whole conversion for any Gregorian year; `leap` is set for a leap month.
LunarDate FallbackSolarToLunar(const LunarDate& solar, bool& leap);

}  // namespace chengyao
