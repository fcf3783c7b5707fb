// The tools' own words, pinned letter for letter: the other tests compare
// with the constants the code uses, so a wrong text could pass them all.
// The calendar's "，" is full-width, unlike the date conversion's ",".
#include <gtest/gtest.h>

#include <string_view>

#include "tools/BloodTestModel.h"
#include "tools/MonthCalendar.h"
#include "tools/PerpetualCalendar.h"

namespace chengyao {
namespace {

TEST(ToolTexts, AreExactlyTheProgramsWords) {
  struct Case {
    std::string_view used, expected;
  } cases[] = {
      {kBloodTestCaption, "血型测试"},
      {kCalendarCaption, "澄曜万年历"},
      {kCalendarYearRangeText, "年份在1900-2050之间"},
      {kCalendarYearRangeTitle, "年份不对"},
      {kCalendarYearKeyTitle, "错误"},
      {kCalendarNoSuchDateText, "不存在这个日期，请重新输入！"},
      {kCalendarNoSuchDateTitle, "日期不对"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.used, c.expected);
}

}  // namespace
}  // namespace chengyao
