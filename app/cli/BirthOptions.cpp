/*
 * Declares the birth-data options, reads them into a BirthInput and converts that into the chart
 * engine's BirthRecord. BirthOptions() and ReadBirth() must be given the same BirthUse, since it
 * decides both which options are required and which years are accepted. Rules that span several
 * options, such as a leap month without a lunar date, are checked in ReadBirth(), as the parser
 * sees one value at a time.
 */
#include "app/cli/BirthOptions.h"

#include <iterator>

#include "cases/CaseRecord.h"
#include "chart/Zhanxing.h"

namespace chengyao::cli {
namespace {

// Constant, not a vector: the command table may be built before this file's
// objects are (no order of construction holds between files).
constexpr const char* kBloodChoices[] = {"A", "B", "AB", "O"};

// The year the calendar's checks take: case records count astronomically
// (1 BC is year 0), the chart engine takes the year as it stands.
int CalendarYear(int typed, BirthUse use) { return use == BirthUse::Record ? StoredYear(typed) : typed; }

Status CheckBirthDate(const Arguments& args, const BirthInput& birth, BirthUse use) {
  const std::string text = args.Text("date");
  auto refuse = [&](const std::string& reason) { return Status::Error(InvalidValue("--date", text, reason)); };
  // Tested on the year as typed, because after CalendarYear() a 0 stands for 1 BC.
  if (use == BirthUse::Record && birth.date.year == 0) return refuse("没有公元 0 年");
  CalendarDate checked = birth.date;
  checked.year = CalendarYear(birth.date.year, use);
  if (birth.lunar) {
    if (Status s = CheckLunarDate(checked, birth.leap); !s) return refuse(s.message());
    return Status::Ok();
  }
  // Lunar dates have returned above, so these limits hold for Gregorian dates only.
  if (use == BirthUse::Chart && (checked.year < 1900 || checked.year > 2050)) {
    return refuse(kYearOutOfRangeError);
  }
  if (Status s = CheckSolarDate(checked); !s) return refuse(s.message());
  return Status::Ok();
}

}  // namespace

// The date is declared as DateFields because --lunar decides whether a day such as 2001-2-30 can
// exist. ReadBirth() checks it once both are known.
std::vector<OptionDeclaration> BirthOptions(BirthUse use) {
  const bool chart = use == BirthUse::Chart;
  OptionDeclaration name = Text("name", "NAME", "姓名 / name");
  OptionDeclaration time = Time("time", "出生时间，当地时间 / local time of birth");
  OptionDeclaration lon = Longitude("lon", "经度，东经为正 / longitude, east positive");
  OptionDeclaration lat = Latitude("lat", "纬度，北纬为正 / latitude, north positive");
  return {
      chart ? name.Default("无名") : name.Required(),
      DateFields("date", "出生日期，公历或（加 --lunar）农历 / date of birth").Required(),
      chart ? time.Default("12:00") : time.Required(),
      Flag("lunar", "日期为农历 / the date is a lunar date"),
      Flag("leap", "农历闰月（与 --lunar 一起）/ the lunar month is a leap month"),
      Integer("zone", "CODE", 0, 23, "时区代码 0 至 23（places zones）/ time-zone code").Default("8"),
      chart ? lon : lon.Required(),
      chart ? lat : lat.Required(),
      Choice("sex", {"m", "f"}, "性别 / sex").Default("m"),
      Choice("blood", {std::begin(kBloodChoices), std::end(kBloodChoices)}, "血型 / blood type").Default("A"),
  };
}

Result<BirthInput> ReadBirth(const Arguments& args, BirthUse use) {
  BirthInput birth;
  birth.name = args.Text("name");
  birth.date = args.Date("date");
  birth.time = args.Time("time");
  birth.lunar = args.Has("lunar");
  birth.leap = args.Has("leap");
  if (birth.leap && !birth.lunar) return Status::Error("--leap 只能与 --lunar 一起使用");
  if (Status s = CheckBirthDate(args, birth, use); !s) return s;
  birth.zone = static_cast<int>(args.Integer("zone"));
  // ToBirthRecord() tests the longitude alone before it reads both, so one must not be set without
  // the other.
  if (args.Has("lon") != args.Has("lat")) return Status::Error("--lon 与 --lat 需同时给出");
  if (args.Has("lon")) {
    birth.longitude = args.Real("lon");
    birth.latitude = args.Real("lat");
  }
  birth.male = args.Text("sex") == "m";
  // The index in kBloodChoices is the stored code, so the order of that list must stay: "AB" gives
  // 2.
  for (int type = 0; type < 4; ++type) {
    if (args.Text("blood") == kBloodChoices[type]) birth.blood_type = type;
  }
  return birth;
}

// Expects input that ReadBirth() accepted, as the narrowing casts check no range themselves.
BirthRecord ToBirthRecord(const BirthInput& input) {
  BirthRecord birth;
  SetBirthName(birth, input.name);
  birth.year = static_cast<std::int16_t>(input.date.year);
  birth.month = static_cast<std::int16_t>(input.date.month);
  birth.day = static_cast<std::int16_t>(input.date.day);
  birth.hour = static_cast<std::int16_t>(input.time.hour);
  birth.minute = static_cast<std::int16_t>(input.time.minute);
  birth.lunar = input.lunar ? 1 : 0;
  birth.leapMonth = input.leap ? 1 : 0;
  birth.zone = static_cast<std::int8_t>(input.zone);
  // Without a place both fields keep the values a new BirthRecord starts with.
  if (input.longitude) {
    birth.longitude = static_cast<float>(*input.longitude);
    birth.latitude = static_cast<float>(*input.latitude);
  }
  birth.male = input.male ? 1 : 0;
  birth.bloodType = static_cast<std::uint8_t>(input.blood_type);
  return birth;
}

}  // namespace chengyao::cli
