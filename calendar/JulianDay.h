// Julian days of Gregorian LunarDate records, the calendar's own pair of
// conversions (Julian calendar up to 1582-10-04, Gregorian from 1582-10-15).
// Times are UTC+8 civil time taken as they stand: no zone shift is applied.
//
//   SolarToJulianDay({2000, 1, 1, 12, 0}) == 2451545.0
//   JulianDayToSolar(2451545.0)            // {2000, 1, 1, 12, 0}
#pragma once

#include "calendar/LunarDate.h"

namespace chengyao {

// Days (with the fraction of the time of day) on the Julian-day scale.
double SolarToJulianDay(const LunarDate& date);

// The Gregorian (Julian before the reform) date and time of a Julian day;
// minutes are truncated.
LunarDate JulianDayToSolar(double julian_day);

// The following calendar day (1582-10-04 is followed by 1582-10-15), hour
// and minute kept.
void NextSolarDay(LunarDate& date);

}  // namespace chengyao
