// What in skydat/dili.ini cannot be read, line by line, so that a damaged
// table is reported (where and what) instead of listing nothing in silence;
// and the cities of one province that can be read in spite of it.
//
//   PlaceTableReport report = CheckPlaceTable(ini, "福建省");
//   for (const City& c : report.cities) Show(c);
//   if (!report.problems.empty()) Error(PlaceTableMessage(ini, report));
#pragma once

#include <string>
#include <vector>

#include "places/CityList.h"
#include "platform/IniFile.h"

namespace chengyao {

struct PlaceTableReport {
  // The cities of the asked province whose values read, in file order.
  std::vector<City> cities;
  // One Chinese sentence each: the file cannot be read, is empty, or a
  // line ("第 12 行……") is no INI line, opens a province a second time, or
  // holds coordinates that do not read or lie out of range.
  std::vector<std::string> problems;
};

// Checks the whole table; province names the section whose cities are
// wanted ("" for none). A missing file has no problems (no cities either).
PlaceTableReport CheckPlaceTable(const IniFile& ini, const std::string& province);

// "城市经纬度表“path”有 N 处问题：…" with the first few problems.
std::string PlaceTableMessage(const IniFile& ini, const PlaceTableReport& report);

}  // namespace chengyao
