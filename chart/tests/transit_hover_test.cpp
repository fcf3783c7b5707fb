/*
 * Checks transit charts and the hints shown under the mouse. The engine first computes a natal
 * chart, which ComputeTransit requires; a transit then redraws the canvas and changes the mode but
 * leaves the written reading alone. HoverText picks its hint from the distance and direction of
 * the point from the wheel's centre, and goes on describing the natal chart during a transit. The
 * last test takes the direction part, LongitudeUnderPoint, by itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "chart/HoverHints.h"
#include "chart/Zhanxing.h"
#include "data/TextIds.h"
#include "data/TextLibrary.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

class Charts : public ::testing::Test {
 protected:
  // The zone is not set here; the comparisons with 22:39 and 22:40 UTC below rest on its default
  // being UTC+8.
  static BirthRecord Birth() {
    BirthRecord b;
    SetBirthName(b, "流年");
    b.year = 1985;
    b.month = 7;
    b.day = 12;
    b.hour = 6;
    b.minute = 40;
    b.longitude = 113.25f;
    b.latitude = 23.13f;
    return b;
  }
  // The zone is a code, not signed hours: 0 is UTC, 8 is UTC+8, and 13 is one hour west.
  static TransitMoment At(int y, int mo, int d, int h, int mi, int zone) {
    TransitMoment t;
    t.year = static_cast<std::int16_t>(y);
    t.month = static_cast<std::int16_t>(mo);
    t.day = static_cast<std::int16_t>(d);
    t.hour = static_cast<std::int16_t>(h);
    t.minute = static_cast<std::int16_t>(mi);
    t.zone = static_cast<std::uint8_t>(zone);
    return t;
  }
  test_support::TempDir home_;
  RichTextBox text_;
  RecordingCanvas canvas_{700, 600};
  MZhanXingEx engine_{text_, canvas_, home_.path() + "/"};
};

TEST_F(Charts, TransitNeedsANatalChartAnExistingDateAndALaterMoment) {
  EXPECT_FALSE(engine_.ComputeTransit(At(2020, 1, 1, 0, 0, 8)));
  EXPECT_EQ(engine_.ErrorMessage(), "请先排一个本命盘。");
  ASSERT_TRUE(engine_.ComputeNatal(Birth()));
  // The natal chart has just been drawn, so the canvas is emptied; the later check then sees only
  // what the failed calls draw.
  canvas_.ClearOperations();
  EXPECT_FALSE(engine_.ComputeTransit(At(2010, 2, 31, 0, 0, 8)));
  EXPECT_EQ(engine_.ErrorMessage(), "不存在这个流年时间");
  EXPECT_FALSE(engine_.ComputeTransit(At(1985, 7, 12, 6, 39, 8)));
  EXPECT_EQ(engine_.ErrorMessage(), "流年时间应大于出生时间。");
  // 06:40 in UTC+8 is 22:40 of the day before in UTC: the same moment.
  EXPECT_FALSE(engine_.ComputeTransit(At(1985, 7, 11, 22, 39, 0)));
  EXPECT_TRUE(canvas_.operations().empty()) << "nothing is drawn on failure";
  EXPECT_EQ(engine_.mode(), ChartMode::Natal);
  EXPECT_TRUE(engine_.ComputeTransit(At(1985, 7, 11, 22, 40, 0))) << "an equal moment is drawn";
  EXPECT_EQ(engine_.mode(), ChartMode::Transit);
}

TEST_F(Charts, TransitPictureHasItsRingTitlesAndPositionList) {
  ASSERT_TRUE(engine_.ComputeNatal(Birth()));
  std::string natal_text = text_.Text();
  for (auto [zone, text] : {std::pair{13, "时区:西一区"}, {8, "时区:东八区"}, {12, "时区:中十二区"}}) {
    // Each pass counts ellipses and labels, so the drawing of the pass before must not remain.
    canvas_.ClearOperations();
    ASSERT_TRUE(engine_.ComputeTransit(At(2026, 12, 20, 19, 5, zone))) << engine_.ErrorMessage();
    std::vector<std::string> texts = canvas_.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "流年盘"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "本命盘"), texts.end());
    auto title = std::find(texts.begin(), texts.end(), "流年盘(内圈):");
    ASSERT_NE(title, texts.end());
    // The line drawn right after the title carries the date and zone. The minute is not padded, so
    // 19:05 appears as 19:5.
    EXPECT_EQ(*(title + 1), std::string("公历:2026-12-20 19:5  ") + text);
    EXPECT_EQ(canvas_.Only("Ellipse").size(), 6u);  // with the transit ring
    // Twelve transit labels and six lines of positions, two bodies each.
    int positions = 0;
    // A Chinese character takes three bytes in UTF-8, so a colon at byte 3 means a label of one
    // character. The comparison adds 1 or 0 to the count.
    for (const auto& op : canvas_.Only("TextOut")) positions += op.font_color == kGreen && op.text.find(':') == 3;
    EXPECT_EQ(positions, 12);
  }
  EXPECT_EQ(text_.Text(), natal_text) << "the interpretation stays";
  ASSERT_TRUE(engine_.ComputeNatal(Birth()));
  EXPECT_EQ(engine_.mode(), ChartMode::Natal);
}

TEST_F(Charts, NatalPipelineDrawsAndWrites) {
  ASSERT_TRUE(engine_.ComputeNatal(Birth()));
  std::vector<std::string> texts = canvas_.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "本命盘"), texts.end());
  EXPECT_EQ(text_.Text().rfind("星座分析:\n★性格特征", 0), 0u);
  EXPECT_NE(text_.Text().find("行星入12宫:"), std::string::npos);
}

TEST_F(Charts, HoverBeforeTheFirstChartGivesABlank) {
  // The answer is a single space, not an empty string, as it is for points outside the rings.
  EXPECT_EQ(engine_.HoverText(350, 210), " ");
}

TEST_F(Charts, HoverFollowsTheRings) {
  ASSERT_TRUE(engine_.ComputeNatal(Birth()));
  const CanvasMetrics& m = engine_.metrics();
  ASSERT_EQ(m.W, 700);
  ASSERT_EQ(m.cx, 244);  // trunc(0.35 × 700)
  const ChartRecord& c = engine_.chart();
  auto sign_hint = [](int sign) {
    return std::string(SignNames[sign]) + "座,主宰行星:" + BodyNames[SignRulers[sign]];
  };
  EXPECT_EQ(engine_.HoverText(m.cx, m.cy), "◎生于" + sign_hint(c.bodies[kSun].sign));
  // Straight left on the zodiac ring is the ascendant, straight right the descendant.
  EXPECT_EQ(engine_.HoverText(m.cx - 220, m.cy), sign_hint(c.ascendant.sign));
  // The descendant lies 180° from the ascendant, hence six signs on; the remainder brings sign 9,
  // for example, to 3.
  EXPECT_EQ(engine_.HoverText(m.cx + 220, m.cy), sign_hint((c.ascendant.sign + 6) % 12));
  // Ring edges: 0.34 W = 238 and 0.30 W = 210 belong to their rings, 0.26 W = 182 to none.
  EXPECT_EQ(engine_.HoverText(m.cx - 238, m.cy), sign_hint(c.ascendant.sign));
  EXPECT_EQ(engine_.HoverText(m.cx - 239, m.cy), " ");
  // Just below the ascendant on the house ring lies the first house; the
  // ring's outer edge 0.30 W still belongs to it.
  EXPECT_EQ(engine_.HoverText(m.cx - 206, m.cy + 30), std::string(LoadText(HouseHintTextId(0))));
  // Straight left is the border between the twelfth and the first house, so only the hint's first
  // character is checked.
  EXPECT_EQ(engine_.HoverText(m.cx - 210, m.cy).rfind("第", 0), 0u);
  EXPECT_EQ(engine_.HoverText(m.cx - 211, m.cy), sign_hint(c.ascendant.sign));
  EXPECT_EQ(engine_.HoverText(m.cx - 182, m.cy), " ");
  // About 112 from the centre: inside the house ring, yet too far out for the centre's hint.
  EXPECT_EQ(engine_.HoverText(m.cx + 100, m.cy + 50), " ");
  // Still the natal chart while a transit chart is on show.
  ASSERT_TRUE(engine_.ComputeTransit(At(2026, 12, 20, 19, 5, 8)));
  EXPECT_EQ(engine_.HoverText(m.cx, m.cy), "◎生于" + sign_hint(c.bodies[kSun].sign));
}

TEST(HoverHints, DirectionsOfTheMouse) {
  CanvasMetrics m{700, 600, 245, 245, 12, 12};
  const double asc = 100.0;  // the left of the wheel
  // Each point lies 220 from the centre, the distance passed last. Canvas y grows downwards, so
  // longitude increases from left (100) through below (190) and right (280) to above, where 370
  // comes back as 10.
  EXPECT_NEAR(LongitudeUnderPoint(m, asc, 245 - 220, 245, 220), 100.0, 1e-3);
  EXPECT_NEAR(LongitudeUnderPoint(m, asc, 245 + 220, 245, 220), 280.0, 1e-3);
  EXPECT_NEAR(LongitudeUnderPoint(m, asc, 245, 245 + 220, 220), 190.0, 1e-3);  // below: 90° on from the ascendant
  EXPECT_NEAR(LongitudeUnderPoint(m, asc, 245, 245 - 220, 220), 10.0, 1e-3);
}

}  // namespace
}  // namespace chengyao
