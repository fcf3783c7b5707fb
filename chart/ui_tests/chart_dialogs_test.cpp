/*
 * Drives four chart windows as a user would, by clicks, keys and control values, and checks both
 * what they show and what they hand back: a changed TransitMoment, the bytes of set.ini, a
 * callback or a filled list. ScriptedDialogs takes the place of message boxes, the colour picker
 * and the clock, so its answers must be set before the click that asks for them. Windows that need
 * a home directory get a temporary one.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "chart/UntLiuN.h"
#include "chart/UntSetPan.h"
#include "platform/UntUpDown.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/UiChecks.h"

namespace chengyao {
namespace {

TEST(TransitTimeWindow, ShowsTheMomentAndWritesItBackOnOk) {
  test_support::ScriptedDialogs ui;
  // The order is year, month, day, hour, minute, zone code and place.
  TransitMoment moment{2010, 3, 4, 5, 6, 13, "福州市"};
  // The window keeps hold of this moment and writes to it on OK, so it must outlive the window.
  TFrmLiuNian dialog(moment, ui);
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("流年时间(公历)"));
  EXPECT_EQ(dialog.EdtYear->text(), "2010");
  // The up-down control counts from 1900: 2010 - 1900 = 110.
  EXPECT_EQ(dialog.UpDyear->position(), 110);
  EXPECT_EQ(dialog.cbom->currentText(), QString::fromUtf8("3月"));
  EXPECT_EQ(dialog.cbod->currentText(), QString::fromUtf8("4日"));
  EXPECT_EQ(dialog.cbos->currentText(), QString::fromUtf8("5时卯"));
  EXPECT_EQ(dialog.cbomin->currentText(), QString::fromUtf8("6分"));
  // Zone code 13 is the first zone west, and the list row equals the code, which is why row 8
  // chosen below comes back as zone 8.
  EXPECT_EQ(dialog.Cboshiqu->currentText(), QString::fromUtf8("西一区"));
  EXPECT_EQ(dialog.cbos->count(), 24);
  EXPECT_EQ(dialog.Cboshiqu->count(), 24);
  EXPECT_TRUE(dialog.Btnok->isDefault());
  EXPECT_EQ(test_support::UnnamedControls(&dialog), QStringList());

  // Months start at row 0, so row 11 is December.
  dialog.cbom->setCurrentIndex(11);
  dialog.Cboshiqu->setCurrentIndex(8);
  QTest::mouseClick(dialog.UpDyear->up_button(), Qt::LeftButton);
  EXPECT_EQ(dialog.EdtYear->text(), "2011");
  QTest::mouseClick(dialog.Btnok, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(moment.year, 2011);
  EXPECT_EQ(moment.month, 12);
  EXPECT_EQ(moment.zone, 8);
  EXPECT_TRUE(ui.shown.empty());
}

TEST(TransitTimeWindow, RefusesYear2101AndCancelChangesNothing) {
  test_support::ScriptedDialogs ui;
  TransitMoment moment{2010, 3, 4, 5, 6, 8, ""};
  const TransitMoment before = moment;
  TFrmLiuNian dialog(moment, ui);
  // The window has to be shown first, or the later check that it is still visible after the
  // refusal would mean nothing.
  dialog.show();
  // Typing into the edit goes round the up-down control, so it is OK that has to check the range.
  dialog.EdtYear->setText("2101");
  QTest::mouseClick(dialog.Btnok, Qt::LeftButton);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.LastText(), "年份最大范围1900-2100");
  EXPECT_EQ(ui.shown[0].title, "年份错误");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(moment.year, before.year);

  // Supplies the time that the button clicked next puts into the controls.
  ui.now = *DateTime::FromParts(2024, 2, 10, 14, 30);
  QTest::mouseClick(dialog.SbtoNow, Qt::LeftButton);
  EXPECT_EQ(dialog.EdtYear->text(), "2024");
  EXPECT_EQ(dialog.cbos->currentIndex(), 14);
  QTest::mouseClick(dialog.Btncancel, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Now changed the controls alone; without OK the caller's moment keeps its values.
  EXPECT_EQ(moment.year, before.year);
  EXPECT_EQ(moment.hour, before.hour);
}

class ChartSettingsWindow : public ::testing::Test {
 protected:
  // Returns the file's text as it is, so the tests also compare key order and line ends.
  std::string Disk() { return test_support::ReadFixture(home_.File("skydat/set.ini")); }
  test_support::TempDir home_;
  // Initialised from home_, which therefore has to be declared before it.
  std::string dir_ = home_.path() + "/";
  test_support::ScriptedDialogs ui_;
};

TEST_F(ChartSettingsWindow, ConfirmWritesTheControls) {
  test_support::WriteFixture(home_.File("skydat/set.ini"), "[pan]\r\npos=3\r\nline=0\r\nbkcolor=255\r\n");
  TFrmSetPan dialog(dir_, ui_);
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("排盘设置"));
  EXPECT_EQ(dialog.Label1->text(), QString::fromUtf8("相位最大允许误差值(度)"));
  EXPECT_EQ(dialog.Edit1->text(), "3");
  EXPECT_TRUE(dialog.Edit1->isReadOnly());
  EXPECT_FALSE(dialog.ChkLine->isChecked());
  EXPECT_EQ(dialog.LabColor->size(), QSize(49, 49));
  EXPECT_EQ(test_support::UnnamedControls(&dialog), QStringList());

  QTest::mouseClick(dialog.UDownPos->down_button(), Qt::LeftButton);
  QTest::mouseClick(dialog.UDownPos->down_button(), Qt::LeftButton);
  // The value runs 3, 2, 1 and then stops, since 1 is the smallest orb the control allows.
  QTest::mouseClick(dialog.UDownPos->down_button(), Qt::LeftButton);  // stays at 1
  EXPECT_EQ(dialog.Edit1->text(), "1");
  // The picker's answer, set before the click that opens it. 0x00FFFF is the 65535 expected in the
  // file.
  ui_.picked_color = 0x00FFFF;
  QTest::mouseClick(dialog.Button1, Qt::LeftButton);
  // The picker opens on the colour read from the file, not on a default.
  EXPECT_EQ(ui_.color_presets, std::vector<std::uint32_t>{255u});
  dialog.ChkLine->click();
  QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Keys already in the file keep their places. The precise-houses and solar-time switches were
  // absent and unchecked, and OK does not add them.
  EXPECT_EQ(Disk(), "[pan]\r\npos=1\r\nline=1\r\nbkcolor=65535\r\n");
}

TEST_F(ChartSettingsWindow, ThePreciseHousesAndSolarTimeBoxesWriteTheirSwitches) {
  test_support::WriteFixture(home_.File("skydat/set.ini"), "[pan]\r\npos=5\r\n");
  TFrmSetPan dialog(dir_, ui_);
  EXPECT_FALSE(dialog.ChkPrecise->isChecked());
  EXPECT_FALSE(dialog.ChkSolarTime->isChecked());
  EXPECT_EQ(dialog.ChkPrecise->text(), QString::fromUtf8("精确宫位"));
  dialog.ChkPrecise->click();
  dialog.ChkSolarTime->click();
  QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
  // Missing keys are appended after pos: colour and line with their default values, then the two
  // switches, which were turned on.
  EXPECT_EQ(Disk(), "[pan]\r\npos=5\r\nbkcolor=16777215\r\nline=0\r\njingque=1\r\nzhenshi=1\r\n");
  // A second window on the same directory shows that the switches are read back as well as
  // written.
  TFrmSetPan again(dir_, ui_);
  EXPECT_TRUE(again.ChkPrecise->isChecked());
  EXPECT_TRUE(again.ChkSolarTime->isChecked());
}

TEST_F(ChartSettingsWindow, DefaultsThenCancelLeaveTheFile) {
  test_support::WriteFixture(home_.File("skydat/set.ini"), "[pan]\r\npos=3\r\nline=1\r\nbkcolor=255\r\n");
  const std::string before = Disk();
  TFrmSetPan dialog(dir_, ui_);
  QTest::mouseClick(dialog.Button2, Qt::LeftButton);
  // The button resets the controls to the defaults at once, but the file changes only on OK.
  EXPECT_EQ(dialog.Edit1->text(), "5");
  EXPECT_FALSE(dialog.ChkLine->isChecked());
  QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(Disk(), before);
}

}  // namespace
}  // namespace chengyao

#include <QDateEdit>
#include <QTreeWidget>

#include "chart/UntTransitEvents.h"
#include "chart/Zhanxing.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"

namespace chengyao {
namespace {

TEST(TransitEventsWindow, ListsTheSpansEventsAndOpensTheTransitOfARow) {
  test_support::TempDir home;
  RichTextBox text;
  RecordingCanvas canvas;
  MZhanXingEx engine(text, canvas, home.path() + "/");
  ASSERT_TRUE(engine.ComputeChart(GregorianBirth("事件", 1990, 5, 17, 14, 30, 119.3f, 26.08f)));
  test_support::ScriptedDialogs ui;
  // The test sets just the end date, so the start is the one the window chose when built; the
  // clock is set before that.
  ui.now = *DateTime::FromParts(2026, 7, 20, 9, 0);
  // The callback captures this list by reference, so it is declared ahead of the window.
  std::vector<TransitMoment> opened;
  TFrmTransitEvents dialog(engine.chart(), 8, ui, [&opened](const TransitMoment& m) { opened.push_back(m); });
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("行运事件"));
  EXPECT_EQ(test_support::UnnamedControls(&dialog), QStringList());
  dialog.DteTo->setDate(QDate(2026, 7, 31));
  // One more than Saturn's body number in the search, which is 6.
  dialog.CboBody->setCurrentIndex(7);  // 土星
  QTest::mouseClick(dialog.BtnSearch, Qt::LeftButton);
  // The click returns while the search is still running, and the button stays disabled until it
  // ends.
  EXPECT_TRUE(dialog.Searching());
  EXPECT_FALSE(dialog.BtnSearch->isEnabled());
  // Keeps processing events until the search has finished, for at most 20 seconds; reading the
  // list earlier could find it unfilled.
  QTRY_VERIFY_WITH_TIMEOUT(!dialog.Searching(), 20000);
  EXPECT_TRUE(dialog.BtnSearch->isEnabled());
  ASSERT_GE(dialog.LstEvents->topLevelItemCount(), 1);
  QTreeWidgetItem* station = nullptr;
  for (int i = 0; i < dialog.LstEvents->topLevelItemCount(); ++i) {
    // Column 2 holds the event's text and column 0 its date and time.
    if (dialog.LstEvents->topLevelItem(i)->text(2) == QString::fromUtf8("土星停滞转逆行")) {
      station = dialog.LstEvents->topLevelItem(i);
    }
  }
  // Stops the test here, before a null row is used below.
  ASSERT_NE(station, nullptr);
  EXPECT_EQ(station->text(0), "2026-07-27 03:58");
  dialog.LstEvents->setCurrentItem(station);
  QTest::keyClick(dialog.LstEvents, Qt::Key_Return);
  // Return on the current row calls the callback once, before keyClick comes back, with the moment
  // of that row.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].day, 27);
  EXPECT_EQ(opened[0].hour, 3);
  EXPECT_EQ(opened[0].minute, 58);
  // A backwards span is refused with its message and keeps the list.
  const int rows = dialog.LstEvents->topLevelItemCount();
  dialog.DteTo->setDate(QDate(2026, 1, 1));
  QTest::mouseClick(dialog.BtnSearch, Qt::LeftButton);
  EXPECT_EQ(ui.LastText(), "结束日期不能早于开始日期");
  // The refusal comes before the list is cleared, so the earlier results remain.
  EXPECT_EQ(dialog.LstEvents->topLevelItemCount(), rows);
}

}  // namespace
}  // namespace chengyao

#include <QSpinBox>

#include "chart/UntBirthTime.h"

namespace chengyao {
namespace {

TEST(BirthTimeWindow, AnswersTheThreeQuestionsForAChartOfThe1988Summer) {
  test_support::TempDir home;
  BirthRecord birth = GregorianBirth("夏至", 1988, 7, 1, 10, 30, 116.4f, 39.9f);
  birth.province = 1;  // 北京市
  // The mode is Off, yet the window still reports that summer time was in force and gives 09:30,
  // an hour before the clock time of 10:30.
  const DaylightSavingDecision dst = ApplyDaylightSaving(birth, DstMode::Off).value();
  TFrmBirthTime dialog(birth, dst, home.path() + "/");
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("出生时间核对"));
  EXPECT_EQ(test_support::UnnamedControls(&dialog), QStringList());
  EXPECT_TRUE(dialog.LabDst->text().contains(QString::fromUtf8("出生时正实行夏令时，标准时间为 1988-07-01 09:30")))
      << dialog.LabDst->text().toStdString();
  EXPECT_TRUE(dialog.LabSolar->text().contains(QString::fromUtf8("标准时间: 1988-07-01 09:30")))
      << dialog.LabSolar->text().toStdString();
  // Local mean time runs 4 minutes a degree from the zone's meridian at 120° E: 116.4 is 3.6
  // degrees west, or 14.4 minutes, and 09:30 less that is 09:15 with the seconds cut off.
  EXPECT_TRUE(dialog.LabSolar->text().contains(QString::fromUtf8("地方平太阳时: 1988-07-01 09:15")));
  const int within30 = dialog.LstChanges->topLevelItemCount();
  EXPECT_GE(within30, 1);
  // Changing the value runs the scan again before setValue returns, so the new rows can be counted
  // on the next line.
  dialog.SpnWindow->setValue(120);
  EXPECT_GT(dialog.LstChanges->topLevelItemCount(), within30);
  // The hour pillar turns at 11:00.
  bool hour_pillar = false;
  for (int i = 0; i < dialog.LstChanges->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = dialog.LstChanges->topLevelItem(i);
    if (row->text(2) == QString::fromUtf8("时柱") && row->text(0) == "1988-07-01 11:00") hour_pillar = true;
  }
  EXPECT_TRUE(hour_pillar);
}

// A scan that runs out of the engine's years still answers for the birth
// itself; a birth the engine refuses shows why in place of the answers.
TEST(BirthTimeWindow, AFailedScanOrChartShowsTheEnginesReason) {
  test_support::TempDir home;
  // Half an hour later the hour of 23:00 already counts as 2051.
  BirthRecord edge = GregorianBirth("末", 2050, 12, 31, 22, 50, 120.0f, 30.0f);
  const DaylightSavingDecision edge_dst = ApplyDaylightSaving(edge, DstMode::Off).value();
  TFrmBirthTime scan_fails(edge, edge_dst, home.path() + "/");
  // When the scan fails, its reason takes the place of the rows as a single item in column 0.
  ASSERT_EQ(scan_fails.LstChanges->topLevelItemCount(), 1);
  EXPECT_EQ(scan_fails.LstChanges->topLevelItem(0)->text(0),
            QString::fromUtf8("时间越界：23时起农历已算作次日（公历2051年1月1日），超出1900-2050年；"
                              "最晚可排2050年12月31日22时59分"));
  EXPECT_TRUE(scan_fails.LabSolar->text().contains(QString::fromUtf8("标准时间: 2050-12-31 22:50")))
      << scan_fails.LabSolar->text().toStdString();

  BirthRecord late = GregorianBirth("晚", 2051, 6, 1, 12, 0, 120.0f, 30.0f);
  // The daylight-saving decision must have a value even for a year the engine refuses, because the
  // window cannot be built without one.
  const DaylightSavingDecision late_dst = ApplyDaylightSaving(late, DstMode::Off).value();
  TFrmBirthTime chart_fails(late, late_dst, home.path() + "/");
  // With no chart at all the reason goes into the daylight-saving label and the solar-time label
  // stays empty.
  EXPECT_EQ(chart_fails.LabDst->text(), QString::fromUtf8("时间越界，年份在1900-2050之间"));
  EXPECT_TRUE(chart_fails.LabSolar->text().isEmpty());
}

}  // namespace
}  // namespace chengyao
