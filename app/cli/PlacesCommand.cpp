// chengyao-cli places: the province list, the cities of a province and the
// place editor's change, add and delete on skydat/dili.ini.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/Command.h"
#include "app/cli/HomeOption.h"
#include "app/cli/Json.h"
#include "places/CityList.h"
#include "places/CoordinateText.h"
#include "places/PlaceEditor.h"
#include "places/PlaceTableCheck.h"
#include "places/ProvinceNames.h"
#include "places/TimeZones.h"
#include "platform/IniFile.h"

namespace chengyao::cli {
namespace {

// The index shown is the position in ProvinceNames, the same number ProvinceIndex finds for that
// name. Text rows are written as the loop runs, while JSON rows are gathered and dumped once, so
// the output is a single array.
int ListProvinces(const Arguments& args, CliOutput& out) {
  const bool json = args.Has("json");
  Json list = Json::Array();
  for (int i = 0; i < kProvinceCount; ++i) {
    std::string name(ProvinceNames[static_cast<std::size_t>(i)]);
    if (json) list.Push(Json::Object().Set("index", i).Set("name", name));
    else out.out << i << '\t' << name << '\n';
  }
  if (json) out.out << list.Dump() << '\n';
  return 0;
}

// The loop counter is itself the zone code, so the codes listed run from 0 to kZoneCount - 1
// without gaps. Text and JSON carry the same three values per zone.
int ListZones(const Arguments& args, CliOutput& out) {
  const bool json = args.Has("json");
  Json list = Json::Array();
  for (ZoneCode code = 0; code < kZoneCount; ++code) {
    if (json) {
      list.Push(Json::Object().Set("code", code).Set("name", ZoneText(code)).Set("hours", ZoneHours(code)));
    } else {
      out.out << code << '\t' << ZoneText(code) << '\t' << ZoneHours(code) << '\n';
    }
  }
  if (json) out.out << list.Dump() << '\n';
  return 0;
}

// Index of a province by name (the 35 names, "未知地" included).
std::optional<int> ProvinceIndex(const std::string& name) {
  // The comparison is exact, with no trimming or prefix match, so a shortened name yields nullopt
  // unless the table holds it in that form.
  for (int i = 0; i < kProvinceCount; ++i) {
    if (ProvinceNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return std::nullopt;
}

// Rows are printed before the table's problems are looked at, so a damaged table still shows the
// cities that could be read. An unknown province name is the one case that prints no rows.
int ListCities(const IniFile& ini, const std::string& province, bool json, CliOutput& out) {
  auto index = ProvinceIndex(province);
  if (!index) return Fail(out, "没有这个省份：“" + province + "”");
  // Every city that reads is listed; damage anywhere in the table is told,
  // with its line, and makes the command fail.
  PlaceTableReport report = CheckPlaceTable(ini, province);
  std::vector<City> listed = report.cities;
  // For the unknown province the rows come from ReadCityList instead of the report. The problems
  // in the report still decide the exit status below.
  if (IsUnknownProvince(*index)) listed = ReadCityList(ini, *index).cities;
  Json cities = Json::Array();
  for (const City& city : listed) {
    // Both outputs use the formatted coordinate texts, so the JSON fields are strings, not
    // numbers.
    std::string lon = FormatCoordinate(city.longitude), lat = FormatCoordinate(city.latitude);
    if (json) {
      cities.Push(Json::Object().Set("name", city.name).Set("longitude", lon).Set("latitude", lat));
    } else {
      out.out << city.name << '\t' << lon << '\t' << lat << '\n';
    }
  }
  if (json) out.out << cities.Dump() << '\n';
  // The failure comes after the rows, so a caller must look at the exit status and not only at
  // whether rows arrived.
  return report.problems.empty() ? 0 : Fail(out, PlaceTableMessage(ini, report));
}

// The editor's range message with what it accepts exactly: its checks take
// degrees -179..179 (-89..89) and minutes 0..59, so 180:0 and minute 60 are
// refused although the message's round figures seem to allow them.
std::string RangeMessage(const std::string& message) {
  // Messages that match neither range constant pass through unchanged, so only a coordinate error
  // gets the exact limits appended.
  if (message != kLongitudeRangeMessage && message != kLatitudeRangeMessage) return message;  // a name
  const bool longitude = message == kLongitudeRangeMessage;
  return message + (longitude ? "（度 -179 至 179，分 0 至 59）" : "（度 -89 至 89，分 0 至 59）");
}

// "118:5" → the two field texts, as the editor's fields hold them. The text
// must be a coordinate ("+5:0", " 5:0" and "5" are refused); the editor then
// checks the ranges. "-0:30" is refused: dili.ini keeps "%d:%d" and would
// store it as east.
Status SplitCoordinate(const std::string& text, const char* title, std::string& degrees,
                       std::string& minutes) {
  Result<Coordinate> coordinate = ReadCoordinateParts(text);
  if (!coordinate) return Status::Error(InvalidValue(title, text, coordinate.message()));
  // The parsed degrees are a magnitude, so the sign has to be read from the flag. "-1:30" gives 1
  // with the flag set and passes, "-0:30" gives 0 with the flag set and is refused, and so is
  // "-0:0".
  if (coordinate->negative && coordinate->degrees == 0) {
    return Status::Error(InvalidValue(title, text, "不足 1 度的西经或南纬无法写入城市表"));
  }
  // The typed text is split, not the parsed numbers, so "-118:05" fills the fields with "-118" and
  // "05". The output strings are written only on success; after an error they keep what they held.
  std::string_view before, after;
  SplitAtFirst(text, ':', before, after);
  degrees = std::string(before);
  minutes = std::string(after);
  return Status::Ok();
}

// InputError is tested first so that its message goes through RangeMessage; other failures show
// the editor's message as it is. A success message goes to standard output and returns 0.
int Report(const EditResult& result, CliOutput& out) {
  if (result.outcome == EditOutcome::InputError) return Fail(out, RangeMessage(result.message));
  if (!result.ok()) return Fail(out, result.message);
  out.out << result.message << '\n';
  return 0;
}

// skydat/dili.ini of --home.
Result<IniFile> PlaceTable(const Arguments& args) {
  // The file name is appended without a separator, so the directory text has to end in one for the
  // path to resolve.
  Result<std::string> home = HomeDir(args);
  if (!home) return home.status();
  return IniFile(*home + "skydat/dili.ini");
}

// The province is not checked here: ListCities does that, after the table has been set up.
int RunCities(const Arguments& args, CliOutput& out) {
  Result<IniFile> ini = PlaceTable(args);
  if (!ini) return Fail(out, ini.message());
  return ListCities(*ini, args.Text("PROVINCE"), args.Has("json"), out);
}

// Province, city name and both coordinates are checked before the table is touched, so a refused
// argument never reaches the editor. The first failure ends the command, and a bad longitude hides
// a bad latitude until it is corrected.
int RunSet(const Arguments& args, CliOutput& out) {
  const std::string& province = args.Text("PROVINCE");
  const std::string& city = args.Text("CITY");
  if (!FindProvinceWithSection(province)) return Fail(out, "没有这个省份：“" + province + "”");
  if (city.empty()) return Fail(out, "城市名不能为空");
  CoordinateFields fields;
  if (Status s = SplitCoordinate(args.Text("LON"), "经度", fields.lon_degrees, fields.lon_minutes); !s) {
    return Fail(out, s.message());
  }
  if (Status s = SplitCoordinate(args.Text("LAT"), "纬度", fields.lat_degrees, fields.lat_minutes); !s) {
    return Fail(out, s.message());
  }
  Result<IniFile> ini = PlaceTable(args);
  if (!ini) return Fail(out, ini.message());
  // The table is declared before the editor and therefore outlives it.
  PlaceEditor editor(*ini);
  return Report(editor.AddCity(province, city, fields), out);
}

int RunDelete(const Arguments& args, CliOutput& out) {
  const std::string& province = args.Text("PROVINCE");
  const std::string& city = args.Text("CITY");
  if (!FindProvinceWithSection(province)) return Fail(out, "没有这个省份：“" + province + "”");
  Result<IniFile> ini = PlaceTable(args);
  if (!ini) return Fail(out, ini.message());
  PlaceEditor editor(*ini);
  // Asking first gives a message that names both province and city, and DeleteCity is not called
  // for a city that is absent.
  if (!editor.HasCity(province, city)) return Fail(out, "“" + province + "”中没有“" + city + "”");
  return Report(editor.DeleteCity(province, city), out);
}

// The names given here are the keys the handlers read through args.Text and args.Has, so a renamed
// argument must change in both places. The json flag belongs to the three listing verbs only; set
// and delete answer in plain text.
CommandDeclaration PlacesCommand() {
  const OptionDeclaration json = Flag("json", "JSON 输出 / JSON output");
  const OptionDeclaration province = Text("PROVINCE", "PROVINCE", "省份名，如 福建省 / province name").Label("省份");
  const OptionDeclaration city = Text("CITY", "CITY", "城市名 / city name").Label("城市");
  return {
      .name = "places",
      .summary = "城市经纬度与时区 / places and time zones",
      .options = {HomeOption()},
      .verbs = {
          {"provinces", "省份列表 / the province list", {}, {json}, ListProvinces},
          {"zones", "时区列表 / the time-zone list", {}, {json}, ListZones},
          {"cities", "城市及经纬度，文件中的次序 / cities with coordinates, file order", {province}, {json},
           RunCities},
          {"set", "增加或修改一个城市（如 118:5 24:30）/ add or overwrite a city",
           {province, city, Text("LON", "D:M", "经度 -179:59 至 179:59 / longitude").Label("经度"),
            Text("LAT", "D:M", "纬度 -89:59 至 89:59 / latitude").Label("纬度")},
           {}, RunSet},
          {"delete", "删除一个城市 / delete a city", {province, city}, {}, RunDelete},
      },
  };
}

}  // namespace

// PlacesCommand sits in the unnamed namespace and can be named only within this source file, so
// this line has to stay here.
CHENGYAO_CLI_COMMAND(PlacesCommand);

}  // namespace chengyao::cli
