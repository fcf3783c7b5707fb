/*
 * Tests the commands that compute something from a birth: natal charts, lists of transits, transit
 * pictures and hover hints, and also the blood type test. Most take the same birth and add options
 * to it, with a temporary folder as home and as the place for output files. Numbers from the
 * engine are mostly checked by their leading digits or by a range, while messages and pillars are
 * checked as text. Bad input must give status 2 and a message that tells what was wrong.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <regex>

#include "app/cli_tests/cli_runner.h"
#include "platform/Gbk.h"
#include "platform/testing/TempDir.h"

namespace chengyao::test_support {
namespace {

// The expected pillars, bodies, hints and texts below belong to this birth, so changing it means
// changing them too. Its 14:30 is also the limit for the transit that comes too early.
const std::string kBirth =
    "--name 张三 --date 1990-05-17 --time 14:30 --lon 119:18 --lat 26:05 --sex f --blood AB";

// Starts with a blank so that it can be appended to a finished command.
std::string Home(const TempDir& dir) { return " --home " + dir.path(); }

TEST(NatalCli, PrintsDatesPillarsAnglesBodiesAndAspects) {
  TempDir home;
  CliRun run = RunCli("natal " + kBirth + Home(home));
  ASSERT_EQ(run.status, 0) << run.output;
  // Labels such as "上升: " are checked without their values, and the sun only to the whole degree,
  // so small changes in the later digits do not fail the test.
  for (const char* line : {"公历: 1990年5月17日14时30分", "农历: 1990年四月廿三日", "四柱: 庚午年 辛巳月 壬午日 丁未时",
                           "上升: ", "中天: ", "第12宫: ", "太阳: 56.", "降交点: ", "相位: 太阳和土星三分", "  女命"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
  }
}

TEST(NatalCli, JsonHasEveryKey) {
  TempDir home;
  CliRun run = RunCliStdout("natal " + kBirth + " --json" + Home(home));
  ASSERT_EQ(run.status, 0) << run.output;
  // The pillars are places in the cycle of sixty counted from 1: 庚午 is 7, 辛巳 18, 壬午 19 and 丁未 44,
  // the same four the text output names.
  for (const char* key : {"\"gregorian\":\"1990-05-17 14:30\"", "\"lunar\":{\"year\":1990,\"month\":4,\"day\":23,\"leap\":false}",
                          "\"pillars\":[7,18,19,44]", "\"ramc\":", "\"ascendant\":", "\"midheaven\":", "\"cusps\":[",
                          "\"bodies\":[{\"name\":\"Sun\",\"lon\":56.", "\"name\":\"SouthNode\"", "\"aspects\":[{\"i\":0,\"j\":6,\"kind\":3}"}) {
    EXPECT_NE(run.output.find(key), std::string::npos) << key << "\n" << run.output;
  }
}

TEST(NatalCli, PreciseHousesMoveTheAnglesAndSayWhichRulesGaveThem) {
  TempDir home;
  CliRun standard = RunCliStdout("natal " + kBirth + " --json" + Home(home));
  CliRun precise = RunCliStdout("natal " + kBirth + " --json --precise-houses" + Home(home));
  ASSERT_EQ(standard.status, 0) << standard.output;
  ASSERT_EQ(precise.status, 0) << precise.output;
  EXPECT_NE(standard.output.find("\"houses\":\"standard\""), std::string::npos);
  EXPECT_NE(precise.output.find("\"houses\":\"precise\""), std::string::npos);
  // The matches point into the searched strings, so standard and precise must stay alive and
  // unchanged while a and b are read.
  std::smatch a, b;
  const std::regex ascendant("\"ascendant\":([0-9.]+)");
  ASSERT_TRUE(std::regex_search(standard.output, a, ascendant));
  ASSERT_TRUE(std::regex_search(precise.output, b, ascendant));
  // The plain difference does not wrap at 360 degrees, so the birth must keep both ascendants on
  // the same side of 0.
  const double difference = std::fabs(std::stod(a[1]) - std::stod(b[1]));
  // The lower bound proves that the option has an effect, the upper one that it refines the angle
  // instead of giving a different one.
  EXPECT_GT(difference, 0.01);
  EXPECT_LT(difference, 1.0);
  // The planets do not depend on the house rules.
  EXPECT_EQ(standard.output.substr(standard.output.find("\"bodies\"")).substr(0, 60),
            precise.output.substr(precise.output.find("\"bodies\"")).substr(0, 60));
}

TEST(NatalCli, DaylightSavingIsReportedAppliedOnRequestAndTheSensitivityListed) {
  TempDir home;
  const std::string summer = "natal --date 1988-07-01 --time 10:30 --lon 116:24 --lat 39:54 --province 北京市";
  // Without --dst the clock time is kept: the warning names the standard time, but the chart is
  // still cast for 10:30.
  CliRun off = RunCli(summer + Home(home));
  ASSERT_EQ(off.status, 0) << off.output;
  EXPECT_NE(off.output.find("警告：出生时正实行夏令时，标准时间为 1988-07-01 09:30；如需校正请加 --dst auto"),
            std::string::npos)
      << off.output;
  EXPECT_NE(off.output.find("公历: 1988年7月1日10时30分"), std::string::npos);

  CliRun corrected = RunCliStdout(summer + " --dst auto --json --sensitivity 60" + Home(home));
  ASSERT_EQ(corrected.status, 0) << corrected.output;
  // Local mean time follows from the longitude: 116:24 is 116.4 degrees, and (116.4 - 120) * 4 =
  // -14.4 minutes. Taken from 09:30 this gives 09:15 and some seconds, which are cut off.
  for (const char* key : {"\"gregorian\":\"1988-07-01 09:30\"", "\"zone\":\"Asia/Shanghai\"", "\"dstInForce\":true",
                          "\"dstApplied\":true", "\"standardTime\":\"1988-07-01 09:30\"",
                          "\"localMeanTime\":\"1988-07-01 09:15\"", "\"longitudeCorrectionMinutes\":-14.4",
                          "\"sensitivity\":[{\"item\":"}) {
    EXPECT_NE(corrected.output.find(key), std::string::npos) << key << "\n" << corrected.output;
  }
  // A winter birth says nothing of daylight saving time.
  CliRun winter = RunCli("natal --date 1988-12-01 --time 10:30 --province 北京市" + Home(home));
  EXPECT_EQ(winter.output.find("警告"), std::string::npos);
  EXPECT_NE(winter.output.find("夏令时: 未实行"), std::string::npos) << winter.output;
  // Pillars by true solar time: in 乌鲁木齐 (87°36′E) 14:30 Beijing time is the 午 hour.
  CliRun solar = RunCli("natal --date 1990-05-17 --time 14:30 --lon 87:36 --lat 43:48 --solar-time" + Home(home));
  // The longitude alone moves the clock by (87.6 - 120) * 4 = -129.6 minutes, to about 12:20. That
  // lies in the 午 hour from 11 to 13, where the uncorrected time gave 丁未.
  EXPECT_NE(solar.output.find("四柱: 庚午年 辛巳月 壬午日 丙午时"), std::string::npos) << solar.output;
}

TEST(TransitsCli, ListsEventsWithLunarDatesAndRefusesUnknownNames) {
  TempDir home;
  const std::string chart = "transits " + kBirth + Home(home);
  CliRun run = RunCliStdout(chart + " --from 2026-01-01 --to 2026-12-31 --bodies saturn --events stations");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("2026-07-27"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("土星停滞转逆行"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("农历2026年六月十四"), std::string::npos) << run.output;
  // Bodies and aspects are taken by Chinese names too, and equal dates cover that one day.
  CliRun json = RunCliStdout(chart + " --from 2026-03-01 --to 2026-03-01 --bodies 月亮 --aspects 合,冲 --json");
  ASSERT_EQ(json.status, 0) << json.output;
  EXPECT_EQ(json.output.rfind("[{\"moment\":\"2026-03-01 ", 0), 0u) << json.output;
  EXPECT_NE(json.output.find("\"body\":\"Moon\""), std::string::npos);
  // Only conjunction and opposition were asked for, so a square must not be listed.
  EXPECT_EQ(json.output.find("\"aspect\":\"square\""), std::string::npos);
  struct Case {
    std::string words;
    // One unknown name refuses the whole list, even beside a known one such as sun.
    const char* message;
  } bad[] = {
      {" --from 2026-01-01 --to 2026-01-02 --bodies sun,pluton", "没有“pluton”"},
      {" --from 2026-01-01 --to 2026-01-02 --aspects quincunx", "没有“quincunx”"},
      {" --from 2026-02-01 --to 2026-01-01", "结束日期不能早于开始日期"},
      {" --from 2026-02-30 --to 2026-03-01", "不存在这个日期"},
  };
  for (const Case& c : bad) {
    CliRun r = RunCli(chart + c.words);
    EXPECT_EQ(r.status, 2) << c.words;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.words << ": " << r.output;
  }
}

TEST(NatalCli, BadInputGetsAMessageAndStatusTwo) {
  TempDir home;
  // Where the expected text is just an option, it is the one that must be named: --lon alone asks
  // for --lat. The quotes around ' 1990-05-17' keep the blank in the argument, which the reader
  // must then refuse.
  const std::pair<std::string, std::string> cases[] = {
      {"natal --name x --date 2001-02-29 --time 12:00", "不存在这个日期"},
      {"natal --name x --date 2051-01-01", "时间越界，年份在1900-2050之间"},
      {"natal --name x --date 2000-05-01 --lunar --leap", "此年没有闰5月,请重新确定月份！"},
      {"natal --name x --date 1990-13-01", "--date"},
      {"natal --name x --date 1990-01-01 --time 24:00", "--time"},
      {"natal --name x --date 1990-01-01 --zone 24", "--zone"},
      {"natal --name x --date 1990-01-01 --lon 119:18", "--lat"},
      {"natal --name x --date 1990-01-01 --blood C", "--blood"},
      {"natal --name x --date 1990-01-01 --picture a.gif", ".bmp"},
      {"natal --name x --date 1990-01-01 --report reading.html", "报告文件须以 .pdf 结尾"},
      {"natal --name x --date 1990-01-01 --bogus", "未知选项"},
      // Numbers that overflow are refused, not wrapped (2^32 + 17, 2^32 + 12).
      {"natal --name x --date 1990-05-4294967313", "--date 无效：1990-05-4294967313"},
      {"natal --name x --date 1990-05-17 --time 4294967308:00", "--time 无效"},
      {"natal --name x --date 1990-05-17 --zone +8", "--zone 无效"},
      {"natal --name x --date 1990-05-17 --zone 0x8", "--zone 无效"},
      {"natal --name x --date ' 1990-05-17'", "--date 无效"},
      {"natal --name x --date 1990-05-17 -time 09:00", "未知选项 -time"},
      {"natal --name x --date 3000-03-01", "时间越界，年份在1900-2050之间"},
  };
  for (const auto& [args, message] : cases) {
    CliRun run = RunCli(args + Home(home));
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.output.find(message), std::string::npos) << args << "\n" << run.output;
  }
}

TEST(NatalCli, WritesPicturesAndTexts) {
  TempDir dir;
  // The ending of the name chooses the format, and the size must be the same in all three.
  for (const char* name : {"c.bmp", "c.jpg", "c.png"}) {
    CliRun run = RunCli("natal " + kBirth + " --picture " + dir.File(name) + Home(dir));
    ASSERT_EQ(run.status, 0) << run.output;
    QImage image(QString::fromStdString(dir.File(name)));
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(image.width(), 665);
    EXPECT_EQ(image.height(), 568);
  }
  ASSERT_EQ(RunCli("natal " + kBirth + " --text " + dir.File("t.txt") + Home(dir)).status, 0);
  std::string utf8 = ReadFixture(dir.File("t.txt"));
  EXPECT_EQ(utf8.rfind("星座分析:\n★性格特征", 0), 0u);
  EXPECT_NE(utf8.find("【女性爱情】"), std::string::npos);

  ASSERT_EQ(RunCli("natal " + kBirth + " --text " + dir.File("g.txt") + " --encoding gbk" + Home(dir)).status, 0);
  // Decoding the GBK file must give back exactly the UTF-8 text, so the encoding may change
  // nothing else and lose no character.
  EXPECT_EQ(*GbkToUtf8(ReadFixture(dir.File("g.txt"))), utf8);

  ASSERT_EQ(RunCli("natal " + kBirth + " --text " + dir.File("t.html") + Home(dir)).status, 0);
  std::string html = ReadFixture(dir.File("t.html"));
  EXPECT_NE(html.find("<span style=\"color:#0000ff;font-weight:bold\">星座分析:</span>"), std::string::npos);

  ASSERT_EQ(RunCli("natal " + kBirth + " --text " + dir.File("t.rtf") + Home(dir)).status, 0);
  std::string rtf = ReadFixture(dir.File("t.rtf"));
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  // RTF writes a character as its decimal code followed by a substitute for readers without
  // Unicode: U+661F is 26143, then "?".
  EXPECT_NE(rtf.find("\\u26143?"), std::string::npos);  // 星

  // The folder is not created on the way; the failure has to name the file.
  CliRun refused = RunCli("natal " + kBirth + " --text " + dir.File("missing/t.txt") + Home(dir));
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.output.find("t.txt"), std::string::npos);
}

TEST(TransitCli, WritesThePictureAndReportsTheEngineMessages) {
  TempDir dir;
  CliRun run = RunCli("transit " + kBirth + " --at \"2026-12-20 20:00\" --at-zone 13 --picture " +
                      dir.File("t.png") + Home(dir));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(QImage(QString::fromStdString(dir.File("t.png"))).isNull());
  // One minute before the birth at 14:30, the nearest moment that must be refused.
  CliRun early = RunCli("transit " + kBirth + " --at \"1990-05-17 14:29\" --picture " + dir.File("e.png") + Home(dir));
  EXPECT_EQ(early.status, 2);
  EXPECT_NE(early.output.find("流年时间应大于出生时间。"), std::string::npos) << early.output;
  CliRun bad = RunCli("transit " + kBirth + " --at \"2010-02-31 10:00\" --picture " + dir.File("b.png") + Home(dir));
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("不存在这个流年时间"), std::string::npos) << bad.output;
  // A day that exists but lies outside the years the transit dialog takes.
  for (const char* at : {"9999-12-31 23:59", "1899-12-31 12:00", "2101-01-01 00:00"}) {
    CliRun far = RunCli("transit " + kBirth + " --at \"" + at + "\" --picture " + dir.File("f.png") + Home(dir));
    EXPECT_EQ(far.status, 2) << at;
    EXPECT_NE(far.output.find("年份最大范围1900-2100"), std::string::npos) << at << ": " << far.output;
    // These days exist, so the message must speak of the range of years and not call the date
    // invalid.
    EXPECT_EQ(far.output.find("不存在"), std::string::npos) << at << ": " << far.output;
  }
}

TEST(HoverCli, PrintsTheHintUnderAPoint) {
  TempDir dir;
  CliRun centre = RunCli("hover 232 232 " + kBirth + Home(dir));
  ASSERT_EQ(centre.status, 0) << centre.output;
  EXPECT_EQ(centre.output, "◎生于金牛座,主宰行星:金星\n");
  CliRun outside = RunCli("hover 5 5 " + kBirth + Home(dir));
  // Away from the chart the hint is a single blank, so the line is not empty.
  EXPECT_EQ(outside.output, " \n");
  // With one of the two coordinates missing, the command is refused.
  EXPECT_EQ(RunCli("hover 5 " + kBirth + Home(dir)).status, 2);
}

TEST(BloodTestCli, AnswersAllThreeModes) {
  CliRun character = RunCli("bloodtest --mode character A O");
  ASSERT_EQ(character.status, 0);
  EXPECT_EQ(character.output.rfind("☆自己-A型：没主见", 0), 0u) << character.output;
  EXPECT_NE(character.output.find("\n\n★对方-O型：自卑感"), std::string::npos);
  EXPECT_NE(character.output.find("\n\n※双方关系-O型人"), std::string::npos) << character.output;
  // The first type gives and the second receives: AB cannot give to A, while O can give to AB
  // below.
  EXPECT_EQ(RunCli("bloodtest --mode transfusion AB A").output, "▲警告:AB型不能输给A型!\n");
  EXPECT_EQ(RunCli("bloodtest --mode transfusion O AB").output, "★匹配成功:O型可以输给AB型!\n");
  // A and B parents can have children of all four types, so the second list is empty but its
  // heading is still printed.
  EXPECT_EQ(RunCli("bloodtest --mode heredity A B").output,
            "★子女可能血型:A型,B型,AB型,O型。\n\n▲子女不可能血型:\n");
  EXPECT_EQ(RunCli("bloodtest --mode heredity AB O").output,
            "★子女可能血型:A型,B型。\n\n▲子女不可能血型:AB型,O型。\n");
  EXPECT_EQ(RunCli("bloodtest --mode colour A O").status, 2);
  EXPECT_EQ(RunCli("bloodtest --mode character A X").status, 2);
}

}  // namespace
}  // namespace chengyao::test_support
