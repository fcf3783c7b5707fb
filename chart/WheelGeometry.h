// Geometry of the chart wheel, shared by drawing and by the hover hints.
//
// The picture is W × H pixels; the wheel's centre is cx = cy = trunc(0.35 W).
// A longitude λ lies at the screen angle θ = λ − (A − 180), A = the
// ascendant, so the ascendant is on the left; the point at angle θ
// (degrees, counter-clockwise) and radius r is
// (trunc(cx + r cos θ), trunc(cy − r sin θ)).
//
// Ring radii, as fractions of W: 0.34 outer edge of the zodiac ring, 0.30
// its inner edge, 0.26 inner edge of the house ring (where the bodies' true
// positions lie), 0.15 the transit ring, 0.04 the central disc.
#pragma once

#include <cstdint>

namespace chengyao {

// Measured by DrawWheelBase and kept by the engine.
struct CanvasMetrics {
  int W = 0, H = 0;    // picture width and height, pixels
  int cx = 0, cy = 0;  // wheel centre
  int cw = 0, ch = 0;  // width and height of "字" in 宋体 9 points
};

inline constexpr double kZodiacOuter = 0.34;
inline constexpr double kZodiacInner = 0.30;
inline constexpr double kHouseInner = 0.26;
inline constexpr double kTransitRing = (0.26 - 0.04) * 0.5 + 0.04;  // 0.15
inline constexpr double kCentralDisc = 0.04;
// The thin ring of 5-degree ticks lies just inside the zodiac ring, this
// many pixels deep (inside the house ring, clear of the house numbers).
inline constexpr int kTickRingDepth = 4;

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// θ in degrees, r in pixels (not yet truncated).
Point PointAt(const CanvasMetrics& m, double theta, double r);
// The screen angle of a longitude for the ascendant A.
double ScreenAngle(double longitude, double ascendant);
int Radius(const CanvasMetrics& m, double fraction);  // trunc(fraction × W)

// Colours, blue × 65536 + green × 256 + red.
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kBlue = 0xFF0000;
inline constexpr std::uint32_t kGold = 0x00BBE4;   // (228, 187, 0)
inline constexpr std::uint32_t kGreen = 0x008000;  // (0, 128, 0)
// Label colour of a body: red for the Sun, gold for the Moon and the nodes.
std::uint32_t BodyLabelColor(int body);

}  // namespace chengyao
