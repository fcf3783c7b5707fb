// The interpretation text of a natal chart, assembled from the string
// library by eight writer steps that append to one pending text, in this
// order: WriteSignAnalysis, WriteCareer, WriteLove, WriteIndices,
// WriteBloodType, WritePlanetsInSigns, WriteAspects, WritePlanetsInHouses.
// FlushText then puts the whole text into the text box and colours the
// headings: the four "★" headings red, the five section titles blue and bold.
//
//   std::string pending;
//   WriteInterpretation(input, pending);
//   FlushText(box, pending);   // pending is empty afterwards
#pragma once

#include <array>
#include <string>

#include "chart/ChartTypes.h"
#include "platform/ChartTextBox.h"

namespace chengyao {

struct InterpretationInput {
  const ChartRecord* chart = nullptr;
  int lunar_day = 1;   // day of the lunar date of the birth, 1..30
  bool male = true;
  int blood_type = 0;  // 0 A, 1 B, 2 AB, 3 O
  int orb = 5;         // aspect orb, whole degrees
};

// The section titles and "★" headings, in the order they appear.
inline constexpr std::array<const char*, 4> kStarHeadings = {"★性格特征", "★职业财富", "★婚姻爱情",
                                                             "★指数分析"};
inline constexpr std::array<const char*, 5> kSectionTitles = {"星座分析:", "血型评说:", "行星与星座:",
                                                              "行星相位断:", "行星入12宫:"};
// Written in place of the house section when the houses are unavailable.
inline constexpr const char* kNoHousesText = "出生地在极圈内，普拉西度宫位无法计算，本节从略。";

void WriteSignAnalysis(const InterpretationInput& in, std::string& pending);  // starts afresh
void WriteCareer(const InterpretationInput& in, std::string& pending);
void WriteLove(const InterpretationInput& in, std::string& pending);
void WriteIndices(const InterpretationInput& in, std::string& pending);
void WriteBloodType(const InterpretationInput& in, std::string& pending);
void WritePlanetsInSigns(const InterpretationInput& in, std::string& pending);
void WriteAspects(const InterpretationInput& in, std::string& pending);
void WritePlanetsInHouses(const InterpretationInput& in, std::string& pending);
// All eight steps in order.
void WriteInterpretation(const InterpretationInput& in, std::string& pending);

void FlushText(ChartTextBox& box, std::string& pending);

}  // namespace chengyao
