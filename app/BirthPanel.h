// The rules of the birth-data panel, without a window: the texts of its
// lists, the year up-down, the checks of a natal chart request with every
// message in its order, and the BirthRecord and case that a request fills.
//
//   PanelInput in = ReadTheControls();
//   RequestCheck check = CheckNatalRequest(in);
//   if (!check.ok) { Show(check.box); if (check.focusYear) FocusYear(); return; }
//   BirthRecord birth = BirthFromPanel(in, check);
//   CopyBirthToCase(in, birth, current_case);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/MessageBoxRequest.h"
#include "cases/CaseRecord.h"
#include "chart/ChartTypes.h"

namespace chengyao {

// List texts, in list order.
std::vector<std::string> MonthItems();      // "1月" … "12月"
std::vector<std::string> DayItems();        // "1日" … "31日"
std::vector<std::string> HourItems();       // "0时子", "1时丑", "2时丑" … "23时子"
std::vector<std::string> MinuteItems();     // "0分" … "59分"
std::vector<std::string> BloodTypeItems();  // "A型血", "B型血", "AB型血", "O型血"
// The earthly branch of the double hour holding hour k (0..23).
std::string HourBranch(int hour);

// The year up-down: positions -849..2100, no wrap. There is no year 0, so
// position p shows p when p >= 1 and p - 1 otherwise.
inline constexpr int kYearPositionMin = -849;
inline constexpr int kYearPositionMax = 2100;
int YearAtPosition(int position);
// The years a chart can be made for, and the start-up year rule: a clock
// year outside them shows 2050.
inline constexpr int kFirstChartYear = 1900;
inline constexpr int kLastChartYear = 2050;
int PanelStartYear(int clock_year);

inline constexpr int kYearFieldMaxLength = 4;
inline constexpr int kLongitudeFieldMaxLength = 7;
inline constexpr int kLatitudeFieldMaxLength = 6;
inline constexpr const char* kDefaultName = "某人";
inline constexpr const char* kDefaultLongitudeText = "120:00";
inline constexpr const char* kDefaultLatitudeText = "30:00";

// What the panel's controls hold when "本命盘" is pressed.
struct PanelInput {
  bool lunar = false;       // 农历 checked
  bool leap_month = false;  // 农历闰月 checked
  std::string year_text;
  int month_index = 0;   // 0..11
  int day_index = 0;     // 0..30
  int hour_index = 0;    // 0..23
  int minute_index = 0;  // 0..59
  std::string name = kDefaultName;
  bool male = true;
  int blood_type = 0;     // 0..3
  int zone = 8;           // ZoneCode
  int province = 0;       // index of the province list, kUnknownProvince last
  int city = 0;           // index of the city list, -1 for none
  std::string city_name;  // text of the chosen city ("" for none)
  std::string longitude_text = kDefaultLongitudeText;
  std::string latitude_text = kDefaultLatitudeText;
};

// The outcome of the checks. When ok, year, longitude and latitude hold the
// values read; otherwise box is the one message to show, and focus_year
// says that the year field takes the focus.
struct RequestCheck {
  bool ok = false;
  MessageBoxRequest box;
  bool focus_year = false;
  int year = 0;
  float longitude = 0;  // degrees, east positive
  float latitude = 0;   // degrees, north positive
};

RequestCheck CheckNatalRequest(const PanelInput& in);
// The request's checks of the two coordinate texts alone (same order and
// messages); when ok, longitude and latitude hold the values.
RequestCheck CheckCoordinateTexts(std::string_view longitude, std::string_view latitude);

// The three-line example shown for a coordinate text of the wrong form.
std::string CoordinateExampleMessage();

// The header place text: "省-市" for a listed province (the city part empty
// when none is chosen), "未知" for the unknown place.
std::string PlaceText(int province, std::string_view city_name);

// The BirthRecord of a request that passed CheckNatalRequest. The name is
// kept as typed (not trimmed), cut to the record's field at a character
// boundary; so is the place text.
BirthRecord BirthFromPanel(const PanelInput& in, const RequestCheck& check);

// Copies the birth data of a request into the current case; the case keeps
// its index, category and memo. The name is the panel's, cut only to the
// case's own field.
void CopyBirthToCase(const PanelInput& in, const BirthRecord& birth, CaseRecord& record);

// The transit button's rule: before a successful natal chart it refuses
// with this box.
MessageBoxRequest TransitRefusal();

// The panel's controls filled from a stored case (the case view): year
// position and text, lists, flags, name, place indices and coordinate texts.
struct PanelFromCase {
  PanelInput input;
  int year_position = 0;
};
PanelFromCase PanelInputFromCase(const CaseRecord& record);

}  // namespace chengyao
