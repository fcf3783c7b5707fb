#include "chart/WheelDrawing.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/RecordingCanvas.h"

namespace chengyao {
namespace {

// A chart with the ascendant at 0° Aries, the midheaven at 270°, equal
// houses and every body at the given longitudes.
ChartRecord ChartWith(std::array<double, kBodyCount> longitudes) {
  ChartRecord c;
  c.ascendant.longitude = 0;
  c.midheaven.longitude = 270;
  for (int i = 0; i < 12; ++i) {
    c.cusps[i] = 30.0 * i;
    c.cusp_defined[i] = true;
  }
  for (int i = 0; i < kBodyCount; ++i) {
    c.bodies[i].longitude = longitudes[i];
    SetSign(c.bodies[i]);
  }
  return c;
}

ChartRecord SpreadChart() {
  return ChartWith({10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 130});
}

TEST(WheelDrawing, BaseHasTheCentreAndRadiiOfW665) {
  RecordingCanvas canvas(665, 568);
  CanvasMetrics m = DrawWheelBase(canvas, ChartSettings{}, ChartMode::Transit);
  EXPECT_EQ(m.cx, 232);
  EXPECT_EQ(m.cy, 232);
  EXPECT_EQ(m.cw, 12);
  EXPECT_EQ(m.ch, 12);
  auto rect = canvas.Only("Rectangle");
  ASSERT_EQ(rect.size(), 1u);
  EXPECT_EQ(rect[0].x2, 665);
  EXPECT_EQ(rect[0].y2, 568);
  EXPECT_EQ(rect[0].brush, 16777215u);
  std::vector<int> radii;
  for (const auto& e : canvas.Only("Ellipse")) {
    EXPECT_EQ(e.x1 + e.x2, 2 * 232);
    radii.push_back(e.x2 - 232);
  }
  EXPECT_EQ(radii, (std::vector<int>{226, 199, 199 - kTickRingDepth, 172, 99, 26}));

  RecordingCanvas natal;
  DrawWheelBase(natal, ChartSettings{}, ChartMode::Natal);
  EXPECT_EQ(natal.Only("Ellipse").size(), 5u);  // no transit ring
}

TEST(WheelDrawing, AscendantAxisIsHorizontalWithTheArrowHeadLeft) {
  RecordingCanvas canvas;
  ChartRecord chart = SpreadChart();
  CanvasMetrics m = DrawWheelBase(canvas, ChartSettings{}, ChartMode::Natal);
  canvas.ClearOperations();
  DrawZodiacRing(canvas, m, chart, ChartSettings{});
  std::vector<RecordingCanvas::Operation> red_lines;
  for (const auto& op : canvas.Only("LineTo")) {
    if (op.pen == kRed) red_lines.push_back(op);
  }
  ASSERT_EQ(red_lines.size(), 8u);  // two axes of four lines
  const int r = static_cast<int>(0.31 * 665);
  // The axis runs from the head at the left to the right end.
  EXPECT_EQ(red_lines[0].from_x, 232 - r);
  EXPECT_NEAR(red_lines[0].from_y, 232, 1);
  EXPECT_EQ(red_lines[0].x1, 232 + r - 1);  // cos(180°) through the single-precision factor
  EXPECT_NEAR(red_lines[0].y1, 232, 1);
  // Both arrow lines start at the head; the bar sits at the right end.
  EXPECT_EQ(red_lines[1].from_x, 232 - r);
  EXPECT_EQ(red_lines[2].from_x, 232 - r);
  EXPECT_GT(red_lines[3].from_x, 232 + r - 3);
  // The Sun's sign symbol in the centre, red, 16 points.
  auto texts = canvas.Only("TextOut");
  ASSERT_EQ(texts.size(), 13u);
  EXPECT_EQ(texts.back().text, std::string(1, static_cast<char>(0x5E)));
  EXPECT_EQ(texts.back().font_size, 16);
  EXPECT_EQ(texts.back().font_color, kRed);
  EXPECT_EQ(texts.back().font_name, "Wingdings");
}

TEST(WheelDrawing, SignBoundariesRunFromTheCentreWhenAsked) {
  ChartRecord chart = SpreadChart();
  for (int lines : {0, 1}) {
    RecordingCanvas canvas;
    ChartSettings settings;
    settings.boundary_lines = static_cast<std::uint8_t>(lines);
    CanvasMetrics m = DrawWheelBase(canvas, settings, ChartMode::Natal);
    canvas.ClearOperations();
    DrawZodiacRing(canvas, m, chart, settings);
    int from_centre = 0, black = 0;
    for (const auto& op : canvas.Only("LineTo")) {
      if (op.from_x == 232 && op.from_y == 232) ++from_centre;
      if (op.pen == kBlack) ++black;
    }
    EXPECT_EQ(from_centre, lines ? 12 : 0);
    EXPECT_EQ(black, 12 + 60);  // boundaries and the 5-degree ticks
  }
}

TEST(BodyPlacement, CrowdedSignsFillRingZeroThenRingOne) {
  BodyPlacement grid = BodyPlacement::Natal();
  for (int k = 0; k < 5; ++k) {
    SlotChoice s = grid.Take(3, k);  // five bodies within the first six degrees
    EXPECT_EQ(s.ring, 0);
    EXPECT_EQ(s.slot, k);
  }
  SlotChoice sixth = grid.Take(3, 2);
  EXPECT_EQ(sixth.ring, 1);
  EXPECT_EQ(sixth.slot, 0);
}

TEST(BodyPlacement, TheLastDegreeSearchesLeftFromTheLastSlot) {
  BodyPlacement grid = BodyPlacement::Natal();
  EXPECT_EQ(grid.Take(7, 29).slot, 4);
  EXPECT_EQ(grid.Take(7, 29).slot, 3);
  EXPECT_EQ(grid.Take(7, 29).slot, 2);
}

TEST(BodyPlacement, TwelveBodiesFillTheTwelvePlacesOfASign) {
  for (BodyPlacement grid : {BodyPlacement::Natal(), BodyPlacement::Transit()}) {
    std::set<std::pair<int, int>> used;
    for (int k = 0; k < 12; ++k) {
      SlotChoice s = grid.Take(0, 15);
      EXPECT_TRUE(used.insert({s.ring, s.slot}).second) << "slot reused";
    }
    EXPECT_EQ(used.size(), 12u);
  }
}

TEST(WheelDrawing, BodiesAreLabelledWithLeadersFromTheirTruePositions) {
  RecordingCanvas canvas;
  ChartRecord chart = SpreadChart();
  CanvasMetrics m = DrawWheelBase(canvas, ChartSettings{}, ChartMode::Natal);
  canvas.ClearOperations();
  DrawNatalBodies(canvas, m, chart);
  auto texts = canvas.Only("TextOut");
  auto lines = canvas.Only("LineTo");
  ASSERT_EQ(texts.size(), 12u);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(texts[0].text, "日");
  EXPECT_EQ(texts[0].font_color, kRed);
  EXPECT_EQ(texts[1].font_color, kGold);
  EXPECT_EQ(texts[2].font_color, kBlue);
  EXPECT_EQ(texts[11].text, "降");
  EXPECT_EQ(texts[11].font_color, kGold);
  // The Sun at 10° with the ascendant at 0°: θ = 190°, left of centre, a bit below.
  Point sun = PointAt(m, 190, 0.26 * 665);
  EXPECT_EQ(lines[0].from_x, sun.x);
  EXPECT_EQ(lines[0].from_y, sun.y);
  // Its label sits on ring 0 of Aries, slot 1 (degrees 6..11): φ = 6 + 3 + 180.
  Point label = PointAt(m, 189, (0.26 - 0.03) * 665);
  EXPECT_EQ(texts[0].x1, label.x - 6);
  EXPECT_EQ(texts[0].y1, label.y - 6);
}

TEST(WheelDrawing, HouseRingDrawsOnlyDefinedCusps) {
  ChartRecord chart = SpreadChart();
  RecordingCanvas canvas;
  CanvasMetrics m = DrawWheelBase(canvas, ChartSettings{}, ChartMode::Natal);
  canvas.ClearOperations();
  DrawHouseRing(canvas, m, chart);
  EXPECT_EQ(canvas.Only("LineTo").size(), 12u);
  auto numbers = canvas.Texts();
  ASSERT_EQ(numbers.size(), 12u);
  EXPECT_EQ(numbers.front(), "1");
  EXPECT_EQ(numbers.back(), "12");
  // House 1 (0°..30°) is below the ascendant on the left: its number lies left and down.
  auto first = canvas.Only("TextOut")[0];
  EXPECT_LT(first.x1, 232 - 100);
  EXPECT_GT(first.y1, 232);

  for (int i : {1, 2, 7, 8}) chart.cusp_defined[i] = false;
  canvas.ClearOperations();
  DrawHouseRing(canvas, m, chart);
  EXPECT_EQ(canvas.Only("LineTo").size(), 8u);
  EXPECT_EQ(canvas.Texts().size(), 6u);  // houses whose both cusps are defined
}

}  // namespace
}  // namespace chengyao
