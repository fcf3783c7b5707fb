// The year field, its up-down and the month, day, hour and minute lists
// that the transit dialog and the perpetual calendar share, as their models
// hold them: the field's text, the up-down's position (years after the
// first year it offers) and the index of each list.
#pragma once

#include <string>

namespace chengyao {

struct MomentControls {
  std::string year_text = "2000";
  int year_position = 100;
  int month_index = 0;   // month - 1
  int day_index = 0;     // day - 1
  int hour_index = 0;    // the hour
  int minute_index = 0;  // the minute

  // Every control from a date and time; the up-down counts from first_year.
  void Set(int year, int month, int day, int hour, int minute, int first_year) {
    year_position = year - first_year;
    year_text = std::to_string(year);
    month_index = month - 1;
    day_index = day - 1;
    hour_index = hour;
    minute_index = minute;
  }
  // The up-down moved: the field follows it.
  void SpinTo(int position, int first_year) {
    year_position = position;
    year_text = std::to_string(position + first_year);
  }
};

}  // namespace chengyao
