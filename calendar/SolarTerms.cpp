/*
 * Finds the date and minute of a solar term, by unpacking a table word or by evaluating a formula.
 * The formula path places the month's two expected terms and their neighbours on the calendar,
 * settles which two belong to the month, and then picks one by its kind. Both paths return the
 * requested year and month unchanged and take only day, hour and minute from the term.
 */
#include "calendar/SolarTerms.h"

#include <cmath>

#include "calendar/CalendarTables.h"
#include "calendar/DayCount.h"

namespace chengyao {
namespace {

// Term n counted from the previous year's 冬至 (0), 1 小寒 .. 24 冬至, as a
// day of the year whose fraction is the Beijing time of day.
double TermValue(int year, int n) {
  const double y = year;
  const double e = 0.0003 * y - 0.372781384 - 0.2617913325 * n;
  const double j = (365.2423112 - 6.4e-14 * (y - 100) * (y - 100) - 3.047e-8 * (y - 100)) * y +
                   15.218427 * n + 1721050.71301 +
                   (1.945 * std::sin(e) - 0.01206 * std::sin(2 * e)) * (1.048994 - 0.00002583 * y) -
                   0.0018 * std::sin(2.313908653 * y - 0.439822951 - 3.0443 * n);
  // Measured from January 0, so that 1 January is day 1, as MonthDayOfYear expects.
  return j - DayCount(year, 1, 0) - 1721425;
}

// A term with its calendar place; value keeps the fraction from which the time of day is later
// read.
struct PlacedTerm {
  int number;
  double value;
  int month;
  int day;
};

PlacedTerm Place(int year, int number) {
  const double value = TermValue(year, number);
  const int month_day = MonthDayOfYear(year, static_cast<int>(std::floor(value)));
  return {number, value, month_day / 100, month_day % 100};
}

bool FallsIn(const PlacedTerm& term, int month) { return term.month == month && term.day >= 1; }

}  // namespace

LunarDate SolarTermByFormula(int year, int month, bool first) {
  const int m2 = 2 * month;
  const PlacedTerm before = Place(year, m2 - 2);
  // December has no term 25, so its following neighbour wraps to term 1 of the same year.
  const PlacedTerm after = Place(year, m2 + 1 > 24 ? m2 - 23 : m2 + 1);
  PlacedTerm pair[2] = {Place(year, m2 - 1), Place(year, m2)};
  // The formula can put a neighbouring term inside the month; the pair then
  // slides so that the month keeps two consecutive terms.
  if (FallsIn(before, month)) {
    pair[1] = pair[0];
    pair[0] = before;
  }
  if (FallsIn(after, month)) {
    pair[0] = pair[1];
    pair[1] = after;
  }
  const int length = SolarMonthLength(year, month);
  if (pair[1].day > length) pair[1].day -= length;
  // Odd numbers are 节. After a slide the pair may be terms 4 and 5, so the earlier one is a 中气 and
  // first = true must select pair[1]; the choice goes by kind, not by position.
  const bool first_is_jie = PositiveMod(pair[0].number - 1, 24) % 2 == 0;
  const PlacedTerm& chosen = (first == first_is_jie) ? pair[0] : pair[1];
  const double hours = (chosen.value - std::floor(chosen.value)) * 24;
  const int hour = static_cast<int>(std::floor(hours));
  const int minute = static_cast<int>(std::floor((hours - hour) * 60));
  return LunarDate{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                   static_cast<std::int16_t>(chosen.day), static_cast<std::int16_t>(hour),
                   static_cast<std::int16_t>(minute)};
}

LunarDate SolarTermOf(int year, int month, bool first) {
  if (!InTableYears(year) || month < 1 || month > 12) return SolarTermByFormula(year, month, first);
  const std::uint32_t word = SolarTermTable[year - kFirstTableYear][month - 1];
  // The low half holds the first term and the high half the second. In each half bits 0-4 are the
  // day, 5-9 the hour and 10-15 the minute: the 4th at 20:40 is 4 + 20 * 32 + 40 * 1024 = 41604.
  const std::uint32_t half = first ? (word & 0xFFFF) : (word >> 16);
  return LunarDate{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                   static_cast<std::int16_t>(half & 31), static_cast<std::int16_t>((half >> 5) & 31),
                   static_cast<std::int16_t>(half >> 10)};
}

}  // namespace chengyao
