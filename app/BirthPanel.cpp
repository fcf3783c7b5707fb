/*
 * Turns the panel's texts and list choices into a checked birth record, and a stored case back
 * into panel contents. CheckNatalRequest runs its checks in a fixed order and stops at the first
 * failure, whose message box it returns; on success the same RequestCheck carries the parsed year
 * and coordinates. BirthFromPanel takes those parsed values together with the raw input, so it
 * must follow a check whose ok is true, and CopyBirthToCase then works from the record it built.
 * CheckCoordinateTexts also serves the table import, so a change to its rules or messages shows
 * there too.
 */
#include "app/BirthPanel.h"

#include <array>
#include <charconv>
#include <cmath>

#include "places/CoordinateText.h"
#include "places/ProvinceNames.h"
#include "platform/RichTextBox.h"

namespace chengyao {
namespace {

std::vector<std::string> Numbered(int first, int last, const char* suffix) {
  std::vector<std::string> items;
  for (int k = first; k <= last; ++k) items.push_back(std::to_string(k) + suffix);
  return items;
}

// The cast matters where char is signed: the bytes of a Chinese character in UTF-8 are 0x80 and
// above, would compare as negative, and would be trimmed away as blanks.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlankOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankOrControl(s.back())) s.remove_suffix(1);
  return s;
}

// A decimal integer with an optional sign; anything else gives `otherwise`.
int IntegerOr(std::string_view text, int otherwise) {
  std::string_view t = text;
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  if (t.empty()) return otherwise;
  int value = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The end test refuses trailing text: for "12a" the parse yields 12 but stops at the a, so
  // `otherwise` is returned. A number too large for int comes back the same way through ec.
  if (ec != std::errc() || end != t.data() + t.size()) return otherwise;
  return value;
}

int CharacterLength(std::string_view utf8) {
  return static_cast<int>(Utf8ToUtf32(std::string(utf8)).size());
}

// ok keeps its default of false here, which is what callers test; the year and coordinates stay 0.
RequestCheck Refuse(std::string text, const char* title, BoxIcon icon) {
  RequestCheck r;
  r.box = MessageBoxRequest{std::move(text), title, icon, BoxButtons::Ok};
  return r;
}

// Degrees and minutes of a coordinate text; the minus sign of the degree
// part makes the whole value negative, also for 0 degrees.
float CoordinateValue(std::string_view degree_text, int degrees, int minutes) {
  // 117 degrees 48 minutes becomes 117 + 48/60 = 117.8. The sign is taken from the text because
  // "-0" parses to plain 0: "-0:30" first gives 0.5 and only then becomes -0.5.
  long double value = std::fabs(static_cast<long double>(degrees)) + minutes / 60.0L;
  bool negative = !degree_text.empty() && degree_text.front() == '-';
  return static_cast<float>(negative ? -value : value);
}

// Text that is no integer counts as a million, so it fails every range.
constexpr int kNotANumber = 1000000;

}  // namespace

std::vector<std::string> MonthItems() { return Numbered(1, 12, "月"); }
std::vector<std::string> DayItems() { return Numbered(1, 31, "日"); }
std::vector<std::string> MinuteItems() { return Numbered(0, 59, "分"); }
std::vector<std::string> BloodTypeItems() { return {"A型血", "B型血", "AB型血", "O型血"}; }

std::string HourBranch(int hour) {
  static const std::array<const char*, 12> kBranches = {"亥", "子", "丑", "寅", "卯", "辰",
                                                        "巳", "午", "未", "申", "酉", "戌"};
  // A double hour begins on the odd hour, so odd hours move up to the next even one, 23 wrapping
  // to 0. Hours 1 and 2 both give b = 2 and index 2, 丑; hour 23 gives index 1, 子; hour 22 gives
  // 12, which wraps to index 0, 亥.
  int b = hour % 2 == 0 ? hour : (hour + 1) % 24;
  return kBranches[(b / 2 + 1) % 12];
}

std::vector<std::string> HourItems() {
  std::vector<std::string> items;
  for (int k = 0; k < 24; ++k) items.push_back(std::to_string(k) + "时" + HourBranch(k));
  return items;
}

// Position 1 shows 1, position 0 shows -1, and the lowest position, -849, shows -850.
int YearAtPosition(int position) { return position >= 1 ? position : position - 1; }

int PanelStartYear(int clock_year) {
  return clock_year < kFirstChartYear || clock_year > kLastChartYear ? kLastChartYear : clock_year;
}

std::string CoordinateExampleMessage() {
  return "例如:东经117度48分,北纬25度42分,就按以下格式输入:\n"
         " 经度=117:48  纬度=25:42\n"
         "注意:东经为正，西经为负。北纬为正，南纬为负。";
}

RequestCheck CheckNatalRequest(const PanelInput& in) {
  if (Trimmed(in.name).empty()) return Refuse("姓名不能为空", "提示", BoxIcon::Information);
  // The fallback 0 lies outside 1900..2050, so text that is no integer gets the same year message
  // as a year out of range.
  int year = IntegerOr(in.year_text, 0);
  if (year < kFirstChartYear || year > kLastChartYear) {
    RequestCheck r = Refuse("年份最大范围1900-2050", "年份错误", BoxIcon::Warning);
    r.focus_year = true;
    return r;
  }
  RequestCheck ok = CheckCoordinateTexts(in.longitude_text, in.latitude_text);
  if (!ok.ok) return ok;
  ok.year = year;
  return ok;
}

RequestCheck CheckCoordinateTexts(std::string_view lon, std::string_view lat) {
  // The shortest text that can pass is of the form "0:0", three characters.
  if (CharacterLength(lon) < 3 || CharacterLength(lat) < 3) {
    return Refuse(CoordinateExampleMessage(), "格式错误", BoxIcon::Error);
  }
  std::string_view lon_deg, lon_min, lat_deg, lat_min;
  if (!SplitAtFirst(lon, ':', lon_deg, lon_min) || lon_min.empty() ||
      !SplitAtFirst(lat, ':', lat_deg, lat_min) || lat_min.empty()) {
    return Refuse(CoordinateExampleMessage(), "格式错误", BoxIcon::Error);
  }
  int degrees = IntegerOr(lon_deg, kNotANumber);
  if (degrees < -180 || degrees > 180) return Refuse("经度在-180至180之间", "经度错误", BoxIcon::Error);
  int minutes = IntegerOr(lon_min, kNotANumber);
  if (minutes < 0 || minutes > 59) return Refuse("分数在0-59", "格式错误", BoxIcon::Error);
  // The longitude is computed before the latitude is parsed because degrees and minutes are reused
  // for it below.
  float longitude = CoordinateValue(lon_deg, degrees, minutes);
  degrees = IntegerOr(lat_deg, kNotANumber);
  if (degrees < -90 || degrees > 90) return Refuse("纬度在-90至90之间", "纬度错误", BoxIcon::Error);
  minutes = IntegerOr(lat_min, kNotANumber);
  if (minutes < 0 || minutes > 59) return Refuse("分数在0-59", "格式错误", BoxIcon::Error);
  float latitude = CoordinateValue(lat_deg, degrees, minutes);
  // The degree checks above let exactly 180 and 90 through, and minutes can still carry a value
  // past them. This strict test on the finished values refuses both "180:00" and "90:30".
  if (!(longitude > -180 && longitude < 180 && latitude > -90 && latitude < 90)) {
    return Refuse("经度在-180至180之间，纬度在-90至90之间", "数据无效", BoxIcon::Error);
  }
  RequestCheck ok;
  ok.ok = true;
  ok.longitude = longitude;
  ok.latitude = latitude;
  return ok;
}

std::string PlaceText(int province, std::string_view city_name) {
  // The range test guards the index into ProvinceNames, for instance against -1.
  if (IsUnknownProvince(province) || province < 0 || province >= kProvinceCount) return "未知";
  return std::string(ProvinceNames[province]) + "-" + std::string(city_name);
}

BirthRecord BirthFromPanel(const PanelInput& in, const RequestCheck& check) {
  BirthRecord b;
  b.longitude = check.longitude;
  b.latitude = check.latitude;
  b.year = static_cast<std::int16_t>(check.year);
  // The month and day lists start at 1 but their indices at 0, so index 0 is stored as 1. The hour
  // and minute lists start at 0, and their index is the value itself.
  b.month = static_cast<std::int16_t>(in.month_index + 1);
  b.day = static_cast<std::int16_t>(in.day_index + 1);
  b.hour = static_cast<std::int16_t>(in.hour_index);
  b.minute = static_cast<std::int16_t>(in.minute_index);
  b.lunar = in.lunar ? 1 : 0;
  b.leapMonth = in.leap_month ? 1 : 0;
  b.male = in.male ? 1 : 0;
  b.province = static_cast<std::int16_t>(in.province);
  b.city = static_cast<std::int16_t>(in.city);
  SetBirthName(b, in.name);
  b.zone = static_cast<std::int8_t>(in.zone);
  b.bloodType = static_cast<std::uint8_t>(in.blood_type);
  SetBirthPlace(b, PlaceText(in.province, in.city_name));
  return b;
}

void CopyBirthToCase(const PanelInput& in, const BirthRecord& birth, CaseRecord& record) {
  record.name.Set(in.name);
  record.year = birth.year;
  record.month = birth.month;
  record.day = birth.day;
  record.hour = birth.hour;
  record.minute = birth.minute;
  record.lunar = birth.lunar;
  record.leapMonth = birth.leapMonth;
  record.male = birth.male;
  record.province = birth.province;
  record.city = birth.city;
  record.zone = birth.zone;
  record.longitude = birth.longitude;
  record.latitude = birth.latitude;
  record.bloodType = birth.bloodType;
}

MessageBoxRequest TransitRefusal() { return {"请先排一个本命盘。", "提示", BoxIcon::Information, BoxButtons::Ok}; }

// The record's year is an up-down position, so it goes to year_position unchanged and through
// YearAtPosition for the text; from year 1 on the two are equal. city_name stays empty, as it is
// not filled from the record's city index.
PanelFromCase PanelInputFromCase(const CaseRecord& record) {
  PanelFromCase out;
  PanelInput& in = out.input;
  out.year_position = record.year;
  in.year_text = std::to_string(YearAtPosition(record.year));
  in.month_index = record.month - 1;
  in.day_index = record.day - 1;
  in.hour_index = record.hour;
  in.minute_index = record.minute;
  in.lunar = record.lunar != 0;
  in.leap_month = record.leapMonth != 0;
  in.male = record.male != 0;
  in.name = record.name.Utf8();
  in.blood_type = record.bloodType;
  in.zone = record.zone;
  in.province = record.province;
  in.city = record.city;
  in.longitude_text = FormatCoordinate(record.longitude);
  in.latitude_text = FormatCoordinate(record.latitude);
  return out;
}

}  // namespace chengyao
