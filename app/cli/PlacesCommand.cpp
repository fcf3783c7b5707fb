// chengyao-cli places: the province list, the cities of a province and the
// place editor's change, add and delete on skydat/dili.ini.
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "places/CityList.h"
#include "places/CoordinateText.h"
#include "places/PlaceEditor.h"
#include "places/ProvinceNames.h"
#include "places/TimeZones.h"
#include "platform/IniFile.h"
#include "platform/ProgramDir.h"

namespace chengyao::cli {
namespace {

constexpr const char* kUsage =
    "用法 / usage: chengyao-cli places [--home DIR] [--json] SUBCOMMAND\n"
    "  provinces                       省份列表 / the province list\n"
    "  zones                           时区列表 / the time-zone list\n"
    "  cities PROVINCE                 城市及经纬度 / cities with coordinates, file order\n"
    "  set PROVINCE CITY LON LAT       增加或修改（如 118:5 24:30）/ add or overwrite\n"
    "  delete PROVINCE CITY            删除城市 / delete a city\n";

int ListProvinces(bool json, CliOutput& out) {
  Json list = Json::Array();
  for (int i = 0; i < kProvinceCount; ++i) {
    std::string name(ProvinceNames[static_cast<std::size_t>(i)]);
    if (json) list.Push(Json::Object().Set("index", i).Set("name", name));
    else out.out << i << '\t' << name << '\n';
  }
  if (json) out.out << list.Dump() << '\n';
  return 0;
}

int ListZones(bool json, CliOutput& out) {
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
  for (int i = 0; i < kProvinceCount; ++i) {
    if (ProvinceNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return std::nullopt;
}

int ListCities(const IniFile& ini, const std::string& province, bool json, CliOutput& out) {
  auto index = ProvinceIndex(province);
  if (!index) return Fail(out, "没有这个省份：“" + province + "”");
  CityList list = ReadCityList(ini, *index);
  Json cities = Json::Array();
  for (const City& city : list.cities) {
    std::string lon = FormatCoordinate(city.longitude), lat = FormatCoordinate(city.latitude);
    if (json) {
      cities.Push(Json::Object().Set("name", city.name).Set("longitude", lon).Set("latitude", lat));
    } else {
      out.out << city.name << '\t' << lon << '\t' << lat << '\n';
    }
  }
  if (json) out.out << cities.Dump() << '\n';
  // The cities before a bad value are still listed; the failure is reported.
  return list.status ? 0 : Fail(out, list.status.message());
}

// "118:5" → the two field texts, as the editor's fields hold them.
void SplitCoordinate(const std::string& text, std::string& degrees, std::string& minutes) {
  std::string_view before, after;
  SplitAtFirst(text, ':', before, after);
  degrees = std::string(before);
  minutes = std::string(after);
}

int Report(const EditResult& result, CliOutput& out) {
  if (!result.ok()) return Fail(out, result.message);
  out.out << result.message << '\n';
  return 0;
}

int SetCity(IniFile& ini, const std::vector<std::string>& words, CliOutput& out) {
  if (!FindProvinceWithSection(words[1])) return Fail(out, "没有这个省份：“" + words[1] + "”");
  if (words[2].empty()) return Fail(out, "城市名不能为空");
  CoordinateFields fields;
  SplitCoordinate(words[3], fields.lon_degrees, fields.lon_minutes);
  SplitCoordinate(words[4], fields.lat_degrees, fields.lat_minutes);
  PlaceEditor editor(ini);
  return Report(editor.AddCity(words[1], words[2], fields), out);
}

int DeleteCity(IniFile& ini, const std::vector<std::string>& words, CliOutput& out) {
  if (!FindProvinceWithSection(words[1])) return Fail(out, "没有这个省份：“" + words[1] + "”");
  PlaceEditor editor(ini);
  if (!editor.HasCity(words[1], words[2])) {
    return Fail(out, "“" + words[1] + "”中没有“" + words[2] + "”");
  }
  return Report(editor.DeleteCity(words[1], words[2]), out);
}

int RunPlaces(const std::vector<std::string>& words, CliOutput& out) {
  Result<CliArgs> args = CliArgs::Parse(words, {"home"}, {"json", "help"});
  if (!args) return Fail(out, args.message());
  if (args->Has("help")) {
    out.out << kUsage;
    return 0;
  }
  const auto& pos = args->positional();
  if (pos.empty()) {
    out.err << kUsage;
    return kExitFailure;
  }
  bool json = args->Has("json");
  const std::string& sub = pos[0];
  auto need = [&](std::size_t count) { return pos.size() == count; };
  if (sub == "provinces" && need(1)) return ListProvinces(json, out);
  if (sub == "zones" && need(1)) return ListZones(json, out);
  bool known = (sub == "cities" && need(2)) || (sub == "set" && need(5)) || (sub == "delete" && need(3));
  if (!known) return Fail(out, "places 的参数不对，请用 places --help 查看用法");

  Result<std::string> home = args->Has("home") ? PrepareProgramDir(*args->Get("home"))
                                               : ResolveProgramDir();
  if (!home) return Fail(out, home.message());
  IniFile ini(*home + "skydat/dili.ini");
  if (sub == "cities") return ListCities(ini, pos[1], json, out);
  if (sub == "set") return SetCity(ini, pos, out);
  return DeleteCity(ini, pos, out);
}

}  // namespace

CHENGYAO_CLI_COMMAND("places", "城市经纬度与时区 / places and time zones", RunPlaces);

}  // namespace chengyao::cli
