/*
 * Checks the panel's name and year before a stored case is charted, then builds the birth data
 * from the panel with the record's own coordinates. The check comes first, because its result is
 * passed on to the second step.
 */
#include "app/CaseView.h"

#include <charconv>

namespace chengyao {

RequestCheck CheckCaseView(const PanelInput& in) {
  RequestCheck check;
  if (in.name.empty()) {
    check.box = {"姓名不能为空", "提示", BoxIcon::Information, BoxButtons::Ok};
    return check;
  }
  int year = -1000;
  const char* end = in.year_text.data() + in.year_text.size();
  // from_chars may store a number and still stop early, as with "1990a", so the year counts only
  // if the whole text was consumed; otherwise it is reset to a value the range test refuses.
  if (auto [stop, error] = std::from_chars(in.year_text.data(), end, year);
      in.year_text.empty() || error != std::errc() || stop != end) {
    year = -1000;
  }
  if (year < kFirstChartYear || year > kLastChartYear) {
    // The message spells out the limits, so it must change together with the constants.
    check.box = {"年份必须在1900到2050年之间", "年份错误", BoxIcon::Warning, BoxButtons::Ok};
    check.focus_year = true;
    return check;
  }
  check.ok = true;
  check.year = year;
  return check;
}

BirthRecord BirthFromCaseView(const PanelInput& in, const RequestCheck& check, const CaseRecord& record) {
  RequestCheck with_coordinates = check;
  with_coordinates.longitude = record.longitude;
  with_coordinates.latitude = record.latitude;
  return BirthFromPanel(in, with_coordinates);
}

}  // namespace chengyao
