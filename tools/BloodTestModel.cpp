/*
 * Looks up a mode's captions in a fixed table and passes the two chosen types to that mode's
 * answer function.
 */
#include "tools/BloodTestModel.h"

#include "tools/BloodType.h"

namespace chengyao {

const std::array<const char*, 4> BloodGroupItems = {"A型", "B型", "AB型", "O型"};

const BloodModeTexts& ModeTexts(BloodTestMode mode) {
  static const BloodModeTexts kTexts[3] = {
      {"性格", "检测双方的性格", "自己血型", "对方血型"},
      {"配血", "检测俩人能否互相输血", "献血者", "受血者"},
      {"遗传", "父母与子女的血型关系", "父亲血型", "母亲血型"},
  };
  // The enum value is the row index, so the rows must keep the enum's order: kHeredity is 2, the
  // third.
  return kTexts[static_cast<int>(mode)];
}

std::string BloodTestAnswer(BloodTestMode mode, int first, int second) {
  switch (mode) {
    case BloodTestMode::kPersonality:
      return ShowPersonality(first, second);
    case BloodTestMode::kTransfusion:
      return ShowTransfusion(first, second);
    case BloodTestMode::kHeredity:
      return ShowHeredity(first, second);
  }
  return {};
}

}  // namespace chengyao
