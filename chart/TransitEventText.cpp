/*
 * Puts transit events into Chinese, gives their lunar dates and groups a month's events by day.
 * The month grouping runs its own search; since SearchTransits returns events in time order, each
 * day's list is in time order too, and a day without events has no entry.
 */
#include "chart/TransitEventText.h"

#include <cstdio>

#include "calendar/Yidate.h"
#include "chart/ChartHeader.h"

namespace chengyao {

std::string NatalPointName(int point) {
  // The angles, 11 and 12, number natal points rather than bodies, so they are answered before
  // BodyNames is indexed.
  if (point == kNatalAscendant) return "上升点";
  if (point == kNatalMidheaven) return "天顶";
  return BodyNames[point];
}

std::string TransitEventText(const TransitEvent& e) {
  // For a station, retrograde holds the motion the body turns to, which the station wording
  // already states, so the mark is left off.
  const bool moving_back = e.retrograde && e.kind != TransitEventKind::Station;
  const std::string body = std::string(BodyNames[e.body]) + (moving_back ? "(逆)" : "");
  switch (e.kind) {
    case TransitEventKind::Aspect:
      return "流年" + body + AspectTextNames[e.aspect] + "本命" + NatalPointName(e.natal_point);
    case TransitEventKind::SignIngress:
      return body + "进入" + SignNames[e.sign] + "座";
    case TransitEventKind::HouseIngress:
      return body + "进入本命第" + std::to_string(e.house + 1) + "宫";
    case TransitEventKind::Station:
      return body + (e.retrograde ? "停滞转逆行" : "停滞转顺行");
  }
  return "";
}

std::string EventLunarDate(const DateTime& moment) {
  const DateTimeParts p = moment.Parts();
  LunarDate lunar;
  const bool leap = CYiDate().SolarToLunar(
      LunarDate{static_cast<std::int16_t>(p.year), static_cast<std::int16_t>(p.month),
                static_cast<std::int16_t>(p.day), 0, 0},
      lunar);
  return std::to_string(lunar.year) + "年" + LunarMonthDay(lunar, leap);
}

std::map<int, std::vector<std::string>> TransitNotesOfMonth(const ChartRecord& natal, int zoneHours, int year,
                                                            int month) {
  std::map<int, std::vector<std::string>> notes;
  auto first = DateTime::FromParts(year, month, 1);
  if (!first) return notes;
  TransitSearchRequest request;
  request.natal = natal;
  request.zone_hours = zoneHours;
  request.from = *first;
  // The end is exclusive: July's 31 days add 744 hours and stop at 1 August 00:00, which keeps the
  // day keys inside the month.
  request.to = first->AddHours(24LL * DaysInMonth(year, month));
  for (const TransitEvent& e : SearchTransits(request)) {
    const DateTimeParts p = e.moment.Parts();
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", p.hour, p.minute);
    notes[p.day].push_back(std::string(clock) + " " + TransitEventText(e));
  }
  return notes;
}

}  // namespace chengyao
