// The time-zone list of the birth-data panel and the transit dialog.
//
// A ZoneCode is the index 0..23 of that list, as stored in birth and case
// records: 0 is UTC, 1..12 are UTC+1..UTC+12, 13..23 are UTC-1..UTC-11.
// ZoneHours turns a code into the signed offset from UTC in hours.
//
//   ZoneText(8)    // "东八区"
//   ZoneHours(8)   // +8
//   ZoneHours(13)  // -1 ("西一区")
#pragma once

#include <string>
#include <vector>

namespace chengyao {

using ZoneCode = int;

inline constexpr int kZoneCount = 24;
inline constexpr ZoneCode kDefaultZoneCode = 8;  // UTC+8

// Offset from UTC in hours: codes above 12 become 12 - code (13 -> -1 ...
// 23 -> -11); 12 or less, negative values included, pass unchanged.
int ZoneHours(int zone_code);
// The code of an offset from UTC in whole hours, -11..12; the default code
// for any other offset.
ZoneCode ZoneCodeOfHours(int hours);

// The list text of a code 0..23 ("零时区", "东一区" ... "中十二区", "西一区" ...
// "西十一区"); empty for any other code.
std::string ZoneText(ZoneCode code);

// The 24 texts in code order, as the lists show them.
std::vector<std::string> ZoneTexts();

// The same names by offset in hours, -11..+12 ("西一区" for -1); empty
// outside that range.
std::string ZoneTextForHours(int hours);

}  // namespace chengyao
