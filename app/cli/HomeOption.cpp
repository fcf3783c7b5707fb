#include "app/cli/HomeOption.h"

#include "platform/ProgramDir.h"

namespace chengyao::cli {

ValueSpec HomeOption() {
  return Text("home", "DIR", "数据文件夹（含 skydat/）/ the folder holding skydat/");
}

Result<std::string> HomeDir(const Arguments& args) {
  if (std::optional<std::string> home = args.Get("home")) return PrepareProgramDir(*home);
  return ResolveProgramDir();
}

}  // namespace chengyao::cli
