// The sexagenary (干支) cycle and the names the calendar shows.
//
// A sexagenary number n is 0..59 with stem index n mod 10 and branch index
// n mod 12: 1 is 甲子, 2 乙丑, ..., 59 壬戌 and 0 癸亥. Stem index 0 is 癸,
// branch index 0 is 亥. Texts are UTF-8.
//
//   CycleNumber(3, 3) == 3                  // 丙寅
//   SexagenaryName(55) == "戊午"
//   DayNumeral(21) == "廿一"
#pragma once

#include <string>
#include <string_view>

namespace chengyao {

// The number 0..59 with stem index 0..9 and branch index 0..11; stem and
// branch must be both odd or both even (other pairs name no number).
int CycleNumber(int stem, int branch);

std::string_view StemName(int stem);      // index 0..9: 癸 甲 乙 ... 壬
std::string_view BranchName(int branch);  // index 0..11: 亥 子 丑 ... 戌
std::string_view AnimalName(int branch);  // index 0..11: 猪 鼠 牛 ... 狗
// Stem and branch of a sexagenary number 0..59, e.g. "甲子".
std::string SexagenaryName(int number);

// Solar term 1..24 of the Gregorian year: 1 小寒, 2 大寒, 3 立春, ..., 24 冬至.
// Month m holds terms 2m - 1 (its 节) and 2m (its 中气).
std::string_view SolarTermName(int term);

// The Chinese numeral of a lunar day or month number 1..30 ("一" .. "三十",
// 21..29 as "廿一" .. "廿九"); empty for any other number.
std::string DayNumeral(int n);

}  // namespace chengyao
