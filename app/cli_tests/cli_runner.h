// Runs chengyao-cli as a separate process, as a user would.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace chengyao::test_support {

struct CliRun {
  int status;          // exit status
  std::string output;  // stdout and stderr together
};

// `arguments` is passed through the shell: quote words with spaces.
// `stderr_to` is where standard error goes.
inline CliRun RunCliWith(const std::string& arguments, const char* stderr_to) {
  std::string command = std::string(CHENGYAO_CLI) + " " + arguments + " 2>" + stderr_to;
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

inline CliRun RunCli(const std::string& arguments) { return RunCliWith(arguments, "&1"); }

// Only stdout, for parsing --json output.
inline CliRun RunCliStdout(const std::string& arguments) { return RunCliWith(arguments, "/dev/null"); }

}  // namespace chengyao::test_support
