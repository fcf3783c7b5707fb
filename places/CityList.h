// The cities of one province as the birth-data panel lists them.
//
// skydat/dili.ini holds one section per province (the first 34 names of
// ProvinceNames); its keys, in file order, are the cities and each value is
// "LON*LAT" in coordinate text ("119:18*26:4"). The file is read afresh on
// every call, so edits show at once.
//
//   IniFile ini(home + "skydat/dili.ini");
//   CityList list = ReadCityList(ini, 0);   // 福建省
//   for (const City& c : list.cities) Show(c.name, FormatCoordinate(c.longitude));
//   if (!list.status) ShowError(list.status.message());
#pragma once

#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Status.h"

namespace chengyao {

struct City {
  std::string name;     // UTF-8 key of the table
  float longitude = 0;  // degrees, east positive
  float latitude = 0;   // degrees, north positive
};

struct CityList {
  // The cities in file order, up to the first value that would not convert.
  std::vector<City> cities;
  // Failed when a value could not be read (its message names the city and
  // the value) or the file itself cannot be read. A missing or empty section
  // or a missing file is no error (an empty list).
  Status status;
};

// Default value of a city key that is not in the file.
inline constexpr const char* kDefaultPlaceValue = "120:0*30:0";

// The cities of the province with index province (0..34). The unknown place
// (34) lists the single city "未知地" at 120 E, 30 N without reading the file;
// an index out of range gives an empty list.
CityList ReadCityList(const IniFile& ini, int province);

// The same for a section named directly.
CityList ReadCityList(const IniFile& ini, const std::string& section);

}  // namespace chengyao
