// Is the birth time the time the chart needs? Three answers:
//
//   daylight saving   whether the clock showed daylight saving time at the
//                     birth (China 1986–1991 and the 1940s; Taiwan, Hong Kong
//                     and Macau at other times), from the system's tz database
//                     (tzdata, read through the date/tz library), including
//                     clock times that never happened or happened twice;
//   true solar time   local mean time from the longitude and the zone, then
//                     apparent solar time with the equation of time of our
//                     own ephemeris's Sun at that moment;
//   sensitivity       every change of the ascendant's, midheaven's and Moon's
//                     sign, of each body's house and of the hour and day
//                     pillars within ± N minutes of the birth, to the minute.
//
// Nothing here changes a chart unless asked: the daylight-saving correction
// is applied by the caller (ApplyDaylightSaving), and the engine sets the
// pillars by true solar time only when told to.
//
//   DaylightSavingCheck dst = CheckDaylightSaving(TzZoneOfProvince(0), clock).value();
//   SolarTime solar = ComputeSolarTime(pos, standard_clock, 8, 119.3);
//   auto changes = ScanTimeSensitivity(engine, birth, 30);
#pragma once

#include <array>
#include <string>
#include <vector>

#include "astro/Astropos.h"
#include "chart/ChartTypes.h"
#include "platform/DateTime.h"
#include "platform/Status.h"

namespace chengyao {

class MZhanXingEx;

// The caption of the birth-time check, on its window and its menu item.
inline constexpr const char* kBirthTimeCaption = "出生时间核对";

// The tz database zone of a province of the place list: 台湾省 → Asia/Taipei,
// 香港 → Asia/Hong_Kong, 澳门 → Asia/Macau, every other province (and the
// unknown place) → Asia/Shanghai.
std::string TzZoneOfProvince(int province_index);

enum class ClockTimeKind {
  Unique,    // the clock showed this time once
  Skipped,   // the clock jumped over it (the spring change)
  Repeated,  // the clock showed it twice (the autumn change)
};

struct DaylightSavingCheck {
  std::string zone_name;     // "Asia/Shanghai"
  ClockTimeKind kind = ClockTimeKind::Unique;
  // Daylight saving time was in force for the reading taken: for a repeated
  // time the first (daylight) reading; for a skipped time none.
  bool in_force = false;
  int save_minutes = 0;      // the daylight offset of that reading (usually 60)
  DateTime standard_time;    // the same instant on the zone's standard clock
  std::string abbreviation; // "CDT", "CST", …
};

// The clock time as the tz database knows it for the zone. Fails for a zone
// the database does not have.
Result<DaylightSavingCheck> CheckDaylightSaving(const std::string& zone_name, const DateTime& clock);

// A one-line Chinese account of the check, for the command line's warning
// and the window's notice; empty when daylight saving time played no part.
std::string DescribeDaylightSaving(const DaylightSavingCheck& check);

enum class DstMode {
  Off,   // the time is taken as typed (the traditional chart)
  Auto,  // corrected by the tz database where daylight saving time was in force
  On,    // the typed time is daylight time: one hour comes off whatever the database says
};

struct DaylightSavingDecision {
  DaylightSavingCheck check;
  bool applied = false;  // the birth time was moved to standard time
  int applied_minutes = 0;
};

// Checks the birth (Gregorian or lunar) in its province's zone and, by the
// mode, moves it to standard time. A corrected birth is returned as a
// Gregorian date; the zone code stays. Fails for a lunar date that does not
// exist or a date outside the tz database's reach.
Result<DaylightSavingDecision> ApplyDaylightSaving(BirthRecord& birth, DstMode mode);

struct SolarTime {
  DateTime standard_time;         // the birth on the zone's standard clock
  DateTime local_mean_time;        // + the longitude correction
  DateTime true_solar_time;        // + the equation of time
  double longitude_minutes = 0;   // (longitude − 15 × zone) × 4
  double equation_of_time_minutes = 0;  // apparent minus mean solar time
};

// The equation of time, minutes, at the moment of the position service's
// last SetMoment: the Sun's mean longitude less its apparent right
// ascension, with the equation of the equinoxes.
double EquationOfTimeMinutes(const MAstroPos& pos);

// True solar time of a standard-clock moment in a zone (hours east) at a
// longitude (degrees east); `pos` is set to the moment for the Sun alone.
SolarTime ComputeSolarTime(MAstroPos& pos, const DateTime& standard_time, int zone_hours, double longitude);
// The same from a position service already set to standard_time shifted to
// UTC+8 (the chart engine's own, when it charted that very moment).
SolarTime SolarTimeAt(const MAstroPos& pos, const DateTime& standard_time, int zone_hours, double longitude);

enum class SensitiveItem {
  AscendantSign,
  MidheavenSign,
  MoonSign,
  BodyHouse,  // `body` says which
  HourPillar,
  DayPillar,
};

struct SensitivityChange {
  SensitiveItem item = SensitiveItem::AscendantSign;
  int body = 0;          // BodyHouse: chart body index 0 … 11
  int offset_minutes = 0; // from the birth: the first minute with the new value
  DateTime moment;       // that minute as the birth's civil time
  int before = 0;        // sign 0..11, house 0..11, or sexagenary number 0..59
  int after = 0;
};

// Every change within ±window_minutes of the birth, in time order. Runs the
// engine's computation (no drawing) for the shifted births; the engine is
// left with the chart of the birth itself.
Result<std::vector<SensitivityChange>> ScanTimeSensitivity(MZhanXingEx& engine, const BirthRecord& birth,
                                                           int window_minutes);

// Chinese name of an item ("上升星座", "月亮星座", "太阳宫位", "时柱", …).
std::string SensitiveItemName(const SensitivityChange& change);
// A value of the item: "金牛", "第3宫", "甲子".
std::string SensitivityValueName(const SensitivityChange& change, int value);

// What the birth-time assistant says of a computed chart: the daylight-saving
// check of its birth and the true solar time of the real standard time (the
// corrected birth, or the clock less a daylight saving in force that the
// chart was asked not to correct).
struct BirthTimeReport {
  DaylightSavingDecision dst;
  SolarTime solar;
};
BirthTimeReport ReportBirthTime(const MZhanXingEx& engine, const DaylightSavingDecision& dst);
// "出生时正实行夏令时，标准时间为 …（已校正）  [Asia/Shanghai]", or "未实行  […]".
std::string DaylightSavingLine(const BirthTimeReport& report);
// "标准时间: …", "地方平太阳时: … (-14.4分)", "真太阳时: … (时差-3.8分)".
std::array<std::string, 3> SolarTimeLines(const BirthTimeReport& report);
// "+3.7分", "-14.4分": minutes to a tenth, the same in every locale.
std::string SignedMinutes(double minutes);

}  // namespace chengyao
