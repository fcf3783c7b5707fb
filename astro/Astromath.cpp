/*
 * Turns calendar dates into a running day count and fills tables of multiple-angle sines and
 * cosines; neither function keeps any state.
 */
#include "astro/Astromath.h"

namespace chengyao {

double DayNumber(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour,
                 std::int32_t minute) {
  std::int32_t y = year;
  std::int32_t m = month;
  // January and February count as months 13 and 14 of the year before, so a leap day ends the
  // counted year: January 2000 becomes month 13 of 1999.
  if (m < 3) {
    m += 12;
    y -= 1;
  }
  const std::int64_t whole = static_cast<std::int64_t>(365.25 * y) + y / 400 - y / 100 +
                             static_cast<std::int64_t>((m - 2) * 30.59) + day;
  return static_cast<double>(whole) + hour / 24.0 + minute / 1440.0;
}

void FillMultipleAngles(double x, int count, double* sines, double* cosines) {
  const double s1 = __builtin_sin(x);
  const double c1 = __builtin_cos(x);
  sines[0] = s1;
  cosines[0] = c1;
  sines[1] = 2.0 * s1 * c1;
  cosines[1] = c1 * c1 - s1 * s1;
  for (int k = 2; k < count; ++k) {
    sines[k] = s1 * cosines[k - 1] + c1 * sines[k - 1];
    cosines[k] = c1 * cosines[k - 1] - s1 * sines[k - 1];
  }
}

}  // namespace chengyao
