// The blood-type dialog without the window: its three modes, the captions
// each mode gives the two groups, and the answer of "检测".
//
//   BloodTestMode mode = BloodTestMode::kHeredity;
//   GroupCaptions(mode).first;                     // "父亲血型"
//   BloodTestAnswer(mode, kBloodAB, kBloodO);      // "★子女可能血型:A型,B型。\n\n▲…"
#pragma once

#include <array>
#include <string>
#include <utility>

namespace chengyao {

inline constexpr const char* kBloodTestCaption = "血型测试";

enum class BloodTestMode { kPersonality = 0, kTransfusion = 1, kHeredity = 2 };

struct BloodModeTexts {
  const char* caption;  // the radio button
  const char* hint;
  const char* first;    // Rgroupone
  const char* second;   // Rgrouptow
};
const BloodModeTexts& ModeTexts(BloodTestMode mode);
inline std::pair<const char*, const char*> GroupCaptions(BloodTestMode mode) {
  return {ModeTexts(mode).first, ModeTexts(mode).second};
}
// "A型", "B型", "AB型", "O型": the items of both groups.
extern const std::array<const char*, 4> BloodGroupItems;

// The answer for the two chosen types (0 A, 1 B, 2 AB, 3 O).
std::string BloodTestAnswer(BloodTestMode mode, int first, int second);

}  // namespace chengyao
