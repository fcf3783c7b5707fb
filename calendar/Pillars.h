// The four pillars (四柱) of a moment: sexagenary numbers of year, month,
// day and hour, the one rule shared by the chart header and the perpetual
// calendar so that both always show the same pillars.
//
// The year changes at 立春 and the month at each 节 (the first solar term of
// a Gregorian month), unless the "节气换月" switch is off: then year and month
// follow the lunar date of the day. The day changes at 23:00; the 子 hour runs
// 23:00..00:59. Numbers are 0..59 (1 甲子, 0 癸亥; see Sexagenary.h).
//
//   FourPillars p = ComputeFourPillars({2000, 1, 1, 0, 0}, true);
//   // p.day == 55 (戊午)
#pragma once

#include "calendar/LunarDate.h"

namespace chengyao {

struct FourPillars {
  int year = 0;   // 0..59
  int month = 0;  // 0..59
  int day = 0;    // 0..59
  int hour = 0;   // 0..59
  friend bool operator==(const FourPillars&, const FourPillars&) = default;
};

// `moment` is a Gregorian date and time in UTC+8 civil time (year -849..2100);
// `months_at_solar_terms` is the "节气换月" switch (the chart always sets it).
FourPillars ComputeFourPillars(const LunarDate& moment, bool months_at_solar_terms);

// The same rule when year and month are read at one moment (`term_moment`,
// UTC+8) and day and hour at another (`day_moment`, the civil birth time),
// as the chart engine does for births outside UTC+8.
FourPillars ComputeFourPillars(const LunarDate& term_moment, const LunarDate& day_moment,
                               bool months_at_solar_terms);

}  // namespace chengyao
