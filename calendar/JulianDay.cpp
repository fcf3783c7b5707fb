/*
 * Converts between calendar dates and Julian days and steps a date forward by one day. Both
 * conversions count years from March, so that the leap day falls at the end of the year. The step
 * uses the calendar's month lengths and needs neither conversion.
 */
#include "calendar/JulianDay.h"

#include <cmath>

#include "calendar/DayCount.h"

namespace chengyao {
namespace {

// The dropped days 5 to 14 October 1582 count as Julian here.
bool BeforeReform(const LunarDate& d) {
  return d.year < 1582 || (d.year == 1582 && (d.month < 10 || (d.month == 10 && d.day < 15)));
}

}  // namespace

double SolarToJulianDay(const LunarDate& date) {
  double y = date.year + 4800.0;
  int m = date.month;
  // January and February become months 13 and 14 of the year before.
  if (m <= 2) {
    m += 12;
    y -= 1;
  }
  const double f = std::floor((m + 1) * 30.6);
  const double g = std::floor(y * 0.01);
  const double h = BeforeReform(date) ? -38.0 : std::floor(g * 0.25 - g);
  // For 2000-01-01, with m = 13 and y = 6799: 428 − 51 + 2483334 + 1 − 32167.5 = 2451544.5, the
  // midnight before noon day 2451545.
  const double whole = f + h + std::floor(y * 365.25) + date.day - 32167.5;
  return whole + date.hour / 24.0 + date.minute / 1440.0;
}

LunarDate JulianDayToSolar(double jd) {
  const int before_year_one = jd < 1721423.5 ? 1 : 0;
  double c = jd;
  if (jd >= 2299160.5) {
    // The century years 1700, 1800, 1900 and every 400 years after them.
    const double q1 = std::floor((jd - 2342031.5) / 146100) + 1;
    const double q2 = std::floor((jd - 2378555.5) / 146100) + 1;
    const double q3 = std::floor((jd - 2415079.5) / 146100) + 1;
    // Moves the day onto an unbroken Julian calendar. In 2000 all three counts are 1, giving the
    // familiar lag of 13 days.
    c = jd + q1 + q2 + q3 + 10;
  }
  // Julian days begin at noon; adding a half makes the whole part change at midnight.
  double p = std::floor(c + 0.5);
  const double fraction = c + 0.5 - p;
  p += 32083;
  const double big_year = std::ceil(p / 365.25) - 1;
  int year = static_cast<int>(big_year) - 4800;
  // q is the day within the year that starts in March. For 2451545 it is 307, giving month 13 and
  // day 307 − 306 = 1, so January of the next year.
  const double q = p - std::floor(big_year * 365.25);
  int month = static_cast<int>(std::floor((q - 0.6) * 0.03269042170644001)) + 3;
  const double w = std::floor((month - 3) * 30.6 + 0.5);
  const int day = static_cast<int>(std::floor(q - w));
  if (month > 12) {
    month -= 12;
    year += 1;
  }
  year -= before_year_one;
  if (year < 0) year += 1;
  const double minutes = fraction * 1440;
  const int hour = static_cast<int>(std::floor(minutes / 60));
  // Seconds are cut off, not rounded.
  const int minute = static_cast<int>(std::floor(minutes - 60.0 * hour));
  return LunarDate{static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                   static_cast<std::int16_t>(day), static_cast<std::int16_t>(hour),
                   static_cast<std::int16_t>(minute)};
}

// Stepped on the calendar itself rather than through Julian days: the
// Julian-day formula above names 2100-02-29, a day that does not exist.
void NextSolarDay(LunarDate& date) {
  // Must be tested first: 4 is below October's length, so the next branch would step onto the
  // missing 5 October.
  if (date.year == 1582 && date.month == 10 && date.day == 4) {
    date.day = 15;  // the Gregorian reform drops ten days
  } else if (date.day < SolarMonthLength(date.year, date.month)) {
    ++date.day;
  } else {
    date.day = 1;
    if (++date.month > 12) {
      date.month = 1;
      ++date.year;
    }
  }
}

}  // namespace chengyao
