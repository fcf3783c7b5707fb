/*
 * Walks the lines of the city table once, gathering the readable cities of one province and a
 * sentence for each problem, and joins the first few problems into one message. Section lines set
 * two flags that decide how the key lines after them are treated: whether their values are checked
 * as places, and whether they are also listed. A bad line does not stop the walk.
 */
#include "places/PlaceTableCheck.h"

#include <set>

#include "places/CoordinateText.h"
#include "places/ProvinceNames.h"
#include "platform/Gbk.h"

namespace chengyao {
namespace {

constexpr std::size_t kProblemsShown = 8;

// The line as a user may see it: cut short, control characters as '?'.
std::string LinePrefix(const IniFile::Line& line) {
  std::string text = CutToGbkBytes(line.text, 40);
  for (char& c : text) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and would
    // turn into '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return "第 " + std::to_string(line.number) + " 行“" + text + "”";
}

}  // namespace

PlaceTableReport CheckPlaceTable(const IniFile& ini, const std::string& province) {
  PlaceTableReport report;
  Result<std::vector<IniFile::Line>> lines = ini.ReadLines();
  if (!lines) {
    report.problems.push_back(lines.message());
    return report;
  }
  // Returns before the check at the end, which would otherwise report a missing file as a table
  // without cities.
  if (!SystemFileIo().Exists(ini.path())) return report;
  std::set<std::string> opened;
  bool any_section = false;
  bool in_wanted = false;    // inside the first section named province
  bool in_province = false;  // inside a section of a province, where values are places
  for (const IniFile::Line& line : *lines) {
    switch (line.kind) {
      case IniFile::Line::Kind::kBlank:
      case IniFile::Line::Kind::kComment:
        break;
      case IniFile::Line::Kind::kDamaged:
        report.problems.push_back(LinePrefix(line) + line.problem);
        break;
      case IniFile::Line::Kind::kSection: {
        any_section = true;
        // insert gives false in second for a name seen earlier. A repeated province still sets
        // in_province but not in_wanted, so its values are checked though its cities are not
        // listed.
        const bool first = opened.insert(line.section).second;
        in_province = FindProvinceWithSection(line.section).has_value();
        if (!first && in_province) {
          report.problems.push_back(LinePrefix(line) + "再次开始省份“" + line.section +
                                    "”，其后的城市不会列出");
        }
        in_wanted = first && !province.empty() && line.section == province;
        break;
      }
      case IniFile::Line::Kind::kKeyValue: {
        if (!in_province) break;
        Result<PlaceCoordinates> place = ParsePlaceValue(line.value);
        if (!place) {
          report.problems.push_back(LinePrefix(line) + "的经纬度无法读取：" + place.message());
        } else if (in_wanted) {
          report.cities.push_back({line.key, place->longitude, place->latitude});
        }
        break;
      }
    }
  }
  if (!any_section) report.problems.insert(report.problems.begin(), "文件中没有任何省份的城市");
  return report;
}

std::string PlaceTableMessage(const IniFile& ini, const PlaceTableReport& report) {
  std::string text = "城市经纬度表“" + ini.path() + "”有 " + std::to_string(report.problems.size()) +
                     " 处问题：";
  for (std::size_t i = 0; i < report.problems.size() && i < kProblemsShown; ++i) {
    text += (i == 0 ? "" : "；") + report.problems[i];
  }
  // The count above covers all problems, but the list stops at kProblemsShown: ten problems are
  // announced as 10, eight are given, and the dots stand for the rest.
  if (report.problems.size() > kProblemsShown) text += "；……";
  return text;
}

}  // namespace chengyao
