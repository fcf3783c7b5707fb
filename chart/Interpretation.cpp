/*
 * Assembles the reading of a natal chart as one long string and shows it in a text box with
 * coloured headings. The writer steps pick library texts by Sun sign, sex, lunar day, blood type,
 * planet positions and aspects, and share no state but the pending string. WriteSignAnalysis has
 * to run first because it replaces that string, while the later steps append. FlushText runs last:
 * it hands the string to the box, empties it, and finds the headings again by searching the box's
 * text.
 */
#include "chart/Interpretation.h"

#include <initializer_list>
#include <string_view>

#include "chart/Aspects.h"
#include "chart/WheelGeometry.h"
#include "data/TextIds.h"
#include "data/TextLibrary.h"

namespace chengyao {
namespace {

// Appends pieces one by one (long operator+ chains make GCC 12 warn falsely).
void Add(std::string& out, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts) out.append(part);
}

// Characters (not bytes) of a UTF-8 text: the box counts positions so.
int CharacterCount(std::string_view utf8) {
  int n = 0;
  // Continuation bytes have the form 10xxxxxx and are not counted, so "★性格特征" is 15 bytes but 5
  // characters.
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

// Relies on in.chart being set; no step here tests it for null.
int SunSign(const InterpretationInput& in) { return in.chart->bodies[kSun].sign; }

// "\n【heading】" + the Sun sign's text of the topic.
void Topic(std::string& out, std::string_view heading, SunTopic topic, const InterpretationInput& in) {
  Add(out, {"\n【", heading, "】", LoadText(SunSignTextId(topic, SunSign(in)))});
}

// A topic whose text starts on its own line.
void TopicOnNewLine(std::string& out, std::string_view heading, SunTopic topic, const InterpretationInput& in) {
  Add(out, {"\n【", heading, "】", "\n", LoadText(SunSignTextId(topic, SunSign(in)))});
}

}  // namespace

void WriteSignAnalysis(const InterpretationInput& in, std::string& pending) {
  // Assignment, not append: anything left in pending from an earlier run is dropped. The words
  // must stay equal to kSectionTitles[0], which FlushText searches for.
  pending = "星座分析:";
  Add(pending, {"\n", kStarHeadings[0]});
  std::string part;
  Topic(part, "基本特质", kBasicTraits, in);
  Topic(part, "性格素描", kCharacterSketch, in);
  Topic(part, "星座优缺点", kVirtuesAndFaults, in);
  Topic(part, "个人作风", kPersonalStyle, in);
  Topic(part, "另类小档案", kOddProfile, in);
  Topic(part, "从思考逻辑看", kThinking, in);
  // The heading is written for day 30 too, and then stands without a text.
  part += "\n【从月相看】";
  // The 30th day of a lunar month has no text of its own.
  if (in.lunar_day < 30) part += LoadText(LunarDayTextId(in.lunar_day));
  pending += part;
}

void WriteCareer(const InterpretationInput& in, std::string& pending) {
  // Headings come from the same constants that FlushText searches for, so a changed wording stays
  // findable.
  Add(pending, {"\n\n", kStarHeadings[1]});
  Topic(pending, "职业倾向", kCareerLeaning, in);
  Topic(pending, "事业心", kAmbition, in);
  Topic(pending, "金钱观", kMoneyView, in);
  Topic(pending, "适合投资的产业", kInvestment, in);
  Topic(pending, "赚钱磁场论", kMoneyMagnet, in);
  Topic(pending, "工作环境", kWorkplace, in);
  Topic(pending, "发展生命潜能", kPotential, in);
  TopicOnNewLine(pending, "从星座看老板", kAsBoss, in);
  TopicOnNewLine(pending, "从星座看同事", kAsColleague, in);
  Topic(pending, "与其他星座关系", kOtherSigns, in);
}

void WriteLove(const InterpretationInput& in, std::string& pending) {
  Add(pending, {"\n\n", kStarHeadings[2]});
  // The flag selects one pair of topics; the four after the branch are common to both.
  if (in.male) {
    Topic(pending, "男性爱情", kMaleLove, in);
    Topic(pending, "男性性爱", kMaleIntimacy, in);
  } else {
    Topic(pending, "女性爱情", kFemaleLove, in);
    Topic(pending, "女性性爱", kFemaleIntimacy, in);
  }
  Topic(pending, "宿命缘份配对", kFatedMatch, in);
  Topic(pending, "爱情配对", kLoveMatch, in);
  Topic(pending, "婚姻观", kMarriageView, in);
  Topic(pending, "结婚年龄", kMarriageAge, in);
}

void WriteIndices(const InterpretationInput& in, std::string& pending) {
  Add(pending, {"\n\n", kStarHeadings[3]});
  Topic(pending, "IQ指数", kIqIndex, in);
  Topic(pending, "敏感指数", kSensitivityIndex, in);
  Topic(pending, "信用程度", kCredibility, in);
  Topic(pending, "正义感指数", kJusticeIndex, in);
  Topic(pending, "性感指数", kSexAppealIndex, in);
  Topic(pending, "暴力指数", kViolenceIndex, in);
  Topic(pending, "抑郁指数", kMelancholyIndex, in);
  Topic(pending, "健忘指数", kForgetfulnessIndex, in);
  Topic(pending, "挑花指数", kPickinessIndex, in);
}

void WriteBloodType(const InterpretationInput& in, std::string& pending) {
  Add(pending, {"\n\n", kSectionTitles[1]});
  // Each blood type has three texts, one per line: type 2 (AB) loads parts 0, 1 and 2 of that
  // type.
  for (int part = 0; part < 3; ++part) Add(pending, {"\n", LoadText(BloodPartTextId(in.blood_type, part))});
}

void WritePlanetsInSigns(const InterpretationInput& in, std::string& pending) {
  const ChartRecord& c = *in.chart;
  Add(pending, {"\n\n", kSectionTitles[2]});
  Add(pending, {"\n【生辰星位在", SignNames[c.ascendant.sign], "】", LoadText(AscendantSignTextId(c.ascendant.sign))});
  // Starts at the Moon because the Sun's sign already fills the topics of the earlier steps. The
  // nodes lie past kPluto and get no entry.
  for (int b = kMoon; b <= kPluto; ++b) {
    int sign = c.bodies[b].sign;
    Add(pending, {"\n【", BodyNames[b], "在", SignNames[sign], "】", LoadText(BodyInSignTextId(b, sign))});
  }
}

void WriteAspects(const InterpretationInput& in, std::string& pending) {
  const ChartRecord& c = *in.chart;
  Add(pending, {"\n\n", kSectionTitles[3]});
  // Each entry names two bodies by index and the kind of aspect, and all three choose the text.
  // With no aspect inside the orb the section is just its title.
  for (auto [i, j, k] : TextAspects(c.bodies, in.orb)) {
    Add(pending, {"\n【", BodyNames[i], "和", BodyNames[j], AspectTextNames[k], "】", LoadText(AspectTextId(i, j, k))});
  }
}

void WritePlanetsInHouses(const InterpretationInput& in, std::string& pending) {
  const ChartRecord& c = *in.chart;
  std::string part;
  Add(part, {"\n", kSectionTitles[4], "\n"});
  // Needed because a house index of 0 is also the default: without usable cusps, bodies could be
  // reported in the first house as if computed.
  if (!c.HousesAvailable()) {
    Add(part, {kNoHousesText, "\n"});
  } else {
    // Unlike the sign section, this one includes the Sun, since its house is not covered
    // elsewhere.
    for (int b = kSun; b <= kPluto; ++b) {
      Add(part, {"●", BodyNames[b], "入", LoadText(BodyInHouseTextId(b, c.bodies[b].house)), "\n"});
    }
  }
  pending += part;
}

// The order follows kStarHeadings and kSectionTitles, which FlushText walks from front to back; a
// moved step needs its heading moved in those arrays as well.
void WriteInterpretation(const InterpretationInput& in, std::string& pending) {
  WriteSignAnalysis(in, pending);
  WriteCareer(in, pending);
  WriteLove(in, pending);
  WriteIndices(in, pending);
  WriteBloodType(in, pending);
  WritePlanetsInSigns(in, pending);
  WriteAspects(in, pending);
  WritePlanetsInHouses(in, pending);
}

void FlushText(ChartTextBox& box, std::string& pending) {
  box.Clear();
  // Resets colour and weight before the text goes in, so that whatever is not picked out below is
  // plain black at the box's present size.
  box.SetDefaultAttributes(box.FontSize(), kBlack, false);
  box.SetText(pending);
  pending.clear();
  // Measured in the box rather than from the string, because positions there count characters, not
  // UTF-8 bytes.
  const int n = box.TextLength();
  // Only the first occurrence at or after p is coloured; each search starts
  // ten positions past the previous find.
  auto colour = [&box, n](const char* heading, int& p, std::uint32_t color, bool bold) {
    int q = box.FindText(heading, p, n - p);
    if (q >= 0) {
      box.Select(q, CharacterCount(heading));
      box.SetSelectionColor(color);
      if (bold) box.SetSelectionBold(true);
    }
    p = q + 10;
  };
  int p = 10;
  for (const char* heading : kStarHeadings) colour(heading, p, kRed, false);
  // The section titles need a second pass from the top, as the first of them opens the text at
  // position 0.
  p = 0;
  for (const char* title : kSectionTitles) colour(title, p, kBlue, true);
  // Leaves an empty selection at the start instead of the last title found.
  box.Select(0, 0);
}

}  // namespace chengyao
