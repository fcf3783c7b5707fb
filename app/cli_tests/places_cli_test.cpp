/*
 * Drives the places command as a separate process against a city table in a temporary home. Tests
 * that need known contents write the table first through the fixture, run one or more commands,
 * and then compare the printed text or the file itself. The table is stored in GBK while the tests
 * and the program's output use UTF-8, so the fixture converts in both directions.
 */
#include <gtest/gtest.h>

#include "app/cli_tests/cli_runner.h"
#include "platform/Gbk.h"
#include "platform/testing/TempDir.h"

namespace chengyao::test_support {
namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own home
// folder and no table carries over.
class PlacesCli : public ::testing::Test {
 protected:
  CliRun Run(const std::string& args) { return RunCli("places --home " + home_.path() + " " + args); }
  void WriteTable(const std::string& utf8) {
    // The conversion result is dereferenced unchecked, so the text given must be expressible in
    // GBK.
    WriteFixture(home_.File("skydat/dili.ini"), *Utf8ToGbk(utf8));
  }
  std::string Table() { return GbkToUtf8Lenient(ReadFixture(home_.File("skydat/dili.ini"))); }
  TempDir home_;
};

TEST_F(PlacesCli, ListsProvincesAndZones) {
  CliRun provinces = Run("provinces");
  EXPECT_EQ(provinces.status, 0);
  EXPECT_EQ(provinces.output.rfind("0\t福建省\n", 0), 0u) << provinces.output;
  EXPECT_NE(provinces.output.find("34\t未知地\n"), std::string::npos);
  CliRun json = RunCliStdout("places --json provinces");
  EXPECT_NE(json.output.find("{\"index\":33,\"name\":\"澳门\"}"), std::string::npos) << json.output;
  EXPECT_NE(Run("zones").output.find("13\t西一区\t-1\n"), std::string::npos);
}

TEST_F(PlacesCli, ShippedTableListsFujianWithItsCapitalFirst) {
  // No table was written in this home, so the list shows what the program offers before a user
  // edits anything.
  CliRun run = Run("cities 福建省");
  EXPECT_EQ(run.status, 0) << run.output;
  // The capital, then its districts and counties, then the next prefecture.
  EXPECT_EQ(run.output.rfind("福州市\t119:18\t26:4\n福州市鼓楼区\t119:18\t26:5\n", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("\n厦门市\t118:5\t24:29\n思明区\t"), std::string::npos);
  EXPECT_NE(run.output.find("\n龙岩市\t"), std::string::npos);
}

TEST_F(PlacesCli, SetThenListThenDelete) {
  WriteTable("[福建省]\r\n福州市=119:18*26:5\r\n");
  CliRun set = Run("set 福建省 厦门市 118:5 24:30");
  EXPECT_EQ(set.status, 0) << set.output;
  EXPECT_EQ(set.output, "完成\n");
  // Looks in the file itself, since the success message alone would not show that the city was
  // stored.
  EXPECT_NE(Table().find("厦门市=118:5*24:30"), std::string::npos);
  CliRun json = RunCliStdout("places --home " + home_.path() + " --json cities 福建省");
  // Coordinates are strings of degrees and minutes, not numbers, and the new city follows those
  // already in the file.
  EXPECT_EQ(json.output,
            "[{\"name\":\"福州市\",\"longitude\":\"119:18\",\"latitude\":\"26:5\"},"
            "{\"name\":\"厦门市\",\"longitude\":\"118:5\",\"latitude\":\"24:30\"}]\n");
  EXPECT_EQ(Run("delete 福建省 福州市").status, 0);
  EXPECT_EQ(Run("cities 福建省").output, "厦门市\t118:5\t24:30\n");
}

TEST_F(PlacesCli, SetTakesTheEditorsWholeRange) {
  WriteTable("[福建省]\r\n");
  EXPECT_EQ(Run("set 福建省 东 179:59 89:59").status, 0);
  EXPECT_EQ(Run("set 福建省 西 -179:0 -89:0").status, 0);
  // The exact comparison also fixes the layout: cities in the order they were set, unpadded
  // minutes and CRLF line ends. 179 and 89 are the largest degrees taken; the next test refuses
  // 180:0 and 90:0.
  EXPECT_EQ(Table(), "[福建省]\r\n东=179:59*89:59\r\n西=-179:0*-89:0\r\n");
}

TEST_F(PlacesCli, BadInputFailsWithStatusTwoAndWritesNothing) {
  WriteTable("[福建省]\r\n福州市=119:18*26:5\r\n龙岩市=\r\n厦门市=118:5*24:29\r\n");
  const std::string before = Table();
  struct Case { const char* args; const char* message; };
  // Well-formed values just past a limit, such as 180:0 or 118:60, get the range message, while
  // malformed ones such as +118:5 are reported as invalid. -0:30 belongs to the second group here,
  // although a Longitude option reads it as -0.5 degrees.
  const Case cases[] = {
      {"set 福建省 x 180:0 24:30", "经度在-180到180之间，分数在0-60之间（度 -179 至 179，分 0 至 59）"},
      {"set 福建省 x 118:60 24:30", "经度在-180到180之间，分数在0-60之间（度 -179 至 179，分 0 至 59）"},
      {"set 福建省 x 118:5 24:60", "纬度在-90到90之间，分数在0-60之间（度 -89 至 89，分 0 至 59）"},
      {"set 福建省 x 118:5 90:0", "纬度在-90到90之间，分数在0-60之间（度 -89 至 89，分 0 至 59）"},
      {"set 福建省 x +118:5 24:30", "经度无效：+118:5"},
      {"set 福建省 x 118:5 24", "纬度无效：24"},
      {"set 福建省 x -0:30 24:30", "经度无效：-0:30"},
      {"set 福建省 x 118:5 24:30 extra", "多余的参数“extra”"},
      {"set 未知地 x 118:5 24:30", "没有这个省份"},
      {"delete 福建省 泉州市", "没有“泉州市”"},
      {"cities 火星", "没有这个省份"},
      {"nonsense", "未知子命令"},
  };
  for (const Case& c : cases) {
    CliRun run = Run(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << ": " << run.output;
  }
  // Compared once after all the refusals, so a change made by any of them would show.
  EXPECT_EQ(Table(), before);
  // Every city that reads is listed; the bad value is told with its line.
  CliRun list = Run("cities 福建省");
  // Partial success still gives status 2: the cities on both sides of the empty entry are printed
  // along with the error.
  EXPECT_EQ(list.status, 2);
  EXPECT_NE(list.output.find("福州市\t119:18\t26:5\n"), std::string::npos);
  EXPECT_NE(list.output.find("龙岩市"), std::string::npos) << list.output;
  EXPECT_NE(list.output.find("厦门市\t"), std::string::npos) << list.output;
  // Lines are counted from 1 with the section header included: header 1, 福州市 2, 龙岩市 3.
  EXPECT_NE(list.output.find("第 3 行"), std::string::npos) << list.output;
}

}  // namespace
}  // namespace chengyao::test_support
