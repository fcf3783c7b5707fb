/*
 * Turns the user's controls into a transit search and its events into display rows. CheckSpan
 * validates the dates and builds request_; Compute reads only that request, so it must follow a
 * successful check, and later edits to the controls wait for the next one. A failed check leaves
 * the previous request, events and rows in place.
 */
#include "chart/TransitEventsModel.h"

#include "chart/TransitEventText.h"
#include "places/TimeZones.h"

namespace chengyao {
TransitEventsModel::TransitEventsModel(const ChartRecord& natal, int zone_hours, const DateTime& today)
    : natal_(natal), zone_hours_(zone_hours) {
  const DateTimeParts p = today.Parts();
  controls_.fromYear = p.year;
  controls_.fromMonth = p.month;
  controls_.fromDay = p.day;
  // The closing day counts as part of the span, so 364 days on gives 365 in all: 1 January 2026
  // runs to 31 December 2026.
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
  if (!CheckSpan(ui)) return false;
  Compute();
  return true;
}

bool TransitEventsModel::CheckSpan(UserDialogs& ui) {
  const Controls& c = controls_;
  auto from = DateTime::FromParts(c.fromYear, c.fromMonth, c.fromDay);
  auto to = DateTime::FromParts(c.toYear, c.toMonth, c.toDay);
  // A date that cannot be built gets the years message; testing both first also keeps the
  // dereferences valid.
  const Status span = from && to ? CheckTransitSpan(*from, *to) : Status::Error(kTransitSpanYears);
  if (!span) {
    ui.Show(span.message(), kTransitEventsTitle, MessageIcon::kWarning);
    return false;
  }

  TransitSearchRequest& request = request_;
  // Starting from the defaults drops the last search's filters, as the lines below mostly switch
  // things off.
  request = TransitSearchRequest{};
  request.natal = natal_;
  request.zone_hours = zone_hours_;
  request.from = *from;
  request.to = to->AddHours(24);  // the last day is included
  if (c.body > 0) {
    request.bodies.fill(false);
    // Choice 0 means every body, so choice 3 selects body index 2.
    request.bodies[static_cast<std::size_t>(c.body - 1)] = true;
  }
  if (!c.kinds[0]) request.aspects.fill(false);
  request.sign_ingresses = c.kinds[1];
  request.house_ingresses = c.kinds[2];
  request.stations = c.kinds[3];
  return true;
}

void TransitEventsModel::Compute() {
  events_ = SearchTransits(request_);
  rows_.clear();
  for (const TransitEvent& e : events_) {
    // One row per event in the same order, which lets MomentOf use a row number as an index into
    // events_.
    rows_.push_back(Row{e.moment.ShortDateMinute(), EventLunarDate(e.moment), TransitEventText(e)});
  }
}

TransitMoment TransitEventsModel::MomentOf(std::size_t row) const {
  TransitMoment m;
  // A row past the end yields a default TransitMoment.
  if (row >= events_.size()) return m;
  const DateTimeParts p = events_[row].moment.Parts();
  m.year = static_cast<std::int16_t>(p.year);
  m.month = static_cast<std::int16_t>(p.month);
  m.day = static_cast<std::int16_t>(p.day);
  m.hour = static_cast<std::int16_t>(p.hour);
  m.minute = static_cast<std::int16_t>(p.minute);
  m.zone = static_cast<std::uint8_t>(ZoneCodeOfHours(zone_hours_));
  return m;
}

}  // namespace chengyao
