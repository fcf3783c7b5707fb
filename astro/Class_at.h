// Julian day of a calendar moment.
//
// The Julian calendar is used up to 1582-10-04 and the Gregorian calendar
// from 1582-10-15 on; years are historical (−1 is 1 BC, year 0 is taken as
// 1 BC too). Hour and minute are not range-checked: a negative hour simply
// moves the result back, which is how the position service shifts UTC+8 to UT.
//
//   long double jd = JulianDay(2000, 1, 1, 12, 0, 0.0f);  // 2451545.0
#pragma once

#include <cstdint>

namespace chengyao {

// year, month (1..12), day (1..31), hour and minute of the day (any value),
// seconds → Julian day (days, extended precision).
long double JulianDay(std::int16_t year, std::int16_t month, std::int16_t day, std::int16_t hour,
                      std::int16_t minute, float seconds);

}  // namespace chengyao
