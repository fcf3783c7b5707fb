// natal --batch: the same births one by one and in a batch give the same
// JSON, in the order of the rows whatever the number of threads, and a bad
// row gives an error object while the run goes on.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "app/cli_tests/cli_runner.h"
#include "platform/FileIo.h"
#include "platform/testing/TempDir.h"

namespace chengyao::test_support {
namespace {

// One birth in the words the single chart's options take: sex is m or f, lon and lat are D:M text.
// Csv cuts date and time at fixed places, so both must be zero-padded as YYYY-MM-DD and HH:MM.
struct Birth {
  std::string name, date, time;
  bool lunar = false, leap = false;
  int zone = 8;
  std::string lon, lat, sex = "m", blood = "A";
};

// Gives 65 births: five written by hand, among them a lunar leap month and places west, south and
// far north, then sixty computed ones. The picture test below uses the first three by index, so
// their order matters.
std::vector<Birth> Births() {
  std::vector<Birth> births = {
      {"张三", "1980-05-17", "09:30", false, false, 8, "118:05", "24:27"},
      {"Smith", "1955-02-24", "19:15", false, false, 17, "-122:25", "37:46", "f", "O"},
      {"闰月", "2020-04-15", "23:30", true, true, 8, "116:24", "39:54"},
      {"南方", "2001-12-31", "00:05", false, false, 10, "151:12", "-33:52", "f", "AB"},
      {"极地", "1999-06-21", "12:00", false, false, 1, "18:57", "69:39"},  // no Placidus cusps
  };
  // The ranges keep the text valid and two digits wide: days 10 to 19 exist in each month, hours
  // run from 10 to 23, minutes from 10 to 59. For i = 13 this gives 1926-05-13 23:23, zone 13,
  // longitude -101:13 and latitude -34:07.
  for (int i = 0; i < 60; ++i) {
    births.push_back({"人" + std::to_string(i), std::to_string(1900 + i * 2) + "-0" + std::to_string(1 + i % 9) + "-1" +
                                                     std::to_string(i % 10),
                      std::to_string(10 + i % 14) + ":" + std::to_string(10 + i % 50), false, false, i % 24,
                      std::to_string(i * 6 - 179) + ":" + std::to_string(i % 60), std::to_string(i * 2 - 60) + ":07"});
  }
  return births;
}

// Writes the births as a table with CR LF line ends. An extra row dated 29 February 2001 goes in
// before the birth at index bad_row; -1 matches no index and adds none.
std::string Csv(const std::vector<Birth>& births, int bad_row) {
  std::string csv = "姓名/name,年/year,月/month,日/day,时/hour,分/minute,农历/lunar,闰月/leapMonth,时区/zone,"
                    "经度度分/longitudeDM,纬度度分/latitudeDM,性别/sex,血型/bloodType\r\n";
  for (std::size_t i = 0; i < births.size(); ++i) {
    if (static_cast<int>(i) == bad_row) csv += "坏行,2001,2,29,9,0,0,0,8,118:05,24:27,男,A\r\n";
    const Birth& b = births[i];
    csv += b.name + "," + b.date.substr(0, 4) + "," + b.date.substr(5, 2) + "," + b.date.substr(8, 2) + "," +
           b.time.substr(0, 2) + "," + b.time.substr(3, 2) + "," + (b.lunar ? "1" : "0") + "," + (b.leap ? "1" : "0") +
           "," + std::to_string(b.zone) + "," + b.lon + "," + b.lat + "," + (b.sex == "m" ? "男" : "女") + "," + b.blood +
           "\r\n";
  }
  return csv;
}

// The line breaks are dropped, and a break at the very end adds no empty last line, so the size
// equals the number of lines printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(NatalBatch, SameChartsAsOneByOneInTheOrderOfTheRows) {
  TempDir dir;
  const std::vector<Birth> births = Births();
  const int bad_row = 3;
  WriteFixture(dir.File("births.csv"), Csv(births, bad_row));
  const std::string batch = "natal --home " + dir.path() + " --batch " + dir.File("births.csv");
  CliRun one_thread = RunCliStdout(batch + " --threads 1");
  CliRun many = RunCliStdout(batch + " --threads 7");
  ASSERT_EQ(one_thread.status, 0);
  // Whole outputs are compared, so a row that one of the seven threads finishes early must still
  // be printed in its place.
  EXPECT_EQ(many.output, one_thread.output);
  const std::vector<std::string> lines = Lines(many.output);
  ASSERT_EQ(lines.size(), births.size() + 1);
  EXPECT_EQ(lines[bad_row], "{\"row\":4,\"line\":5,\"error\":\"不存在这个日期\"}");
  // Checks indexes 0 to 6 one by one, then 17, 28, 39, 50 and 61, which keeps the single runs down
  // to twelve.
  for (std::size_t i = 0; i < births.size(); i += (i < 6 ? 1 : 11)) {
    const Birth& b = births[i];
    std::string single = "natal --json --home " + dir.path() + " --name " + b.name + " --date " + b.date +
                         " --time " + b.time + " --zone " + std::to_string(b.zone) + " --lon " + b.lon +
                         " --lat " + b.lat + " --sex " + b.sex + " --blood " + b.blood;
    if (b.lunar) single += " --lunar";
    if (b.leap) single += " --leap";
    CliRun one = RunCliStdout(single);
    ASSERT_EQ(one.status, 0) << single;
    // The error object takes index 3 of the output, so births from index 3 on sit one line further
    // down.
    const std::size_t line = i < static_cast<std::size_t>(bad_row) ? i : i + 1;
    EXPECT_EQ(lines[line] + "\n", one.output) << single;
  }
}

TEST(NatalBatch, PicturesAndTextsNamedByRowAsTheSingleChartWritesThem) {
  TempDir dir;
  std::vector<Birth> births = Births();
  births.resize(3);
  WriteFixture(dir.File("births.csv"), Csv(births, -1));
  ASSERT_TRUE(SystemFileIo().MakeDirectories(dir.File("pictures")));
  ASSERT_TRUE(SystemFileIo().MakeDirectories(dir.File("texts")));
  CliRun run = RunCliStdout("natal --home " + dir.path() + " --batch " + dir.File("births.csv") + " --picture-dir " +
                            dir.File("pictures") + " --picture-type bmp --text-dir " + dir.File("texts"));
  ASSERT_EQ(run.status, 0) << run.output;
  // Files are numbered by row from 1, so births[1] belongs to 2.bmp and 2.txt. Its sex and blood
  // type are written out in the command below and must follow the table in Births.
  const Birth& b = births[1];
  CliRun one = RunCli("natal --home " + dir.path() + " --name " + b.name + " --date " + b.date + " --time " + b.time +
                      " --zone " + std::to_string(b.zone) + " --lon " + b.lon + " --lat " + b.lat + " --sex f --blood O" +
                      " --picture " + dir.File("one.bmp") + " --text " + dir.File("one.txt"));
  ASSERT_EQ(one.status, 0) << one.output;
  EXPECT_EQ(ReadFixture(dir.File("pictures/2.bmp")), ReadFixture(dir.File("one.bmp")));
  EXPECT_EQ(ReadFixture(dir.File("texts/2.txt")), ReadFixture(dir.File("one.txt")));
  EXPECT_TRUE(SystemFileIo().Exists(dir.File("pictures/3.bmp")));
}

TEST(NatalBatch, JsonLinesAndRefusedOptions) {
  TempDir dir;
  WriteFixture(dir.File("b.jsonl"),
               "{\"name\":\"张三\",\"year\":1980,\"month\":5,\"day\":17,\"hour\":9,\"minute\":30,\"longitude\":118.1,"
               "\"latitude\":24.5}\n{\"name\":\"断\n{\"year\":1980,\"month\":5,\"day\":17,\"hour\":9,\"minute\":30,"
               "\"longitudeDM\":\"118:06\",\"latitudeDM\":\"24:30\"}\n");
  CliRun run = RunCliStdout("natal --home " + dir.path() + " --batch " + dir.File("b.jsonl"));
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.output);
  ASSERT_EQ(lines.size(), 3u);
  // JSON lines have no heading, so row and line are the same number here. The third line must
  // still be read after this failure.
  EXPECT_EQ(lines[1], "{\"row\":2,\"line\":2,\"error\":\"字符串没有结束（文件可能不完整）\"}");
  EXPECT_EQ(lines[0], lines[2]);  // 118.1 and 24.5 are 118:06 and 24:30
  EXPECT_NE(RunCli("natal --batch " + dir.File("b.jsonl") + " --date 1980-01-01").output.find("不能同时给出 --date"),
            std::string::npos);
  EXPECT_NE(RunCli("natal --date 1980-01-01 --picture-dir " + dir.path()).output.find("只与 --batch 一起使用"),
            std::string::npos);
  EXPECT_NE(RunCli("natal --time 09:00").output.find("缺少选项 --date"), std::string::npos);
}

}  // namespace
}  // namespace chengyao::test_support
