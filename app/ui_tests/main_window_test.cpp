// The main window under the offscreen platform, with a temporary
// CHENGYAO_HOME and services that answer every question.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenuBar>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>
#include <deque>
#include <filesystem>

#include "app/SkyViewer.h"
#include "app/UntApplication.h"
#include "app/UntChartPicture.h"
#include "app/UntMain.h"
#include "app/UntYearUpDown.h"
#include "chart/Zhanxing.h"
#include "places/CityList.h"
#include "places/CoordinateText.h"
#include "platform/Gbk.h"
#include "platform/ImageFile.h"
#include "platform/RichTextBox.h"
#include "platform/qt/QtChartCanvas.h"
#include "platform/qt/QtChartTextBox.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

using test_support::TempDir;
using test_support::WriteFixture;

// Answers the window's questions and records what it showed.
class FakeServices : public MainWindowServices {
 public:
  std::vector<MessageBoxRequest> boxes;
  std::deque<BoxAnswer> answers;  // for Yes/No boxes; No when empty
  DateTime now = *DateTime::FromParts(2026, 12, 21, 9, 41);
  // Unset means the save dialog is cancelled. The value is not used up by a request, so it answers
  // each one until a test changes it.
  std::optional<FileChoice> save_choice;
  // Stands for the print dialog: it may set up the printer, and its result says whether the user
  // confirmed. While it is empty, AskPrint counts the request and reports a cancel.
  std::function<bool(QPrinter&)> print;
  int print_dialogs = 0;
  std::vector<QUrl> opened;
  bool open_succeeds = true;  // what the desktop's opener answers
  std::vector<std::pair<QString, QStringList>> started;

  // An empty queue answers No, so a question the test did not foresee does not let the command go
  // ahead. Ok boxes take nothing from the queue.
  BoxAnswer ShowBox(QWidget*, const MessageBoxRequest& box) override {
    boxes.push_back(box);
    if (box.buttons == BoxButtons::Ok) return BoxAnswer::Ok;
    if (answers.empty()) return BoxAnswer::No;
    BoxAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowPlain(QWidget* owner, const std::string& text) override {
    // Goes through ShowBox with the application's title, so a plain message is recorded as a
    // complete request and can be compared with one written out in a test.
    ShowBox(owner, {text, kApplicationTitle, BoxIcon::None, BoxButtons::Ok});
  }
  DateTime Now() override { return now; }
  std::optional<FileChoice> AskSaveFile(QWidget*, const FileDialogRequest&) override { return save_choice; }
  std::optional<FileChoice> AskOpenFile(QWidget*, const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> AskFolder(QWidget*, const QString&) override { return std::nullopt; }
  bool AskPrint(QWidget*, QPrinter& printer) override {
    ++print_dialogs;
    return print && print(printer);
  }
  std::optional<QFont> AskFont(QWidget*, const QFont&) override { return std::nullopt; }
  std::optional<QColor> AskColor(QWidget*, const QColor&) override { return std::nullopt; }
  std::optional<QString> AskText(QWidget*, const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  bool OpenUrl(const QUrl& url) override {
    opened.push_back(url);
    return open_succeeds;
  }
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    started.emplace_back(program, arguments);
    return true;
  }
};

std::string Utf8(const QString& s) { return s.toStdString(); }

class MainWindowTest : public ::testing::Test {
 protected:
  // Only the folder is prepared here. The window is made later, by Start() or by the test, so that
  // a test can first write settings for it to read.
  void SetUp() override { qputenv("CHENGYAO_HOME", QByteArray::fromStdString(home_.path())); }
  void TearDown() override {
    // The window is destroyed while the variable still names the temporary home.
    window_.reset();
    qunsetenv("CHENGYAO_HOME");
  }

  // zxinit.ini before the window starts (UTF-8 lines, written as GBK).
  void Settings(const std::string& lines) {
    WriteFixture(home_.File("skydat/zxinit.ini"), *Utf8ToGbk(lines));
  }
  std::string SettingsFile() const { return *GbkToUtf8(test_support::ReadFixture(home_.File("skydat/zxinit.ini"))); }
  // The fallback is a value no check expects. A missing key therefore fails its comparison, where
  // a fallback of 0 would pass as a stored 0.
  int Setting(const std::string& section, const std::string& key, int fallback = -9999) const {
    return IniFile(home_.File("skydat/zxinit.ini")).ReadInteger(section, key, fallback);
  }

  TFrmMain& Start() {
    auto services = std::make_unique<FakeServices>();
    // The plain pointer is taken before ownership moves to the window. It is valid only as long as
    // the window lives, so it must not be used after window_.reset().
    services_ = services.get();
    window_ = std::make_unique<TFrmMain>(nullptr, std::move(services));
    window_->show();
    // Lets the events raised by show() be handled before a test reads positions, sizes or
    // contents.
    QApplication::processEvents();
    return *window_;
  }

  // Chooses list item `index` with the keyboard, as a user would.
  static void ChooseWithKeys(QComboBox* box, int index) {
    box->setFocus();
    // Home gives a known start whatever was chosen before, and each Down then moves one item. Keys
    // make the list report a choice by the user, which setting the index from code does not do in
    // the same way.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), index);
  }
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Chinese characters arrive as key events carrying their text, as an
    // input method delivers them.
    for (QChar ch : text) {
      // Characters below 0x80 can be sent as ordinary key clicks. The others have no Latin-1 form
      // and would lose their identity in toLatin1(), so they take the other branch.
      if (ch.unicode() < 0x80) {
        QTest::keyClick(edit, ch.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
    }
  }

  // A birth typed into the panel: 1980-05-20 07:30, 福建省 福州市.
  void TypeBirth(TFrmMain& w) {
    // Month and day lists count from 0, so 4 is May and 19 the 20th; hours and minutes start at 0,
    // so 7 and 30 stand for themselves. The province is chosen before the city because its choice
    // fills the city list.
    Type(w.Edtname, QString::fromUtf8("张三"));
    Type(w.EdtYear, "1980");
    ChooseWithKeys(w.cbom, 4);
    ChooseWithKeys(w.cbod, 19);
    ChooseWithKeys(w.cbos, 7);
    ChooseWithKeys(w.cbomin, 30);
    QTest::mouseClick(w.Rdonv, Qt::LeftButton);
    ChooseWithKeys(w.CboXue, 3);
    ChooseWithKeys(w.cbodiZ, 0);
    ChooseWithKeys(w.cbodiC, 0);
  }

  // Counts pixels that are not pure white. The two outermost rows and columns on each side are
  // left out, so a border drawn there does not count as part of a chart.
  static int InkPixels(const QImage& image) {
    int ink = 0;
    for (int y = 2; y < image.height() - 2; ++y)
      for (int x = 2; x < image.width() - 2; ++x) ink += image.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
  }

  // Builds the record that TypeBirth should lead to without going through the panel, taking the
  // first city from the same place table. The two must be changed together: `male` 0 matches the
  // click on Rdonv, and `bloodType` 3 the fourth entry of CboXue.
  BirthRecord ExpectedBirth() {
    CityList fujian = ReadCityList(IniFile(home_.File("skydat/dili.ini")), 0);
    const City& first = fujian.cities.at(0);
    BirthRecord b = GregorianBirth("张三", 1980, 5, 20, 7, 30, first.longitude, first.latitude);
    b.male = 0;
    b.bloodType = 3;
    b.province = 0;
    b.city = 0;
    SetBirthPlace(b, "福建省-" + first.name);
    return b;
  }

  TempDir home_;
  std::unique_ptr<TFrmMain> window_;
  FakeServices* services_ = nullptr;
};

TEST_F(MainWindowTest, FirstStartWithoutSettingsUsesTheDefaults) {
  TFrmMain& w = Start();
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("澄曜天文占星v3.5"));
  EXPECT_EQ(w.pos(), QPoint(10, 10));
  EXPECT_EQ(w.size(), QSize(400, 400));
  EXPECT_EQ(w.Tree->width(), 180);
  const QFont font = w.Redtzhanxing->document()->defaultFont();
  EXPECT_EQ(font.family(), QtChartCanvas::FamilyFor("宋体"));
  EXPECT_EQ(font.pointSize(), 10);
  EXPECT_EQ(w.Redtzhanxing->palette().color(QPalette::Base), QColor(208, 204, 192));
  EXPECT_EQ(Utf8(w.cbodiZ->currentText()), "福建省");
  CityList fujian = ReadCityList(IniFile(home_.File("skydat/dili.ini")), 0);
  ASSERT_FALSE(fujian.cities.empty());
  EXPECT_EQ(w.cbodiC->currentIndex(), 0);
  EXPECT_EQ(Utf8(w.cbodiC->currentText()), fujian.cities[0].name);
  EXPECT_EQ(Utf8(w.ledtjing->text()), FormatCoordinate(fujian.cities[0].longitude));
  EXPECT_EQ(Utf8(w.ledtwei->text()), FormatCoordinate(fujian.cities[0].latitude));
  EXPECT_EQ(w.Cboshiqu->currentIndex(), 8);
  EXPECT_EQ(Utf8(w.Cboshiqu->currentText()), "东八区");
  EXPECT_EQ(Utf8(w.CboXue->currentText()), "A型血");
  EXPECT_EQ(w.EdtYear->text(), "2026");
  EXPECT_EQ(Utf8(w.cbom->currentText()), "12月");
  EXPECT_EQ(Utf8(w.cbod->currentText()), "21日");
  EXPECT_EQ(Utf8(w.cbos->currentText()), "9时巳");
  EXPECT_EQ(Utf8(w.cbomin->currentText()), "41分");
  EXPECT_EQ(Utf8(w.Edtname->text()), "某人");
  EXPECT_TRUE(w.Rdogl->isChecked());
  EXPECT_TRUE(w.Rdona->isChecked());
  EXPECT_EQ(w.LstTitle->count(), 5);
  EXPECT_EQ(w.Page1->currentIndex(), 0);
  EXPECT_FALSE(w.chart_ready());
  EXPECT_EQ(w.transit_moment().year, 2026);
  EXPECT_EQ(w.transit_moment().minute, 41);
  EXPECT_EQ(w.transit_moment().zone, 8);
  EXPECT_EQ(w.ChartImage().size(), QSize(665, 568));
  EXPECT_TRUE(services_->boxes.empty());
  // The store was opened (created) in the home.
  EXPECT_TRUE(std::filesystem::exists(home_.File("skydat/drune0.dat")));

  // Closing writes the settings, so the file is read only from here on. State 0 stands for a
  // normal window; the tests below use 1 for minimised and 2 for maximised.
  EXPECT_TRUE(w.close());
  EXPECT_EQ(Setting("winpos", "left"), 10);
  EXPECT_EQ(Setting("winpos", "width"), 400);
  EXPECT_EQ(Setting("winpos", "height"), 400);
  EXPECT_EQ(Setting("winpos", "treewid"), 180);
  EXPECT_EQ(Setting("winpos", "state"), 0);
  EXPECT_EQ(Setting("minggao", "fsize"), 10);
  // The background checked above as one number, red in the lowest byte: 208 + 204 * 256 + 192 *
  // 65536 = 12635344.
  EXPECT_EQ(Setting("minggao", "bcolor"), 12635344);
  EXPECT_EQ(Setting("minggao", "sheng"), 0);
  EXPECT_EQ(Setting("minggao", "shi"), 0);
  EXPECT_NE(SettingsFile().find("fname=宋体"), std::string::npos);
}

TEST_F(MainWindowTest, StoredGeometryAndLookAreRestoredAndATinyTreeShowsThirty) {
  // The tree width of 5 lies below the smallest width, so the tree opens at 30 and 30 is also what
  // closing writes back. The colour 255 fills only the lowest byte and is pure red. Province 34 is
  // the entry for an unknown place.
  Settings("[winpos]\r\nleft=40\r\ntop=30\r\nwidth=900\r\nheight=640\r\ntreewid=5\r\n"
           "[minggao]\r\nfsize=14\r\nbcolor=255\r\nsheng=34\r\n");
  TFrmMain& w = Start();
  EXPECT_EQ(w.pos(), QPoint(40, 30));
  EXPECT_EQ(w.size(), QSize(900, 640));
  EXPECT_EQ(w.Tree->width(), 30);
  EXPECT_EQ(w.Redtzhanxing->document()->defaultFont().pointSize(), 14);
  EXPECT_EQ(w.Redtzhanxing->palette().color(QPalette::Base), QColor(255, 0, 0));
  // The unknown place: its one city, and the fields it sets.
  EXPECT_EQ(Utf8(w.cbodiZ->currentText()), "未知地");
  EXPECT_EQ(w.cbodiC->count(), 1);
  EXPECT_EQ(Utf8(w.cbodiC->currentText()), "未知地");
  EXPECT_EQ(w.ledtjing->text(), "120:00");
  EXPECT_EQ(w.ledtwei->text(), "30:00");
  w.close();
  EXPECT_EQ(Setting("winpos", "treewid"), 30);
  EXPECT_EQ(Setting("minggao", "sheng"), 34);
}

TEST_F(MainWindowTest, ProvinceIndexBeyondTheListSelectsTheFirst) {
  // 35 is one past the entry for the unknown place at 34. Both it and the city number 999 must
  // fall back to index 0 instead of leaving the lists without a choice.
  Settings("[minggao]\r\nsheng=35\r\nshi=999\r\n");
  TFrmMain& w = Start();
  EXPECT_EQ(w.cbodiZ->currentIndex(), 0);
  EXPECT_EQ(w.cbodiC->currentIndex(), 0);
}

TEST_F(MainWindowTest, ClosingWhileMaximisedKeepsTheNormalGeometry) {
  Settings("[winpos]\r\nleft=33\r\ntop=44\r\nwidth=555\r\nheight=466\r\n");
  TFrmMain& w = Start();
  // While maximised, the window's current size is that of the screen. The file must get state 2
  // together with the position and size from before, or the user's own geometry would be lost.
  w.setWindowState(Qt::WindowMaximized);
  QApplication::processEvents();
  w.close();
  EXPECT_EQ(Setting("winpos", "state"), 2);
  EXPECT_EQ(Setting("winpos", "left"), 33);
  EXPECT_EQ(Setting("winpos", "top"), 44);
  EXPECT_EQ(Setting("winpos", "width"), 555);
  EXPECT_EQ(Setting("winpos", "height"), 466);
}

TEST_F(MainWindowTest, AStoredMaximisedStateStartsMaximised) {
  Settings("[winpos]\r\nstate=2\r\n");
  TFrmMain& w = Start();
  // The window state is a set of flags and others may be set along with this one, so the bit is
  // tested instead of comparing the whole value.
  EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
}

TEST_F(MainWindowTest, AStoredMinimisedStateStartsMinimisedAndIsWrittenBack) {
  Settings("[winpos]\r\nstate=1\r\nwidth=640\r\n");
  TFrmMain& w = Start();
  EXPECT_TRUE(w.windowState() & Qt::WindowMinimized);
  w.close();
  EXPECT_EQ(Setting("winpos", "state"), 1);
  EXPECT_EQ(Setting("winpos", "width"), 640);
}

TEST_F(MainWindowTest, AClockIn2060StartsThePanelIn2050) {
  // Built by hand because Start() creates services with the default clock and the window reads the
  // clock while it is being set up. `services_` stays null in this test.
  auto services = std::make_unique<FakeServices>();
  services->now = *DateTime::FromParts(2060, 3, 4, 5, 6);
  window_ = std::make_unique<TFrmMain>(nullptr, std::move(services));
  window_->show();
  // Only the year is limited, from 2060 to 2050. The rest is taken over, with month and day one
  // lower because their lists count from 0: March is 2 and the 4th is 3. The transit moment gets
  // the limited year as well.
  EXPECT_EQ(window_->EdtYear->text(), "2050");
  EXPECT_EQ(window_->UpDyear->position(), 2050);
  EXPECT_EQ(window_->cbom->currentIndex(), 2);
  EXPECT_EQ(window_->cbod->currentIndex(), 3);
  EXPECT_EQ(window_->cbos->currentIndex(), 5);
  EXPECT_EQ(window_->cbomin->currentIndex(), 6);
  EXPECT_EQ(window_->transit_moment().year, 2050);
}

TEST_F(MainWindowTest, ARefusedWriteAtCloseIsReportedAndTheWindowStillCloses) {
  TFrmMain& w = Start();
  // A folder where the file should be: every write is refused.
  std::filesystem::remove(home_.File("skydat/zxinit.ini"));
  std::filesystem::create_directories(home_.File("skydat/zxinit.ini"));
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
  // Closing stores many values and none can be written here, yet a single box is expected: the
  // failure is reported once, not for each value.
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0].title, kApplicationTitle);
  EXPECT_EQ(services_->boxes[0].icon, BoxIcon::Error);
  EXPECT_NE(services_->boxes[0].text.find("zxinit.ini"), std::string::npos) << services_->boxes[0].text;
  // After closing, the window object still exists but its engine is gone, so engine() has to be
  // checked for null from then on.
  EXPECT_EQ(w.engine(), nullptr);
}

TEST_F(MainWindowTest, AChartTypedAndClickedFillsPictureAndText) {
  TFrmMain& w = Start();
  TypeBirth(w);
  // Starts from the text page, so that finding page 0 afterwards shows that the chart command
  // switched to it.
  w.Page1->setCurrentIndex(1);
  const QImage blank = w.ChartImage().copy();
  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  // The message after << is evaluated only when the check fails, and then there is at least one
  // box to read.
  ASSERT_TRUE(services_->boxes.empty()) << services_->boxes[0].text;
  EXPECT_TRUE(w.chart_ready());
  EXPECT_EQ(w.Page1->currentIndex(), 0);
  // A rough threshold, since the exact count depends on fonts and drawing. The picture has 665 *
  // 568 = 377720 pixels, so a little over 5 percent must be inked.
  EXPECT_GT(InkPixels(w.ChartImage()), 20000);
  EXPECT_NE(w.ChartImage(), blank);

  const BirthRecord expected = ExpectedBirth();
  const BirthRecord& b = w.birth_record();
  EXPECT_EQ(b.name, "张三");
  EXPECT_EQ(b.year, 1980);
  EXPECT_EQ(b.month, 5);
  EXPECT_EQ(b.day, 20);
  EXPECT_EQ(b.hour, 7);
  EXPECT_EQ(b.minute, 30);
  EXPECT_EQ(b.male, 0);
  EXPECT_EQ(b.bloodType, 3);
  EXPECT_EQ(b.place, expected.place);
  EXPECT_FLOAT_EQ(b.longitude, expected.longitude);
  EXPECT_EQ(w.UpDyear->position(), 1980);
  EXPECT_EQ(w.current_case().name.Utf8(), "张三");
  EXPECT_EQ(w.current_case().year, 1980);
  EXPECT_EQ(w.current_case().bloodType, 3);
  EXPECT_EQ(w.transit_moment().place, expected.place);
  EXPECT_EQ(w.transit_moment().year, 2026);  // its date stays

  // The same picture and text as the engine gives on its own.
  QtChartCanvas canvas;
  RichTextBox text;
  // A second engine with its own canvas and text box, reading the same program folder, supplies
  // the reference. The image comparison is exact, so the window may neither add to the engine's
  // drawing nor leave anything out.
  MZhanXingEx engine(text, canvas, w.program_dir());
  ASSERT_TRUE(engine.ComputeNatal(expected));
  EXPECT_EQ(w.ChartImage(), canvas.image());
  const QString page = w.Redtzhanxing->toPlainText();
  EXPECT_EQ(Utf8(page), text.Text());
  for (const char* heading : {"星座分析:", "血型评说:", "行星与星座:", "行星相位断:", "行星入12宫:"}) {
    EXPECT_TRUE(page.contains(QString::fromUtf8(heading))) << heading;
  }
  // Headings coloured as the writers colour them: blue and bold.
  QTextCursor at = w.Redtzhanxing->document()->find(QString::fromUtf8("血型评说:"));
  ASSERT_FALSE(at.isNull());
  QTextCursor inside(w.Redtzhanxing->document());
  // A cursor's charFormat describes the character before its position, so start + 1 reads the
  // first character of the heading.
  inside.setPosition(at.selectionStart() + 1);
  EXPECT_EQ(inside.charFormat().foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(inside.charFormat().fontWeight(), QFont::Bold);
  // characterCount includes the closing paragraph mark, so count - 1 is the last valid position.
  // One place before it, the cursor reads ordinary text near the end, which must not have taken on
  // the heading's blue.
  inside.setPosition(w.Redtzhanxing->document()->characterCount() - 2);
  EXPECT_EQ(inside.charFormat().foreground().color(), QColor(0, 0, 0));
}

TEST_F(MainWindowTest, RefusedRequestsShowTheirBoxAndTheYearTakesTheFocus) {
  TFrmMain& w = Start();
  // The keyboard focus is tied to the active window, so the window is made active before the test
  // asks where the focus is.
  QApplication::setActiveWindow(&w);
  // A name made only of spaces has to count as empty.
  Type(w.Edtname, "   ");
  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0], (MessageBoxRequest{"姓名不能为空", "提示", BoxIcon::Information, BoxButtons::Ok}));
  EXPECT_FALSE(w.chart_ready());

  Type(w.Edtname, "A");
  Type(w.EdtYear, "1899");
  // The focus is moved away from the year field first. Finding it there afterwards proves that the
  // refusal moved it; 1899 is one below the allowed range.
  w.Btnpai->setFocus();
  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  ASSERT_EQ(services_->boxes.size(), 2u);
  EXPECT_EQ(services_->boxes[1].text, "年份最大范围1900-2050");
  EXPECT_EQ(services_->boxes[1].icon, BoxIcon::Warning);
  EXPECT_EQ(QApplication::focusWidget(), w.EdtYear);

  Type(w.EdtYear, "1990");
  // The limit itself is refused: exactly 180 degrees is already outside the accepted longitudes.
  Type(w.ledtjing, "180:00");
  QTest::keyClick(w.ledtjing, Qt::Key_Return);  // Enter asks for the chart too
  ASSERT_EQ(services_->boxes.size(), 3u);
  EXPECT_EQ(services_->boxes[2].title, "数据无效");
}

TEST_F(MainWindowTest, ADateTheEngineRefusesShowsItsMessage) {
  TFrmMain& w = Start();
  Type(w.EdtYear, "2001");
  ChooseWithKeys(w.cbom, 1);
  // The day list also offers days the chosen month does not have, so this date passes the panel's
  // checks and is refused by the engine.
  ChooseWithKeys(w.cbod, 29);  // 30 February
  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0].title, "错误");
  EXPECT_EQ(services_->boxes[0].icon, BoxIcon::Error);
  EXPECT_EQ(services_->boxes[0].text, w.engine()->ErrorMessage());
  EXPECT_FALSE(w.chart_ready());
  // The record and the case keep the data that passed the checks.
  EXPECT_EQ(w.birth_record().day, 30);
  EXPECT_EQ(w.current_case().day, 30);
}

TEST_F(MainWindowTest, TheYearUpDownSkipsYearZeroAndTypingDoesNotMoveIt) {
  TFrmMain& w = Start();
  // One step down from 1 gives -1, since the up-down passes over year 0.
  w.UpDyear->SetPosition(1);
  QTest::mouseClick(w.UpDyear->down_button(), Qt::LeftButton);
  EXPECT_EQ(w.EdtYear->text(), "-1");
  QTest::mouseClick(w.UpDyear->down_button(), Qt::LeftButton);
  EXPECT_EQ(w.EdtYear->text(), "-2");
  w.UpDyear->SetPosition(-849);
  QTest::mouseClick(w.UpDyear->down_button(), Qt::LeftButton);
  EXPECT_EQ(w.EdtYear->text(), "-850");  // no wrap
  // Typing changes the text but not the up-down's own position, which is still -850. The next step
  // up therefore gives -849 and not 1991.
  Type(w.EdtYear, "1990");
  QTest::mouseClick(w.UpDyear->up_button(), Qt::LeftButton);
  EXPECT_EQ(w.EdtYear->text(), "-849");
  // Up and Down in the year field move the up-down too.
  w.UpDyear->SetPosition(2000);
  w.EdtYear->setFocus();
  QTest::keyClick(w.EdtYear, Qt::Key_Up);
  EXPECT_EQ(w.EdtYear->text(), "2001");
}

TEST_F(MainWindowTest, NowButtonResetsCalendarAndDate) {
  TFrmMain& w = Start();
  // The lunar calendar, the leap month mark and another year are set first, so that each reset by
  // the button has something to undo.
  QTest::mouseClick(w.Rdonl, Qt::LeftButton);
  w.Chkrun->setChecked(true);
  Type(w.EdtYear, "1950");
  services_->now = *DateTime::FromParts(2030, 7, 8, 23, 59);
  QTest::mouseClick(w.SbtoNow, Qt::LeftButton);
  EXPECT_TRUE(w.Rdogl->isChecked());
  EXPECT_FALSE(w.Chkrun->isChecked());
  EXPECT_EQ(w.EdtYear->text(), "2030");
  EXPECT_EQ(w.cbos->currentIndex(), 23);
  EXPECT_EQ(w.transit_moment().year, 2026);  // not changed
}

TEST_F(MainWindowTest, TransitNeedsAChartThenRunsTheDialog) {
  TFrmMain& w = Start();
  int dialogs = 0;
  bool confirm = false;
  // Takes the place of the modal dialog. It writes the year 2030 in both runs and then answers
  // with `confirm`, so the cancelled run also checks that an edited moment does not lead to a
  // transit chart.
  w.SetTransitDialog([&](QWidget*, TransitMoment& m) {
    ++dialogs;
    m.year = 2030;
    return confirm;
  });
  QTest::mouseClick(w.SbtoZw_liu, Qt::LeftButton);
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0], TransitRefusal());
  EXPECT_EQ(dialogs, 0);

  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  ASSERT_TRUE(w.chart_ready());
  const QImage natal = w.ChartImage().copy();
  QTest::mouseClick(w.SbtoZw_liu, Qt::LeftButton);  // cancelled
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(w.engine()->mode(), ChartMode::Natal);
  confirm = true;
  QTest::mouseClick(w.SbtoZw_liu, Qt::LeftButton);
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(w.engine()->mode(), ChartMode::Transit);
  EXPECT_NE(w.ChartImage(), natal);
  EXPECT_EQ(services_->boxes.size(), 1u);

  // A failed natal request: the transit is refused again.
  Type(w.EdtYear, "2001");
  ChooseWithKeys(w.cbom, 1);
  ChooseWithKeys(w.cbod, 29);
  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  QTest::mouseClick(w.SbtoZw_liu, Qt::LeftButton);
  EXPECT_EQ(services_->boxes.back(), TransitRefusal());
  EXPECT_EQ(dialogs, 2);
}

TEST_F(MainWindowTest, HoverHintsFollowTheMouse) {
  TFrmMain& w = Start();
  auto hint_at = [&](QPoint p) {
    QTest::mouseMove(w.Imgzhanxing, p);
    // The event is sent straight to the picture as well, so the hover code runs whatever the
    // platform makes of the simulated pointer above.
    QMouseEvent move(QEvent::MouseMove, p, w.Imgzhanxing->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.Imgzhanxing, &move);
    return Utf8(w.Imgzhanxing->toolTip());
  };
  EXPECT_EQ(hint_at(QPoint(100, 100)), " ");  // before a chart
  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  ASSERT_TRUE(w.chart_ready());
  const CanvasMetrics& m = w.engine()->metrics();
  const QPoint centre(static_cast<int>(m.cx), static_cast<int>(m.cy));
  EXPECT_EQ(hint_at(centre), w.engine()->HoverText(centre.x(), centre.y()));
  EXPECT_EQ(hint_at(centre).rfind("◎生于", 0), 0u);
  // Probe points are fractions of the chart width W, so they stay in the same ring at another
  // size: 0.32 W to the left of the centre meets the zodiac, 0.28 W below it a house.
  const QPoint zodiac(centre.x() - static_cast<int>(0.32 * m.W), centre.y());
  EXPECT_NE(hint_at(zodiac).find("座,主宰行星:"), std::string::npos);
  EXPECT_EQ(hint_at(zodiac), w.engine()->HoverText(zodiac.x(), zodiac.y()));
  const QPoint house(centre.x(), centre.y() + static_cast<int>(0.28 * m.W));
  EXPECT_EQ(hint_at(house), w.engine()->HoverText(house.x(), house.y()));
  EXPECT_GT(hint_at(house).size(), 3u);
  // A spot with nothing to tell gets a single space and not an empty text, the same as before
  // there is a chart.
  EXPECT_EQ(hint_at(QPoint(3, 3)), " ");
}

TEST_F(MainWindowTest, AHintOnShowIsShownAgainWithTheNewTextAfter250Ms) {
  TFrmMain& w = Start();
  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  const CanvasMetrics& m = w.engine()->metrics();
  const QPoint centre(static_cast<int>(m.cx), static_cast<int>(m.cy));
  const QPoint zodiac(centre.x() - static_cast<int>(0.32 * m.W), centre.y());
  auto move_to = [&](QPoint p) {
    // The real pointer is moved too, because underMouse() further down depends on it and not on
    // the event sent below.
    QCursor::setPos(w.Imgzhanxing->mapToGlobal(p));
    QMouseEvent move(QEvent::MouseMove, p, w.Imgzhanxing->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w.Imgzhanxing, &move);
  };
  move_to(centre);
  // The first hint is shown by hand, so the test need not wait for the usual hover delay. What it
  // examines is a hint that is already visible when the mouse moves on.
  QToolTip::showText(w.Imgzhanxing->mapToGlobal(centre), w.Imgzhanxing->toolTip(), w.Imgzhanxing);
  ASSERT_TRUE(QToolTip::isVisible());
  move_to(zodiac);
  // The extra 150 ms leave the timer room to fire late on a busy machine.
  QTest::qWait(kHintReshowMs + 150);
  if (!w.Imgzhanxing->underMouse()) GTEST_SKIP() << "this platform reports no pointer over the picture";
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), w.Imgzhanxing->toolTip());
  EXPECT_NE(Utf8(QToolTip::text()).find("座,主宰行星:"), std::string::npos);
}

TEST_F(MainWindowTest, PictureSavesAsBmpAndJpegWithTheExtensionAppended) {
  TFrmMain& w = Start();
  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  TempDir out;
  // The extension of the chosen type is appended even if the name already ends with it, so
  // picture.bmp becomes picture.bmp.bmp.
  services_->save_choice = FileChoice{QString::fromStdString(out.File("picture.bmp")), 0};
  w.MenuItem3->trigger();
  ASSERT_TRUE(std::filesystem::exists(out.File("picture.bmp.bmp")));
  EXPECT_EQ(services_->boxes.back(), (MessageBoxRequest{"已保存！", kApplicationTitle, BoxIcon::None, BoxButtons::Ok}));
  Result<RgbImage> bmp = DecodeBmp(test_support::ReadFixture(out.File("picture.bmp.bmp")));
  ASSERT_TRUE(bmp.ok());
  // Both sides are brought to three bytes a pixel in the order red, green, blue. QImage pads each
  // line to a multiple of four bytes, here from 665 * 3 = 1995 to 1996, so the pictures are
  // compared line by line over 1995 bytes and not as one block.
  QImage rgb = w.ChartImage().convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(bmp->width, 665);
  ASSERT_EQ(bmp->height, 568);
  for (int y = 0; y < 568; ++y) {
    ASSERT_TRUE(std::equal(bmp->Row(y), bmp->Row(y) + 665 * 3, rgb.constScanLine(y))) << "row " << y;
  }

  services_->save_choice = FileChoice{QString::fromStdString(out.File("chart")), 1};
  w.MenuItem3->trigger();
  // JPEG loses detail, so only the size can be compared, not the pixels.
  Result<RgbImage> jpg = DecodeJpeg(test_support::ReadFixture(out.File("chart.jpg")));
  ASSERT_TRUE(jpg.ok());
  EXPECT_EQ(jpg->width, 665);
  EXPECT_EQ(jpg->height, 568);

  // A folder that is not there: reported, no "已保存！".
  const std::size_t boxes = services_->boxes.size();
  services_->save_choice = FileChoice{QString::fromStdString(out.File("missing/chart")), 0};
  w.MenuItem3->trigger();
  ASSERT_EQ(services_->boxes.size(), boxes + 1);
  EXPECT_EQ(services_->boxes.back().icon, BoxIcon::Error);

  services_->save_choice = std::nullopt;  // cancelled
  w.MenuItem3->trigger();
  EXPECT_EQ(services_->boxes.size(), boxes + 1);
}

TEST_F(MainWindowTest, CopyPutsThePictureOnTheClipboard) {
  TFrmMain& w = Start();
  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  w.MenuItem2->trigger();
  // The clipboard may hand the picture back in another pixel format, so both are converted to one
  // format before they are compared.
  EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            w.ChartImage().convertToFormat(QImage::Format_RGB32));
}

TEST_F(MainWindowTest, PrintAsksFirstThenPrintsToThePrinter) {
  TFrmMain& w = Start();
  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  TempDir out;
  const QString pdf = QString::fromStdString(out.File("chart.pdf"));
  // Sends the printer's output to a file that can be read back. Returning true stands for the
  // user's confirmation of the dialog.
  services_->print = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  };
  // A No to the question has to stop the command before the print dialog opens, which is why the
  // count of dialogs stays 0.
  services_->answers = {BoxAnswer::No};
  w.MenuItem4->trigger();
  EXPECT_EQ(services_->print_dialogs, 0);
  EXPECT_EQ(services_->boxes.back(),
            (MessageBoxRequest{"准备开始打印吗?", "打印", BoxIcon::Information, BoxButtons::YesNo}));
  EXPECT_FALSE(QFile::exists(pdf));

  services_->answers = {BoxAnswer::Yes};
  w.MenuItem4->trigger();
  EXPECT_EQ(services_->print_dialogs, 1);
  ASSERT_TRUE(QFile::exists(pdf));
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // An /Image entry shows that the page holds a picture; a blank page would also begin with %PDF.
  EXPECT_TRUE(bytes.contains("/Image"));
  EXPECT_EQ(services_->boxes.size(), 2u);  // no error box

  // A printer that cannot start: the error box.
  services_->answers = {BoxAnswer::Yes};
  services_->print = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(out.File("no/such/folder/x.pdf")));
    return true;
  };
  w.MenuItem4->trigger();
  EXPECT_EQ(services_->boxes.back(),
            (MessageBoxRequest{"请检查打印机能否正常工作！", "打印错误", BoxIcon::Error, BoxButtons::Ok}));
}

TEST_F(MainWindowTest, HelpWebPageAndSkyViewer) {
  Settings("[help]\r\nwebpage=https://example.org/chengyao\r\n");
  TFrmMain& w = Start();
  w.mnuH_help->trigger();
  ASSERT_EQ(services_->opened.size(), 1u);
  EXPECT_TRUE(services_->opened[0].isLocalFile());
  EXPECT_TRUE(services_->opened[0].toLocalFile().endsWith("help/index.html"));
  EXPECT_TRUE(QFile::exists(services_->opened[0].toLocalFile()));
  QTest::mouseClick(w.Label5, Qt::LeftButton);
  ASSERT_EQ(services_->opened.size(), 2u);
  EXPECT_EQ(services_->opened[1], QUrl("https://example.org/chengyao"));
  // The label has to answer the space bar as it answers a click, so that the page can be opened
  // from the keyboard.
  QTest::keyClick(w.Label5, Qt::Key_Space);
  EXPECT_EQ(services_->opened.size(), 3u);

  // No viewer on the PATH: the box naming the package.
  const QByteArray path = qgetenv("PATH");
  TempDir bin;
  // A PATH with nothing but an empty folder hides a viewer that may be installed on the machine.
  // Only EXPECTs stand between here and the line that puts PATH back, because a failed ASSERT
  // would leave the test with the variable changed.
  qputenv("PATH", QByteArray::fromStdString(bin.path()));
  w.mnuT_sky->trigger();
  EXPECT_EQ(services_->boxes.back(), NoSkyViewerBox());
  EXPECT_TRUE(services_->started.empty());
  // A stellarium on the PATH gets the chart's moment and place.
  WriteFixture(bin.File("stellarium"), "#!/bin/sh\n");
  // A program search accepts only files that may be executed. The script itself is not run, since
  // StartProgram merely records the request.
  std::filesystem::permissions(bin.File("stellarium"), std::filesystem::perms::owner_all);
  QTest::mouseClick(w.Btnpai, Qt::LeftButton);
  w.mnuT_sky->trigger();
  qputenv("PATH", path);
  ASSERT_EQ(services_->started.size(), 1u);
  EXPECT_EQ(Utf8(services_->started[0].first), bin.File("stellarium"));
  EXPECT_TRUE(services_->started[0].second.contains("--sky-date"));
  EXPECT_TRUE(services_->started[0].second.contains("--longitude"));
}

TEST_F(MainWindowTest, AManualOrPageNothingOpensIsNamedInABox) {
  TFrmMain& w = Start();
  services_->open_succeeds = false;
  w.mnuH_help->trigger();
  ASSERT_EQ(services_->opened.size(), 1u);
  // The path is taken from the recorded request, as it depends on where the help files are found.
  const std::string manual = Utf8(services_->opened[0].toLocalFile());
  ASSERT_FALSE(services_->boxes.empty());
  EXPECT_EQ(services_->boxes.back(),
            (MessageBoxRequest{"无法打开“" + manual + "”：系统中没有能打开它的程序（如网页浏览器）。", "软件帮助",
                            BoxIcon::Error, BoxButtons::Ok}));
  QTest::mouseClick(w.Label5, Qt::LeftButton);  // the page beside the manual
  ASSERT_EQ(services_->opened.size(), 2u);
  EXPECT_EQ(services_->boxes.back().title, "澄曜占星");
  // Unlike the test above, this one stores no webpage setting, and the label then leads to
  // about.html.
  EXPECT_NE(services_->boxes.back().text.find("about.html"), std::string::npos) << services_->boxes.back().text;
}

TEST_F(MainWindowTest, CommandsOfOtherWindowsStayDisabledUntilSet) {
  TFrmMain& w = Start();
  // Each command's controls are enabled exactly when a window took it.
  const std::vector<std::pair<MainCommand, std::vector<QObject*>>> controls = {
      {MainCommand::SaveCase, {w.N4, w.SBtoSave}},      {MainCommand::NewCase, {w.BtoNew}},
      {MainCommand::ImportDataFiles, {w.mnuF_import}},  {MainCommand::ExportDataFiles, {w.mnuF_export}},
      {MainCommand::ClearDataFiles, {w.mnuF_clear}},    {MainCommand::BloodTest, {w.mnuT_xue}},
      {MainCommand::PlaceEditor, {w.mnuT_dili}},        {MainCommand::PerpetualCalendar, {w.mnuT_wnl}},
      {MainCommand::TextDefault, {w.Osetmo}},           {MainCommand::TextFont, {w.Omnusetfont}},
      {MainCommand::TextBackground, {w.Omnusetcolor}},  {MainCommand::ChartSettings, {w.Omnusetcan}},
      {MainCommand::ExportTable, {w.mnuF_exportTable}}, {MainCommand::ImportTable, {w.mnuF_importTable}},
      {MainCommand::TransitEvents, {w.mnuT_events}},    {MainCommand::BirthTimeCheck, {w.mnuT_birthtime}},
  };
  // Ties the table to the number of commands, so a command added without a row here fails the
  // test.
  ASSERT_EQ(controls.size(), static_cast<std::size_t>(kMainCommandCount));
  for (const auto& [command, objects] : controls) {
    for (QObject* o : objects) {
      // QAction and QWidget each have their own isEnabled and share no base class that offers it,
      // so the object is cast to whichever of the two it is.
      const bool enabled = qobject_cast<QAction*>(o) ? qobject_cast<QAction*>(o)->isEnabled()
                                                     : qobject_cast<QWidget*>(o)->isEnabled();
      EXPECT_EQ(enabled, w.HasCommand(command)) << Utf8(o->objectName());
    }
  }
  for (QAction* a : {w.N6, w.mnuT_sky, w.mnuH_help}) EXPECT_TRUE(a->isEnabled());

  int saves = 0;
  w.SetCommand(MainCommand::SaveCase, [&] { ++saves; });
  EXPECT_TRUE(w.N4->isEnabled());
  EXPECT_TRUE(w.SBtoSave->isEnabled());
  w.N4->trigger();
  QTest::mouseClick(w.SBtoSave, Qt::LeftButton);
  EXPECT_EQ(saves, 2);
  // The two runs above brought the count to 2 and this handler adds 10, giving 12. A 13 would mean
  // that the earlier handler still ran as well.
  w.SetCommand(MainCommand::SaveCase, [&] { saves += 10; });  // replaced, not added
  w.N4->trigger();
  EXPECT_EQ(saves, 12);
  // An empty handler takes the command away again and its controls must go back to disabled.
  w.SetCommand(MainCommand::SaveCase, nullptr);
  EXPECT_FALSE(w.N4->isEnabled());
}

TEST_F(MainWindowTest, EveryControlHasItsAccessibleName) {
  TFrmMain& w = Start();
  const std::vector<std::pair<QWidget*, const char*>> named = {
      {w.Rdogl, "公历"}, {w.Rdonl, "农历"}, {w.Chkrun, "农历闰月"}, {w.SbtoNow, "现在时间"},
      {w.EdtYear, "年"}, {w.cbom, "月"}, {w.cbod, "日"}, {w.cbos, "时"}, {w.cbomin, "分"},
      {w.Edtname, "姓名"}, {w.Rdona, "男"}, {w.Rdonv, "女"}, {w.CboXue, "血型"}, {w.Cboshiqu, "时区"},
      {w.cbodiZ, "省份"}, {w.cbodiC, "城市"}, {w.ledtjing, "经度"}, {w.ledtwei, "纬度"},
      {w.BtoNew, "新建"}, {w.SBtoSave, "存新"}, {w.SbtoZw_liu, "流年盘"}, {w.Btnpai, "本命盘"},
      {w.TabSheet1, "占星天宫图"}, {w.TabSheet2, "天宫图解说"}, {w.Imgzhanxing, "星盘"},
      {w.Tree, "命例"}, {w.Redtzhanxing, "解说"},
  };
  for (const auto& [widget, name] : named) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(Utf8(a->text(QAccessible::Name)), name);
    // The comparison fails only for a widget that takes no focus and is neither of the two tab
    // pages, which are exempt.
    EXPECT_NE(widget->focusPolicy() == Qt::NoFocus && widget != w.TabSheet1 && widget != w.TabSheet2, true)
        << name << " cannot take the keyboard focus";
  }
  // Lists report their chosen item as the value, and accept a new one.
  QAccessibleInterface* month = QAccessible::queryAccessibleInterface(w.cbom);
  ASSERT_NE(month->valueInterface(), nullptr);
  // The value set through the accessibility interface is an index counted from 0, so 2 selects 3月.
  month->valueInterface()->setCurrentValue(2);
  EXPECT_EQ(Utf8(month->text(QAccessible::Value)), "3月");
  EXPECT_EQ(w.Page1->tabText(0), QString::fromUtf8("占星天宫图"));
  EXPECT_EQ(w.Page1->tabText(1), QString::fromUtf8("天宫图解说"));
  EXPECT_FALSE(w.Page1->tabIcon(0).isNull());
  EXPECT_FALSE(w.Page1->tabIcon(1).isNull());
}

// True when `items` holds `expected` in its order; other items (commands
// added beside the original ones) may stand between them.
bool HoldsInOrder(const std::vector<std::string>& items, const std::vector<std::string>& expected) {
  auto at = items.begin();
  for (const std::string& e : expected) {
    at = std::find(at, items.end(), e);
    if (at == items.end()) return false;
    // Steps past the match, so that an entry expected twice needs two items: with "-" listed two
    // times, a menu with a single separator fails.
    ++at;
  }
  return true;
}

TEST_F(MainWindowTest, MenusHoldEveryItemInOrder) {
  TFrmMain& w = Start();
  auto captions = [](QMenu* menu) {
    std::vector<std::string> out;
    for (QAction* a : menu->actions()) out.push_back(a->isSeparator() ? "-" : Utf8(a->text()));
    return out;
  };
  std::vector<QMenu*> menus;
  for (QAction* a : w.menuBar()->actions()) menus.push_back(a->menu());
  ASSERT_EQ(menus.size(), 4u);
  EXPECT_EQ(Utf8(w.menuBar()->actions()[0]->text()), "文件(&F)");
  EXPECT_EQ(Utf8(w.menuBar()->actions()[1]->text()), "辅助工具(&T)");
  EXPECT_EQ(Utf8(w.menuBar()->actions()[2]->text()), "选项(&O)");
  EXPECT_EQ(Utf8(w.menuBar()->actions()[3]->text()), "帮助(&H)");
  const std::vector<std::string> file = captions(menus[0]);
  EXPECT_TRUE(HoldsInOrder(file, {"保存命例", "-", "导入数据文件", "导出数据文件", "清除数据文件", "-", "退出程序"}));
  EXPECT_EQ(file.front(), "保存命例");
  EXPECT_EQ(file[1], "-");
  EXPECT_EQ(file.back(), "退出程序");
  EXPECT_EQ(file[file.size() - 2], "-");
  EXPECT_TRUE(HoldsInOrder(captions(menus[1]), {"星空观测器", "血型测试", "-", "经纬度设置", "万年历"}));
  EXPECT_TRUE(HoldsInOrder(captions(menus[2]), {"命稿设置", "排盘设置"}));
  // The first entry of the options menu opens a submenu, which is read through the action's own
  // menu().
  EXPECT_EQ(captions(menus[2]->actions()[0]->menu()), (std::vector<std::string>{"默认", "字体设置", "背景色设置"}));
  EXPECT_TRUE(HoldsInOrder(captions(menus[3]), {"软件帮助"}));
  EXPECT_TRUE(HoldsInOrder(captions(w.PopZhangX), {"复制", "另存为...", "打印"}));
  w.N6->trigger();
  EXPECT_FALSE(w.isVisible());
  // Leaving by the menu must store the settings just as closing the window does; without a written
  // state, Setting would return its fallback.
  EXPECT_EQ(Setting("winpos", "state"), 0);
}

TEST_F(MainWindowTest, StandardButtonsSpeakChinese) {
  QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QString::fromUtf8("是")))
      << Utf8(box.button(QMessageBox::Yes)->text());
  EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QString::fromUtf8("否")));
}

TEST(ChartPicture, ASharperScreenCopyKeepsTheFilePictureAt665By568) {
  // The last argument is the scale. At 2.0 the screen copy has 1330 by 1136 pixels but still
  // reports a width of 665, so the same drawing calls fit both canvases.
  QtChartCanvas file(665, 568), screen(665, 568, 2.0);
  MirroredCanvas both(file, &screen);
  both.SetPenColor(0);
  both.SetBrushColor(0xFFFFFF);
  both.Ellipse(100, 100, 300, 300);
  both.TextOut(10, 10, "澄曜");
  EXPECT_EQ(file.image().size(), QSize(665, 568));
  EXPECT_EQ(screen.image().size(), QSize(1330, 1136));
  EXPECT_EQ(screen.image().devicePixelRatio(), 2.0);
  EXPECT_EQ(both.Width(), 665);
  EXPECT_EQ(screen.Width(), 665);
  ChartPictureView view;
  view.SetImage(screen.image());
  // The view measures in logical units: 1330 pixels at a ratio of 2 are 665, so the sharper copy
  // takes up no more room.
  EXPECT_EQ(view.size(), QSize(665, 568));
}

TEST(QtChartTextBox, FindSelectAndColourOnTheDocument) {
  QTextDocument doc;
  QtChartTextBox box(doc);
  box.SetDefaultAttributes(10, 0, false);
  box.SetText("第一行\n星座分析:甲\n血型评说:乙");
  // Lengths count characters, not bytes, and each line break is one: 3 + 1 + 6 + 1 + 6 = 17.
  EXPECT_EQ(box.TextLength(), 17);
  // The last argument is a length, not an end position. The heading takes characters 4 to 8, so a
  // range of 8 from 0 stops at character 7 and misses its colon, and a range starting at 5 misses
  // its first character.
  EXPECT_EQ(box.FindText("星座分析:", 0, 17), 4);
  EXPECT_EQ(box.FindText("星座分析:", 5, 12), -1);
  EXPECT_EQ(box.FindText("星座分析:", 0, 8), -1);  // not wholly in the range
  EXPECT_EQ(box.FindText("xyz", 0, 17), -1);
  box.Select(4, 5);
  // Colour numbers keep red in the lowest byte, so 0xFF0000 sets only the blue one.
  box.SetSelectionColor(0xFF0000);  // blue
  box.SetSelectionBold(true);
  QTextCursor c(&doc);
  // The cursor reads the character before it: position 6 gives character 5, inside the selection
  // of 4 to 8, while position 12 gives character 11, in the line below and untouched.
  c.setPosition(6);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
  c.setPosition(12);
  EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 0, 0));
  box.Clear();
  EXPECT_EQ(box.TextLength(), 0);
}

}  // namespace
}  // namespace chengyao

int main(int argc, char** argv) {
  // Window tests need no display; a caller may still choose a platform.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication picks its platform while it is constructed, so the variable has to be set before
  // this line.
  QApplication app(argc, argv);
  // Settings for the whole application are made before the tests run. The test of the button
  // captions builds a plain QMessageBox, so its Chinese texts can come only from such a general
  // setup.
  chengyao::SetUpApplication(app);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
