/*
 * Checks the birth data recovered from a computed chart and the booklet made from it. The
 * fixture's engine computes a natal chart first; ChartedBirth and MakeChartReport then work from
 * that engine's state, so neither is called before ComputeNatal has succeeded.
 */
#include "app/ChartReport.h"

#include <gtest/gtest.h>

#include "chart/Interpretation.h"
#include "platform/DrawingJournal.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

// engine_ is declared last because it is built from the text box, the canvas and the directory
// above it.
class ChartReportTest : public ::testing::Test {
 protected:
  test_support::TempDir home_;
  RichTextBox text_;
  RecordingCanvas canvas_;
  MZhanXingEx engine_{text_, canvas_, home_.path() + "/"};
};

TEST_F(ChartReportTest, ChartedBirthChartsTheSameMomentInAnyZoneAndCalendar) {
  struct Case {
    bool lunar;
    int zone_code;
  };
  // Each case is compared only with itself: the lunar 17th of month 4 is a different day from 17
  // May. Its recovered birth is Gregorian all the same.
  for (Case c : {Case{false, 8}, Case{true, 8}, Case{false, 17}, Case{false, 12}, Case{false, 0}}) {
    BirthRecord birth = GregorianBirth("李四", 1990, c.lunar ? 4 : 5, 17, 23, 45, -74.0f, 40.7f);
    birth.lunar = c.lunar;
    birth.zone = static_cast<std::int8_t>(c.zone_code);
    ASSERT_TRUE(engine_.ComputeNatal(birth)) << engine_.ErrorMessage();
    const ChartRecord first = engine_.chart();
    const BirthRecord again = ChartedBirth(engine_);
    EXPECT_EQ(again.zone, c.zone_code);
    EXPECT_EQ(again.lunar, 0);
    RichTextBox text;
    RecordingCanvas canvas;
    // A second engine, so that nothing left from the first calculation can make the results agree.
    MZhanXingEx other(text, canvas, home_.path() + "/");
    ASSERT_TRUE(other.ComputeNatal(again)) << other.ErrorMessage();
    EXPECT_DOUBLE_EQ(other.chart().bodies[1].longitude, first.bodies[1].longitude) << c.zone_code;
    EXPECT_DOUBLE_EQ(other.chart().ascendant.longitude, first.ascendant.longitude) << c.zone_code;
  }
}

TEST_F(ChartReportTest, BookletHoldsTheDataTablesAndTheFiveChapters) {
  BirthRecord birth = GregorianBirth("王五", 1984, 2, 5, 12, 10, 116.4f, 39.9f);
  SetBirthPlace(birth, "北京-北京");
  birth.male = 0;
  ASSERT_TRUE(engine_.ComputeNatal(birth));
  DrawingJournal drawing(665, 568);
  const Booklet booklet = MakeChartReport(engine_, text_, drawing);
  EXPECT_EQ(booklet.title, "王五的本命盘解说");
  // A missing label gives "(missing)", so the comparison fails with a readable value.
  auto fact = [&](const std::string& label) {
    for (const auto& [l, v] : booklet.facts) {
      if (l == label) return v;
    }
    return std::string("(missing)");
  };
  EXPECT_EQ(fact("姓名"), "王五（女命）");
  EXPECT_EQ(fact("公历"), "1984年2月5日12时10分");
  EXPECT_EQ(fact("出生地"), "北京-北京");
  EXPECT_EQ(fact("经纬度"), "东经 116:24　北纬 39:54");
  EXPECT_EQ(fact("时区"), "东八区（UTC+8）");
  EXPECT_EQ(fact("宫位制"), "普拉西度宫位，传统算法");
  // Three bytes are one Chinese character in UTF-8.
  EXPECT_EQ(fact("四柱").substr(0, 3), "甲");  // after the start of spring: 甲子 year
  ASSERT_EQ(booklet.tables.size(), 2u);
  EXPECT_EQ(booklet.tables[0].rows.size(), 1u + kBodyCount + 2);  // titles, twelve bodies, ASC, MC
  EXPECT_EQ(booklet.tables[0].rows[1][0], "太阳");
  EXPECT_EQ(booklet.tables[0].rows[1][1], "水瓶");
  ASSERT_EQ(booklet.chapters.size(), 5u);
  EXPECT_EQ(booklet.chapters[0].line, "星座分析:");
  EXPECT_EQ(booklet.chapters[0].bookmark, "星座分析");
  EXPECT_EQ(booklet.chapters[4].bookmark, "行星入12宫");
  EXPECT_EQ(booklet.subheadings.front(), "★性格特征");
  // The booklet points to the text box and the drawing instead of copying them, so both have to
  // outlive it.
  EXPECT_EQ(booklet.text, &text_);
  EXPECT_EQ(booklet.chart, &drawing);
}

TEST(DegreeInSign, TruncatesTheMinutes) {
  ChartBody body;
  // Just under 26.4 degrees: 0.3999 × 60 is 23.99, which rounding would turn into 24.
  body.degInSign = 26.4f - 0.0001f;
  EXPECT_EQ(DegreeInSign(body), "26°23′");
  body.degInSign = 0;
  EXPECT_EQ(DegreeInSign(body), "0°00′");
}

}  // namespace
}  // namespace chengyao
