// The windows of the other subsystems as the main window opens them from
// its menus and buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QCheckBox>
#include <QTreeWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <deque>

#include "app/UntMain.h"
#include "chart/UntBirthTime.h"
#include "chart/UntLiuN.h"
#include "chart/UntTransitEvents.h"
#include "chart/UntSetPan.h"
#include "chart/Zhanxing.h"
#include "places/UntDiLi.h"
#include "platform/Gbk.h"
#include "platform/UntUpDown.h"
#include "platform/testing/TempDir.h"
#include "tools/UntWnl.h"
#include "tools/UntXue.h"

namespace chengyao {
namespace {

// Records every box and answers questions from a queue (Yes when empty);
// save dialogs answer from their own queue, other file dialogs are cancelled.
class ScriptedServices final : public MainWindowServices {
 public:
  // The window takes ownership of the services object, so a test could not reach it afterwards.
  // This state stays with the fixture instead and the services hold only a reference to it, which
  // means it must outlive the window.
  struct Shared {
    std::vector<MessageBoxRequest> boxes;
    std::deque<BoxAnswer> answers;
    // The clock that Now() reports. The calendar tests rest on its month: they expect the title
    // 2024年2月 and an event of February 2024, so another date here means other expectations there.
    DateTime now = *DateTime::FromParts(2024, 2, 10, 14, 30);
    std::deque<FileChoice> saves;
    std::vector<QString> save_titles;
  };
  explicit ScriptedServices(Shared& shared) : s_(shared) {}

  // The request is recorded before an answer is chosen, so refusals and questions both show up in
  // `boxes`. An Ok box returns at once and leaves the queue alone; a box with a choice uses up one
  // queued answer, front first.
  BoxAnswer ShowBox(QWidget*, const MessageBoxRequest& box) override {
    s_.boxes.push_back(box);
    if (box.buttons == BoxButtons::Ok) return BoxAnswer::Ok;
    if (s_.answers.empty()) return BoxAnswer::Yes;
    BoxAnswer a = s_.answers.front();
    s_.answers.pop_front();
    return a;
  }
  void ShowPlain(QWidget*, const std::string& text) override { s_.boxes.push_back({text, "", BoxIcon::None}); }
  DateTime Now() override { return s_.now; }
  // The title is recorded even when the queue is empty and the dialog counts as cancelled.
  // `save_titles` therefore counts requests, not files, and an empty list proves that a command
  // never got as far as asking for a name.
  std::optional<FileChoice> AskSaveFile(QWidget*, const FileDialogRequest& request) override {
    s_.save_titles.push_back(request.title);
    if (s_.saves.empty()) return std::nullopt;
    FileChoice choice = s_.saves.front();
    s_.saves.pop_front();
    return choice;
  }
  std::optional<FileChoice> AskOpenFile(QWidget*, const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> AskFolder(QWidget*, const QString&) override { return std::nullopt; }
  bool AskPrint(QWidget*, QPrinter&) override { return false; }
  std::optional<QFont> AskFont(QWidget*, const QFont&) override { return std::nullopt; }
  // Unlike the other choosers here, which cancel, this one gives an answer, so the settings dialog
  // has a colour to store.
  std::optional<QColor> AskColor(QWidget*, const QColor&) override { return QColor(255, 255, 0); }
  std::optional<QString> AskText(QWidget*, const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  bool OpenUrl(const QUrl&) override { return true; }
  bool StartProgram(const QString&, const QStringList&) override { return true; }

 private:
  Shared& s_;
};

// Runs `inspect` on the modal dialog the next command opens, then closes it
// with `accept` or not.
template <class Dialog>
void OnNextModal(std::function<void(Dialog&)> inspect, bool* seen) {
  // Call this before the command that opens the dialog. The command blocks in the dialog's event
  // loop, and that loop is what runs the zero-delay timer. `inspect` is copied into the lambda,
  // but `seen` is a bare pointer and must still be valid when the timer fires.
  QTimer::singleShot(0, [inspect, seen] {
    // The cast gives null both when nothing modal is open and when the open window is of another
    // class, so `seen` ends up false in either case.
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    *seen = dialog != nullptr;
    if (!dialog) {
      // A modal window of the wrong class still has to be closed, or the command that opened it
      // would not return and the test would hang.
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    inspect(*dialog);
    // `inspect` may already have closed the dialog by confirming it. Only a dialog still on show
    // is cancelled, so a result given by `inspect` is kept.
    if (dialog->isVisible()) dialog->reject();
  });
}

// Gives each test a shown main window over its own temporary home. `window_` is declared last and
// so destroyed first, before `shared_`, which its services refer to, and before the folder of
// `home_` goes away.
class DesktopWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The variable and the place table come before the window, because the constructor is given no
    // folder: the environment is how the test points it at the temporary home.
    qputenv("CHENGYAO_HOME", QByteArray::fromStdString(home_.path()));
    // One province with two cities, stored as GBK. The place editor test counts on this: the city
    // it adds becomes the third entry, at index 2.
    test_support::WriteFixture(home_.File("skydat/dili.ini"),
                          *Utf8ToGbk("[福建省]\r\n福州市=119:18*26:5\r\n厦门市=118:5*24:29\r\n"));
    window_ = std::make_unique<TFrmMain>(nullptr, std::make_unique<ScriptedServices>(shared_));
    window_->show();
  }
  // The window is closed and destroyed while the variable still names the temporary home, so
  // anything looked up during closing resolves to that folder.
  void TearDown() override {
    window_->close();
    window_.reset();
    qunsetenv("CHENGYAO_HOME");
  }
  BirthRecord Birth() const { return GregorianBirth("测试", 1990, 5, 17, 14, 30, 119.3f, 26.08f); }
  std::string SetIni() { return test_support::ReadFixture(home_.File("skydat/set.ini")); }

  test_support::TempDir home_;
  ScriptedServices::Shared shared_;
  std::unique_ptr<TFrmMain> window_;
};

TEST_F(DesktopWindows, EveryToolCommandIsEnabled) {
  for (MainCommand c : {MainCommand::BloodTest, MainCommand::PlaceEditor, MainCommand::PerpetualCalendar,
                        MainCommand::ChartSettings}) {
    EXPECT_TRUE(window_->HasCommand(c)) << static_cast<int>(c);
  }
  EXPECT_TRUE(window_->mnuT_xue->isEnabled());
  EXPECT_TRUE(window_->mnuT_dili->isEnabled());
  EXPECT_TRUE(window_->mnuT_wnl->isEnabled());
  EXPECT_TRUE(window_->Omnusetcan->isEnabled());
}

TEST_F(DesktopWindows, BloodTestOpensFromItsMenu) {
  bool seen = false;
  OnNextModal<TFrmXue>([](TFrmXue& d) { EXPECT_EQ(d.windowTitle(), QString::fromUtf8("血型测试")); }, &seen);
  window_->mnuT_xue->trigger();
  EXPECT_TRUE(seen);
}

TEST_F(DesktopWindows, TransitDialogFromTheButtonAfterAChart) {
  window_->SbtoZw_liu->click();  // no chart yet: the refusal, no dialog
  ASSERT_FALSE(shared_.boxes.empty());
  EXPECT_EQ(shared_.boxes.back().text, "请先排一个本命盘。");
  ASSERT_TRUE(window_->ShowNatalChart(Birth()));

  // Cancelled: the moment and the picture stay.
  const TransitMoment before = window_->transit_moment();
  // A deep copy, so that later drawing by the window cannot alter the picture the comparisons
  // below rely on.
  const QImage natal = window_->ChartImage().copy();
  bool seen = false;
  // The year is typed but the dialog is not confirmed, so OnNextModal rejects it. That is the
  // cancel path, and 2000 must not reach the window's moment.
  OnNextModal<TFrmLiuNian>([](TFrmLiuNian& d) { d.EdtYear->setText("2000"); }, &seen);
  window_->SbtoZw_liu->click();
  EXPECT_TRUE(seen);
  EXPECT_EQ(window_->transit_moment().year, before.year);
  EXPECT_EQ(window_->engine()->mode(), ChartMode::Natal);
  EXPECT_EQ(window_->ChartImage(), natal);

  // Confirmed: the moment is written and the transit ring drawn.
  OnNextModal<TFrmLiuNian>(
      [](TFrmLiuNian& d) {
        d.EdtYear->setText("2020");
        // The list counts from 0, so index 5 is the sixth month, checked as month 6 below.
        d.cbom->setCurrentIndex(5);
        d.BtnokClick();
      },
      &seen);
  window_->SbtoZw_liu->click();
  EXPECT_TRUE(seen);
  EXPECT_EQ(window_->transit_moment().year, 2020);
  EXPECT_EQ(window_->transit_moment().month, 6);
  EXPECT_EQ(window_->engine()->mode(), ChartMode::Transit);
  EXPECT_NE(window_->ChartImage(), natal);
}

TEST_F(DesktopWindows, ChartSettingsWriteTheFileAndLeaveTheChartOnShow) {
  ASSERT_TRUE(window_->ShowNatalChart(Birth()));
  const QImage natal = window_->ChartImage().copy();
  bool seen = false;
  OnNextModal<TFrmSetPan>(
      [](TFrmSetPan& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("排盘设置"));
        d.Button1Click();  // the colour dialog answers yellow
        d.BitBtn2Click();
      },
      &seen);
  window_->Omnusetcan->trigger();
  EXPECT_TRUE(seen);
  // The yellow answer as one number with red in the lowest byte: 255 + 255 * 256 + 0 * 65536 =
  // 65535.
  EXPECT_NE(SetIni().find("bkcolor=65535"), std::string::npos) << SetIni();
  EXPECT_EQ(window_->ChartImage(), natal);  // shows with the next chart
  ASSERT_TRUE(window_->ShowNatalChart(Birth()));
  EXPECT_EQ(window_->engine()->settings().background_color, 65535u);
}

TEST_F(DesktopWindows, ThePanelsCityListFollowsTheEditedTable) {
  bool seen = false;
  OnNextModal<TFrmDiLi>(
      [](TFrmDiLi& d) {
        d.LedtShiName->setText(QString::fromUtf8("泉州市"));
        // Degrees and minutes go into separate fields. 118 and 35 must come back on the panel
        // joined as 118:35, and 24 and 56 as 24:56.
        d.LedtJingDu->setText("118");
        d.LedtJingFen->setText("35");
        d.LedtWeiDu->setText("24");
        d.LedtWeiFen->setText("56");
        d.BtoAddClick();
        d.accept();
      },
      &seen);
  window_->mnuT_dili->trigger();
  EXPECT_TRUE(seen);
  ASSERT_FALSE(shared_.boxes.empty());
  EXPECT_EQ(shared_.boxes.back().text, "完成");
  // The index is set first and the handler called after it, so that the handler finds the new
  // selection. The same order is used for the city below.
  window_->cbodiZ->setCurrentIndex(0);
  window_->cbodiZClick();
  ASSERT_EQ(window_->cbodiC->count(), 3);
  EXPECT_EQ(window_->cbodiC->itemText(2), QString::fromUtf8("泉州市"));
  window_->cbodiC->setCurrentIndex(2);
  window_->cbodiCClick();
  EXPECT_EQ(window_->ledtjing->text(), "118:35");
  EXPECT_EQ(window_->ledtwei->text(), "24:56");
}

TEST_F(DesktopWindows, OnePerpetualCalendarThatOutlivesChartRequests) {
  window_->mnuT_wnl->trigger();
  // The search covers children of the main window, so a count of 1 shows both that the calendar
  // belongs to it and, after the second trigger, that the open calendar was used again instead of
  // a new one being made.
  QList<TFrmWnl*> calendars = window_->findChildren<TFrmWnl*>();
  ASSERT_EQ(calendars.size(), 1);
  TFrmWnl* calendar = calendars[0];
  EXPECT_TRUE(calendar->isVisible());
  EXPECT_FALSE(calendar->isModal());
  EXPECT_EQ(calendar->labtitle->text(), QString::fromUtf8("2024年2月"));  // the services' clock

  ASSERT_TRUE(window_->ShowNatalChart(Birth()));
  window_->mnuT_wnl->trigger();
  EXPECT_EQ(window_->findChildren<TFrmWnl*>().size(), 1);
  EXPECT_TRUE(calendar->isVisible());

  calendar->cbom->setCurrentIndex(3);
  // Both lists count from 0: index 3 is April and index 30 is day 31.
  calendar->cbod->setCurrentIndex(30);
  calendar->ListChange();  // 31 April: the message comes through the main window's services
  EXPECT_EQ(shared_.boxes.back().text, "不存在这个日期，请重新输入！");
  EXPECT_EQ(shared_.boxes.back().title, "日期不对");

  calendar->close();
  // Qt holds back deferred deletions until control returns to an event loop, which does not happen
  // inside a test body. They are delivered by hand here; otherwise the closed calendar would still
  // be found as a child.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_->findChildren<TFrmWnl*>().isEmpty());
  window_->mnuT_wnl->trigger();
  EXPECT_EQ(window_->findChildren<TFrmWnl*>().size(), 1);
}

TEST_F(DesktopWindows, TheCalendarMarksTheDaysOfTheChartsTransitEvents) {
  window_->mnuT_wnl->trigger();
  // value(0) gives a null pointer for an empty list, so a calendar that did not open fails the
  // next check instead of ending the program.
  TFrmWnl* calendar = window_->findChildren<TFrmWnl*>().value(0);
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(calendar->calendar().NotesOf(10).empty());  // no chart yet
  ASSERT_TRUE(window_->ShowNatalChart(Birth()));
  // February 2024 (the services' clock): the Sun enters Pisces on the 19th.
  const std::vector<std::string> notes = calendar->calendar().NotesOf(19);
  bool pisces = false;
  for (const std::string& line : notes) pisces = pisces || line.find("太阳进入双鱼座") != std::string::npos;
  EXPECT_TRUE(pisces) << notes.size();
  calendar->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A summer birth of 1988 in 北京, when China kept daylight saving time.
PanelInput SummerOf1988() {
  // The list fields count from 0: month index 6 is July and day index 0 the first, while hour and
  // minute stand for themselves. The birth is thus 1 July 1988, 10:30 by the clock, with its
  // coordinates as typed text in degrees and minutes.
  PanelInput in;
  in.year_text = "1988";
  in.month_index = 6;
  in.day_index = 0;
  in.hour_index = 10;
  in.minute_index = 30;
  in.name = "夏至";
  in.province = 1;
  in.longitude_text = "116:24";
  in.latitude_text = "39:54";
  return in;
}

TEST_F(DesktopWindows, ADaylightSavingBirthIsNoticedAndCorrectedOnlyWhenAsked) {
  window_->WritePanel(SummerOf1988(), 88);
  window_->UpdateDaylightSavingNotice();
  // isVisibleTo asks whether the label would show whenever the window does, so the result does not
  // depend on the state of the window itself.
  EXPECT_TRUE(window_->LabDst->isVisibleTo(window_.get()));
  EXPECT_FALSE(window_->ChkDst->isChecked());
  window_->BtnpaiClick();
  ASSERT_TRUE(window_->chart_ready());
  EXPECT_EQ(window_->engine()->gregorian_date().hour, 10);  // as typed
  EXPECT_TRUE(window_->daylightSaving().check.in_force);
  // Noticing and applying are separate facts. With the box unchecked, `in_force` is true while
  // `applied` stays false and the hour remains 10.
  EXPECT_FALSE(window_->daylightSaving().applied);
  window_->ChkDst->setChecked(true);
  window_->BtnpaiClick();
  // One hour comes off: 10 becomes 9. Only the chart's date is corrected; the case still holds 10,
  // as the check two lines down requires.
  EXPECT_EQ(window_->engine()->gregorian_date().hour, 9);  // standard time
  EXPECT_TRUE(window_->daylightSaving().applied);
  EXPECT_EQ(window_->current_case().hour, 10);  // the case keeps the time as typed

  PanelInput winter = SummerOf1988();
  // Index 11 is December, outside the daylight saving period, so the notice shown for July has to
  // disappear.
  winter.month_index = 11;
  window_->WritePanel(winter, 88);
  window_->UpdateDaylightSavingNotice();
  EXPECT_FALSE(window_->LabDst->isVisibleTo(window_.get()));
}

TEST_F(DesktopWindows, TheToolsMenuOpensTheTransitEventsAndTheBirthTimeCheck) {
  EXPECT_TRUE(window_->mnuT_events->isEnabled());
  EXPECT_TRUE(window_->mnuT_birthtime->isEnabled());
  window_->mnuT_events->trigger();  // no chart yet
  EXPECT_EQ(shared_.boxes.back().text, "请先排一个本命盘。");

  window_->WritePanel(SummerOf1988(), 88);
  window_->BtnpaiClick();
  ASSERT_TRUE(window_->chart_ready());
  bool seen = false;
  OnNextModal<TFrmBirthTime>(
      [](TFrmBirthTime& d) {
        EXPECT_TRUE(d.LabDst->text().contains(QString::fromUtf8("出生时正实行夏令时")));
        EXPECT_GE(d.LstChanges->topLevelItemCount(), 1);
      },
      &seen);
  window_->mnuT_birthtime->trigger();
  EXPECT_TRUE(seen);

  // The birth time dialog left this true. Without the reset, an events dialog that never opened
  // would still pass.
  seen = false;
  OnNextModal<TFrmTransitEvents>(
      [this](TFrmTransitEvents& d) {
        d.ListOpen(0);  // no rows yet: nothing happens
        EXPECT_EQ(window_->engine()->mode(), ChartMode::Natal);
      },
      &seen);
  window_->mnuT_events->trigger();
  EXPECT_TRUE(seen);
  // 27 July 2026, 03:58 in zone 8, with an empty place. The chart is requested directly, as the
  // events dialog had no row to open.
  TransitMoment m{2026, 7, 27, 3, 58, 8, ""};
  ASSERT_TRUE(window_->ShowTransitChart(m));
  EXPECT_EQ(window_->engine()->mode(), ChartMode::Transit);
  EXPECT_EQ(window_->transit_moment().hour, 3);
}

// Compares the whole caption and returns the first match, or null when there is none. Marks such
// as & or … are part of the caption and must be given exactly.
QAction* ActionNamed(const QList<QAction*>& actions, const char* text) {
  for (QAction* a : actions) {
    if (a->text() == QString::fromUtf8(text)) return a;
  }
  return nullptr;
}

TEST_F(DesktopWindows, PicturePopupSavesTheChartOnShowAsSvgOrPdf) {
  const QList<QAction*> popup = window_->PopZhangX->actions();
  QAction* vector = ActionNamed(popup, "另存为SVG/PDF");
  ASSERT_NE(vector, nullptr);
  EXPECT_EQ(popup.indexOf(vector), popup.indexOf(window_->MenuItem3) + 1);
  ASSERT_TRUE(window_->ShowNatalChart(Birth()));
  // The two triggers take these in order. "chart" has no extension and choice 0 makes it
  // chart.svg; "chart.PDF" already carries its extension, in capitals, and keeps its name.
  shared_.saves = {{QString::fromStdString(home_.File("chart")), 0}, {QString::fromStdString(home_.File("chart.PDF")), 1}};
  vector->trigger();
  vector->trigger();
  EXPECT_EQ(shared_.save_titles.back(), QString::fromUtf8("另存为SVG/PDF"));
  // rfind with position 0 can match only at the very start, so a result of 0 is a test for a
  // prefix. The %PDF checks work the same way.
  EXPECT_EQ(test_support::ReadFixture(home_.File("chart.svg")).rfind("<?xml", 0), 0u);
  const std::string pdf = test_support::ReadFixture(home_.File("chart.PDF"));
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  // A PDF keeps an embedded TrueType font under the key /FontFile2, so finding it means the file
  // brings its fonts along.
  EXPECT_NE(pdf.find("/FontFile2"), std::string::npos) << "fonts embedded";
  EXPECT_EQ(shared_.boxes.back().text, "已保存！");

  // A failed write says why and claims no success.
  shared_.saves = {{QString::fromStdString(home_.File("no/such/folder/chart")), 0}};
  vector->trigger();
  EXPECT_EQ(shared_.boxes.back().icon, BoxIcon::Error);
  EXPECT_NE(shared_.boxes.back().text.find("no/such/folder/chart.svg"), std::string::npos) << shared_.boxes.back().text;
}

TEST_F(DesktopWindows, FileMenuExportsTheNatalReadingAsAPdfBooklet) {
  QAction* report = nullptr;
  // The File menu is reached through N6, an action it holds. An action can be associated with
  // other kinds of object too, hence the cast.
  for (QObject* owner : window_->N6->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(owner)) {
      report = ActionNamed(menu->actions(), "导出报告(PDF)…");
      const QList<QAction*> items = menu->actions();
      if (report) {
        // The separator stands directly before N6. With N6 at 9 it is at 8, so the report has to
        // be at 7 or less.
        EXPECT_LT(items.indexOf(report), items.indexOf(window_->N6) - 1) << "above the separator";
      }
    }
  }
  ASSERT_NE(report, nullptr);
  report->trigger();
  EXPECT_EQ(shared_.boxes.back().text, "请先排一个本命盘。");
  // The refusal comes before the file dialog: without a chart, no name may be asked for.
  EXPECT_TRUE(shared_.save_titles.empty());

  ASSERT_TRUE(window_->ShowNatalChart(Birth()));
  shared_.saves = {{QString::fromStdString(home_.File("reading")), 0}};
  report->trigger();
  EXPECT_EQ(shared_.boxes.back().text, "已保存！");
  const std::string pdf = test_support::ReadFixture(home_.File("reading.pdf"));
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  // /Outlines is the PDF key for the bookmark tree, which sets the booklet apart from a file of
  // bare pages.
  EXPECT_NE(pdf.find("/Outlines"), std::string::npos);
}

}  // namespace
}  // namespace chengyao
