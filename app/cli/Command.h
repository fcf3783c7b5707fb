// The subcommands of chengyao-cli.
//
// Each capability lives in one cli/*Command.cpp file that registers itself:
//
//   static int RunPositions(const CliArgs& args, CliOutput& out);
//   CHENGYAO_CLI_COMMAND("positions", "行星位置 / planet positions", RunPositions);
//
// A command returns 0 on success and kExitFailure (2) for bad arguments or a
// failed operation, after writing a clear message to out.err.
#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Status.h"

namespace chengyao::cli {

inline constexpr int kExitFailure = 2;

struct CliOutput {
  std::ostream& out;
  std::ostream& err;
};

// Parsed arguments of one subcommand: positional words and --options.
class CliArgs {
 public:
  // Options named in value_options take a value ("--zone 8" or "--zone=8");
  // those in flags take none. Anything else starting with "--" is an error.
  // A lone "--" ends option parsing.
  static Result<CliArgs> Parse(const std::vector<std::string>& words,
                               const std::set<std::string>& value_options,
                               const std::set<std::string>& flags);

  const std::vector<std::string>& positional() const { return positional_; }
  bool Has(const std::string& name) const { return options_.count(name) != 0; }
  std::optional<std::string> Get(const std::string& name) const;
  std::string GetOr(const std::string& name, const std::string& fallback) const;

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> options_;
};

using CommandFunction = int (*)(const std::vector<std::string>& words, CliOutput& out);

struct CommandInfo {
  std::string name;
  std::string summary;
  CommandFunction run;
};

std::vector<CommandInfo>& CommandTable();

struct CommandRegistrar {
  CommandRegistrar(const char* name, const char* summary, CommandFunction run) {
    CommandTable().push_back({name, summary, run});
  }
};

#define CHENGYAO_CLI_COMMAND(name, summary, function) \
  static ::chengyao::cli::CommandRegistrar chengyao_cli_registrar_##function(name, summary, function)

// Prints "错误：message" to err and returns kExitFailure.
int Fail(CliOutput& out, const std::string& message);

// Parses a whole decimal integer (optional sign); nullopt otherwise.
std::optional<long long> ParseInteger(const std::string& text);
std::optional<double> ParseNumber(const std::string& text);

}  // namespace chengyao::cli
