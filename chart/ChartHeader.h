// The header block around the wheel: title, zone, coordinates, place,
// Gregorian and lunar dates, the four pillars with the void branches of the
// day, the twelve cusps, name and sex, the signs of Sun, ascendant and
// midheaven, the table of the twelve bodies, and (natal charts only) the
// aspect grid.
//
// The line texts are plain functions so that each can be checked on its
// own; DrawHeader places them by the integer rules of the layout.
#pragma once

#include <string>

#include "calendar/LunarDate.h"
#include "calendar/Pillars.h"
#include "chart/ChartTypes.h"
#include "chart/WheelGeometry.h"
#include "platform/ChartCanvas.h"

namespace chengyao {

struct HeaderData {
  ChartMode mode = ChartMode::Natal;
  const BirthRecord* birth = nullptr;  // the engine's copy (zone in hours)
  LunarDate gregorian;                 // as entered or converted
  LunarDate lunar;                     // of the birth (23h counts as the next day)
  bool leap_month = false;
  FourPillars pillars;
  const ChartRecord* chart = nullptr;
  int orb = 5;
};

// Shown under the cusp table when the birthplace lies beyond a polar circle.
inline constexpr const char* kHousesUnavailableNotice = "极圈内无法计算宫位，宫位不可用";

void DrawHeader(ChartCanvas& canvas, const CanvasMetrics& m, const HeaderData& data);

// "时区:东八区" for a zone in hours east of UTC (−11..12).
std::string ZoneLine(int zone_hours);
// "东经:117:48 " / "西经:-117:48 " and "北纬:25:42" / "南纬:-33:52".
std::string LongitudeLine(float longitude);
std::string LatitudeLine(float latitude);
std::string GregorianLine(const LunarDate& g);
// "农历:庚午年闰五月初十日未时".
std::string LunarLine(const LunarDate& lunar, bool leap, int year_pillar);
// "闰正月初十": the month and day of a lunar date as the header writes them.
std::string LunarMonthDay(const LunarDate& lunar, bool leap);
// "干支:庚午年 辛巳月 甲子日 庚午时(日空戌、亥)".
std::string PillarLine(const FourPillars& p);
// The two void branches of a day pillar (indices into the branch table).
std::pair<int, int> VoidBranches(int day_pillar);
// Line i = 0..3 of the cusp table (cusps 3i … 3i + 2).
std::string CuspLine(const ChartRecord& chart, int line);
// "太阳星座:金牛26:24,主宰:金星" and the like.
std::string SignLine(const char* title, const ChartBody& body);
// "日 金牛26:24  10宫03:12".
std::string BodyLine(const ChartRecord& chart, int body);

}  // namespace chengyao
