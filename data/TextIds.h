// Ids of the string library: every text the interpretation, the hover hints
// and the blood-type test use, addressed by a 16-bit id computed from the
// chart. s = sign 0..11, b = body index of the chart (0 Sun … 9 Pluto),
// h = house 0..11, k = aspect kind 0..4, d = lunar day, t = blood type
// (0 A, 1 B, 2 AB, 3 O).
//
//   LoadText(BodyInHouseTextId(0, 0))   // "第一宫：……", the Sun in house 1
#pragma once

#include <cstdint>
#include <vector>

namespace chengyao {

// Blood-type test: characters 1..4 (k = type + 1), pairs 10·min(k) + max(k).
inline constexpr int BloodCharacterTextId(int type) { return type + 1; }
inline constexpr int BloodPairTextId(int type1, int type2) {
  int k1 = type1 + 1, k2 = type2 + 1;
  return 10 * (k1 < k2 ? k1 : k2) + (k1 < k2 ? k2 : k1);
}
// Interpretation: three parts i = 0..2 of a blood type.
inline constexpr int BloodPartTextId(int type, int part) { return 50 + 10 * type + part; }

// Sun-sign topics: base + s. The bases, with the heading each appears under.
enum SunTopic : int {
  kBasicTraits = 100,        // 【基本特质】
  kCharacterSketch = 120,    // 【性格素描】
  kVirtuesAndFaults = 140,   // 【星座优缺点】
  kPersonalStyle = 160,      // 【个人作风】
  kOddProfile = 180,         // 【另类小档案】
  kThinking = 200,           // 【从思考逻辑看】
  kCareerLeaning = 300,      // 【职业倾向】
  kMoneyView = 320,          // 【金钱观】
  kInvestment = 340,         // 【适合投资的产业】
  kMoneyMagnet = 360,        // 【赚钱磁场论】
  kWorkplace = 380,          // 【工作环境】
  kPotential = 400,          // 【发展生命潜能】
  kAsBoss = 420,             // 【从星座看老板】
  kAsColleague = 440,        // 【从星座看同事】
  kAmbition = 460,           // 【事业心】
  kFatedMatch = 500,         // 【宿命缘份配对】
  kLoveMatch = 520,          // 【爱情配对】
  kMarriageView = 540,       // 【婚姻观】
  kMarriageAge = 560,        // 【结婚年龄】
  kMaleLove = 580,           // 【男性爱情】
  kMaleIntimacy = 600,       // 【男性性爱】
  kFemaleLove = 620,         // 【女性爱情】
  kFemaleIntimacy = 640,     // 【女性性爱】
  kIqIndex = 700,            // 【IQ指数】
  kSensitivityIndex = 720,   // 【敏感指数】
  kCredibility = 740,        // 【信用程度】
  kJusticeIndex = 760,       // 【正义感指数】
  kSexAppealIndex = 780,     // 【性感指数】
  kViolenceIndex = 800,      // 【暴力指数】
  kMelancholyIndex = 820,    // 【抑郁指数】
  kForgetfulnessIndex = 840, // 【健忘指数】
  kPickinessIndex = 860,     // 【挑花指数】
  kOtherSigns = 900,         // 【与其他星座关系】
};
inline constexpr int SunSignTextId(SunTopic topic, int sign) { return topic + sign; }

// Lunar day d = 1..29 (day 30 has no text).
inline constexpr int LunarDayTextId(int day) { return 220 + day; }
inline constexpr int AscendantSignTextId(int sign) { return 1000 + sign; }
// b = 1..9 (Moon to Pluto).
inline constexpr int BodyInSignTextId(int body, int sign) { return 1000 + 20 * body + sign; }
// i < j <= 9.
inline constexpr int AspectTextId(int i, int j, int kind) { return 2000 + 100 * i + 10 * j + kind; }
// b = 0..9.
inline constexpr int BodyInHouseTextId(int body, int house) { return 3000 + 100 * body + house; }
inline constexpr int HouseHintTextId(int house) { return 3950 + house; }

// Every id the library holds, ascending (928 ids).
std::vector<int> LibraryTextIds();

}  // namespace chengyao
