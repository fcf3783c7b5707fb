/*
 * Checks the month view of the calendar command, as text and as JSON. Both forms carry the same
 * parts: title, solar terms, days with their lunar dates, and the four pillars of one chosen
 * moment. The tests share nothing and look for chosen pieces of the output.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/cli_tests/cli_runner.h"

namespace chengyao::test_support {
namespace {

TEST(CalendarMonthCli, PrintsTheMonthTheCalendarWindowShows) {
  const CliRun run = RunCli("calendar month 2024 2 --day 10 --time 14:30");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.rfind("2024年2月 龙年\n立春 2024-02-04 16:27\n雨水 2024-02-19 12:13\n"
                             "2024-02-01 星期四 十二月廿二\n", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("\n2024-02-04 星期日 十二月廿五 立春\n"), std::string::npos);
  EXPECT_NE(run.output.find("\n2024-02-10 星期六 正月初一\n"), std::string::npos);
  EXPECT_NE(run.output.find("\n2024-02-29 星期四 正月二十\n四柱 2024-02-10 14:30 甲辰年 丙寅月 甲辰日 辛未时\n"),
            std::string::npos);
  // At 23 o'clock the day pillar is the next day's; lunar months move the year back.
  EXPECT_NE(RunCli("calendar month 2000 1 --time 23:00").output.find("四柱 2000-01-01 23:00 己卯年 丙子月 己未日 甲子时"),
            std::string::npos);
  // 5 February 2024 lies after 立春 on the 4th but before the lunar new year on the 10th, so by
  // lunar months it still belongs to 癸卯.
  EXPECT_NE(RunCli("calendar month 2024 2 --day 5 --lunar-months").output.find(" 癸卯年 乙丑月 "),
            std::string::npos);
}

TEST(CalendarMonthCli, JsonHoldsDaysTermsAndPillars) {
  const std::string json = RunCliStdout("calendar month 2020 5 --day 23 --json").output;
  EXPECT_EQ(json.rfind("{\"title\":\"2020年5月\",\"year\":2020,\"month\":5,\"length\":31,\"first_column\":4,", 0), 0u)
      << json;
  // Columns count from 0 at Monday, rows from 1. 1 May is in column 4, so the 23rd is cell 4 + 22
  // = 26: column 26 % 7 = 5, row 26 / 7 + 1 = 4.
  EXPECT_NE(json.find("{\"date\":\"2020-05-23\",\"weekday\":\"星期六\",\"column\":5,\"row\":4,\"lunar_year\":2020,"
                      "\"lunar_month\":4,\"lunar_day\":1,\"leap\":1,\"lunar\":\"闰四月初一\",\"term\":\"\"}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"terms\":[{\"name\":\"立夏\",\"date\":\"2020-05-05\""), std::string::npos);
  // Without --time the pillars are those of 00:00.
  EXPECT_NE(json.find("\"pillars\":{\"moment\":\"2020-05-23 00:00\",\"animal\":\"鼠年\",\"lines\":[\"庚子年\","),
            std::string::npos);
}

}  // namespace
}  // namespace chengyao::test_support
