// How a transit event reads, for the command line's list, the events window
// and the perpetual calendar's day marks.
//
//   "流年土星(逆)四分本命太阳", "木星进入狮子座", "土星停滞转逆行"
//   EventLunarDate(e.moment) == "2026年六月十四"
//
//   auto notes = TransitNotesOfMonth(natal, 8, 2026, 7);   // day → its events
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chart/TransitSearch.h"

namespace chengyao {

// "太阳" … "冥王星", "升交点", "上升点", "天顶".
std::string NatalPointName(int point);
// The event in one line of Chinese, without its moment.
std::string TransitEventText(const TransitEvent& event);
// The lunar date of the event's civil day: "2026年闰六月初三".
std::string EventLunarDate(const DateTime& moment);
// "14:25 流年木星三分本命太阳" for each event of each day of a month.
std::map<int, std::vector<std::string>> TransitNotesOfMonth(const ChartRecord& natal, int zoneHours, int year,
                                                            int month);

}  // namespace chengyao
