// Hints for the mouse over the chart picture, from the wheel's geometry:
// the central disc names the Sun's sign and its ruler, the zodiac ring the
// sign under the mouse and its ruler, the house ring a short description
// of the house under the mouse. A single blank " " means no hint.
#pragma once

#include <string>

#include "chart/ChartTypes.h"
#include "chart/WheelGeometry.h"

namespace chengyao {

inline constexpr const char* kNoHint = " ";

// (x, y) in picture pixels; metrics of the last drawing; the natal chart.
std::string HoverText(const CanvasMetrics& m, const ChartRecord& chart, int x, int y);

// The ecliptic longitude under a picture point at distance f from the centre
// (f > 0), inverting the wheel's angle convention.
double LongitudeUnderPoint(const CanvasMetrics& m, double ascendant, int x, int y, float f);

}  // namespace chengyao
