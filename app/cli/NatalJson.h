// The natal chart as chengyao-cli prints it with --json, shared by the
// natal command and its batches, so that one chart reads the same either way.
#pragma once

#include <string>

#include "app/cli/Json.h"
#include "chart/BirthTime.h"
#include "chart/Zhanxing.h"

namespace chengyao::cli {

// "%.7f" degrees.
std::string Degrees(double value);

// The chart record, dates, pillars, cusps, bodies and aspects.
Json ChartJson(const MZhanXingEx& engine);

// The birth-time assistant's report (ReportBirthTime) as "birthTime".
Json BirthTimeJson(const BirthTimeReport& report);

}  // namespace chengyao::cli
