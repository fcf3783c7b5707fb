// Runs chengyao-cli as a separate process, as a user would.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct CliRun {
  int status;
  std::string output;  // stdout and stderr together
};

CliRun RunCli(const std::string& arguments) {
  std::string command = std::string(CHENGYAO_CLI) + " " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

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
