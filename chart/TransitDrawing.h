// The transit chart's own drawing: its title block and the ring of transit
// bodies inside the natal wheel, with a list of their positions.
#pragma once

#include <array>
#include <string>

#include "chart/ChartTypes.h"
#include "chart/WheelGeometry.h"
#include "platform/ChartCanvas.h"

namespace chengyao {

// "公历:2026-12-20 19:5  时区:东八区": the local date, hour and minute as
// entered, and the zone in hours.
std::string TransitDateLine(const std::string& short_date, int hour, int minute, int zone_hours);

// The labels on the transit ring (0.15 W) and the position list from
// (x0, y0), two bodies to a line. Angles use the natal ascendant.
void DrawTransitBodies(ChartCanvas& canvas, const CanvasMetrics& m,
                       const std::array<ChartBody, kBodyCount>& transit, double natal_ascendant, int x0,
                       int y0);

}  // namespace chengyao
