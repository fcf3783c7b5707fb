// The calendar's own words, pinned letter for letter: the other tests
// compare with the constants the code uses, so a wrong text could pass them
// all. Note the ASCII comma and the full-width "！" of the first.
#include <gtest/gtest.h>

#include <string_view>

#include "calendar/Yidate.h"

namespace chengyao {
namespace {

TEST(CalendarTexts, AreExactlyTheProgramsWords) {
  struct Case {
    std::string_view used, expected;
  } cases[] = {
      {kNoSuchDateMessage, "不存在这个日期,请重新输入！"},
      {kNoSuchLeapMonthMessage, "此年没有闰%d月,请重新确定月份！"},
      {kNoLeapMonthMessage, "此年没有闰月"},
      {kDateNotFoundMessage, "不存在这个日期"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.used, c.expected);
}

}  // namespace
}  // namespace chengyao
