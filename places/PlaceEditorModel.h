// The place editor dialog without the window: the province and city lists,
// the four coordinate fields and the new name, and what "修改", "删除" and
// "增加" do, with every message through UserDialogs. TFrmDiLi binds its
// widgets to these members and calls the commands.
//
//   PlaceEditorModel model(ini);       // 福建省 and its first city chosen
//   model.fields().lon_degrees = "118";
//   model.Edit(ui);                    // "完成", or the box of the failed check
#pragma once

#include <string>
#include <vector>

#include "places/PlaceEditor.h"
#include "platform/IniFile.h"
#include "platform/UserDialogs.h"

namespace chengyao {

inline constexpr const char* kPlaceEditorCaption = "经纬度设置";
inline constexpr const char* kDefaultLongitudeDegrees = "120";
inline constexpr const char* kDefaultNewCityName = "市县名";
// "新市或县名" holds at most 10 GBK bytes, so that "省-市" fits the place
// text of a chart and a case.
inline constexpr std::size_t kNewCityNameBytes = 10;
inline constexpr const char* kNewCityNameTooLongMessage = "城市名最多10个字节（5个汉字）";

class PlaceEditorModel {
 public:
  // FormCreate: the 34 provinces, the first chosen, its cities listed.
  explicit PlaceEditorModel(IniFile& ini);

  // The 34 provinces with a section ("未知地" has none).
  static std::vector<std::string> Provinces();

  int province() const { return province_; }
  const std::string& ProvinceName() const;
  const std::vector<std::string>& cities() const { return cities_; }
  int city() const { return city_; }  // -1: none chosen
  CoordinateFields& fields() { return fields_; }
  const CoordinateFields& fields() const { return fields_; }
  std::string& new_name() { return new_name_; }

  // CboShengClick: the province's cities; the first chosen and shown.
  void ChooseProvince(int index);
  // CboShiClick: the city's coordinates into the fields.
  void ChooseCity(int index);

  void Edit(UserDialogs& ui);    // "修改"
  void Delete(UserDialogs& ui);  // "删除"
  // "增加"; a name (trimmed) longer than kNewCityNameBytes is an input error.
  void Add(UserDialogs& ui);

 private:
  // "完成", the input-error box or the general error box for the result.
  void Report(UserDialogs& ui, const EditResult& result);

  PlaceEditor editor_;
  int province_ = -1;
  std::vector<std::string> cities_;
  int city_ = -1;
  CoordinateFields fields_{kDefaultLongitudeDegrees, "", "", ""};
  std::string new_name_ = kDefaultNewCityName;
};

}  // namespace chengyao
