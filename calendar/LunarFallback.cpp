#include "calendar/LunarFallback.h"

#include <array>
#include <cmath>

#include "calendar/CalendarTables.h"
#include "calendar/DayCount.h"

namespace chengyao {
namespace {

constexpr float kTwoPi = 6.2831853f;

// Mean anomaly-like arguments of the new-moon series, in single precision
// as the published coefficients were fitted.
float Argument(float c, float k, float d0, float e, float f, float t) {
  const float x = c * k;
  return kTwoPi * (x - std::floor(x)) + d0 - e * t * t - f * t * t * t;
}


// Leap years from -849 up to and including each year of the table.
const std::array<int, kLeapTableYears>& LeapYearsSoFar() {
  static const std::array<int, kLeapTableYears> counts = [] {
    std::array<int, kLeapTableYears> c{};
    int n = 0;
    for (int i = 0; i < kLeapTableYears; ++i) c[i] = n += LeapMonthTable[i] != 0;
    return c;
  }();
  return counts;
}

int LeapYearsUpTo(int year) {
  if (year < kFirstLeapTableYear) return 0;
  if (year > kLastLeapTableYear) return LeapYearsSoFar().back();
  return LeapYearsSoFar()[year - kFirstLeapTableYear];
}

// Months between the lunation count and the month numbers in force. Fitted
// to LeapMonthTable over -849..1899: the source counts the month repeated on
// the return from the 建丑 calendars (in 23 and 239) as a leap month, so the
// count steps there, and it numbers the older months as it does today.
int MonthNumberingShift(int year) {
  if (year >= 238) return 4;
  if (year >= 9) return 3;
  return 2;
}

}  // namespace

int LeapMonthOf(int lunar_year) {
  if (lunar_year < kFirstLeapTableYear || lunar_year > kLastLeapTableYear) return 0;
  const unsigned char code = LeapMonthTable[lunar_year - kFirstLeapTableYear];
  return code >= '1' ? code - '1' + 10 : code;
}

int LunarDayOf(int year, int month, int day) {
  const double k = std::floor((year - 1900) * 12.3685);
  const double t = (year - 1899.5) * 0.01;
  const float kf = static_cast<float>(k);
  const float tf = static_cast<float>(t);
  const double h = Argument(0, kf, 0.75933f, 0.0002172f, 1.55e-7f, tf);
  const double m = Argument(0.08084821f, kf, 6.269645f, 5.811947e-7f, 6.0562925e-8f, tf);
  const double mp = Argument(0.07171366f, kf, 5.3411493f, -0.00018728431f, -2.1572271e-7f, tf);
  const double f = Argument(0.085195854f, kf, 0.3716923f, 0.000028846802f, 4.171337e-8f, tf);
  // 8/24: Beijing time; 0.5: Julian days start at noon, civil days at midnight.
  const double r = h + 0.53058868 * k - 0.000837 * t + 8.0 / 24 + 0.5;
  const int today = DayCount(year, month, day);
  int lunar_day = 1;
  for (int d = -1; d <= 13; ++d) {
    const double e = m + 0.507984293 * d;
    const double g = mp + 6.73377553 * d;
    const double o = f + 6.818486628 * d;
    const double u = 28.0 * d + 29 * k + 693595 + 1.53058868 * d + r +
                     (0.1734 - 0.000393 * t) * std::sin(e) - 0.4068 * std::sin(g) +
                     0.0021 * std::sin(2 * e) + 0.0161 * std::sin(2 * g) + 0.0104 * std::sin(2 * o) -
                     0.0074 * std::sin(e - g) - 0.0051 * std::sin(e + g);
    const int n = today - static_cast<int>(std::floor(u));
    if (n >= 0 && n <= 29) lunar_day = n + 1;
  }
  return lunar_day;
}

int LunarMonthOf(int year, int month, int day, int lunar_day) {
  const double lunations =
      (DayCount(year, month, day) - DayCount(-849, 1, 21) - lunar_day) * 0.033863192971301484;
  int e = static_cast<int>(std::ceil(lunations - 0.5)) - LeapYearsUpTo(year) +
          MonthNumberingShift(year);
  int f = PositiveMod(e - 3, 12) + 1;
  const int leap_before = LeapMonthOf(year - 1);
  const int leap_this = LeapMonthOf(year);
  if (f == leap_before && month == 1 && day < lunar_day) return -f;
  if (f == leap_this) return (month == 1 && leap_this != 12) ? f + 1 : -f;
  if (f < leap_this || (month < f && leap_this != 0)) ++f;
  int result = PositiveMod(f - 1, 12) + 1;
  if (leap_before == 12 && month < 3 && result == 12) result = -12;
  if (leap_before == 12 && month == 1 && result == 11) result = 12;
  return result;
}

LunarDate FallbackSolarToLunar(const LunarDate& solar, bool& leap) {
  const int lunar_day = LunarDayOf(solar.year, solar.month, solar.day);
  int lunar_month = LunarMonthOf(solar.year, solar.month, solar.day, lunar_day);
  leap = lunar_month < 0;
  if (leap) lunar_month = -lunar_month;
  int lunar_year = solar.year;
  if (solar.month <= 2 && lunar_month >= 11) --lunar_year;
  return LunarDate{static_cast<std::int16_t>(lunar_year), static_cast<std::int16_t>(lunar_month),
                   static_cast<std::int16_t>(lunar_day), solar.hour, solar.minute};
}

}  // namespace chengyao
