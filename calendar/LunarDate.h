// LunarDate: the date-and-time record shared by both calendars.
//
// The same five fields carry a Chinese lunar date or a Gregorian one; each
// operation says which it reads and writes. Whether a lunar month is the leap
// month travels beside the record as a separate flag. Times are UTC+8.
//
//   LunarDate day{2000, 2, 5, 12, 0};   // Gregorian 2000-02-05 12:00
#pragma once

#include <cstdint>

namespace chengyao {

struct LunarDate {
  std::int16_t year = 0;    // -849..2100 in practice (historical: -1 is 1 BC)
  std::int16_t month = 1;   // 1..12
  std::int16_t day = 1;     // 1..30 lunar, 1..31 Gregorian
  std::int16_t hour = 0;    // 0..23
  std::int16_t minute = 0;  // 0..59
  friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

}  // namespace chengyao
