#include "chart/TransitTimeModel.h"

#include "calendar/Sexagenary.h"
#include "platform/NumberText.h"

namespace chengyao {

std::vector<std::string> TransitHourTexts() {
  std::vector<std::string> texts;
  for (int h = 0; h < 24; ++h) {
    // Odd hours open the double hour of the next even one (1 and 2 are 丑).
    const int even = h % 2 == 1 ? (h + 1) % 24 : h;
    texts.push_back(std::to_string(h) + "时" + std::string(BranchName((even / 2 + 1) % 12)));
  }
  return texts;
}

void TransitTimeModel::Load(const TransitMoment& moment) {
  controls_.zone_index = moment.zone;
  controls_.year_position = moment.year - kFirstTransitYear;
  controls_.year_text = std::to_string(moment.year);
  controls_.month_index = moment.month - 1;
  controls_.day_index = moment.day - 1;
  controls_.hour_index = moment.hour;
  controls_.minute_index = moment.minute;
}

void TransitTimeModel::SetNow(const DateTime& now) {
  DateTimeParts p = now.Parts();
  if (p.year > kLastTransitYear || p.year < kFirstTransitYear) p.year = kLastTransitYear;
  controls_.year_position = p.year - kFirstTransitYear;
  controls_.year_text = std::to_string(controls_.year_position + kFirstTransitYear);
  controls_.month_index = p.month - 1;
  controls_.day_index = p.day - 1;
  controls_.hour_index = p.hour;
  controls_.minute_index = p.minute;
}

void TransitTimeModel::YearSpun(int position) {
  controls_.year_position = position;
  controls_.year_text = std::to_string(position + kFirstTransitYear);
}

bool TransitTimeModel::Confirm(UserDialogs& ui, TransitMoment& moment) const {
  const int year = IntegerOr(controls_.year_text, 0);
  if (year < kFirstTransitYear || year > kLastTransitYear) {
    ui.Show(kTransitYearRangeText, kTransitYearRangeTitle, MessageIcon::kWarning);
    return false;
  }
  moment.year = static_cast<std::int16_t>(year);
  moment.month = static_cast<std::int16_t>(controls_.month_index + 1);
  moment.day = static_cast<std::int16_t>(controls_.day_index + 1);
  moment.hour = static_cast<std::int16_t>(controls_.hour_index);
  moment.minute = static_cast<std::int16_t>(controls_.minute_index);
  moment.zone = static_cast<std::uint8_t>(controls_.zone_index);
  return true;
}

}  // namespace chengyao
