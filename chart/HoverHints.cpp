#include "chart/HoverHints.h"

#include <cmath>

#include "chart/Houses.h"
#include "data/TextIds.h"
#include "data/TextLibrary.h"

namespace chengyao {
namespace {

std::string SignAndRuler(int sign) {
  return std::string(SignNames[sign]) + "座,主宰行星:" + BodyNames[SignRulers[sign]];
}

// The house of a longitude with the cusps taken in single precision; -1
// when no house matches or the houses are unavailable.
int HouseUnder(const ChartRecord& chart, double lambda) {
  HouseCusps single{chart.cusps, chart.cusp_defined};
  for (double& cusp : single.longitude) cusp = static_cast<float>(cusp);
  std::optional<HousePosition> house = MatchHouse(single, lambda);
  return house ? house->house : -1;
}

}  // namespace

double LongitudeUnderPoint(const CanvasMetrics& m, double ascendant, int x, int y, float f) {
  // |cy − y| ≤ f, but rounding of f may carry the ratio a hair past 1.
  double s = static_cast<double>(m.cy - y) / f;
  double mouse = std::asin(std::fmax(-1.0, std::fmin(1.0, s))) * static_cast<double>(kRadToDeg);
  if (x < m.cx) {
    mouse = 180 - mouse;
  } else if (mouse < 0) {
    mouse += 360;
  }
  double t = (ascendant - 180) + 720 + mouse;
  return t - std::floor(t / 360) * 360;
}

std::string HoverText(const CanvasMetrics& m, const ChartRecord& chart, int x, int y) {
  const float dx = static_cast<float>(x - m.cx), dy = static_cast<float>(y - m.cy);
  const float f = std::sqrt(dx * dx + dy * dy);
  // The distance is single precision, the ring edges are not: a point
  // exactly on an edge then falls as the rings are defined.
  const double w = m.W, d = f;
  if (d <= kCentralDisc * w) return "◎生于" + SignAndRuler(chart.bodies[kSun].sign);
  const bool zodiac = d > kZodiacInner * w && d <= kZodiacOuter * w;
  const bool houses = d > kHouseInner * w && d <= kZodiacInner * w;
  if (!zodiac && !houses) return kNoHint;
  double lambda = LongitudeUnderPoint(m, chart.ascendant.longitude, x, y, f);
  if (zodiac) return SignAndRuler(static_cast<int>(lambda * (1.0 / 30)) % kSignCount);
  int house = HouseUnder(chart, lambda);
  return house < 0 ? kNoHint : std::string(LoadText(HouseHintTextId(house)));
}

}  // namespace chengyao
