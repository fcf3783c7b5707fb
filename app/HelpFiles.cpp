#include "app/HelpFiles.h"

#include <filesystem>

#include "platform/ProgramDir.h"

namespace chengyao {

std::string HelpDir() {
  const std::string beside = ExecutableDir() + "help/";
  if (std::filesystem::exists(beside + "index.html")) return beside;
  const std::string installed = ExecutableDir() + "../share/chengyao/help/";
  if (std::filesystem::exists(installed + "index.html")) return installed;
  return beside;
}

std::string HelpIndexPath() { return HelpDir() + "index.html"; }
std::string AboutPagePath() { return HelpDir() + "about.html"; }

}  // namespace chengyao
