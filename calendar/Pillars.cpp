/*
 * Builds the four sexagenary numbers in a fixed order. The year comes first, because the month's
 * stem is derived from it. The day comes next and may move forward at 23:00 before its stem
 * decides that of the hour. Year and month depend on one moment, day and hour on the other, and
 * the shorter overload passes the same moment for both.
 */
#include "calendar/Pillars.h"

#include <cstdint>

#include "calendar/DayCount.h"
#include "calendar/Sexagenary.h"
#include "calendar/Yidate.h"

namespace chengyao {
namespace {

// Minutes on one running scale, to compare a moment with a solar term.
std::int64_t MinuteNumber(const LunarDate& d) {
  return static_cast<std::int64_t>(DayCount(d.year, d.month, d.day)) * 1440 + d.hour * 60 + d.minute;
}

int MonthPillar(int month_index, int year_pillar) {
  // month_index 2..13: 2 is the 寅 month that begins at 立春.
  const int branch = (month_index + 1) % 12;
  // For year pillar 17 and month_index 2 this is (2 + 14 - 1) % 10 = 5 with branch 3, which is
  // number 15 (戊寅).
  const int stem = (month_index + 2 * (year_pillar % 10) - 1) % 10;
  return CycleNumber(stem, branch);
}

}  // namespace

FourPillars ComputeFourPillars(const LunarDate& moment, bool months_at_solar_terms) {
  return ComputeFourPillars(moment, moment, months_at_solar_terms);
}

FourPillars ComputeFourPillars(const LunarDate& term_moment, const LunarDate& day_moment,
                               bool months_at_solar_terms) {
  const CYiDate calendar;
  FourPillars p;
  int month_index;
  if (months_at_solar_terms) {
    const std::int64_t t = MinuteNumber(term_moment);
    const bool after_spring = t >= MinuteNumber(calendar.SolarTerm(term_moment.year, 2, true));
    // Sign-safe remainders: years before 1864 must not give negative numbers.
    p.year = PositiveMod(term_moment.year + (after_spring ? 1 : 0) - 1864, 60);
    const bool after_jie =
        t >= MinuteNumber(calendar.SolarTerm(term_moment.year, term_moment.month, true));
    month_index = term_moment.month - (after_jie ? 0 : 1);
  } else {
    LunarDate lunar;
    calendar.SolarToLunar(term_moment, lunar);
    p.year = PositiveMod(lunar.year - 1863, 60);
    // Lunar months 11 and 12 give 0 and 1, which become 12 and 13 below. A leap month shares the
    // pillar of its ordinary namesake, since the leap flag is not used.
    month_index = (lunar.month + 1) % 12;
  }
  if (month_index <= 1) month_index += 12;
  p.month = MonthPillar(month_index, p.year);

  // 1583-01-01 is day 29 (壬辰); the day changes at 23:00.
  p.day = PositiveMod(DayCount(day_moment.year, day_moment.month, day_moment.day) -
                          DayCount(1583, 1, 1) + 29,
                      60);
  if (day_moment.hour == 23) p.day = (p.day + 1) % 60;

  const int h = day_moment.hour % 2 == 1 ? (day_moment.hour + 1) % 24 : day_moment.hour;
  // Stem 0 counts as 5: both lead to the same hour stems, and 0 would make the sum negative at
  // hour 0.
  const int day_stem = p.day % 10 == 0 ? 5 : p.day % 10;
  p.hour = CycleNumber((2 * day_stem + h / 2 - 1) % 10, (h / 2 + 1) % 12);
  return p;
}

}  // namespace chengyao
