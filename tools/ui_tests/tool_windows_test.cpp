/*
 * Drives the blood test dialog and the calendar window through clicks, key presses and a few
 * direct calls, and reads the results back from the widgets. The calendar tests open their window
 * with ShowPerpetualCalendar, which keeps it in a QPointer, while scripted dialogs supply the
 * clock and collect the messages. Closing only posts the deletion, so these tests end by closing
 * the window and sending the deferred deletes themselves.
 */
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "platform/RecordingCanvas.h"
#include "platform/UntUpDown.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/UiChecks.h"
#include "tools/BloodType.h"
#include "tools/UntWnl.h"
#include "tools/UntXue.h"

namespace chengyao {
namespace {

// Choosing a mode renames the groups at once, but the answer changes only with the button, which
// uses the mode and the two types chosen at that moment.
TEST(BloodTestWindow, ModesRenameTheGroupsAndTheButtonAnswers) {
  TFrmXue dialog;
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("血型测试"));
  EXPECT_TRUE(dialog.Rdoxing->isChecked());
  EXPECT_EQ(dialog.Rgroupone->title(), QString::fromUtf8("自己血型"));
  EXPECT_EQ(dialog.Rdoisxue->toolTip(), QString::fromUtf8("检测俩人能否互相输血"));
  EXPECT_EQ(test_support::UnnamedControls(&dialog), QStringList());

  dialog.Rdodown->click();
  EXPECT_EQ(dialog.Rgroupone->title(), QString::fromUtf8("父亲血型"));
  EXPECT_EQ(dialog.Rgrouptow->title(), QString::fromUtf8("母亲血型"));
  // The button ids are the blood type numbers, so the constants pick the items directly.
  dialog.one->button(kBloodAB)->click();
  dialog.tow->button(kBloodO)->click();
  QTest::mouseClick(dialog.Btnis, Qt::LeftButton);
  EXPECT_EQ(dialog.Memo1->toPlainText(),
            QString::fromUtf8("★子女可能血型:A型,B型。\n\n▲子女不可能血型:AB型,O型。"));

  dialog.Rdoisxue->click();  // renames only; the answer stays
  EXPECT_EQ(dialog.Rgroupone->title(), QString::fromUtf8("献血者"));
  EXPECT_NE(dialog.Memo1->toPlainText().indexOf(QString::fromUtf8("子女")), -1);
  dialog.one->button(kBloodO)->click();
  dialog.tow->button(kBloodAB)->click();
  QTest::mouseClick(dialog.Btnis, Qt::LeftButton);
  EXPECT_EQ(dialog.Memo1->toPlainText(), QString::fromUtf8("★匹配成功:O型可以输给AB型!"));

  dialog.Rdoxing->click();
  // The second group is not touched here: it still holds AB from the transfusion question, because
  // a change of mode keeps the chosen types. The expected pair is therefore A and AB.
  dialog.one->button(kBloodA)->click();
  QTest::mouseClick(dialog.Btnis, Qt::LeftButton);
  EXPECT_EQ(dialog.Memo1->toPlainText(), QString::fromStdString(ShowPersonality(kBloodA, kBloodAB)));
}

// Holds the clock and the message log for the calendar tests. The window works with ui_, so it has
// to be deleted before the fixture ends.
class CalendarWindow : public ::testing::Test {
 protected:
  // The clock must be set before a window opens, since its first month, day and hour come from it.
  void SetUp() override { ui_.now = *DateTime::FromParts(2024, 2, 10, 14, 30); }
  test_support::ScriptedDialogs ui_;
};

TEST_F(CalendarWindow, OpensOnTodayModelessOnTopAndNamed) {
  // Becomes null by itself when the window is deleted, and the next call then makes a new one.
  QPointer<TFrmWnl> ref;
  TFrmWnl* window = ShowPerpetualCalendar(ref, ui_, nullptr);
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8("澄曜万年历"));
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(window->minimumSize(), window->maximumSize());  // not resizable
  EXPECT_EQ(window->labtitle->text(), QString::fromUtf8("2024年2月"));
  EXPECT_EQ(window->labxiao->text(), QString::fromUtf8("龙年"));
  EXPECT_EQ(window->memgz->toPlainText(), QString::fromUtf8("甲辰年\n丙寅月\n甲辰日\n辛未时"));
  EXPECT_TRUE(window->memjie1->toPlainText().startsWith(QString::fromUtf8("立春4日")));
  EXPECT_TRUE(window->memjie2->toPlainText().startsWith(QString::fromUtf8("雨水")));
  EXPECT_TRUE(window->chkjq->isChecked());
  EXPECT_EQ(window->Img1->size(), QSize(450, 330));
  EXPECT_EQ(window->Img1->marker(), QRect(5 * 64, 2 * 47, 64, 47));
  EXPECT_EQ(test_support::UnnamedControls(window), QStringList());

  // A second command shows the same window, also out of the task bar.
  window->showMinimized();
  EXPECT_EQ(ShowPerpetualCalendar(ref, ui_, nullptr), window);
  EXPECT_FALSE(window->isMinimized());
  // Esc closes it like the close button.
  QTest::keyClick(window->chkjq, Qt::Key_Escape);
  // No event loop runs here, and deferred deletes wait for one, so they are sent by hand. Without
  // this the pointer would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(ref.isNull());
  window = ShowPerpetualCalendar(ref, ui_, nullptr);
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(ref.isNull());
  TFrmWnl* again = ShowPerpetualCalendar(ref, ui_, nullptr);
  // Comparing with the former pointer would prove nothing, as a new window may be given the same
  // address.
  EXPECT_NE(again, nullptr);
  again->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CalendarWindow, ClicksNavigationAndMessages) {
  QPointer<TFrmWnl> ref;
  TFrmWnl* window = ShowPerpetualCalendar(ref, ui_, nullptr);
  // The 29th of February 2024: Thursday of the fifth week.
  QTest::mouseClick(window->Img1, Qt::LeftButton, {}, QPoint(3 * 64 + 30, 5 * 47 + 20));
  // List indices start at 0, so the 29th is 28.
  EXPECT_EQ(window->cbod->currentIndex(), 28);
  EXPECT_EQ(window->Img1->marker().topLeft(), QPoint(3 * 64, 5 * 47));
  QTest::mouseClick(window->Img1, Qt::LeftButton, {}, QPoint(30, 20));  // header: nothing
  // This point is the second of February, column 4 of the first week: 4 - 3 + 1 = 2. The right
  // button must not choose it.
  QTest::mouseClick(window->Img1, Qt::RightButton, {}, QPoint(4 * 64 + 30, 1 * 47 + 20));
  EXPECT_EQ(window->cbod->currentIndex(), 28);
  // The arrow moves by a week, from the 29th to the 22nd, which is index 21.
  QTest::keyClick(window->Img1, Qt::Key_Up);
  EXPECT_EQ(window->cbod->currentIndex(), 21);

  QTest::keyClick(window->cbom, Qt::Key_Down);  // the keyboard changes a list as the mouse does
  EXPECT_EQ(window->labtitle->text(), QString::fromUtf8("2024年3月"));
  QTest::keyClick(window->cbom, Qt::Key_Up);
  // The list is back on February, so this button steps forward to March and also puts the day on
  // the first.
  QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(window->labtitle->text(), QString::fromUtf8("2024年3月"));
  EXPECT_EQ(window->cbod->currentIndex(), 0);
  QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
  // Two steps back from March end in January.
  QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
  EXPECT_EQ(window->labtitle->text(), QString::fromUtf8("2024年1月"));

  // 31 April: the message; the picture and texts stay.
  window->cbom->setCurrentIndex(3);
  window->cbod->setCurrentIndex(30);
  // Read after both lists are set and before ListChange, so the comparison covers just the refused
  // call.
  const QString title = window->labtitle->text();
  window->ListChange();
  EXPECT_EQ(ui_.LastText(), "不存在这个日期，请重新输入！");
  EXPECT_EQ(ui_.shown.back().title, "日期不对");
  EXPECT_EQ(window->labtitle->text(), title);

  window->EdtYear->setText("1899");
  // Return checks the year on entry and titles the message "错误"; a redraw that meets the same year
  // says "年份不对".
  QTest::keyClick(window->EdtYear, Qt::Key_Return);
  EXPECT_EQ(ui_.shown.back().title, "错误");
  window->EdtYear->setText("1949");
  window->cbom->setCurrentIndex(9);
  window->cbod->setCurrentIndex(0);
  // Return redraws with the year and both lists together, so they are set first. The third line of
  // the memo is the day pillar.
  QTest::keyClick(window->EdtYear, Qt::Key_Return);
  EXPECT_EQ(window->memgz->toPlainText().split('\n').value(2), QString::fromUtf8("甲子日"));

  // The arrow button redraws without Return, and the month stays October.
  QTest::mouseClick(window->UdYear->up_button(), Qt::LeftButton);
  EXPECT_EQ(window->EdtYear->text(), "1950");
  EXPECT_EQ(window->labtitle->text(), QString::fromUtf8("1950年10月"));
  window->chkjq->click();
  // The box starts checked, so one click switches the months from solar terms to lunar months.
  EXPECT_FALSE(window->calendar().controls().months_at_terms);

  ui_.now = *DateTime::FromParts(2060, 5, 6, 7, 8);
  // Reads the clock again and limits the year as on opening: 2060 becomes 2050, while May is kept.
  QTest::mouseClick(window->sbtnnow, Qt::LeftButton);
  EXPECT_EQ(window->EdtYear->text(), "2050");
  EXPECT_EQ(window->labtitle->text(), QString::fromUtf8("2050年5月"));
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CalendarWindow, TheGridOnTheRecordingCanvasMatchesTheLayout) {
  QPointer<TFrmWnl> ref;
  TFrmWnl* window = ShowPerpetualCalendar(ref, ui_, nullptr);
  // Refers to the window's own layout, so it may be used only while the window exists.
  const MonthLayout& month = window->calendar().view().month;
  RecordingCanvas canvas(450, 330);
  DrawMonthGrid(canvas, month);
  const auto texts = canvas.Only("TextOut");
  ASSERT_EQ(texts.size(), 7u + 2u * month.days.size());
  for (size_t d = 0; d < month.days.size(); ++d) {
    // The seven weekday names come first, then the upper and lower text of each day.
    EXPECT_EQ(texts[7 + 2 * d].text, month.days[d].upper);
    EXPECT_EQ(texts[7 + 2 * d].font_color, month.days[d].color);
    EXPECT_EQ(texts[8 + 2 * d].text, month.days[d].lower);
  }
  // The shown picture: the window's colour, and the chosen day in green.
  const QImage shown = window->Img1->Shown();
  const qreal r = shown.devicePixelRatio();  // 2 on a high-density screen
  // Takes picture coordinates and scales them to image pixels: with a ratio of 2 the point (326,
  // 100) is read at (652, 200).
  auto at = [&shown, r](int x, int y) { return shown.pixelColor(int(x * r), int(y * r)); };
  EXPECT_EQ(at(2, 2), QColor(255, 255, 200));
  // Six pixels in from the corner of the tenth's cell, clear of its edge.
  const QColor marked = at(5 * 64 + 6, 2 * 47 + 6);
  // Asks only that green prevails, not for an exact shade. The plain background fails this, since
  // its red equals its green.
  EXPECT_GT(marked.green(), marked.red());
  EXPECT_GT(marked.green(), marked.blue());
  EXPECT_EQ(at(4 * 64 + 6, 2 * 47 + 6), QColor(255, 255, 200));  // the ninth: unmarked
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace chengyao
