// chengyao-cli run twice at once on one data folder, and asked to write
// where it must not: nothing lost, nothing written outside the folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/cli_tests/cli_runner.h"
#include "platform/FileIo.h"
#include "platform/Gbk.h"
#include "platform/testing/TempDir.h"

namespace chengyao::test_support {
namespace {

// Counts a line once however often it holds the text: "a\ta\ta\nb" searched for a tab gives 1.
// Empty text gives 0.
int CountLines(const std::string& text, const std::string& containing) {
  std::istringstream in(text);
  int count = 0;
  for (std::string line; std::getline(in, line);) count += line.find(containing) != std::string::npos;
  return count;
}

// Runs `writers` shell loops of `count` commands at once; `command` may use
// $w (the writer) and $i (the step). Returns what they printed.
std::string RunAtOnce(const TempDir& dir, int writers, int count, const std::string& command) {
  // Each writer becomes a background subshell with its own output file, so the writers' lines
  // cannot mix. A command that exits with an error prints FAILED and the loop goes on, which lets
  // the caller count failures.
  std::string script;
  for (int w = 0; w < writers; ++w) {
    script += "(w=" + std::to_string(w) + "; for i in $(seq " + std::to_string(count) + "); do " +
              std::string(CHENGYAO_CLI) + " " + command + " || echo FAILED; done) > " +
              dir.File("out" + std::to_string(w)) + " 2>&1 & ";
  }
  // Holds bash until the background loops have ended; without it the output files could be read
  // half written. A bare wait returns 0 whatever the loops returned, so the check below says
  // nothing about the commands themselves.
  script += "wait";
  // The single quotes keep the outer shell from expanding $w and $i before bash runs the loops.
  // `command` must therefore not contain a single quote.
  EXPECT_EQ(std::system(("bash -c '" + script + "'").c_str()), 0);
  std::string all;
  for (int w = 0; w < writers; ++w) all += ReadFixture(dir.File("out" + std::to_string(w)));
  return all;
}

// Checks the same thousand cases from both ends: what the writers reported as saved, and what a
// later listing finds in the store.
TEST(SharingCli, TwoWritersOfOneStoreLoseNoCase) {
  constexpr int kWriters = 2, kAdds = 500;
  TempDir home;
  const std::string printed = RunAtOnce(
      home, kWriters, kAdds,
      "cases --home " + home.path() +
          " add --name w$w-$i --date 1980-05-17 --time 09:30 --lon 118:05 --lat 24:27");
  EXPECT_EQ(CountLines(printed, "已保存为第"), kWriters * kAdds) << printed.substr(0, 2000);
  EXPECT_EQ(CountLines(printed, "FAILED"), 0);
  CliRun list = RunCli("cases --home " + home.path() + " list");
  EXPECT_EQ(list.status, 0);
  // Relies on each listed case being a line with a tab; the warnings counted next have to be
  // absent.
  EXPECT_EQ(CountLines(list.output, "\t"), kWriters * kAdds);
  EXPECT_EQ(CountLines(list.output, "警告"), 0) << list.output.substr(0, 2000);
  for (int w = 0; w < kWriters; ++w) {
    // Counting per writer shows whose cases are lost, and a surplus from one writer cannot hide a
    // loss from the other, as it could in the total. The tab and the hyphen pin the match to the
    // start of the name.
    EXPECT_EQ(CountLines(list.output, "\tw" + std::to_string(w) + "-"), kAdds) << w;
  }
}

TEST(SharingCli, TwoWritersOfOneCityTableLoseNoCity) {
  constexpr int kWriters = 2, kSets = 100;
  TempDir home;
  // Starts from an empty table, so the first `set` must add the province too. Listing such a table
  // is an error, as ADamagedCityTableIsToldAndWhatReadsIsListed shows, but writing to it has to
  // work.
  WriteFixture(home.File("skydat/dili.ini"), "");
  const std::string printed =
      RunAtOnce(home, kWriters, kSets, "places --home " + home.path() + " set 北京市 城$w-$i 116:24 39:54");
  EXPECT_EQ(CountLines(printed, "完成"), kWriters * kSets);
  CliRun list = RunCli("places --home " + home.path() + " cities 北京市");
  EXPECT_EQ(list.status, 0) << list.output.substr(0, 2000);
  // The cities differ in name but share their coordinates, so this one text finds them all: 2
  // writers with 100 cities make 200 lines.
  EXPECT_EQ(CountLines(list.output, "\t116:24\t39:54"), kWriters * kSets);
}

// An empty folder name joined with "/" and a file name would point into the root of the file
// system. The test expects status 2 and a message for an empty --home and an empty export target.
TEST(SharingCli, NoFolderIsTakenAsTheRoot) {
  TempDir work;
  CliRun empty_home = RunCli("cases --home '' list");
  EXPECT_EQ(empty_home.status, 2);
  EXPECT_NE(empty_home.output.find("--home 给出的数据文件夹不能为空"), std::string::npos) << empty_home.output;
  CliRun empty_places = RunCli("places --home '' cities 福建省");
  EXPECT_EQ(empty_places.status, 2);

  // Puts a case in the store first, so that the export has something to write and its refusal is
  // due to the empty target.
  RunCli("cases --home " + work.path() + " add --name 张三 --date 1980-05-17 --time 09:30 --lon 1:0 --lat 1:0");
  CliRun empty_export = RunCli("cases --home " + work.path() + " export ''");
  EXPECT_EQ(empty_export.status, 2);
  EXPECT_NE(empty_export.output.find("导出的目标文件夹不能为空"), std::string::npos) << empty_export.output;
  // Looks for the partial file as well as the finished one, so an export that began in the root
  // and stopped midway is noticed too.
  EXPECT_FALSE(SystemFileIo().Exists("/drune0.dat.part"));
  EXPECT_FALSE(SystemFileIo().Exists("/drune0.dat"));

  // Both folders are made beforehand; a home that does not exist is refused, as the next test
  // checks.
  ASSERT_TRUE(SystemFileIo().MakeDirectories(work.File("out")));
  ASSERT_TRUE(SystemFileIo().MakeDirectories(work.File("data")));
  // The counterpart to the refusals: relative names must work and resolve against the current
  // folder. The && chain makes a failure of cd or of either command show in the status.
  const std::string script = "cd " + work.path() + " && " + std::string(CHENGYAO_CLI) +
                             " cases --home data add --name 李四 --date 1980-05-17 --time 09:30 --lon 1:0"
                             " --lat 1:0 && " + std::string(CHENGYAO_CLI) + " cases --home data export out";
  EXPECT_EQ(std::system(script.c_str()), 0);
  EXPECT_TRUE(SystemFileIo().Exists(work.File("data/skydat/drune0.dat")));
  EXPECT_TRUE(SystemFileIo().Exists(work.File("out/drune0.dat")));
}

TEST(SharingCli, AMissingHomeFolderIsRefusedAndNotMade) {
  TempDir work;
  // Two missing levels, so the last check can look at the upper one and catch a path that was made
  // only in part.
  const std::string typo = work.File("typo/home");
  const std::string commands[] = {
      "cases --home " + typo + " list",
      "places --home " + typo + " cities 福建省",
      "natal --home " + typo + " --date 1980-05-17",
      "transit --home " + typo + " --date 1980-05-17 --at '2020-01-01 12:00' --picture " + work.File("t.bmp"),
  };
  for (const std::string& words : commands) {
    CliRun run = RunCli(words);
    EXPECT_EQ(run.status, 2) << words << ": " << run.output;
    // The message shows the folder with a slash added at its end, hence the "/" before the closing
    // quote.
    EXPECT_NE(run.output.find("--home 给出的数据文件夹“" + typo + "/”不存在"), std::string::npos)
        << words << ": " << run.output;
  }
  EXPECT_FALSE(SystemFileIo().EntryExists(work.File("typo")));
}

TEST(SharingCli, InjectedCityNamesAreRefused) {
  TempDir home;
  const std::string table = *Utf8ToGbk("[福建省]\r\n福州市=119:18*26:5\r\n[北京市]\r\n北京市=116:24*39:54\r\n");
  WriteFixture(home.File("skydat/dili.ini"), table);
  // The names are written as shell words. They would read as a section header, a key with its
  // value or a comment in the table, or are blank; the printf calls put a real line break or tab
  // into the argument.
  const char* names[] = {"'[北京市]'", "\"$(printf '漳州\\n[北京市]')\"", "a=b", "';漳州'", "'#漳州'", "'  '",
                         "\"$(printf '漳\\t州')\""};
  for (const char* name : names) {
    CliRun run = RunCli("places --home " + home.path() + " set 福建省 " + name + " 1:0 1:0");
    EXPECT_EQ(run.status, 2) << name << ": " << run.output;
    // The coordinates 1:0 are valid, and the message must mention the city's name, so a refusal
    // for some other reason does not count.
    EXPECT_NE(run.output.find("城市名"), std::string::npos) << name << ": " << run.output;
  }
  // Compared as GBK bytes, so even a rewrite that kept the meaning but changed line ends or order
  // would fail.
  EXPECT_EQ(ReadFixture(home.File("skydat/dili.ini")), table);
}

TEST(SharingCli, ADamagedCityTableIsToldAndWhatReadsIsListed) {
  struct Row {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Row rows[] = {
      {"empty", "", "没有任何省份"},
      {"unclosed section", "[福建省]\r\n福州市=119:18*26:5\r\n[北京市\r\n", "第 3 行"},
      {"huge degrees", "[福建省]\r\n福州市=119:18*26:5\r\n厦门=2147483647:0*24:29\r\n", "第 3 行"},
  };
  for (const Row& row : rows) {
    TempDir home;
    WriteFixture(home.File("skydat/dili.ini"), *Utf8ToGbk(row.bytes));
    CliRun run = RunCli("places --home " + home.path() + " cities 福建省");
    EXPECT_EQ(run.status, 2) << row.name;
    EXPECT_NE(run.output.find(row.message), std::string::npos) << row.name << ": " << run.output;
    EXPECT_NE(run.output.find("dili.ini"), std::string::npos) << run.output;
    // Status 2 does not mean that nothing is shown: the city read before the fault is still
    // listed. The empty table has no such city.
    if (!row.bytes.empty()) {
      EXPECT_NE(run.output.find("福州市\t119:18"), std::string::npos) << run.output;
    }
  }
  TempDir home;
  // Makes a folder with the table's name, so the path exists but cannot be read as a file.
  ASSERT_TRUE(SystemFileIo().MakeDirectories(home.File("skydat/dili.ini")));
  CliRun folder = RunCli("places --home " + home.path() + " cities 福建省");
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.output.find("文件夹"), std::string::npos) << folder.output;
}

}  // namespace
}  // namespace chengyao::test_support
