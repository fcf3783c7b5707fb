#include <gtest/gtest.h>

#include "app/cli_tests/cli_runner.h"

namespace chengyao::testing {
namespace {

TEST(Cli, VersionPrintsTheVersion) {
  CliRun run = RunCli("--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("chengyao-cli 3.5"), std::string::npos) << run.output;
}

TEST(Cli, HelpListsUsage) {
  CliRun run = RunCli("--help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("usage"), std::string::npos);
}

TEST(Cli, UnknownCommandFailsWithStatusTwo) {
  CliRun run = RunCli("no-such-command");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("未知命令"), std::string::npos);
}

}  // namespace
}  // namespace chengyao::testing
