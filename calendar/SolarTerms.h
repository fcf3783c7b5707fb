// The 24 solar terms (节气) in Beijing time (UTC+8), to the minute.
//
// Gregorian month m holds term 2m - 1, its 节 (first term), and term 2m, its
// 中气 (second term). Years 1900..2050 read the generated table; other years
// use a closed formula that is usually within a few minutes of it.
//
//   LunarDate t = SolarTermOf(2000, 2, true);   // 立春 2000-02-04 20:40
#pragma once

#include "calendar/LunarDate.h"

namespace chengyao {

// The first term (first = true) or the second of Gregorian month 1..12:
// year and month copied, day, hour and minute of the term.
LunarDate SolarTermOf(int year, int month, bool first);

// The formula alone, for any year (the table path of SolarTermOf never
// calls it); exposed to measure it against the table.
LunarDate SolarTermByFormula(int year, int month, bool first);

}  // namespace chengyao
