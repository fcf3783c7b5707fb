// The natal chart as chengyao-cli prints it with --json, shared by the
// natal command and its batches, so that one chart reads the same either way.
#pragma once

#include <string>

#include "app/cli/JsonWriter.h"
#include "chart/BirthTime.h"
#include "chart/Zhanxing.h"

namespace chengyao::cli {

// "%.7f" degrees.
std::string Degrees(double value);

// The chart's members, written into an open object: dates, pillars, houses,
// cusps, bodies and aspects.
void WriteChartMembers(JsonWriter& writer, const MZhanXingEx& engine);

// The birth-time assistant's report (ReportBirthTime), the value of "birthTime".
void WriteBirthTime(JsonWriter& writer, const BirthTimeReport& report);

}  // namespace chengyao::cli
