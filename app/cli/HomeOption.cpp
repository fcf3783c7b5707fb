#include "app/cli/HomeOption.h"

#include <iostream>

#include "platform/ProgramDir.h"

namespace chengyao::cli {

OptionDeclaration HomeOption() {
  return Text("home", "DIR", "数据文件夹（须已存在，含 skydat/）/ an existing folder holding skydat/");
}

Result<std::string> HomeDir(const Arguments& args) {
  if (std::optional<std::string> home = args.Get("home")) return PrepareProgramDir(*home);
  // Where the data is, whenever it is not the usual place, goes to standard
  // error so that the user always knows where the records are.
  std::string notice;
  Result<std::string> home = ResolveProgramDir(SystemFileIo(), &notice);
  if (home && !notice.empty()) std::cerr << "提示：" << notice << '\n';
  return home;
}

}  // namespace chengyao::cli
