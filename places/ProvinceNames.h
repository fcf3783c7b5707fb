// The built-in list of provinces offered for a birth place.
//
// ProvinceNames[i] is the province with index i, the number stored in birth
// and case records (0 = "福建省" ... 33 = "澳门"). The first 34 names are the
// sections of skydat/dili.ini; the last, "未知地", stands for a place that is
// not in the table and has no section.
//
//   std::string_view name = ProvinceNames[0];          // "福建省"
//   bool unknown = IsUnknownProvince(kUnknownProvince); // true
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace chengyao {

inline constexpr int kProvinceCount = 35;
// Index of "未知地"; also the number of provinces with a section.
inline constexpr int kUnknownProvince = 34;
inline constexpr std::string_view kUnknownPlaceName = "未知地";
// Coordinates of the unknown place, degrees east and north.
inline constexpr float kUnknownPlaceLongitude = 120.0f;
inline constexpr float kUnknownPlaceLatitude = 30.0f;

// UTF-8 names; each is at most 8 bytes in GBK.
extern const std::array<std::string_view, kProvinceCount> ProvinceNames;

inline bool IsUnknownProvince(int index) { return index == kUnknownProvince; }

// Index of a province with a section (0..33) by its exact name.
std::optional<int> FindProvinceWithSection(std::string_view name);

}  // namespace chengyao
