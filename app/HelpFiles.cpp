/*
 * Builds the paths of the manual's pages from the executable's folder and words the boxes for a
 * page that is missing or cannot be opened.
 */
#include "app/HelpFiles.h"

#include <filesystem>

#include "platform/ProgramDir.h"

namespace chengyao {

// The text is appended directly, so ExecutableDir has to end with a separator.
std::string HelpDir() { return ExecutableDir() + "../share/chengyao/help/"; }

std::string HelpIndexPath() { return HelpDir() + "index.html"; }
std::string AboutPagePath() { return HelpDir() + "about.html"; }

std::optional<MessageBoxRequest> MissingFileBox(const std::string& path, const std::string& title) {
  std::error_code ec;
  // With the error code a failed lookup does not throw but counts as missing, as does a folder of
  // that name.
  if (std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return MessageBoxRequest{"找不到文件“" + path + "”。请重新安装本程序。", title, BoxIcon::Error, BoxButtons::Ok};
}

MessageBoxRequest NotOpenedBox(const std::string& target, const std::string& title) {
  return {"无法打开“" + target + "”：系统中没有能打开它的程序（如网页浏览器）。", title, BoxIcon::Error,
          BoxButtons::Ok};
}

}  // namespace chengyao
