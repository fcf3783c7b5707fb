// Pictures of the case tree and the case dialogs for docs/screenshots/,
// taken by scripts/screenshots.sh under Xvfb. Without
// CHENGYAO_SCREENSHOT_DIR the tests are skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

#include "app/CaseTransfer.h"
#include "app/UntCaseTree.h"
#include "app/UntImportCategory.h"
#include "app/UntMain.h"
#include "app/testing/AnsweringServices.h"
#include "cases/CategoryList.h"
#include "cases/Database.h"
#include "cases/UntCedit.h"
#include "cases/UntFLei.h"
#include "cases/UntInfo.h"
#include "cases/UntSearch.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/UiChecks.h"

namespace chengyao {
namespace {

// Every question answered No, every box silent.
struct SilentServices : test_support::AnsweringServices {
  SilentServices() { unqueued = BoxAnswer::No; }
};

// One birth of the sample database. The fields are plain int and bool so that the table can be
// constexpr, and SetUp narrows them to the record's types.
struct Sample {
  const char* name;
  const char* category;
  int year, month, day;
  bool male, lunar;
};

// Each category used here also stands in the list SetUp writes to zxinit.ini, so a new category
// has to be added in both places.
constexpr Sample kSamples[] = {
    {"张三", "朋友", 1980, 5, 12, true, false},   {"小芳", "朋友", 1992, 8, 3, false, false},
    {"李四", "家人", 1975, 4, 3, true, true},     {"王阿姨", "家人", 1958, 11, 20, false, true},
    {"赵明", "同事", 1988, 2, 29, true, false},   {"陈静", "同事", 1990, 6, 16, false, false},
    {"林小雨", "名人", 1935, 7, 6, false, false},
};

// Gives each test its own home directory, settings file and case database with the seven samples.
// store_ is declared after home_ and is therefore destroyed before it.
class CaseScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = qEnvironmentVariable("CHENGYAO_SCREENSHOT_DIR");
    // Skipping here leaves SetUp at once and keeps the test body from running, while TearDown
    // still runs.
    if (dir_.isEmpty()) GTEST_SKIP() << "CHENGYAO_SCREENSHOT_DIR not set";
    QDir().mkpath(dir_);
    qputenv("CHENGYAO_HOME", QByteArray::fromStdString(home_.path()));
    test_support::WriteFixture(home_.File("skydat/dili.ini"),
                          test_support::ReadFixture(test_support::SourceDir() + "/data/skydat/dili.ini"));
    IniFile ini(home_.File("skydat/zxinit.ini"));
    ASSERT_TRUE(WriteCategoryList(ini, {"朋友", "家人", "同事", "名人"}));
    // Only the first entry spells out std::pair. It fixes the element type of the list, and the
    // braces after it convert to that type.
    for (auto [key, value] : {std::pair{"left", 0}, {"top", 0}, {"width", 1060}, {"height", 700}, {"treewid", 230}}) {
      ASSERT_TRUE(ini.WriteInteger("winpos", key, value));
    }
    ASSERT_TRUE(store_.Open(home_.path() + "/", kThisProgramKind));
    for (const Sample& s : kSamples) {
      CaseRecord r;
      r.name.Set(s.name);
      r.category.Set(s.category);
      r.year = static_cast<std::int16_t>(s.year);
      r.month = static_cast<std::int16_t>(s.month);
      r.day = static_cast<std::int16_t>(s.day);
      r.hour = 8;
      r.male = s.male;
      r.lunar = s.lunar;
      r.leapMonth = s.lunar && s.year == 1975;
      r.province = 1;
      r.longitude = 116.4f;
      r.latitude = 39.9f;
      // The CR LF inside the memo makes its text two lines long.
      r.memo.Set("备注:大学同学，\r\n喜欢天文。");
      ASSERT_TRUE(store_.AddRecord(r));
    }
  }
  // The environment belongs to the whole process, so the variable is removed before another test
  // can inherit the path of this test's directory.
  void TearDown() override { qunsetenv("CHENGYAO_HOME"); }

  // Shows the window and saves its picture as name + ".png" in dir_. A failed wait ends only this
  // function, and the calling test carries on.
  void Take(QWidget* window, const char* name) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Exposed means only that the window is on the screen. The wait runs the event loop, so that
    // pending layout and paint events are handled before the grab.
    QTest::qWait(150);
    EXPECT_TRUE(window->grab().save(dir_ + "/" + name + ".png")) << name;
  }

  QString dir_;
  test_support::TempDir home_;
  MDataBase store_;
  SilentServices services_;
};

TEST_F(CaseScreenshots, TreeWithCategoriesAndItsMenu) {
  // The window owns a SilentServices of its own. The fixture's services_ serves the dialogs in the
  // other tests.
  TFrmMain window(nullptr, std::make_unique<SilentServices>());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  auto* records = window.findChild<CaseRecords*>();
  window.Tree->expandAll();
  // The current index is set before the handlers below run, because they take no argument that
  // names a case.
  window.Tree->setCurrentIndex(records->model()->CaseIndex({0, 0}));
  records->pop_ming_paiClick();
  Take(&window, "case-tree");
  records->TreeMouseDown();
  // popup() returns at once, where exec() would hold the test until the menu closed.
  records->PopMingLi->popup(window.Tree->mapToGlobal(QPoint(60, 80)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(records->PopMingLi));
  QTest::qWait(150);
  // The menu is a top-level window of its own and does not appear in a grab of the main window, so
  // it gets its own picture.
  EXPECT_TRUE(records->PopMingLi->grab().save(dir_ + "/case-tree-menu.png"));
  records->PopMingLi->hide();
}

TEST_F(CaseScreenshots, SaveDialog) {
  TFrmFenLei dialog(nullptr, services_, IniFile(home_.File("skydat/zxinit.ini")));
  dialog.Memo1->setPlainText(QString::fromUtf8("备注:在朋友聚会上认识。"));
  Take(&dialog, "case-save");
}

TEST_F(CaseScreenshots, InformationDialog) {
  TFrmInfo dialog(nullptr, services_, home_.path() + "/");
  // The star unwraps the result and the assertion tests the value inside. The record is read
  // straight into the dialog's own record before Take shows it.
  ASSERT_TRUE(*store_.ReadRecord(2, dialog.record()));
  Take(&dialog, "case-information");
}

TEST_F(CaseScreenshots, SearchDialog) {
  SearchCriteria criteria;
  // Among the samples only 张三, born 1980, has 张 in the name and a year from 1970 to 1995. The test
  // pictures the dialog and runs no search itself.
  criteria.name = "张";
  criteria.nameMode = kTextContains;
  criteria.yearFlag = 1;
  criteria.yearFrom = 1970;
  criteria.yearTo = 1995;
  IniFile ini(home_.File("skydat/zxinit.ini"));
  TFrmSearch dialog(nullptr, services_, store_, ini, criteria);
  Take(&dialog, "case-search");
}

TEST_F(CaseScreenshots, CategoryFileEditor) {
  IniFile ini(home_.File("skydat/zxinit.ini"));
  TFrmClassEdit dialog(nullptr, services_, ini);
  Take(&dialog, "case-categories");
}

// "从表格导入…": every row into one category of the list.
TEST_F(CaseScreenshots, TableImportCategory) {
  IniFile ini(home_.File("skydat/zxinit.ini"));
  // The test creates no file of this name and hands it over only as text.
  TFrmImportCategory dialog(nullptr, services_, ini, QStringLiteral("2024年讲座听众名单.csv"));
  dialog.RdoOne->setChecked(true);
  dialog.CboFenLei->setCurrentIndex(1);
  Take(&dialog, "table-import-category");
}

// "导出为表格…" while the tree shows the hits of a search, as the desktop
// shows the question.
TEST_F(CaseScreenshots, TableExportScope) {
  // The real services are used here, not the silent ones, because the picture needs an actual
  // QMessageBox on the screen.
  QtMainWindowServices services;
  // Registered before ShowBox, which returns only with the answer, so the picture has to be taken
  // from this callback while the box is open.
  test_support::WhenOpened<QMessageBox>([this](QMessageBox& box) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::qWait(150);
    EXPECT_TRUE(box.grab().save(dir_ + "/table-export-scope.png"));
    // The click closes the box and lets ShowBox return, and its answer is what the expectation
    // below compares.
    box.button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(services.ShowBox(nullptr, ExportScopeQuestion(2)), BoxAnswer::Cancel);
}

}  // namespace
}  // namespace chengyao
