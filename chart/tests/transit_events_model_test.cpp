/*
 * Checks the search for transit events over a span of dates. A TransitEventsModel is built from
 * the natal chart, a zone in signed hours and the current time; the tests change its controls,
 * call Search and read the rows, and MomentOf turns a row into a moment for a transit chart.
 * Refusals arrive as messages in the scripted dialogs. CheckTransitSpan is also tested alone, at
 * the edges of its limits.
 */
#include "chart/TransitEventsModel.h"

#include <gtest/gtest.h>

#include "chart/Zhanxing.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

class TransitEventsModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The models take the engine's chart, so it has to be computed first. The fixed current time
    // makes the default span independent of the day the test is run.
    ASSERT_TRUE(engine_.ComputeChart(GregorianBirth("事件", 1990, 5, 17, 14, 30, 119.3f, 26.08f)));
    ui_.now = *DateTime::FromParts(2026, 7, 1, 9, 0);
  }
  test_support::TempDir home_;
  RichTextBox text_;
  RecordingCanvas canvas_;
  MZhanXingEx engine_{text_, canvas_, home_.path() + "/"};
  test_support::ScriptedDialogs ui_;
};

TEST_F(TransitEventsModelTest, AYearFromTodayByDefaultAndTheRowsOfTheSpan) {
  TransitEventsModel model(engine_.chart(), 8, ui_.now);
  EXPECT_EQ(model.controls().fromYear, 2026);
  EXPECT_EQ(model.controls().fromMonth, 7);
  EXPECT_EQ(model.controls().toYear, 2027);
  EXPECT_EQ(model.controls().toMonth, 6);
  EXPECT_EQ(model.controls().toDay, 30);
  model.controls().toYear = 2026;
  model.controls().toMonth = 7;
  model.controls().toDay = 31;
  model.controls().body = 7;  // 土星 alone
  // With only the last kind switched on, the single row expected is Saturn's station.
  model.controls().kinds = {false, false, false, true};
  ASSERT_TRUE(model.Search(ui_));
  ASSERT_EQ(model.rows().size(), 1u);
  EXPECT_EQ(model.rows()[0].moment, "2026-07-27 03:58");
  EXPECT_EQ(model.rows()[0].lunar, "2026年六月十四");
  EXPECT_EQ(model.rows()[0].event, "土星停滞转逆行");
  // The moment repeats the civil time shown in the row and adds the zone the model was given.
  const TransitMoment m = model.MomentOf(0);
  EXPECT_EQ((std::array<int, 6>{m.year, m.month, m.day, m.hour, m.minute, m.zone}),
            (std::array<int, 6>{2026, 7, 27, 3, 58, 8}));
  EXPECT_TRUE(ui_.shown.empty());
}

TEST_F(TransitEventsModelTest, ASpanBackwardsTooLongOrOutOfRangeIsRefusedWithAMessage) {
  struct Case {
    int from_year, to_year, to_month;
    const char* message;
  } cases[] = {
      {2026, 2026, 6, "结束日期不能早于开始日期"},
      {2000, 2030, 12, "一次最多查询二十年"},
      {1799, 1800, 1, "日期应在1800年至2200年之间"},
  };
  for (const Case& c : cases) {
    TransitEventsModel model(engine_.chart(), 8, ui_.now);
    model.controls().fromYear = c.from_year;
    model.controls().toYear = c.to_year;
    model.controls().toMonth = c.to_month;
    // The dialogs are shared by the cases, so old messages must go before one is counted.
    ui_.shown.clear();
    EXPECT_FALSE(model.Search(ui_)) << c.message;
    ASSERT_EQ(ui_.shown.size(), 1u);
    EXPECT_EQ(ui_.shown[0].text, c.message);
    EXPECT_EQ(ui_.shown[0].title, "日期不对");
    EXPECT_TRUE(model.rows().empty());
  }
}

TEST(TransitSpan, TwentyCivilYearsAtMostCountedFromTheFirstDay) {
  auto day = [](int y, int m, int d) { return *DateTime::FromParts(y, m, d); };
  struct Case {
    DateTime first, last;
    const char* message;  // nullptr: accepted
  } cases[] = {
      {day(2000, 1, 1), day(2019, 12, 31), nullptr},
      {day(2000, 1, 1), day(2020, 1, 1), "一次最多查询二十年"},
      {day(2000, 2, 29), day(2020, 2, 28), nullptr},
      {day(2000, 2, 29), day(2020, 2, 29), "一次最多查询二十年"},
      {day(2026, 1, 1), day(2026, 1, 1), nullptr},
      {day(2026, 1, 2), day(2026, 1, 1), "结束日期不能早于开始日期"},
      {day(1799, 12, 31), day(1800, 1, 1), "日期应在1800年至2200年之间"},
      {day(2200, 1, 1), day(2201, 1, 1), "日期应在1800年至2200年之间"},
  };
  for (const Case& c : cases) {
    const Status s = CheckTransitSpan(c.first, c.last);
    EXPECT_EQ(s.ok(), c.message == nullptr) << c.first.ShortDate() << " " << c.last.ShortDate();
    if (c.message) {
      EXPECT_EQ(s.message(), c.message);
    }
  }
}

TEST_F(TransitEventsModelTest, AWesternZoneGivesItsCodeToTheTransitMoment) {
  TransitEventsModel model(engine_.chart(), -5, ui_.now);
  model.controls().toYear = 2026;
  model.controls().toMonth = 7;
  model.controls().toDay = 2;
  ASSERT_TRUE(model.Search(ui_));
  ASSERT_FALSE(model.rows().empty());
  // The model takes -5, but the moment carries the zone code, 12 + 5.
  EXPECT_EQ(model.MomentOf(0).zone, 17);  // UTC−5
}

}  // namespace
}  // namespace chengyao
