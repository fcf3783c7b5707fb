// Drawing the chart wheel onto a ChartCanvas, in four steps that the
// natal and the transit chart both run in this order:
//   DrawWheelBase    background, metrics, concentric circles
//   DrawZodiacRing   sign boundaries and symbols, 5-degree ticks, the
//                    Sun-sign symbol in the centre, ascendant and midheaven axes
//   DrawNatalBodies  the twelve body labels, spread so they do not overlap
//   DrawHouseRing    cusp lines and house numbers (only defined cusps)
// Each step leaves font, pen and brush as it set them; later steps rely on it.
#pragma once

#include <array>

#include "chart/BodyPlacement.h"
#include "chart/ChartSettings.h"
#include "chart/ChartTypes.h"
#include "chart/WheelGeometry.h"
#include "platform/ChartCanvas.h"

namespace chengyao {

CanvasMetrics DrawWheelBase(ChartCanvas& canvas, const ChartSettings& settings, ChartMode mode);
void DrawZodiacRing(ChartCanvas& canvas, const CanvasMetrics& m, const ChartRecord& chart,
                    const ChartSettings& settings);
void DrawNatalBodies(ChartCanvas& canvas, const CanvasMetrics& m, const ChartRecord& chart);
void DrawHouseRing(ChartCanvas& canvas, const CanvasMetrics& m, const ChartRecord& chart);

// Labels of twelve points on a ring (radius `ring` × W), spread by `grid`,
// each joined by a leader line to its true position. Angles use the
// ascendant A. Used for the natal bodies and the transit bodies.
void DrawBodyLabels(ChartCanvas& canvas, const CanvasMetrics& m,
                    const std::array<ChartBody, kBodyCount>& bodies, double ascendant, double ring,
                    BodyPlacement grid);

}  // namespace chengyao
