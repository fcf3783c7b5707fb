/*
 * Exercises the models behind the transit time and chart settings dialogs without any window. Each
 * model copies stored values into its controls, the test edits the controls as a user would, and
 * Confirm carries them back to the moment or the ini file. Scripted dialogs stand in for message
 * boxes and the colour picker and record what was shown. Leaving out Confirm is how a cancelled
 * dialog is represented.
 */
#include <gtest/gtest.h>

#include "chart/ChartSettingsModel.h"
#include "chart/TransitTimeModel.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/StatusAssertions.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

TEST(TransitTimeModel, HourListNamesTheDoubleHours) {
  const std::vector<std::string> hours = TransitHourTexts();
  ASSERT_EQ(hours.size(), 24u);
  EXPECT_EQ(hours[0], "0时子");
  // A double hour begins at an odd hour, so 1 and 2 share 丑, while 子 is split between 23 and 0 at
  // the two ends of the list.
  EXPECT_EQ(hours[1], "1时丑");
  EXPECT_EQ(hours[2], "2时丑");
  EXPECT_EQ(hours[3], "3时寅");
  EXPECT_EQ(hours[22], "22时亥");
  EXPECT_EQ(hours[23], "23时子");
  // Both bounds are included, so 1 to 12 ends with 12.
  EXPECT_EQ(NumberedTexts(1, 12, "月").back(), "12月");
  EXPECT_EQ(NumberedTexts(0, 59, "分").front(), "0分");
}

TEST(TransitTimeModel, ChecksTheYearBeforeWriting) {
  TransitMoment moment{2010, 3, 4, 5, 6, 13, "福州市"};
  TransitTimeModel model;
  model.Load(moment);
  // Positions count from the lowest choice: 2010 - 1900 = 110, and the fourth day has index 3. The
  // zone is used as its own index.
  EXPECT_EQ(model.controls().year_position, 110);
  EXPECT_EQ(model.controls().year_text, "2010");
  EXPECT_EQ(model.controls().day_index, 3);
  EXPECT_EQ(model.controls().zone_index, 13);

  struct Case {
    const char* year;
    bool accepted;
  } cases[] = {{"2101", false}, {"1899", false}, {"", false}, {"20a0", false}, {"1900", true}, {"2100", true}};
  for (const Case& c : cases) {
    test_support::ScriptedDialogs ui;
    // A fresh copy for each case shows whether a rejected year left the moment untouched. The
    // model is reused, with only its year text replaced.
    TransitMoment edited = moment;
    model.controls().year_text = c.year;
    EXPECT_EQ(model.Confirm(ui, edited), c.accepted) << c.year;
    if (c.accepted) {
      EXPECT_TRUE(ui.shown.empty());
      EXPECT_EQ(edited.year, std::stoi(c.year));
    } else {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.LastText(), "年份最大范围1900-2100");
      EXPECT_EQ(ui.shown[0].title, "年份错误");
      EXPECT_EQ(ui.shown[0].icon, MessageIcon::kWarning);
      EXPECT_EQ(edited.year, 2010);  // unchanged
    }
  }
  test_support::ScriptedDialogs ui;
  model.controls().Set(2024, 2, 31, 23, 59, kFirstTransitYear);  // 31 February: the engine refuses it
  model.controls().zone_index = 0;
  TransitMoment edited = moment;
  // Confirm tests the year alone, so a day the month does not have passes through to the caller.
  ASSERT_TRUE(model.Confirm(ui, edited));
  EXPECT_EQ(edited.month, 2);
  EXPECT_EQ(edited.day, 31);
  EXPECT_EQ(edited.hour, 23);
  EXPECT_EQ(edited.minute, 59);
  EXPECT_EQ(edited.zone, 0);
  // The place has no control in this dialog and must survive the write.
  EXPECT_EQ(edited.place, "福州市");
}

TEST(TransitTimeModel, NowAndTheSpin) {
  TransitTimeModel model;
  // A clock beyond the range is held at the last year, 2100, position 200, while month, day and
  // time are still taken from it.
  model.SetNow(*DateTime::FromParts(2200, 7, 8, 9, 10));
  EXPECT_EQ(model.controls().year_text, "2100");
  EXPECT_EQ(model.controls().year_position, 200);
  EXPECT_EQ(model.controls().month_index, 6);
  EXPECT_EQ(model.controls().minute_index, 10);
  model.YearSpun(0);
  EXPECT_EQ(model.controls().year_text, "1900");
}

// The ini object is built before the tests write the file, so loading has to see later changes on
// disk. It uses path_, which uses dir_, so the three must keep this order.
class ChartSettingsModelTest : public ::testing::Test {
 protected:
  std::string Disk() { return test_support::ReadFixture(path_); }
  test_support::TempDir dir_;
  std::string path_ = dir_.File("set.ini");
  IniFile ini_{path_};
};

TEST_F(ChartSettingsModelTest, HandEditedValuesRoundTrip) {
  test_support::WriteFixture(path_, "[pan]\r\npos=300\r\nline=7\r\nbkcolor=0xC0C0FF\r\n");
  ChartSettingsModel model(ini_);
  // Both 300 and its low byte, 44, exceed ten, so the limit applies either way.
  EXPECT_EQ(model.controls().orb, 10);  // the spin's highest
  EXPECT_TRUE(model.controls().boundary_lines);
  EXPECT_EQ(model.controls().color, 0xC0C0FFu);
  ASSERT_OK(model.Confirm());
  // Keys already present keep their places, here line before bkcolor. Any non-zero line becomes 1
  // and the hexadecimal colour is rewritten in decimal.
  EXPECT_EQ(Disk(), "[pan]\r\npos=10\r\nline=1\r\nbkcolor=12632319\r\n");
  const ChartSettings read = LoadChartSettings(ini_);
  EXPECT_EQ(read.orb, 10);
  EXPECT_EQ(read.boundary_lines, 1);
  EXPECT_EQ(read.background_color, 0xC0C0FFu);

  test_support::WriteFixture(path_, "[pan]\r\npos=0\r\n");
  // The lower limit is one, so a stored zero does not reach the control.
  EXPECT_EQ(ChartSettingsModel(ini_).controls().orb, 1);
}

TEST_F(ChartSettingsModelTest, TheTwoSwitchesRoundTripResetWithDefaultsAndStayOutOfAFileThatNeverHadThem) {
  test_support::WriteFixture(path_, "[pan]\r\npos=3\r\njingque=1\r\nzhenshi=1\r\n");
  ChartSettingsModel model(ini_);
  EXPECT_TRUE(model.controls().precise_houses);
  EXPECT_TRUE(model.controls().pillars_by_solar_time);
  ASSERT_OK(model.Confirm());
  EXPECT_TRUE(LoadChartSettings(ini_).precise_houses);
  EXPECT_TRUE(LoadChartSettings(ini_).pillars_by_solar_time);
  model.Defaults();
  ASSERT_OK(model.Confirm());
  EXPECT_FALSE(LoadChartSettings(ini_).precise_houses);
  EXPECT_FALSE(LoadChartSettings(ini_).pillars_by_solar_time);
  EXPECT_EQ(LoadChartSettings(ini_).orb, 5);
  // The keys exist by now, so the defaults are stored as explicit zeros.
  EXPECT_NE(Disk().find("jingque=0\r\nzhenshi=0"), std::string::npos) << Disk();
  // Starting again without the two keys: confirming with both switches off must not add them.
  test_support::WriteFixture(path_, "[pan]\r\npos=3\r\n");
  ASSERT_OK(ChartSettingsModel(ini_).Confirm());
  EXPECT_EQ(Disk().find("jingque"), std::string::npos);
  EXPECT_EQ(Disk().find("zhenshi"), std::string::npos);
}

TEST_F(ChartSettingsModelTest, DefaultsThenCancelWritesNothing) {
  test_support::WriteFixture(path_, "[pan]\r\npos=3\r\nline=1\r\nbkcolor=255\r\n");
  const std::string before = Disk();
  ChartSettingsModel model(ini_);
  // Changes the controls only; the disk is compared below to prove it.
  model.Defaults();
  EXPECT_EQ(model.controls().orb, 5);
  EXPECT_EQ(model.controls().color, 16777215u);
  EXPECT_FALSE(model.controls().boundary_lines);
  EXPECT_EQ(Disk(), before);  // cancelled: nothing was written
}

TEST_F(ChartSettingsModelTest, ColourPickerAndConfirmOnAMissingFile) {
  test_support::ScriptedDialogs ui;
  ChartSettingsModel model(ini_);
  EXPECT_EQ(model.controls().orb, 5);
  model.ChooseColor(ui);  // cancelled
  EXPECT_EQ(model.controls().color, 16777215u);
  ui.picked_color = 0x00FFFF;
  model.ChooseColor(ui);
  // The picker was opened with the current colour both times; the cancelled first call had left it
  // white.
  EXPECT_EQ(ui.color_presets, (std::vector<std::uint32_t>{16777215u, 16777215u}));
  EXPECT_EQ(model.controls().color, 0x00FFFFu);
  model.controls().orb = 1;
  ASSERT_OK(model.Confirm());
  EXPECT_EQ(Disk(), "[pan]\r\npos=1\r\nbkcolor=65535\r\nline=0\r\n");
}

}  // namespace
}  // namespace chengyao
