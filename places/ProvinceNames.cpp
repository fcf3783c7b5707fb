/*
 * Holds the province names in index order and finds the index of a name among those that have a
 * section.
 */
#include "places/ProvinceNames.h"

namespace chengyao {

const std::array<std::string_view, kProvinceCount> ProvinceNames = {
    "福建省", "北京市", "天津市", "河北省", "山西省", "内蒙古", "辽宁省",
    "吉林省", "黑龙江省", "上海市", "江苏省", "浙江省", "安徽省", "江西省",
    "山东省", "河南省", "湖北省", "湖南省", "广东省", "广西", "海南省",
    "四川省", "重庆市", "贵州省", "云南省", "西藏", "陕西省", "甘肃省",
    "青海省", "宁夏", "新疆", "台湾省", "香港", "澳门", "未知地",
};

// The loop stops before "未知地", so that name gives nullopt.
std::optional<int> FindProvinceWithSection(std::string_view name) {
  for (int i = 0; i < kUnknownProvince; ++i) {
    if (ProvinceNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return std::nullopt;
}

}  // namespace chengyao
