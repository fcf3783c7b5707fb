/*
 * Turns longitudes and ring fractions into the pixel positions and radii the wheel is drawn with,
 * and picks label colours.
 */
#include "chart/WheelGeometry.h"

#include <cmath>

#include "chart/ChartTypes.h"
#include "chart/Houses.h"

namespace chengyao {

Point PointAt(const CanvasMetrics& m, double theta, double r) {
  double rad = theta * static_cast<double>(kDegToRad);
  return Point{static_cast<int>(m.cx + r * std::cos(rad)), static_cast<int>(m.cy - r * std::sin(rad))};
}

// Not reduced to 0..360: longitude 10 with ascendant 350 gives -160, which sine and cosine accept.
double ScreenAngle(double longitude, double ascendant) { return longitude - (ascendant - 180); }

int Radius(const CanvasMetrics& m, double fraction) { return static_cast<int>(fraction * m.W); }

std::uint32_t BodyLabelColor(int body) {
  if (body == kSun) return kRed;
  if (body == kMoon || body == kAscendingNode || body == kDescendingNode) return kGold;
  return kBlue;
}

}  // namespace chengyao
