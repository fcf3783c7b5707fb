/*
 * Converts between list codes, hour offsets and Chinese zone names; the text of a code is found by
 * way of its offset.
 */
#include "places/TimeZones.h"

#include <array>
#include <string_view>

namespace chengyao {
namespace {

constexpr std::array<std::string_view, 11> kNumerals = {
    "一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "十一"};

}  // namespace

ZoneCode ZoneCodeOfHours(int hours) {
  if (hours >= 0 && hours <= 12) return hours;
  // West offsets follow the twelve east ones: -1 gives 12 + 1 = 13 and -11 gives 23. ZoneHours
  // undoes this with the same subtraction.
  if (hours >= -11 && hours < 0) return 12 - hours;
  return kDefaultZoneCode;
}

int ZoneHours(int zone_code) { return zone_code > 12 ? 12 - zone_code : zone_code; }

std::string ZoneTextForHours(int hours) {
  if (hours == 0) return "零时区";
  if (hours == 12) return "中十二区";
  if (hours >= 1 && hours <= 11) return "东" + std::string(kNumerals[hours - 1]) + "区";
  // The numerals start at one, so -3 takes index 3 - 1 = 2 and gives "西三区".
  if (hours >= -11 && hours <= -1) return "西" + std::string(kNumerals[-hours - 1]) + "区";
  return "";
}

std::string ZoneText(ZoneCode code) {
  if (code < 0 || code >= kZoneCount) return "";
  return ZoneTextForHours(ZoneHours(code));
}

std::vector<std::string> ZoneTexts() {
  std::vector<std::string> texts;
  for (ZoneCode code = 0; code < kZoneCount; ++code) texts.push_back(ZoneText(code));
  return texts;
}

}  // namespace chengyao
