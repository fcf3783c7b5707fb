// Pictures of the dialogs and tool windows for docs/screenshots/, taken by
// scripts/screenshots.sh under Xvfb. Without CHENGYAO_SCREENSHOT_DIR the
// tests are skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "chart/UntBirthTime.h"
#include "chart/UntLiuN.h"
#include "chart/UntTransitEvents.h"
#include "chart/Zhanxing.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"
#include "chart/UntSetPan.h"
#include "places/UntDiLi.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempDir.h"
#include "tools/BloodType.h"
#include "tools/UntWnl.h"
#include "tools/UntXue.h"

namespace chengyao {
namespace {

// Opens the dialogs and tool windows with fixed data and saves each picture as a PNG. SetUp
// chooses the output folder, or skips the test when none is given, then puts the project's place
// table into a temporary home and fixes the clock. Each test builds its window from that data and
// hands it to Take, which shows it, waits and saves. The fixed births and dates keep the contents
// the same from run to run.
class DialogScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("CHENGYAO_SCREENSHOT_DIR");
    if (dir_.isEmpty()) GTEST_SKIP() << "CHENGYAO_SCREENSHOT_DIR not set";
    QDir().mkpath(dir_);
    test_support::WriteFixture(home_.File("skydat/dili.ini"),
                          test_support::ReadFixture(test_support::SourceDir() + "/data/skydat/dili.ini"));
    ui_.now = *DateTime::FromParts(2024, 2, 10, 14, 30);
  }
  // Shows the window, lets it settle, and saves what it shows.
  void Take(QWidget* window, const char* name) {
    window->show();
    // A failed ASSERT leaves only Take, not the test that called it, so the lines after the call
    // still run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(150);
    EXPECT_TRUE(window->grab().save(dir_ + "/" + name + ".png")) << name;
  }
  QString dir_;
  test_support::TempDir home_;
  // Members are initialised in the order of declaration, so this must stay below `home_`, whose
  // path it reads.
  std::string home_dir_ = home_.path() + "/";
  test_support::ScriptedDialogs ui_;
};

TEST_F(DialogScreenshots, TransitTime) {
  TransitMoment moment{2024, 2, 10, 14, 30, 8, ""};
  TFrmLiuNian dialog(moment, ui_);
  Take(&dialog, "transit-time");
}

// A summer birth of 1988 in 北京, when China kept daylight saving time.
TEST_F(DialogScreenshots, BirthTimeCheck) {
  BirthRecord birth = GregorianBirth("夏至", 1988, 7, 1, 10, 30, 116.4f, 39.9f);
  birth.province = 1;
  const DaylightSavingDecision dst = ApplyDaylightSaving(birth, DstMode::Off).value();
  TFrmBirthTime dialog(birth, dst, home_dir_);
  Take(&dialog, "birth-time-check");
}

TEST_F(DialogScreenshots, TransitEvents) {
  RichTextBox text;
  RecordingCanvas canvas;
  MZhanXingEx engine(text, canvas, home_dir_);
  ASSERT_TRUE(engine.ComputeChart(GregorianBirth("行运", 1990, 5, 17, 14, 30, 119.3f, 26.08f)));
  ui_.now = *DateTime::FromParts(2026, 7, 1, 9, 0);
  TFrmTransitEvents dialog(engine.chart(), 8, ui_, [](const TransitMoment&) {});
  dialog.CboBody->setCurrentIndex(6);  // 木星
  dialog.BtnSearchClick();
  // The search goes on after BtnSearchClick returns. This line keeps handling events until it
  // ends, for at most 20 seconds; a picture taken sooner could show an unfinished list.
  QTRY_VERIFY_WITH_TIMEOUT(!dialog.Searching(), 20000);
  Take(&dialog, "transit-events");
}

TEST_F(DialogScreenshots, ChartSettings) {
  TFrmSetPan dialog(home_dir_, ui_);
  Take(&dialog, "chart-settings");
}

TEST_F(DialogScreenshots, PlaceEditor) {
  TFrmDiLi dialog(home_dir_, ui_);
  Take(&dialog, "place-editor");
}

TEST_F(DialogScreenshots, PerpetualCalendar) {
  QPointer<TFrmWnl> ref;
  TFrmWnl* window = ShowPerpetualCalendar(ref, ui_, nullptr);
  Take(window, "perpetual-calendar");
  window->close();
}

TEST_F(DialogScreenshots, BloodTest) {
  TFrmXue dialog;
  dialog.Rdodown->click();
  dialog.one->button(kBloodAB)->click();
  dialog.tow->button(kBloodO)->click();
  dialog.BtnisClick();
  Take(&dialog, "blood-test");
  // The same dialog is used again with both blood types still chosen, so only the kind of answer
  // differs between the two pictures.
  dialog.Rdoxing->click();
  dialog.BtnisClick();
  Take(&dialog, "blood-test-personality");
}

}  // namespace
}  // namespace chengyao
