// The birth-data options shared by the chart commands of chengyao-cli:
//   --name TEXT --date YYYY-MM-DD --time HH:MM [--lunar] [--leap]
//   [--zone CODE] [--lon D:M --lat D:M] [--sex m|f] [--blood A|B|AB|O]
#pragma once

#include <set>
#include <string>

#include "app/cli/Command.h"
#include "chart/ChartTypes.h"

namespace chengyao::cli {

// Option names taking a value, and flags, for CliArgs::Parse.
std::set<std::string> BirthValueOptions();
std::set<std::string> BirthFlags();

// A filled BirthRecord, or a message naming the option at fault.
Result<BirthRecord> ParseBirthOptions(const CliArgs& args);

// "YYYY-MM-DD" and "HH:MM" (also "YYYY-MM-DD HH:MM" for moments).
bool ParseDate(const std::string& text, int& year, int& month, int& day);
bool ParseTime(const std::string& text, int& hour, int& minute);

}  // namespace chengyao::cli
