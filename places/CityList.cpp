#include "places/CityList.h"

#include <map>

#include "places/CoordinateText.h"
#include "places/ProvinceNames.h"

namespace chengyao {

CityList ReadCityList(const IniFile& ini, const std::string& section) {
  CityList list;
  // A folder, a device or a file locked too long in the table's place is
  // reported rather than shown as a province without cities.
  if (Status readable = ini.Readable(); !readable) {
    list.status = readable;
    return list;
  }
  auto pairs = ini.ReadSectionValues(section);
  // A key listed twice shows twice, both with the value of its first line,
  // as a lookup by name finds it.
  std::map<std::string, std::string> first_values;
  for (const auto& [key, value] : pairs) first_values.emplace(key, value);
  for (const auto& pair : pairs) {
    const std::string& key = pair.first;
    const std::string& value = first_values[key];
    Result<PlaceCoordinates> place = ParsePlaceValue(value);
    if (!place) {
      list.status = Status::DamagedData("“" + section + "”中“" + key + "”的经纬度“" + value +
                                        "”无法转换：" + place.message());
      return list;
    }
    list.cities.push_back({key, place->longitude, place->latitude});
  }
  return list;
}

CityList ReadCityList(const IniFile& ini, int province) {
  if (IsUnknownProvince(province)) {
    CityList list;
    list.cities.push_back(
        {std::string(kUnknownPlaceName), kUnknownPlaceLongitude, kUnknownPlaceLatitude});
    return list;
  }
  if (province < 0 || province >= kUnknownProvince) return {};
  return ReadCityList(ini, std::string(ProvinceNames[static_cast<std::size_t>(province)]));
}

}  // namespace chengyao
