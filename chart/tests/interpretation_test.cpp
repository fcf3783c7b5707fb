/*
 * Checks the reading written from a chart and the colouring of that reading in the text box.
 * QuietChart builds a chart by hand, Written turns it into one string through WriteInterpretation,
 * and the first tests search that string for headings, library texts and line feeds. The FlushText
 * tests pass such a string on to a RichTextBox and ask StyleAt for the style at a character
 * position. Library texts are fetched with LoadText under fixed ids, so these tests pin which text
 * is chosen, not its wording.
 */
#include "chart/Interpretation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "chart/Aspects.h"
#include "data/TextIds.h"
#include "data/TextLibrary.h"
#include "platform/RichTextBox.h"

namespace chengyao {
namespace {

// Longitudes with no aspect at orb 1 (every truncated separation avoids
// 0, 60, 90, 120 and 180), Sun in Taurus, ascendant in Leo.
ChartRecord QuietChart() {
  ChartRecord c;
  // The second entry is the Moon: 76.0° falls in Gemini (60° to 90°), which the expected heading
  // 【月亮在双子】 relies on. Changing a value here can also create an aspect and break the quiet case.
  const double lon[kBodyCount] = {45.5, 76.0, 299.4, 206.5, 102.6, 22.8, 307.4, 356.3, 31.9, 288.2, 10, 190};
  for (int i = 0; i < kBodyCount; ++i) {
    c.bodies[i].longitude = lon[i];
    SetSign(c.bodies[i]);
    c.bodies[i].house = static_cast<std::uint8_t>(i % 12);
  }
  c.ascendant.longitude = 130.0;
  SetSign(c.ascendant);
  for (int i = 0; i < 12; ++i) {
    // The cusps are not reduced to one circle: from i = 8 on they pass 360° (130 + 240 = 370) and
    // end at 460.
    c.cusps[i] = 130.0 + 30 * i;
    c.cusp_defined[i] = true;
  }
  return c;
}

std::string Written(const ChartRecord& chart, int lunar_day, bool male, int orb) {
  InterpretationInput in{&chart, lunar_day, male, 2, orb};
  // The string starts non-empty so that finding the first title at position 0 proves the old
  // contents were replaced, not appended to.
  std::string pending = "left over";
  WriteInterpretation(in, pending);
  return pending;
}

// Joins pieces with append (chains of operator+ make GCC 12 warn falsely).
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out.append(part);
  return out;
}

std::size_t Find(const std::string& text, const std::string& what) { return text.find(what); }

TEST(Interpretation, SectionsComeInOrderWithTheirLineFeeds) {
  ChartRecord chart = QuietChart();
  std::string text = Written(chart, 12, true, 5);
  EXPECT_EQ(text.rfind("星座分析:\n★性格特征\n【基本特质】", 0), 0u) << "starts afresh";
  std::vector<std::string> order = {"\n\n★职业财富", "\n\n★婚姻爱情", "\n\n★指数分析", "\n\n血型评说:",
                                    "\n\n行星与星座:", "\n\n行星相位断:", "\n行星入12宫:\n●太阳入"};
  std::size_t at = 0;
  for (const std::string& heading : order) {
    // Each search starts at the previous hit, so a heading that occurs only before its predecessor
    // gives npos and fails.
    std::size_t found = text.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading;
    at = found;
  }
  EXPECT_EQ(text.find("\n\n\n行星入12宫:"), std::string::npos);
  // Topics carry their texts; the boss and colleague texts start a new line.
  EXPECT_NE(Find(text, "【基本特质】" + std::string(LoadText(101))), std::string::npos);
  EXPECT_NE(Find(text, "【从星座看老板】\n" + std::string(LoadText(421))), std::string::npos);
  EXPECT_NE(Find(text, "【从月相看】" + std::string(LoadText(232))), std::string::npos);
  EXPECT_NE(Find(text, "【生辰星位在狮子】" + std::string(LoadText(1004))), std::string::npos);
  EXPECT_NE(Find(text, "【月亮在双子】" + std::string(LoadText(1022))), std::string::npos);
  EXPECT_NE(Find(text, Cat({"\n", LoadText(BloodPartTextId(2, 2)), "\n\n行星与星座:"})), std::string::npos);
  EXPECT_NE(Find(text, Cat({"●冥王星入", LoadText(3909), "\n"})), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
}

TEST(Interpretation, TheThirtiethLunarDayHasNoMoonPhaseText) {
  // Day 30 still gets the heading 【从月相看】, but the next section follows it at once, where day 12
  // has a text.
  std::string text = Written(QuietChart(), 30, true, 5);
  EXPECT_NE(text.find("【从月相看】\n\n★职业财富"), std::string::npos);
}

TEST(Interpretation, FemaleChartsCarryOnlyTheFemaleHeadings) {
  std::string female = Written(QuietChart(), 3, false, 5);
  EXPECT_NE(female.find("\n【女性爱情】" + std::string(LoadText(621))), std::string::npos);
  EXPECT_NE(female.find("\n【女性性爱】"), std::string::npos);
  // This searches the whole reading for the bare word, so the library texts picked for this chart
  // must not contain it either.
  EXPECT_EQ(female.find("男性"), std::string::npos);
  std::string male = Written(QuietChart(), 3, true, 5);
  EXPECT_EQ(male.find("女性爱情"), std::string::npos);
  EXPECT_NE(male.find("\n【男性爱情】"), std::string::npos);
}

TEST(Interpretation, AspectsOnlyForPairsInAspect) {
  ChartRecord chart = QuietChart();
  for (auto [i, j] : TextAspectPairs()) {
    ASSERT_EQ(ClassifyAspect(chart.bodies[i].longitude, chart.bodies[j].longitude, 1), kNoAspect) << i << j;
  }
  std::string quiet = Written(chart, 3, true, 1);
  EXPECT_NE(quiet.find("行星相位断:\n行星入12宫:"), std::string::npos);

  // 45.5 + 60.3 = 105.8, and the separation 60.3 truncates to 60, within orb 1. The Moon's sign is
  // left as it was set for 76.0°, which does not matter because only the aspect section is
  // checked.
  chart.bodies[kMoon].longitude = chart.bodies[kSun].longitude + 60.3;  // Moon sextile Sun
  std::string sextile = Written(chart, 3, true, 1);
  EXPECT_NE(sextile.find("行星相位断:\n【太阳和月亮六分】" + std::string(LoadText(2011)) + "\n行星入12宫:"),
            std::string::npos);
}

TEST(Interpretation, PolarChartsSayTheHousesAreUnavailable) {
  ChartRecord chart = QuietChart();
  // Indices 1 and 7 are opposite cusps, six apart. Two undefined cusps are enough to replace the
  // whole section, even the line of the Sun, whose house 0 has a defined cusp.
  chart.cusp_defined[1] = chart.cusp_defined[7] = false;
  std::string text = Written(chart, 3, true, 5);
  EXPECT_NE(text.find(std::string("行星入12宫:\n") + kNoHousesText + "\n"), std::string::npos);
  EXPECT_EQ(text.find("●太阳入"), std::string::npos);
}

// Colour and boldness of the character at a position.
std::pair<std::uint32_t, bool> StyleAt(const RichTextBox& box, int pos) {
  for (const auto& run : box.Runs()) {
    if (pos >= run.start && pos < run.start + run.length) return {run.color, run.bold};
  }
  // This colour equals none of the styles below, so a position outside the runs, or a failed find
  // cast to -1, cannot pass a comparison by chance.
  return {0xFFFFFFFFu, false};
}

// Colours keep red in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr std::pair<std::uint32_t, bool> kPlain{0, false}, kRedHeading{0x0000FF, false}, kBlueTitle{0xFF0000, true};

TEST(FlushText, ColoursTheHeadingsOfAWholeText) {
  ChartRecord chart = QuietChart();
  std::string pending = Written(chart, 12, true, 5);
  RichTextBox box(12);
  FlushText(box, pending);
  EXPECT_TRUE(pending.empty());
  EXPECT_EQ(box.FontSize(), 12);
  EXPECT_EQ(box.selection_start(), 0);
  EXPECT_EQ(box.selection_length(), 0);
  // Runs count characters, not UTF-8 bytes, so positions are looked up in the UTF-32 form.
  std::u32string text = Utf8ToUtf32(box.Text());
  // "★性格特征" stands at position 6, before the search for "★" headings
  // begins at 10, so it keeps the default colour; the other three are red.
  EXPECT_EQ(text.find(U"★性格特征"), 6u);
  EXPECT_EQ(StyleAt(box, 6), kPlain);
  for (const char32_t* heading : {U"★职业财富", U"★婚姻爱情", U"★指数分析"}) {
    std::size_t at = text.find(heading);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(StyleAt(box, static_cast<int>(at + k)), kRedHeading);
    EXPECT_EQ(StyleAt(box, static_cast<int>(at + 5)), kPlain);
  }
  for (const char32_t* title : {U"星座分析:", U"血型评说:", U"行星与星座:", U"行星相位断:", U"行星入12宫:"}) {
    EXPECT_EQ(StyleAt(box, static_cast<int>(text.find(title))), kBlueTitle) << Utf32ToUtf8(title);
  }
}

TEST(FlushText, OnlyTheFirstOccurrenceAtOrAfterTheSearchPositionIsColoured) {
  RichTextBox box;
  // The first line takes 12 characters and the ten numerals fill 12 to 21, so the first ★ stands
  // at 22, past the position 10 where the search for these headings begins. The second title
  // starts at 6.
  std::string pending = "星座分析: 星座分析:\n一二三四五六七八九十★职业财富 ★职业财富 血型评说:";
  FlushText(box, pending);
  std::u32string text = Utf8ToUtf32(box.Text());
  EXPECT_EQ(StyleAt(box, 0), kBlueTitle);
  EXPECT_EQ(StyleAt(box, 6), kPlain);
  std::size_t first = text.find(U"★职业财富");
  EXPECT_EQ(StyleAt(box, static_cast<int>(first)), kRedHeading);
  EXPECT_EQ(StyleAt(box, static_cast<int>(text.find(U"★职业财富", first + 1))), kPlain);
  EXPECT_EQ(StyleAt(box, static_cast<int>(text.find(U"血型评说:"))), kBlueTitle);
}

}  // namespace
}  // namespace chengyao
