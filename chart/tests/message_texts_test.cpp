// The chart engine's own words, pinned letter for letter: the other tests
// compare with the constants the code uses, so a wrong text could pass them
// all. Full-width and ASCII punctuation differ ("。" is not ".").
#include <gtest/gtest.h>

#include <string_view>

#include "chart/BirthTime.h"
#include "chart/ChartHeader.h"
#include "chart/ChartSettingsModel.h"
#include "chart/Interpretation.h"
#include "chart/TransitEventsModel.h"
#include "chart/TransitSearch.h"
#include "chart/TransitTimeModel.h"
#include "chart/Zhanxing.h"

namespace chengyao {
namespace {

TEST(ChartTexts, AreExactlyTheProgramsWords) {
  struct Case {
    std::string_view used, expected;
  } cases[] = {
      {kNoSuchDateError, "不存在这个日期"},
      {kYearOutOfRangeError, "时间越界，年份在1900-2050之间"},
      {kNoNatalChartError, "请先排一个本命盘。"},
      {kNoSuchTransitDateError, "不存在这个流年时间"},
      {kTransitBeforeBirthError, "流年时间应大于出生时间。"},
      {kTransitCaption, "流年时间(公历)"},
      {kTransitYearRangeText, "年份最大范围1900-2100"},
      {kTransitYearRangeTitle, "年份错误"},
      {kChartSettingsCaption, "排盘设置"},
      {kStarHeadings[0], "★性格特征"},
      {kStarHeadings[1], "★职业财富"},
      {kStarHeadings[2], "★婚姻爱情"},
      {kStarHeadings[3], "★指数分析"},
      {kSectionTitles[0], "星座分析:"},
      {kSectionTitles[1], "血型评说:"},
      {kSectionTitles[2], "行星与星座:"},
      {kSectionTitles[3], "行星相位断:"},
      {kSectionTitles[4], "行星入12宫:"},
      {kNoHousesText, "出生地在极圈内，普拉西度宫位无法计算，本节从略。"},
      {kHousesUnavailableNotice, "极圈内无法计算宫位，宫位不可用"},
      {kTransitEventsCaption, "行运事件"},
      {kTransitEventsTitle, "日期不对"},
      {kTransitSpanBackwards, "结束日期不能早于开始日期"},
      {kTransitSpanTooLong, "一次最多查询二十年"},
      {kTransitSpanYears, "日期应在1800年至2200年之间"},
      {kBirthTimeCaption, "出生时间核对"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.used, c.expected);
}

}  // namespace
}  // namespace chengyao
