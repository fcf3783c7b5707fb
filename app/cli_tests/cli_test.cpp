/*
 * Runs the command-line program through the shell and checks its exit status and printed text, for
 * answers and refusals alike. Several tests walk cli::CommandTable() inside the test process while
 * the output comes from the separate program, so their expectations follow the declarations as
 * commands are added. Refusals go through ExpectOneErrorLine, which needs stdout and stderr merged
 * and therefore takes its runs from RunCli. Where a row passes --home, the folder belongs to a
 * TempDir that lives until the test ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Version.h"
#include "app/cli/Command.h"
#include "app/cli_tests/cli_runner.h"
#include "platform/testing/TempDir.h"

namespace chengyao::test_support {
namespace {

// One line "错误：…" and status 2, as every refusal gives.
void ExpectOneErrorLine(const CliRun& run, const std::string& arguments, const std::string& piece) {
  EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // test.
  EXPECT_EQ(run.output.rfind("错误：", 0), 0u) << arguments << "\n" << run.output;
  // The first newline must be the last character, so exactly one line was printed. On empty output
  // both sides equal npos and this check passes; the prefix check above is the one that fails
  // then.
  EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << arguments << "\n" << run.output;
  EXPECT_NE(run.output.find(piece), std::string::npos) << arguments << "\n" << run.output;
}

TEST(Cli, VersionPrintsTheVersion) {
  CliRun run = RunCli("--version");
  EXPECT_EQ(run.status, 0);
  // The literals are joined at compile time, so CHENGYAO_VERSION has to be a string literal macro.
  EXPECT_EQ(run.output, "chengyao-cli " CHENGYAO_VERSION "\n");
  EXPECT_EQ(std::string(CHENGYAO_VERSION).rfind("3.5.", 0), 0u) << "the version the window title shows";
}

TEST(Cli, HelpListsUsage) {
  CliRun run = RunCli("--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("usage"), std::string::npos);
  for (const cli::CommandDeclaration& command : cli::CommandTable()) {
    // The space after the name keeps a longer name from matching: without it, the row of transits
    // would also satisfy transit.
    EXPECT_NE(run.output.find("\n  " + command.name + " "), std::string::npos) << command.name;
  }
}

TEST(Cli, UnknownCommandFailsWithStatusTwo) {
  CliRun run = RunCli("no-such-command");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("未知命令"), std::string::npos);
  // The program gets no words at all here; "(nothing)" is only the label shown on failure.
  ExpectOneErrorLine(RunCli(""), "(nothing)", "缺少命令");
}

TEST(Cli, EveryCommandAndVerbAnswersHelp) {
  for (const cli::CommandDeclaration& command : cli::CommandTable()) {
    std::vector<std::string> asks = {command.name + " --help", command.name + " -h", "help " + command.name};
    for (const cli::VerbDeclaration& verb : command.verbs) {
      asks.push_back(command.name + " " + verb.name + " --help");
    }
    for (const std::string& ask : asks) {
      CliRun run = RunCli(ask);
      EXPECT_EQ(run.status, 0) << ask << "\n" << run.output;
      EXPECT_EQ(run.output.rfind("用法 / usage: chengyao-cli " + command.name, 0), 0u) << ask << "\n"
                                                                                     << run.output;
    }
  }
}

TEST(Cli, ManualPageIsPrinted) {
  CliRun run = RunCliStdout("--manpage");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("\n.TH CHENGYAO\\-CLI 1 "), std::string::npos) << run.output.substr(0, 200);
  EXPECT_NE(run.output.find("\n.SS natal\n"), std::string::npos);
}

TEST(Cli, EveryCommandRefusesUnknownOptionsAndStrayWords) {
  TempDir home;
  const std::string birth = " --date 1990-05-17 --home " + home.path();
  // Each command with words that would otherwise run, then a fault added.
  const struct {
    const char* command;
    std::string valid;
  } kCommands[] = {
      {"natal", birth},
      {"transit", birth + " --at '2020-01-01 12:00' --picture " + home.File("t.png")},
      {"hover", "232 232" + birth},
      {"positions", "--moment '2000-01-01 20:00'"},
      {"bloodtest", "A O"},
      {"calendar", "solar2lunar 2001-05-23"},
      {"cases", "list --home " + home.path()},
      {"places", "provinces"},
      {"transits", birth + " --from 2026-01-01 --to 2026-01-02"},
  };
  // ASSERT stops the test before the loop, so a command without a row cannot go unnoticed.
  ASSERT_EQ(std::size(kCommands), cli::CommandTable().size()) << "a new command needs a row here";
  for (const auto& c : kCommands) {
    const std::string base = std::string(c.command) + " " + c.valid;
    ExpectOneErrorLine(RunCli(base + " --bogus"), base + " --bogus", "未知选项 --bogus");
    // The whole word is named in the refusal: -time is neither split into single letters nor
    // counted as a stray word.
    ExpectOneErrorLine(RunCli(base + " -time 09:00"), base + " -time", "未知选项 -time");
    ExpectOneErrorLine(RunCli(base + " stray"), base + " stray", "多余的参数“stray”");
  }
}

TEST(Cli, MistypedOptionsAreNotTakenAsWords) {
  TempDir home;
  const std::string h = " --home " + home.path();
  const struct {
    std::string arguments;
    const char* message;
  } kCases[] = {
      {"natal --date 1990-05-17 -time 09:00" + h, "未知选项 -time"},
      {"natal --date 1990-05-17 --time 09:00 --time 10:00" + h, "选项 --time 重复"},
      {"natal --date 1990-05-17 --json=yes" + h, "不带参数值"},
      {"natal --date" + h + " --zone", "缺少参数值"},
      {"cases" + h + " list --name 张三", "cases list 不接受选项 --name"},
      {"calendar terms 2000 --leap", "calendar terms 不接受选项 --leap"},
      {"places" + h + " set 福建省 x 1:0", "缺少参数 LAT"},
      {"calendar dump 2000-01-01", "缺少参数 TO"},
  };
  // The messages are pieces to be found anywhere in the line. In the places row, three words fill
  // the first three parameters, which leaves LAT missing.
  for (const auto& c : kCases) ExpectOneErrorLine(RunCli(c.arguments), c.arguments, c.message);
}

}  // namespace
}  // namespace chengyao::test_support
