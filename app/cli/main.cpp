// chengyao-cli: the chart engine, calendar, places and record store from a
// shell. The commands are declared in app/cli/*Command.cpp (see Command.h);
// "chengyao-cli COMMAND --help" tells about one command.
#include <iostream>
#include <string>
#include <vector>

#include "app/Version.h"
#include "app/cli/Command.h"
#include "app/cli/HelpText.h"

namespace {

using chengyao::cli::CliOutput;
using chengyao::cli::Fail;

int RunProgramOption(const std::vector<std::string>& words, CliOutput& out) {
  const std::string& option = words[0];
  if (words.size() > 1) return Fail(out, "多余的参数“" + words[1] + "”");
  if (option == "--version") {
    out.out << "chengyao-cli " << CHENGYAO_VERSION << "\n";
  } else if (option == "--manpage") {
    out.out << chengyao::cli::ManualPage(CHENGYAO_VERSION);
  } else {
    out.out << chengyao::cli::ProgramHelp(CHENGYAO_VERSION);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Standard output through the stream's own buffer, not C's: a batch's
  // hundreds of megabytes then go to the file without a copy on the way.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> words(argv + 1, argv + argc);
  CliOutput out{std::cout, std::cerr};
  if (words.empty()) return Fail(out, "缺少命令，请用 chengyao-cli --help 查看可用命令");
  const std::string& first = words[0];
  if (first == "--help" || first == "-h" || first == "--version" || first == "--manpage") {
    return RunProgramOption(words, out);
  }
  // "help COMMAND [VERB]" is "COMMAND [VERB] --help".
  if (first == "help") {
    if (words.size() == 1) return RunProgramOption({"--help"}, out);
    words.erase(words.begin());
    words.push_back("--help");
  }
  const chengyao::cli::CommandDeclaration* command = chengyao::cli::FindCommand(words[0]);
  if (command == nullptr) {
    return Fail(out, "未知命令“" + words[0] + "”，请用 chengyao-cli --help 查看可用命令");
  }
  words.erase(words.begin());
  return chengyao::cli::RunCommand(*command, words, out);
}
