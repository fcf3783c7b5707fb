/*
 * Passes a transit moment through one set of controls. Load or SetNow fills it, the widgets and
 * YearSpun change it, and Confirm turns it back into a moment. The year stays text until Confirm
 * parses it.
 */
#include "chart/TransitTimeModel.h"

#include "calendar/Sexagenary.h"
#include "platform/NumberText.h"

namespace chengyao {

std::vector<std::string> TransitHourTexts() {
  std::vector<std::string> texts;
  for (int h = 0; h < 24; ++h) {
    // Odd hours open the double hour of the next even one (1 and 2 are 丑).
    const int even = h % 2 == 1 ? (h + 1) % 24 : h;
    // Hour 23 has wrapped to 0 above, so it takes index 1 as hour 0 does; hour 22 gives (11 + 1) %
    // 12 = 0, the twelfth branch.
    texts.push_back(std::to_string(h) + "时" + std::string(BranchName((even / 2 + 1) % 12)));
  }
  return texts;
}

void TransitTimeModel::Load(const TransitMoment& moment) {
  controls_.zone_index = moment.zone;
  controls_.Set(moment.year, moment.month, moment.day, moment.hour, moment.minute, kFirstTransitYear);
}

void TransitTimeModel::SetNow(const DateTime& now) {
  DateTimeParts p = now.Parts();
  if (p.year > kLastTransitYear || p.year < kFirstTransitYear) p.year = kLastTransitYear;
  controls_.Set(p.year, p.month, p.day, p.hour, p.minute, kFirstTransitYear);
}

void TransitTimeModel::YearSpun(int position) {
  controls_.SpinTo(position, kFirstTransitYear);
}

bool TransitTimeModel::Confirm(UserDialogs& ui, TransitMoment& moment) const {
  // Text that is not a number falls back to 0, which the range check refuses, so moment is still
  // untouched at that point.
  const int year = IntegerOr(controls_.year_text, 0);
  if (year < kFirstTransitYear || year > kLastTransitYear) {
    ui.Show(kTransitYearRangeText, kTransitYearRangeTitle, MessageIcon::kWarning);
    return false;
  }
  moment.year = static_cast<std::int16_t>(year);
  // The month and day lists start at 1, so index 0 means 1; the hour and minute indexes are
  // already the values.
  moment.month = static_cast<std::int16_t>(controls_.month_index + 1);
  moment.day = static_cast<std::int16_t>(controls_.day_index + 1);
  moment.hour = static_cast<std::int16_t>(controls_.hour_index);
  moment.minute = static_cast<std::int16_t>(controls_.minute_index);
  moment.zone = static_cast<std::uint8_t>(controls_.zone_index);
  return true;
}

}  // namespace chengyao
