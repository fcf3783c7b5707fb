// chengyao-cli: the chart engine, calendar, places and record store from a
// shell. "chengyao-cli COMMAND --help" tells about one command.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/Command.h"

namespace {

void PrintUsage(std::ostream& os) {
  os << "澄曜天文占星 chengyao-cli " << CHENGYAO_VERSION << "\n"
     << "用法 / usage: chengyao-cli COMMAND [OPTIONS]\n\n"
     << "  --help       显示本帮助 / show this help\n"
     << "  --version    显示版本 / show the version\n";
  auto commands = chengyao::cli::CommandTable();
  std::sort(commands.begin(), commands.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  if (!commands.empty()) os << "\n命令 / commands:\n";
  for (const auto& command : commands) {
    os << "  " << command.name << std::string(command.name.size() < 12 ? 12 - command.name.size() : 1, ' ')
       << command.summary << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  chengyao::cli::CliOutput out{std::cout, std::cerr};
  if (words.empty()) {
    PrintUsage(std::cerr);
    return chengyao::cli::kExitFailure;
  }
  if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    PrintUsage(std::cout);
    return 0;
  }
  if (words[0] == "--version") {
    std::cout << "chengyao-cli " << CHENGYAO_VERSION << "\n";
    return 0;
  }
  for (const auto& command : chengyao::cli::CommandTable()) {
    if (command.name == words[0]) {
      words.erase(words.begin());
      return command.run(words, out);
    }
  }
  return chengyao::cli::Fail(out, "未知命令“" + words[0] + "”，请用 --help 查看可用命令");
}
