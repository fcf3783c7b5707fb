#include "chart/TransitEventsModel.h"

#include "chart/TransitEventText.h"

namespace chengyao {
namespace {

constexpr int kLongestSpanDays = 366 * 20;

// Hours east of UTC back to the zone list's code: 0 … 12 east, 13 … 23 west.
std::uint8_t ZoneCodeOfHours(int hours) { return static_cast<std::uint8_t>(hours >= 0 ? hours : 12 - hours); }

}  // namespace

TransitEventsModel::TransitEventsModel(const ChartRecord& natal, int zoneHours, const DateTime& today)
    : natal_(natal), zone_hours_(zoneHours) {
  const DateTimeParts p = today.Parts();
  controls_.fromYear = p.year;
  controls_.fromMonth = p.month;
  controls_.fromDay = p.day;
  const DateTimeParts end = today.AddHours(24 * 364).Parts();
  controls_.toYear = end.year;
  controls_.toMonth = end.month;
  controls_.toDay = end.day;
}

std::vector<std::string> TransitEventsModel::BodyChoices() {
  std::vector<std::string> choices{"全部星体"};
  for (int b = 0; b < kTransitBodyCount; ++b) choices.emplace_back(BodyNames[b]);
  return choices;
}

bool TransitEventsModel::Search(UserDialogs& ui) {
  const Controls& c = controls_;
  auto from = DateTime::FromParts(c.fromYear, c.fromMonth, c.fromDay);
  auto to = DateTime::FromParts(c.toYear, c.toMonth, c.toDay);
  auto refuse = [&ui](const char* text) {
    ui.Show(text, kTransitEventsTitle, MessageIcon::kWarning);
    return false;
  };
  if (!from || !to || c.fromYear < 1800 || c.toYear > 2200) return refuse(kTransitEventsYearsText);
  if (*to < *from) return refuse(kTransitEventsSpanText);
  if (DateTime::DaysBetween(*from, *to) > kLongestSpanDays) return refuse(kTransitEventsLongText);

  TransitSearchRequest request;
  request.natal = natal_;
  request.zoneHours = zone_hours_;
  request.from = *from;
  request.to = to->AddHours(24);  // the last day is included
  if (c.body > 0) {
    request.bodies.fill(false);
    request.bodies[static_cast<std::size_t>(c.body - 1)] = true;
  }
  if (!c.kinds[0]) request.aspects.fill(false);
  request.signIngresses = c.kinds[1];
  request.houseIngresses = c.kinds[2];
  request.stations = c.kinds[3];
  events_ = SearchTransits(request);
  rows_.clear();
  for (const TransitEvent& e : events_) {
    rows_.push_back(Row{e.moment.ShortDateMinute(), EventLunarDate(e.moment), TransitEventText(e)});
  }
  return true;
}

TransitMoment TransitEventsModel::MomentOf(std::size_t row) const {
  TransitMoment m;
  if (row >= events_.size()) return m;
  const DateTimeParts p = events_[row].moment.Parts();
  m.year = static_cast<std::int16_t>(p.year);
  m.month = static_cast<std::int16_t>(p.month);
  m.day = static_cast<std::int16_t>(p.day);
  m.hour = static_cast<std::int16_t>(p.hour);
  m.minute = static_cast<std::int16_t>(p.minute);
  m.zone = ZoneCodeOfHours(zone_hours_);
  return m;
}

}  // namespace chengyao
