#include "app/cli/BirthOptions.h"

#include <cstdio>

#include "places/CoordinateText.h"

namespace chengyao::cli {

std::set<std::string> BirthValueOptions() {
  return {"name", "date", "time", "zone", "lon", "lat", "sex", "blood", "home"};
}

std::set<std::string> BirthFlags() { return {"lunar", "leap", "json"}; }

bool ParseDate(const std::string& text, int& year, int& month, int& day) {
  char tail = 0;
  return std::sscanf(text.c_str(), "%d-%d-%d%c", &year, &month, &day, &tail) == 3;
}

bool ParseTime(const std::string& text, int& hour, int& minute) {
  char tail = 0;
  return std::sscanf(text.c_str(), "%d:%d%c", &hour, &minute, &tail) == 2 && hour >= 0 && hour <= 23 &&
         minute >= 0 && minute <= 59;
}

Result<BirthRecord> ParseBirthOptions(const CliArgs& args) {
  BirthRecord birth;
  SetBirthName(birth, args.GetOr("name", "无名"));
  int year = 0, month = 0, day = 0, hour = 12, minute = 0;
  auto date = args.Get("date");
  if (!date) return Result<BirthRecord>::Error("缺少 --date YYYY-MM-DD");
  if (!ParseDate(*date, year, month, day) || year < -32768 || year > 32767 || month < 1 || month > 12 ||
      day < 1 || day > 31) {
    return Result<BirthRecord>::Error("--date 应为 YYYY-MM-DD：" + *date);
  }
  if (auto time = args.Get("time"); time && !ParseTime(*time, hour, minute)) {
    return Result<BirthRecord>::Error("--time 应为 HH:MM（00:00 至 23:59）：" + *time);
  }
  birth.year = static_cast<std::int16_t>(year);
  birth.month = static_cast<std::int16_t>(month);
  birth.day = static_cast<std::int16_t>(day);
  birth.hour = static_cast<std::int16_t>(hour);
  birth.minute = static_cast<std::int16_t>(minute);
  birth.lunar = args.Has("lunar") ? 1 : 0;
  birth.leapMonth = args.Has("leap") ? 1 : 0;
  if (birth.leapMonth && !birth.lunar) return Result<BirthRecord>::Error("--leap 只能与 --lunar 一起使用");

  auto zone = ParseInteger(args.GetOr("zone", "8"));
  if (!zone || *zone < 0 || *zone > 23) {
    return Result<BirthRecord>::Error("--zone 应为 0 至 23 的时区代码：" + args.GetOr("zone", ""));
  }
  birth.zone = static_cast<std::int8_t>(*zone);

  auto lon = args.Get("lon"), lat = args.Get("lat");
  if (lon.has_value() != lat.has_value()) return Result<BirthRecord>::Error("--lon 与 --lat 需同时给出");
  if (lon) {
    Result<double> x = ParseCoordinateWithin(*lon, 180), y = ParseCoordinateWithin(*lat, 90);
    if (!x) return Result<BirthRecord>::Error("--lon 应为 -180:0 至 180:0 的 度:分：" + *lon);
    if (!y) return Result<BirthRecord>::Error("--lat 应为 -90:0 至 90:0 的 度:分：" + *lat);
    birth.longitude = static_cast<float>(*x);
    birth.latitude = static_cast<float>(*y);
  }

  std::string sex = args.GetOr("sex", "m");
  if (sex != "m" && sex != "f") return Result<BirthRecord>::Error("--sex 应为 m 或 f：" + sex);
  birth.male = sex == "m" ? 1 : 0;

  static const char* kBlood[] = {"A", "B", "AB", "O"};
  std::string blood = args.GetOr("blood", "A");
  int type = -1;
  for (int t = 0; t < 4; ++t) {
    if (blood == kBlood[t]) type = t;
  }
  if (type < 0) return Result<BirthRecord>::Error("--blood 应为 A、B、AB 或 O：" + blood);
  birth.bloodType = static_cast<std::uint8_t>(type);
  return birth;
}

}  // namespace chengyao::cli
