/*
 * Builds the complete list of text ids by running each id formula over its whole range of
 * arguments, one group of loops per kind of text. Groups are appended in order of kind, and a
 * final sort puts the ids in ascending order.
 */
#include "data/TextIds.h"

#include <algorithm>

namespace chengyao {

std::vector<int> LibraryTextIds() {
  std::vector<int> ids;
  for (int t = 0; t < 4; ++t) ids.push_back(BloodCharacterTextId(t));
  for (int a = 0; a < 4; ++a) {
    // Starting at a keeps each unordered pair single: (0,3) and (3,0) both give 14, so the loops
    // yield 10 ids rather than 16.
    for (int b = a; b < 4; ++b) ids.push_back(BloodPairTextId(a, b));
  }
  for (int t = 0; t < 4; ++t) {
    for (int part = 0; part < 3; ++part) ids.push_back(BloodPartTextId(t, part));
  }
  // Topic bases are unevenly spaced (200 is followed by 300), so they are listed; a topic left out
  // here loses its twelve ids.
  static constexpr SunTopic kTopics[] = {
      kBasicTraits, kCharacterSketch, kVirtuesAndFaults, kPersonalStyle, kOddProfile,
      kThinking, kCareerLeaning, kMoneyView, kInvestment, kMoneyMagnet, kWorkplace,
      kPotential, kAsBoss, kAsColleague, kAmbition, kFatedMatch, kLoveMatch, kMarriageView,
      kMarriageAge, kMaleLove, kMaleIntimacy, kFemaleLove, kFemaleIntimacy, kIqIndex,
      kSensitivityIndex, kCredibility, kJusticeIndex, kSexAppealIndex, kViolenceIndex,
      kMelancholyIndex, kForgetfulnessIndex, kPickinessIndex, kOtherSigns};
  for (SunTopic topic : kTopics) {
    for (int s = 0; s < 12; ++s) ids.push_back(SunSignTextId(topic, s));
  }
  for (int d = 1; d <= 29; ++d) ids.push_back(LunarDayTextId(d));
  for (int s = 0; s < 12; ++s) ids.push_back(AscendantSignTextId(s));
  for (int b = 1; b <= 9; ++b) {
    for (int s = 0; s < 12; ++s) ids.push_back(BodyInSignTextId(b, s));
  }
  for (int i = 0; i <= 8; ++i) {
    for (int j = i + 1; j <= 9; ++j) {
      for (int k = 0; k < 5; ++k) ids.push_back(AspectTextId(i, j, k));
    }
  }
  for (int b = 0; b <= 9; ++b) {
    for (int h = 0; h < 12; ++h) ids.push_back(BodyInHouseTextId(b, h));
  }
  for (int h = 0; h < 12; ++h) ids.push_back(HouseHintTextId(h));
  // Needed because lunar days (221 to 249) are appended after Sun topics that reach 911.
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace chengyao
