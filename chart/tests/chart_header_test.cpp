/*
 * Checks the text lines of the chart header and their placement on the canvas. The formatters are
 * tested alone on small values, then DrawHeader runs on a sample chart and a recording canvas,
 * whose operations are read back by position. Drawing order is therefore part of what is pinned: a
 * line inserted early shifts the indices of those after it.
 */
#include "chart/ChartHeader.h"

#include <gtest/gtest.h>

#include "platform/RecordingCanvas.h"

namespace chengyao {
namespace {

TEST(ChartHeader, ZoneLines) {
  const std::pair<int, const char*> cases[] = {
      {0, "时区:零时区"}, {8, "时区:东八区"}, {12, "时区:中十二区"}, {-1, "时区:西一区"}, {-11, "时区:西十一区"}};
  for (auto [hours, text] : cases) EXPECT_EQ(ZoneLine(hours), text) << hours;
}

TEST(ChartHeader, CoordinatesKeepTheDegreesSignAndRoundTheMinutes) {
  // The minutes come from the magnitude and only the degrees carry the sign: 0.8 × 60 gives 48.
  EXPECT_EQ(LongitudeLine(-117.8f), "西经:-117:48 ");
  EXPECT_EQ(LongitudeLine(119.3f), "东经:119:18 ");
  EXPECT_EQ(LatitudeLine(26.08f), "北纬:26:05");
  EXPECT_EQ(LatitudeLine(-33.87f), "南纬:-33:52");
  // With zero degrees there is no digit to carry the minus sign, so only the hemisphere's name
  // tells south from north.
  EXPECT_EQ(LatitudeLine(-0.5f), "南纬:00:30");
  EXPECT_EQ(LongitudeLine(5.0f), "东经:05:00 ");
  EXPECT_EQ(LatitudeLine(30.0f + 30.5f / 60), "北纬:30:30");  // halves round down
}

TEST(ChartHeader, LunarLineMonthDayAndHourParts) {
  const int year = 7;  // 庚午
  EXPECT_EQ(LunarLine({1990, 1, 10, 14, 0}, false, year), "农历:庚午年正月初十日未时");
  // 23:00 already belongs to 子时, yet the day is printed as passed in; advancing it is not this
  // function's work.
  EXPECT_EQ(LunarLine({1990, 1, 11, 23, 0}, true, year), "农历:庚午年闰正月十一日子时");
  EXPECT_EQ(LunarLine({1990, 5, 21, 0, 30}, false, year), "农历:庚午年五月廿一日子时");
  EXPECT_EQ(LunarLine({1990, 12, 30, 1, 0}, false, year), "农历:庚午年十二月三十日丑时");
  EXPECT_EQ(LunarLine({1990, 11, 1, 22, 0}, false, year), "农历:庚午年十一月初一日亥时");
}

TEST(ChartHeader, VoidBranchesByDecade) {
  // Ten consecutive days use ten of the twelve branches and the pair left over is void. Branches
  // count from 子 = 1, with 亥, the twelfth, as 0; in the same way day 0 is the sixtieth.
  for (int day = 1; day <= 10; ++day) EXPECT_EQ(VoidBranches(day), std::make_pair(11, 0));  // 戌 亥
  for (int day : {51, 55, 59, 0}) EXPECT_EQ(VoidBranches(day), std::make_pair(1, 2));      // 子 丑
  EXPECT_EQ(VoidBranches(11), std::make_pair(9, 10));                                     // 申 酉
}

TEST(ChartHeader, PillarLine) {
  EXPECT_EQ(PillarLine(FourPillars{7, 42, 1, 1}), "干支:庚午年 乙巳月 甲子日 甲子时(日空戌、亥)");
}

ChartRecord SampleChart() {
  ChartRecord c;
  for (int i = 0; i < 12; ++i) {
    c.cusps[i] = 15.5 + 30 * i;
    c.cusp_defined[i] = true;
  }
  c.ascendant.longitude = 15.5;
  c.midheaven.longitude = 285.5;
  // The sign is derived from the longitude, so the longitude has to be set first.
  SetSign(c.ascendant);
  SetSign(c.midheaven);
  for (int i = 0; i < kBodyCount; ++i) {
    c.bodies[i].longitude = 10.25 + 29.5 * i;
    SetSign(c.bodies[i]);
    c.bodies[i].house = static_cast<std::uint8_t>(i % 12);
    c.bodies[i].degInHouse = 3.2f;
  }
  return c;
}

TEST(ChartHeader, CuspSignAndBodyLines) {
  ChartRecord c = SampleChart();
  // The second argument is a row of three cusps, so row 1 starts at house 4.
  EXPECT_EQ(CuspLine(c, 0), "01-白羊15:30 02-金牛15:30 03-双子15:30 ");
  EXPECT_EQ(SignLine("太阳星座:", c.bodies[kSun]), "太阳星座:白羊10:15,主宰:火星");
  EXPECT_EQ(SignLine("中天星座:", c.midheaven), "中天星座:摩羯15:30,主宰:土星");
  EXPECT_EQ(BodyLine(c, 1), "月 金牛09:45  02宫03:12");
  c.cusp_defined[4] = c.cusp_defined[10] = false;
  EXPECT_EQ(CuspLine(c, 1), "04-巨蟹15:30 05-不可用 06-处女15:30 ");
  // The body's own house still has its cusp; undefined cusps elsewhere are enough to blank the
  // placement.
  EXPECT_EQ(BodyLine(c, 1), "月 金牛09:45  --宫--:--");
}

TEST(ChartHeader, NatalHeaderHasTheGridAndTransitHasNot) {
  ChartRecord chart = SampleChart();
  BirthRecord birth;
  birth.name = "张三";
  birth.zone = 8;
  birth.longitude = -117.8f;
  birth.latitude = 25.7f;
  birth.place = "福建省-福州市";
  // The header data holds pointers to the birth and the chart, so both must live until the drawing
  // is done.
  HeaderData data{ChartMode::Natal, &birth, {1990, 5, 17, 14, 30}, {1990, 4, 23, 14, 30}, false,
                  FourPillars{7, 42, 1, 1}, &chart, 5};
  CanvasMetrics m{665, 568, 232, 232, 12, 12};
  RecordingCanvas natal;
  DrawHeader(natal, m, data);
  std::vector<std::string> texts = natal.Texts();
  ASSERT_GE(texts.size(), 26u);
  EXPECT_EQ(texts[0], "澄曜天文占星");
  EXPECT_EQ(texts[1], "本命盘");
  EXPECT_EQ(texts[2], "时区:东八区");
  EXPECT_EQ(texts[3], "西经:-117:48 ");
  EXPECT_EQ(texts[5], "地名:福建省-福州市");
  EXPECT_EQ(texts[6], "公历:1990年5月17日14时30分");
  EXPECT_EQ(texts[13], "姓名:张三。  男命");
  auto ops = natal.Only("TextOut");
  // Coordinates are truncated, not rounded: 232 + 181.76 becomes 413.
  EXPECT_EQ(ops[2].y1, static_cast<int>(232 + 0.32 * 568));
  EXPECT_EQ(ops[3].y1, ops[2].y1 + 15);
  EXPECT_EQ(ops[6].y1, ops[5].y1 + 60);
  EXPECT_EQ(ops[9].x1, 232 - 60);
  EXPECT_EQ(ops[9].y1, static_cast<int>(232 + 0.35 * 665));
  EXPECT_EQ(ops[13].x1, static_cast<int>(232 + 0.3 * 665 + 10));
  EXPECT_EQ(ops[13].y1, 8);
  EXPECT_EQ(ops[17].x1, static_cast<int>(232 + 0.38 * 665));
  EXPECT_EQ(ops[17].y1, 8 + 15 + 3 * 17 + 36);
  EXPECT_EQ(natal.Only("LineTo").size(), 24u);  // the grid's 12 + 12 lines

  data.mode = ChartMode::Transit;
  // A fresh canvas keeps the natal operations out of the counts.
  RecordingCanvas transit;
  DrawHeader(transit, m, data);
  EXPECT_EQ(transit.Texts()[1], "流年盘");
  EXPECT_EQ(transit.Only("LineTo").size(), 0u);
  EXPECT_EQ(transit.Texts().size(), 29u);  // no grid glyphs
}

}  // namespace
}  // namespace chengyao
