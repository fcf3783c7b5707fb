/*
 * Turns cycle positions, solar-term numbers and lunar day numbers into names, and joins a stem and
 * a branch into one cycle number. The name arrays start with the entry for remainder 0, so a
 * sexagenary number can be passed directly as both stem and branch index and is reduced there.
 */
#include "calendar/Sexagenary.h"

#include "calendar/DayCount.h"

namespace chengyao {
namespace {

constexpr std::string_view kStems[10] = {"癸", "甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬"};
constexpr std::string_view kBranches[12] = {"亥", "子", "丑", "寅", "卯", "辰",
                                            "巳", "午", "未", "申", "酉", "戌"};
constexpr std::string_view kAnimals[12] = {"猪", "鼠", "牛", "虎", "兔", "龙",
                                           "蛇", "马", "羊", "猴", "鸡", "狗"};
constexpr std::string_view kTerms[24] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
constexpr std::string_view kDigits[10] = {"○", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

}  // namespace

// Each step of 10 keeps the stem and moves the branch back by 2, so half the difference is the
// number of steps. Stem 1 with branch 11 gives -10, then 2, hence 1 + 10 = 11 (甲戌).
int CycleNumber(int stem, int branch) {
  int c = stem - branch;
  if (c < 0) c += 12;
  return stem + 10 * (c / 2);
}

std::string_view StemName(int stem) { return kStems[PositiveMod(stem, 10)]; }
std::string_view BranchName(int branch) { return kBranches[PositiveMod(branch, 12)]; }
std::string_view AnimalName(int branch) { return kAnimals[PositiveMod(branch, 12)]; }

std::string SexagenaryName(int number) {
  return std::string(StemName(number)) + std::string(BranchName(number));
}

std::string_view SolarTermName(int term) {
  if (term < 1 || term > 24) return {};
  return kTerms[term - 1];
}

std::string DayNumeral(int n) {
  if (n < 1 || n > 30) return {};
  if (n < 10) return std::string(kDigits[n]);
  // 10, 20 and 30 are handled apart because digit 0 would append "○".
  if (n == 10) return "十";
  if (n < 20) return "十" + std::string(kDigits[n - 10]);
  if (n == 20) return "二十";
  if (n < 30) return "廿" + std::string(kDigits[n - 20]);
  return "三十";
}

}  // namespace chengyao
