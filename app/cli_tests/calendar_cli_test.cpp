/*
 * Runs the calendar command's conversions, pillars, solar terms and day lists and compares what
 * they print with known dates. Most checks are tables of a command line and its expected text, so
 * a new case is usually one more row. Good input must give the exact text or JSON, bad input
 * status 2 and a telling message. The tests keep no state and need no record store, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/cli_tests/cli_runner.h"

namespace chengyao::test_support {
namespace {

TEST(CalendarCli, PrintsPlainLines) {
  // A lunar date is printed as year, month, day and a leap flag, so "2001 4 1 1" is the first day
  // of the leap fourth month. The number after a pillar is its place in the cycle of sixty,
  // counted from 1: 甲子 is 1 and 己未 is 56.
  const struct { const char* arguments; const char* output; } kRows[] = {
      {"calendar solar2lunar 2001-05-23", "2001 4 1 1\n"},
      {"calendar solar2lunar 1850-02-12", "1850 1 1 0\n"},
      {"calendar lunar2solar 2001-4-29 --leap", "2001-06-20\n"},
      {"calendar lunar2solar 1957-1-30", "1957-03-01\n"},
      {"calendar pillars '2000-01-01 23:00'", "年 己卯 16\n月 丙子 13\n日 己未 56\n时 甲子 1\n"},
      {"calendar pillars '1984-02-04 12:00' --lunar-months", "年 甲子 1\n月 丙寅 3\n日 戊辰 5\n时 戊午 55\n"},
      {"calendar dump 2000-02-04 2000-02-05", "2000-02-04 1999 12 29 0\n2000-02-05 2000 1 1 0\n"},
  };
  for (const auto& row : kRows) {
    const CliRun run = RunCli(row.arguments);
    EXPECT_EQ(run.status, 0) << row.arguments;
    EXPECT_EQ(run.output, row.output) << row.arguments;
  }
}

TEST(CalendarCli, ListsTheTermsOfAYearInOrder) {
  const CliRun run = RunCli("calendar terms 2000");
  EXPECT_EQ(run.status, 0);
  // rfind with position 0 can match only at the start of the text, so this is a prefix test. The
  // finds below begin with a line break to tie the term to the start of its line.
  EXPECT_EQ(run.output.rfind("小寒 2000-01-06 ", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("\n立春 2000-02-04 20:40\n"), std::string::npos);
  EXPECT_NE(run.output.find("\n冬至 2000-12-21 "), std::string::npos);
  int lines = 0;
  for (char c : run.output) lines += c == '\n';
  EXPECT_EQ(lines, 24);
}

TEST(CalendarCli, PrintsJsonArrays) {
  EXPECT_EQ(RunCliStdout("calendar solar2lunar 2033-12-22 --json").output,
            "[{\"year\":2033,\"month\":11,\"day\":1,\"leap\":1}]\n");
  EXPECT_EQ(RunCliStdout("calendar lunar2solar 2000-1-1 --json").output, "[{\"date\":\"2000-02-05\"}]\n");
  const std::string terms = RunCliStdout("calendar terms 2000 --json").output;
  EXPECT_EQ(terms.rfind("[{\"name\":\"小寒\",\"date\":\"2000-01-06\"", 0), 0u) << terms;
}

// The messages are looked for as parts of the output, so the text around them may change. The year
// limits differ by verb: month stops at 2050, while terms refuses 2101.
TEST(CalendarCli, RefusesBadInputWithStatusTwo) {
  const struct { const char* arguments; const char* message; } kRows[] = {
      {"calendar lunar2solar 2000-1-31", "不存在这个日期,请重新输入！"},
      {"calendar lunar2solar 2000-5-1 --leap", "此年没有闰5月,请重新确定月份！"},
      {"calendar solar2lunar 1900-02-29", "日期无效"},
      {"calendar solar2lunar tomorrow", "日期无效"},
      {"calendar terms 2101", "年份无效"},
      {"calendar pillars '2000-01-01 24:00'", "时间无效"},
      {"calendar dump 2000-02-05 2000-02-04", "起始日期晚于结束日期"},
      {"calendar moon", "未知子命令"},
      {"calendar", "缺少子命令"},
      {"calendar month 2024 4 --day 31", "不存在这个日期，请重新输入！"},
      {"calendar month 1899 12", "年份在1900-2050之间"},
      {"calendar month 2051 1", "年份在1900-2050之间"},
      {"calendar month 2024 13", "月份无效"},
      {"calendar month 2024 2 --time 24:00", "--time 无效"},
      {"calendar month 2024", "缺少参数 MONTH"},
  };
  for (const auto& row : kRows) {
    const CliRun run = RunCli(row.arguments);
    EXPECT_EQ(run.status, 2) << row.arguments;
    EXPECT_NE(run.output.find(row.message), std::string::npos) << row.arguments << ": " << run.output;
  }
}

}  // namespace
}  // namespace chengyao::test_support
