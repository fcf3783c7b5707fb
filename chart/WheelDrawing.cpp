/*
 * Draws a chart wheel on an abstract canvas, one layer per function. DrawWheelBase must run first:
 * it paints the background and returns the centre and text cell sizes the other layers need.
 * Longitudes are turned so that the ascendant lies at 180 degrees, on the left, and they grow
 * counter-clockwise. The canvas keeps its pen and font between calls, so a layer that does not set
 * one draws with what the previous layer left.
 */
#include "chart/WheelDrawing.h"

#include <cmath>
#include <string>

#include "chart/Houses.h"

namespace chengyao {
namespace {

void Line(ChartCanvas& canvas, Point a, Point b) {
  canvas.MoveTo(a.x, a.y);
  canvas.LineTo(b.x, b.y);
}

void Circle(ChartCanvas& canvas, const CanvasMetrics& m, int r) {
  canvas.Ellipse(m.cx - r, m.cy - r, m.cx + r, m.cy + r);
}

// Text centred on a point by the given cell size.
void CentredText(ChartCanvas& canvas, Point p, int w, int h, const std::string& text) {
  canvas.TextOut(p.x - w / 2, p.y - h / 2, text);
}

// A single character code that appears as a zodiac sign only while the Wingdings font is selected.
std::string ZodiacGlyphText(int sign) { return std::string(1, static_cast<char>(ZodiacGlyph(sign))); }

// An axis through the centre with an arrow head at θ and a bar at θ + 180.
void Axis(ChartCanvas& canvas, const CanvasMetrics& m, double theta, int r) {
  Point head = PointAt(m, theta, r);
  Line(canvas, head, PointAt(m, theta + 180, r));
  Line(canvas, head, PointAt(m, theta - 3, r));
  Line(canvas, head, PointAt(m, theta + 3, r));
  Line(canvas, PointAt(m, theta + 180 - 3, r), PointAt(m, theta + 180 + 3, r));
}

// A point on the house ring in the cusp convention (x = cx + r cos e,
// y = cy + r sin e), the same screen direction as θ.
Point HousePoint(const CanvasMetrics& m, double e, int r) {
  // The angle e runs opposite to θ, e = 360 - θ, and screen y grows downwards, so the two
  // reversals cancel: e = 90 is straight below the centre, as is θ = 270.
  double rad = e * static_cast<double>(kDegToRad);
  return Point{static_cast<int>(m.cx + r * std::cos(rad)), static_cast<int>(m.cy + r * std::sin(rad))};
}

double RaiseToPositive(double x) {
  while (x < 0) x += 360;
  return x;
}

}  // namespace

CanvasMetrics DrawWheelBase(ChartCanvas& canvas, const ChartSettings& settings, ChartMode mode) {
  CanvasMetrics m;
  m.W = canvas.Width();
  m.H = canvas.Height();
  // Both coordinates come from the width, so the wheel sits in the upper left: a width of 800 puts
  // the centre at 280, 280. The height affects only the background.
  m.cx = m.cy = static_cast<int>(0.35 * m.W);
  canvas.SetBrushColor(settings.background_color);
  canvas.SetPenColor(kBlack);
  canvas.Rectangle(0, 0, m.W, m.H);
  canvas.SetPenColor(kBlack);
  canvas.SetFontName("宋体");
  canvas.SetFontSize(9);
  // Measured only after the font is set, since the cell size depends on it. Labels and house
  // numbers are centred with this size later.
  m.cw = canvas.TextWidth("字");
  m.ch = canvas.TextHeight("字");
  Circle(canvas, m, Radius(m, kZodiacOuter));
  Circle(canvas, m, Radius(m, kZodiacInner));
  // The second circle bounds the thin ring of 5-degree ticks.
  Circle(canvas, m, Radius(m, kZodiacInner) - kTickRingDepth);
  Circle(canvas, m, Radius(m, kHouseInner));
  if (mode == ChartMode::Transit) Circle(canvas, m, Radius(m, kTransitRing));
  Circle(canvas, m, Radius(m, kCentralDisc));
  return m;
}

void DrawZodiacRing(ChartCanvas& canvas, const CanvasMetrics& m, const ChartRecord& chart,
                    const ChartSettings& settings) {
  const double a = chart.ascendant.longitude;
  canvas.SetFontName("Wingdings");
  canvas.SetFontSize(10);
  canvas.SetFontColor(kBlack);
  int gw = canvas.TextWidth("a"), gh = canvas.TextHeight("a");
  const int inner = Radius(m, kZodiacInner), outer = Radius(m, kZodiacOuter);
  const int glyph_ring = Radius(m, kZodiacInner + (kZodiacOuter - kZodiacInner) * 0.5);
  for (int i = 0; i < kSignCount; ++i) {
    // Places the start of sign i. With the ascendant at 100, sign 3 starts at 90 - (100 - 180) =
    // 170, ten degrees short of the ascendant's 180.
    double theta = 30.0 * i - (a - 180);
    canvas.SetPenColor(kBlack);
    // With the setting on, the sign boundaries run from the centre across the whole wheel;
    // otherwise they cross only the zodiac band.
    Point from = settings.boundary_lines ? Point{m.cx, m.cy} : PointAt(m, theta, inner);
    Line(canvas, from, PointAt(m, theta, outer));
    // Ticks at 5 to 25 only, because the sign boundaries already mark 0 and 30.
    for (int tick = 5; tick < 30; tick += 5) {
      Line(canvas, PointAt(m, theta + tick, inner), PointAt(m, theta + tick, inner - kTickRingDepth));
    }
    CentredText(canvas, PointAt(m, theta + 15, glyph_ring), gw, gh, ZodiacGlyphText(i));
  }
  canvas.SetFontColor(kRed);
  canvas.SetFontSize(16);
  // The larger font has a larger cell, so the glyph is measured again before it is centred.
  gw = canvas.TextWidth("a");
  gh = canvas.TextHeight("a");
  canvas.TextOut(m.cx - gw / 2, m.cy - gh / 2, ZodiacGlyphText(chart.bodies[kSun].sign));
  canvas.SetPenColor(kRed);
  const int r = Radius(m, 0.31);
  Axis(canvas, m, ScreenAngle(chart.ascendant.longitude, a), r);
  Axis(canvas, m, ScreenAngle(chart.midheaven.longitude, a), r);
}

// Joins each body's exact place on the ring to a label in a slot of its sign. The grid is passed
// by value, so the caller's copy is not changed. Only the font colour is set here; the joining
// lines use the current pen.
void DrawBodyLabels(ChartCanvas& canvas, const CanvasMetrics& m,
                    const std::array<ChartBody, kBodyCount>& bodies, double ascendant, double ring,
                    BodyPlacement grid) {
  for (int i = 0; i < kBodyCount; ++i) {
    const double lambda = bodies[i].longitude;
    canvas.SetFontColor(BodyLabelColor(i));
    // 360 exactly (the position service's closed range) is 0° Aries.
    int s = static_cast<int>(std::floor(lambda / 30));
    // Taken before s is wrapped: for 360, s is 12 and deg is 0, and then s becomes 0. Wrapping
    // first would give deg 360.
    int deg = static_cast<int>(std::floor(lambda - 30.0 * s));
    s %= 12;
    SlotChoice slot = grid.Take(s, deg);
    const double width = 30.0 / slot.slots;
    // The label goes to the middle of its slot. With 6 slots, slot 2 of sign 1 is centred at 5 * 2
    // + 30 + 2.5 = 42.5 degrees of longitude, which is then turned by the ascendant.
    double phi = width * slot.slot + 30.0 * s + width * 0.5 - (ascendant - 180);
    double theta = ScreenAngle(lambda, ascendant);
    Point label = PointAt(m, phi, (ring - grid.RingOffset(slot.ring)) * m.W);
    Line(canvas, PointAt(m, theta, ring * m.W), label);
    CentredText(canvas, label, m.cw, m.ch, BodyGlyphs[i]);
  }
}

void DrawNatalBodies(ChartCanvas& canvas, const CanvasMetrics& m, const ChartRecord& chart) {
  canvas.SetFontName("宋体");
  canvas.SetFontSize(9);
  DrawBodyLabels(canvas, m, chart.bodies, chart.ascendant.longitude, kHouseInner, BodyPlacement::Natal());
}

// Sets the colours but not the font, so 宋体 at size 9 must be selected, as DrawNatalBodies leaves
// it; after DrawZodiacRing alone the numbers would come out in Wingdings.
void DrawHouseRing(ChartCanvas& canvas, const CanvasMetrics& m, const ChartRecord& chart) {
  canvas.SetFontColor(kBlack);
  canvas.SetPenColor(kBlack);
  const double c = Reduce360(chart.ascendant.longitude + 180);
  const int inner = Radius(m, kHouseInner), outer = Radius(m, kZodiacInner);
  const int numbers = Radius(m, kHouseInner + (kZodiacInner - kHouseInner) * 0.5);
  for (int i = 0; i < kHouseCount; ++i) {
    const int next = (i + 1) % kHouseCount;
    // Beyond the polar circles some cusps have no value: draw only what is defined.
    if (!chart.cusp_defined[i]) continue;
    double e = RaiseToPositive(c - chart.cusps[i]);
    Line(canvas, HousePoint(m, e, inner), HousePoint(m, e, outer));
    // The cusp line above is still drawn; the number is left out because the middle of the house
    // needs both cusps.
    if (!chart.cusp_defined[next]) continue;
    double g = RaiseToPositive(c - chart.cusps[next]);
    double d = e - g;
    // The next cusp normally has the smaller angle, but it can wrap: e = 10 and g = 340 give -330,
    // which becomes 30, so the number stands at 340 + 15 = 355.
    if (d < 0) d += 360;
    CentredText(canvas, HousePoint(m, g + d / 2, numbers), m.cw, m.ch, std::to_string(i + 1));
  }
}

}  // namespace chengyao
