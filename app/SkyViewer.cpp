/*
 * Picks the sky program to start, builds its command line and words the boxes for when that fails.
 * The path FindSkyViewer returns goes to SkyViewerArguments, which looks at its file name alone to
 * choose the option syntax. Nothing is started here, and the PATH search is passed in by the
 * caller.
 */
#include "app/SkyViewer.h"

#include <cstdio>

namespace chengyao {
namespace {

std::string BaseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Printf(const char* format, auto... values) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

}  // namespace

std::optional<std::string> FindSkyViewer(const std::string& configured,
                                         const std::function<std::string(const std::string&)>& find_on_path) {
  // A configured program that is not found ends the search; stellarium and kstars are tried only
  // when the setting is empty.
  if (!configured.empty()) {
    std::string found = find_on_path(configured);
    if (found.empty()) return std::nullopt;
    return found;
  }
  for (const char* name : {"stellarium", "kstars"}) {
    std::string found = find_on_path(name);
    if (!found.empty()) return found;
  }
  return std::nullopt;
}

std::vector<std::string> SkyViewerArguments(const std::string& program, const std::optional<SkyScene>& scene) {
  if (!scene) return {};
  DateTimeParts t = scene->local_moment.Parts();
  const std::string name = BaseName(program);
  // Matching the start of the name lets a versioned or suffixed file name pass as well.
  if (name.rfind("stellarium", 0) == 0) {
    // The plus flag writes the sign even for positive degrees: 116.4 becomes "+116.4000".
    return {"--sky-date", Printf("%04d%02d%02d", t.year, t.month, t.day),
            "--sky-time", Printf("%02d:%02d:%02d", t.hour, t.minute, t.second),
            "--longitude", Printf("%+.4f", scene->longitude),
            "--latitude", Printf("%+.4f", scene->latitude)};
  }
  if (name.rfind("kstars", 0) == 0) {
    return {"--date", Printf("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second)};
  }
  return {};
}

MessageBoxRequest NoSkyViewerBox() {
  return {"没有找到星空观测器。\n请安装 Debian 软件包 stellarium（命令：sudo apt install stellarium），"
          "或 kstars；也可以在 skydat/zxinit.ini 的 [tools] 一节用 skyviewer= 指定程序。",
          "星空观测器", BoxIcon::Information, BoxButtons::Ok};
}

MessageBoxRequest SkyViewerFailedBox(const std::string& program) {
  return {"无法启动星空观测器“" + program + "”。", "星空观测器", BoxIcon::Error, BoxButtons::Ok};
}

}  // namespace chengyao
