// The birth-data options shared by the chart commands (natal, transit,
// hover) and by `cases add`, declared once:
//   --name TEXT --date YYYY-MM-DD --time HH:MM [--lunar] [--leap]
//   [--zone CODE] [--lon D:M --lat D:M] [--sex m|f] [--blood A|B|AB|O]
//
// The date is checked in its own calendar by the calendar's rules: a
// Gregorian day must exist, a lunar one must convert (leap month included),
// with the same messages for every command.
//
//   std::vector<OptionDeclaration> options = BirthOptions(BirthUse::Chart);
//   Result<BirthInput> birth = ReadBirth(args, BirthUse::Chart);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/cli/Command.h"
#include "chart/ChartTypes.h"

namespace chengyao::cli {

enum class BirthUse {
  Chart,    // a chart now: name and time have defaults, the place is optional;
            // Gregorian years 1900..2050 as the chart engine takes them
  Record,   // a stored case: name, date, time and place required; years as
            // the user writes them (no year 0), any 16-bit year
};

std::vector<OptionDeclaration> BirthOptions(BirthUse use);

struct BirthInput {
  std::string name;      // UTF-8, as typed
  CalendarDate date;     // Gregorian or lunar as typed (historical years for kRecord)
  ClockTime time;
  bool lunar = false;
  bool leap = false;     // the lunar month is the leap month
  int zone = 8;          // ZoneCode 0..23
  std::optional<double> longitude, latitude;  // degrees; both or neither
  bool male = true;
  int blood_type = 0;    // 0 A, 1 B, 2 AB, 3 O
};

// The options read and the date checked; the error names the option.
Result<BirthInput> ReadBirth(const Arguments& args, BirthUse use);

// For the chart engine (name cut to its field, no coordinates: -1000).
BirthRecord ToBirthRecord(const BirthInput& birth);

}  // namespace chengyao::cli
