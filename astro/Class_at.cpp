#include "astro/Class_at.h"

#include <cmath>

namespace chengyao {

long double JulianDay(std::int16_t year, std::int16_t month, std::int16_t day, std::int16_t hour,
                      std::int16_t minute, float seconds) {
  long double y = year + 4800;
  if (year < 0) y += 1;  // no year 0 in the historical count
  long double m = month;
  if (m <= 2) {
    m += 12;
    y -= 1;
  }
  // Double constants on purpose: 30.6 and 0.01 round upwards in binary, so
  // exact products such as 5 × 30.6 = 153 never fall below the integer.
  const long double f = std::floor((m + 1) * static_cast<long double>(30.6));
  const long double g = std::floor(y * static_cast<long double>(0.01));
  const bool julian = year < 1582 || (year == 1582 && month < 10) ||
                      (year == 1582 && month == 10 && day < 15);
  const long double h = julian ? -38.0L
                               : static_cast<long double>(static_cast<std::int64_t>(g) / 4) - g;
  // Whole days first, the fraction of the day last, so the sum stays exact.
  const long double whole = f + h + std::floor(y * 365.25L) + day - 32167.5L;
  return whole + ((minute + static_cast<long double>(seconds) / 60.0L) / 60.0L + hour) / 24.0L;
}

}  // namespace chengyao
