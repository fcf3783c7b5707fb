/*
 * Writes the transit chart's date line and paints the transit bodies in two passes over one array:
 * ring labels, then a text list. Only the ring uses the natal ascendant; the list reads each
 * body's sign and degree.
 */
#include "chart/TransitDrawing.h"

#include <cstdio>

#include "chart/BodyPlacement.h"
#include "chart/WheelDrawing.h"
#include "places/TimeZones.h"

namespace chengyao {

std::string TransitDateLine(const std::string& short_date, int hour, int minute, int zone_hours) {
  char time[32];
  std::snprintf(time, sizeof time, " %d:%d", hour, minute);
  std::string line = "公历:";
  line.append(short_date).append(time).append("  时区:").append(ZoneTextForHours(zone_hours));
  return line;
}

void DrawTransitBodies(ChartCanvas& canvas, const CanvasMetrics& m,
                       const std::array<ChartBody, kBodyCount>& transit, double natal_ascendant, int x0,
                       int y0) {
  canvas.SetPenColor(kRed);
  DrawBodyLabels(canvas, m, transit, natal_ascendant, kTransitRing, BodyPlacement::Transit());
  canvas.SetFontColor(kGreen);
  int x = x0, y = y0;
  for (int i = 0; i < kBodyCount; ++i) {
    const ChartBody& b = transit[i];
    int deg = static_cast<int>(b.degInSign);
    // Minutes are cut, not rounded, so 29.995 prints as 29:59 and does not spill into 30:00.
    int min = static_cast<int>((b.degInSign - static_cast<float>(deg)) * 60);
    char position[64];
    std::snprintf(position, sizeof position, "%02d:%02d  ", deg, min);
    std::string text = std::string(BodyGlyphs[i]) + ":" + SignNames[b.sign] + position;
    canvas.TextOut(x, y, text);
    // Even indices leave room for a partner right after the measured text; odd ones return to x0
    // and drop a line.
    if (i % 2 == 0) {
      x += canvas.TextWidth(text);
    } else {
      x = x0;
      y += m.ch + 5;
    }
  }
}

}  // namespace chengyao
