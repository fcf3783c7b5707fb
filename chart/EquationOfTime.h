// The equation of time (apparent minus mean solar time) in minutes for each
// day of the year: index 0 = 1 January; index 365 is reached only on
// 31 December of a leap year. One table serves common and leap years.
// Extremes: -14.32 (index 41) and 16.4 (index 307).
#pragma once

#include <array>

namespace chengyao {

extern const std::array<float, 366> EquationOfTime;

}  // namespace chengyao
