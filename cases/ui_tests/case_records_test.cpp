// The case records in the real main window under the offscreen platform,
// with a temporary CHENGYAO_HOME and services that answer every question;
// modal dialogs are driven from the event loop as they open.
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>

#include "app/UntCaseTree.h"
#include "app/UntMain.h"
#include "app/testing/AnsweringServices.h"
#include "cases/Database.h"
#include "cases/UntCedit.h"
#include "cases/UntFLei.h"
#include "cases/UntInfo.h"
#include "cases/UntSearch.h"
#include "platform/IniFile.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/UiChecks.h"

namespace chengyao {
namespace {

using test_support::TempDir;

using test_support::AnsweringServices;
using test_support::WhenOpened;

// The literals are UTF-8; a QString made with fromUtf8 keeps the Chinese text whatever the locale.
QString Q(const char* s) { return QString::fromUtf8(s); }

// Runs each test on a real main window over its own temporary home folder. Tests act through
// Chart, SaveNew and Select, then compare two views: the tree model that the window shows, and the
// files as Stored and Header read them. An error in just one of the two therefore shows up. Start
// must come before any helper that uses window_ or records_.
class CaseRecordsTest : public ::testing::Test {
 protected:
  // Set before any window exists, because the window finds its store through this variable.
  void SetUp() override { qputenv("CHENGYAO_HOME", QByteArray::fromStdString(home_.path())); }
  void TearDown() override {
    // The window goes first, while the variable and the folder are still there.
    window_.reset();
    qunsetenv("CHENGYAO_HOME");
  }

  // A second call acts as a restart of the program: the old window is destroyed before the new one
  // opens, and the folder stays, so what appears in the tree afterwards was read from disk.
  // Pointers taken from the earlier window are no longer valid.
  TFrmMain& Start() {
    window_.reset();
    auto services = std::make_unique<AnsweringServices>();
    // The window takes over ownership below; this plain pointer remains so that tests can set
    // answers and read the messages shown.
    services_ = services.get();
    window_ = std::make_unique<TFrmMain>(nullptr, std::move(services));
    window_->show();
    QApplication::processEvents();
    // CaseRecords belongs to the window, so it has to be looked up again after each start.
    records_ = window_->findChild<CaseRecords*>();
    return *window_;
  }

  const CaseTreeModel& Tree() const { return records_->model()->tree(); }
  std::vector<std::string> Categories() const { return Tree().CategoryNames(); }
  // The texts come in the order of the tree and end in "|" and the slot number, as in "张三
  // 公1980-12-21|0". Comparing them checks the name, the date, the order and the slot together.
  std::vector<std::string> CasesOf(int c) const {
    std::vector<std::string> texts;
    for (const CaseNode& n : Tree().Category(c).cases) texts.push_back(n.Text());
    return texts;
  }

  void Chart(const char* name, int year, bool male = true) {
    // Name, year and sex are all that is set. The other fields keep what the window starts with,
    // which is why the expected dates in the tests differ in the year alone.
    window_->Edtname->setText(Q(name));
    window_->EdtYear->setText(QString::number(year));
    (male ? window_->Rdona : window_->Rdonv)->setChecked(true);
    window_->RequestNatalChart();
    ASSERT_TRUE(window_->chart_ready()) << services_->LastText();
  }

  void SaveNew(const char* category, const char* memo) {
    // The handler must be registered before the action is triggered: the dialog is modal, so
    // trigger does not return until the handler has closed it.
    WhenOpened<TFrmFenLei>([category, memo](TFrmFenLei& d) {
      d.CboFenLei->setEditText(Q(category));
      d.Memo1->setPlainText(Q(memo));
      d.Btnok->click();
    });
    window_->N4->trigger();
  }

  void Select(int category, int row = -1) {
    CaseTreeItemModel* m = records_->model();
    // Without a row the category itself is selected. The commands act on the current node, so a
    // test selects before it calls one.
    window_->Tree->setCurrentIndex(row < 0 ? m->CategoryIndex(category) : m->CaseIndex({category, row}));
  }

  std::vector<CaseRecord> Stored() {
    // A store object of its own reads from disk, so the result does not depend on what the window
    // holds in memory. Records come in the order the search returns them, which the tests take as
    // slot order.
    MDataBase store;
    EXPECT_TRUE(store.Open(home_.path() + "/", kThisProgramKind));
    // Criteria left empty match every live record; deleted ones are not returned.
    SearchCriteria all;
    std::vector<int> found;
    EXPECT_TRUE(store.Search(all, found));
    std::vector<CaseRecord> out;
    for (int s : found) {
      CaseRecord r;
      EXPECT_TRUE(*store.ReadRecord(s, r));
      out.push_back(r);
    }
    return out;
  }
  StoreHeader Header() {
    // The first 20 bytes of data file 0 are the header; the records after it are cut off before
    // decoding.
    return DecodeStoreHeader(test_support::ReadFixture(home_.File("skydat/drune0.dat")).substr(0, 20));
  }

  // Declared first and so destroyed last: the folder outlives the window that works in it.
  TempDir home_;
  std::unique_ptr<TFrmMain> window_;
  AnsweringServices* services_ = nullptr;
  CaseRecords* records_ = nullptr;
};

TEST_F(CaseRecordsTest, SavedCasesAreInTheTreeAfterARestart) {
  Start();
  // No chart has been made yet, so saving is refused with a message and no dialog opens.
  window_->SBtoSave->click();
  EXPECT_EQ(services_->LastText(), "请先排一个正确的盘后再保存");
  Chart("张三", 1980);
  SaveNew("朋友", "备注:老同学");
  Chart("李四", 1975, false);
  // The spaces around 家人 must be gone in the tree and in the stored record, or the same category
  // could appear twice.
  SaveNew(" 家人 ", "备注:");
  EXPECT_EQ(Categories(), (std::vector<std::string>{"朋友", "家人"}));
  Start();
  // From here on the tree has been rebuilt from the files, categories in the order of their first
  // case.
  ASSERT_EQ(Categories(), (std::vector<std::string>{"朋友", "家人"}));
  EXPECT_EQ(CasesOf(0), (std::vector<std::string>{"张三  公1980-12-21|0"}));
  EXPECT_EQ(CasesOf(1), (std::vector<std::string>{"李四  公1975-12-21|1"}));
  // The sex does not appear in the text of the node, so it is checked separately.
  EXPECT_FALSE(Tree().Category(1).cases[0].male);
  const std::vector<CaseRecord> stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].memo.Utf8(), "备注:老同学");
  EXPECT_EQ(stored[1].category.Utf8(), "家人");
}

TEST_F(CaseRecordsTest, MoveEditDeleteCategoryAndViewedState) {
  Start();
  Chart("张三", 1980);
  SaveNew("朋友", "备注:");
  Chart("王五", 1985);
  SaveNew("朋友", "备注:");
  Chart("李四", 1975);
  SaveNew("同事", "备注:");

  // The move submenu of 王五 lists the other category with its position.
  Select(0, 1);
  // Brings the menu up to date for the selected node: on a case, the category commands are off and
  // the case commands on, and the move submenu is built afresh.
  records_->TreeMouseDown();
  EXPECT_FALSE(records_->pop_class_edit->isEnabled());
  EXPECT_TRUE(records_->pop_ming_pai->isEnabled());
  // A case cannot be moved to the category it is in, so one of the two categories remains.
  ASSERT_EQ(records_->pop_ming_move->actions().size(), 1);
  QAction* to_colleagues = records_->pop_ming_move->actions()[0];
  EXPECT_EQ(to_colleagues->text(), Q("同事"));
  EXPECT_EQ(to_colleagues->data().toInt(), 1);
  to_colleagues->trigger();
  // The moved case goes to the end of its new category but keeps slot 1: the record is changed in
  // place, not deleted and added again.
  EXPECT_EQ(CasesOf(1), (std::vector<std::string>{"李四  公1975-12-21|2", "王五  公1985-12-21|1"}));
  EXPECT_EQ(Stored()[1].category.Utf8(), "同事");

  // Edit 王五's memo through the case information dialog.
  Select(1, 1);
  WhenOpened<TFrmInfo>([](TFrmInfo& d) {
    d.Memo1->setPlainText(Q("第一行\n第二行"));
    d.BitBtn1->click();
  });
  records_->pop_ming_editClick();
  EXPECT_EQ(services_->LastText(), "完成修改");
  // The text box separates lines with "\n", while the record holds "\r\n".
  EXPECT_EQ(Stored()[1].memo.Utf8(), "第一行\r\n第二行");

  // Delete the category 同事 with both its cases.
  Select(1);
  records_->TreeMouseDown();
  EXPECT_TRUE(records_->pop_class_delete->isEnabled());
  EXPECT_FALSE(records_->pop_ming_pai->isEnabled());
  records_->pop_class_deleteClick();
  EXPECT_EQ(Categories(), (std::vector<std::string>{"朋友"}));
  ASSERT_EQ(Stored().size(), 1u);
  // Deleting the category marks both its records as deleted. The header counts them, so it must
  // agree with the single record still live.
  EXPECT_EQ(Header().deletedCount, 2);
}

TEST_F(CaseRecordsTest, UpdateAfterTheViewedCaseWasDeletedAddsANewCase) {
  Start();
  Chart("张三", 1980);
  SaveNew("朋友", "备注:");
  Chart("李四", 1981);
  SaveNew("朋友", "备注:");
  Select(0, 0);
  // Viewing a stored case ties the window to its slot. From then on saving updates that record,
  // which the changed caption announces.
  records_->pop_ming_paiClick();
  ASSERT_TRUE(window_->case_view().viewingStoredCase);
  EXPECT_EQ(window_->SBtoSave->text(), Q("存旧"));
  EXPECT_EQ(window_->SBtoSave->accessibleName(), Q("存旧"));  // screen readers hear the new caption
  // Delete it from the tree (both questions answered Yes).
  records_->pop_ming_deleteClick();
  // Two questions were asked, the general one first. The second comes because the case is the one
  // being viewed.
  EXPECT_EQ(services_->boxes[services_->boxes.size() - 2].text, "确定要删除“张三”这个命例吗？");
  EXPECT_EQ(services_->LastText(), "确定要删除当前正在查看的命例吗？");
  EXPECT_FALSE(window_->chart_ready());
  // The window must have let go of slot 0. If it still held that slot, this save would write over
  // a deleted record; instead 张三 is added as a new one.
  window_->N4->trigger();
  const std::vector<CaseRecord> stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  // 李四 in slot 1 comes first, as 张三 now lies in slot 2.
  EXPECT_EQ(stored[0].name.Utf8(), "李四");
  EXPECT_EQ(stored[1].name.Utf8(), "张三");
  EXPECT_EQ(stored[1].index, 2);
  EXPECT_EQ(Header().deletedCount, 1);  // slot 0 stays deleted
  EXPECT_EQ(window_->case_view().viewedCaseIndex, 2);
}

TEST_F(CaseRecordsTest, SaveAfterARefusedViewLeavesTheEarlierSlotAlone) {
  Start();
  Chart("张三", 1980);
  SaveNew("朋友", "备注:");
  Chart("古人", 1980);
  SaveNew("朋友", "备注:");
  {  // 古人 lived in 1850: a view refuses the year.
    // Written through a second store object, because the window itself refuses years outside 1900
    // to 2050.
    MDataBase store;
    ASSERT_TRUE(store.Open(home_.path() + "/", kThisProgramKind));
    CaseRecord r;
    ASSERT_TRUE(*store.ReadRecord(1, r));
    r.year = 1850;
    ASSERT_TRUE(store.WriteRecord(1, r));
  }
  Select(0, 0);
  records_->pop_ming_paiClick();
  Select(0, 1);
  records_->pop_ming_paiClick();
  EXPECT_EQ(services_->LastText(), "年份必须在1900到2050年之间");
  // The refused view must not move the link to slot 1. The chart on screen is still that of 张三,
  // and saving it there would overwrite 古人.
  EXPECT_EQ(window_->case_view().viewedCaseIndex, 0);
  window_->N4->trigger();
  const std::vector<CaseRecord> stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  // The save went back to slot 0, and the record in slot 1 still has its name.
  EXPECT_EQ(stored[0].name.Utf8(), "张三");
  EXPECT_EQ(stored[0].year, 1980);
  EXPECT_EQ(stored[1].name.Utf8(), "古人");
}

TEST_F(CaseRecordsTest, SearchByNamePartAndYearRangeShowsTheHits) {
  Start();
  // The three cases get slots 0, 1 and 2, the numbers at the end of the expected texts.
  for (auto [name, year] : {std::pair{"张三", 1980}, {"小张", 1990}, {"李四", 1985}}) {
    Chart(name, year);
    SaveNew("朋友", "备注:");
  }
  WhenOpened<TFrmSearch>([](TFrmSearch& d) {
    d.Edtname->setText(Q("张"));
    d.BtnSearch->click();
  });
  records_->pop_searchClick();
  // 张三 and 小张 both contain 张, at the start and at the end: a part of the name is enough for a hit.
  EXPECT_EQ(services_->LastText(), "共找到2条记录，要显示到命例列表中吗？");
  EXPECT_EQ(CasesOf(0), (std::vector<std::string>{"张三  公1980-12-21|0", "小张  公1990-12-21|1"}));

  WhenOpened<TFrmSearch>([](TFrmSearch& d) {
    EXPECT_EQ(d.Edtname->text(), Q("张"));  // the last search comes back
    // The name has to be cleared, or it would narrow the search by years as well and 李四 would be
    // missing.
    d.Edtname->clear();
    // Of 1980, 1990 and 1985, the last two lie between 1984 and 1995.
    d.LedtY1->setText("1984");
    d.LedtY2->setText("1995");
    d.BtnSearch->click();
  });
  records_->pop_searchClick();
  EXPECT_EQ(CasesOf(0), (std::vector<std::string>{"小张  公1990-12-21|1", "李四  公1985-12-21|2"}));
  // Ends the display of hits; the tree shows the whole store again.
  records_->pop_s_fullClick();
  EXPECT_EQ(CasesOf(0).size(), 3u);
}

TEST_F(CaseRecordsTest, SearchFindsACategoryThatFillsItsField) {
  // 14 GBK bytes: more than this program saves, as much as a store made elsewhere holds.
  const char* const full = "七个字的类别名";
  {
    MDataBase store;
    ASSERT_TRUE(store.Open(home_.path() + "/", kThisProgramKind));
    // The second category is the first without its last character. A search that cut the text to
    // what the program saves would find both records or the wrong one.
    for (const char* category : {full, "七个字的类别"}) {
      CaseRecord r;
      r.name.Set("张三");
      r.category.Set(category);
      r.year = 1980;
      r.month = r.day = 1;
      ASSERT_TRUE(store.AddRecord(r));
    }
  }
  Start();
  WhenOpened<TFrmSearch>([full](TFrmSearch& d) {
    d.CboFenLei->setEditText(Q(full));
    // The input field must not shorten the text, even though seven characters are more than the
    // save dialog accepts.
    EXPECT_EQ(d.CboFenLei->currentText(), Q(full));
    d.ChkClass->setChecked(true);
    d.BtnSearch->click();
  });
  records_->pop_searchClick();
  EXPECT_EQ(services_->LastText(), "共找到1条记录，要显示到命例列表中吗？");
}

TEST_F(CaseRecordsTest, ExportThenImportAStore) {
  Start();
  Chart("张三", 1980);
  SaveNew("朋友", "备注:");
  TempDir out;
  // Neither new nor inner exists yet. The export command creates them, whereas ExportFiles on its
  // own reports a missing folder.
  services_->folder = QString::fromStdString(out.path() + "/new/inner");
  window_->mnuF_export->trigger();
  EXPECT_EQ(services_->LastText(), "成功导出，已保存到" + out.path() + "/new/inner/目录下");
  ASSERT_TRUE(std::filesystem::exists(out.path() + "/new/inner/drune0.dat"));

  Chart("李四", 1981);
  SaveNew("家人", "备注:");
  EXPECT_EQ(Stored().size(), 2u);
  // The services return this path when the import command asks for a file.
  services_->open_choice = FileChoice{QString::fromStdString(out.path() + "/new/inner/drune0.dat"), 0};
  window_->mnuF_import->trigger();
  EXPECT_EQ(services_->LastText(), "成功导入！");
  // An import replaces the store: 李四, saved after the export, is gone together with the category
  // 家人.
  EXPECT_EQ(Categories(), (std::vector<std::string>{"朋友"}));
  ASSERT_EQ(Stored().size(), 1u);
  // The slot that the window was tied to belongs to the replaced store, so the next save must be a
  // new one.
  EXPECT_EQ(window_->SBtoSave->text(), Q("存新"));

  // Importing the store's own files from its own folder loses nothing.
  services_->open_choice = FileChoice{QString::fromStdString(home_.File("skydat/drune0.dat")), 0};
  window_->mnuF_import->trigger();
  EXPECT_EQ(Stored().size(), 1u);

  window_->mnuF_clear->trigger();
  // Clearing has to empty both the files and the tree.
  EXPECT_EQ(services_->LastText(), "清除完成。");
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(Tree().CategoryCount(), 0);
}

TEST_F(CaseRecordsTest, AReadOnlyStoreFolderIsReportedWithoutLoss) {
  Start();
  Chart("张三", 1980);
  SaveNew("朋友", "备注:");
  const std::string skydat = home_.File("skydat");
  const std::string before = test_support::ReadFixture(skydat + "/drune0.dat");
  // The home folder must be open for others to enter, or the ordinary user below would fail there
  // and not at the store.
  ASSERT_EQ(::chmod(home_.path().c_str(), 0755), 0);
  // The folder refuses new files and the data file refuses writing, so neither writing in place
  // nor replacing the file can succeed.
  ASSERT_EQ(::chmod(skydat.c_str(), 0555), 0);
  ASSERT_EQ(::chmod((skydat + "/drune0.dat").c_str(), 0444), 0);
  // Root may write anywhere: check the permissions as an ordinary user.
  const int uid = ::setfsuid(65534);
  Chart("李四", 1981);
  SaveNew("家人", "备注:");
  // Copied now, because the next command adds boxes of its own.
  const MessageBoxRequest add_failure = services_->boxes.back();
  Select(0, 0);
  records_->pop_ming_deleteClick();
  const MessageBoxRequest delete_failure = services_->boxes.back();
  ::setfsuid(uid);
  ::chmod(skydat.c_str(), 0755);
  ::chmod((skydat + "/drune0.dat").c_str(), 0644);
  // The checks wait until identity and modes are restored, so a failure here cannot leave a folder
  // that the clean-up is unable to remove.
  EXPECT_EQ(add_failure.icon, BoxIcon::Error);
  EXPECT_NE(add_failure.text.find("drune0.dat"), std::string::npos) << add_failure.text;
  EXPECT_NE(delete_failure.text.find("drune0.dat"), std::string::npos) << delete_failure.text;
  // The tree must not run ahead of the disk: the refused category is absent and the case that
  // could not be deleted is still shown.
  EXPECT_EQ(Categories(), (std::vector<std::string>{"朋友"}));
  EXPECT_EQ(CasesOf(0).size(), 1u);
  EXPECT_EQ(test_support::ReadFixture(skydat + "/drune0.dat"), before);
}

TEST_F(CaseRecordsTest, ADamagedStoreIsReportedAndLeftAsItIs) {
  // The length 3 is given because the text contains zero bytes; without it the string would end
  // before the first of them.
  test_support::WriteFixture(home_.File("skydat/drune0.dat"), std::string("\x02\0\0", 3));
  Start();
  ASSERT_FALSE(services_->boxes.empty());
  bool named = false;
  // Other messages may appear at start-up, so one error box that names the file is enough.
  for (const MessageBoxRequest& box : services_->boxes) {
    named = named || (box.icon == BoxIcon::Error && box.text.find("drune0.dat") != std::string::npos);
  }
  EXPECT_TRUE(named) << services_->LastText();
  EXPECT_EQ(Tree().CategoryCount(), 0);
  Chart("张三", 1980);
  // A save must not repair or replace the damaged file: its three bytes are compared at the end,
  // as they may be all that is left to recover.
  SaveNew("朋友", "备注:");
  EXPECT_EQ(Tree().CategoryCount(), 0);
  EXPECT_EQ(test_support::ReadFixture(home_.File("skydat/drune0.dat")), std::string("\x02\0\0", 3));
}

TEST_F(CaseRecordsTest, SaveDialogRefusesALongOrEmptyCategoryAndAnEmptyMemo) {
  Start();
  Chart("张三", 1980);
  std::vector<std::string> refusals;
  WhenOpened<TFrmFenLei>([this, &refusals](TFrmFenLei& d) {
    // One wrong entry at a time: a category of seven characters, one of spaces alone, and a memo
    // of white space alone.
    for (auto [category, memo] : {std::pair{"七个汉字的类别", "备注:"}, {"  ", "备注:"}, {"朋友", "  \n "}}) {
      d.CboFenLei->setEditText(Q(category));
      d.Memo1->setPlainText(Q(memo));
      // A refusal leaves the dialog open, so the next pair can be tried in the same one.
      d.Btnok->click();
      refusals.push_back(services_->LastText());
    }
    // Closes the dialog without saving; otherwise trigger below would not return.
    d.Btnno->click();
  });
  window_->N4->trigger();
  EXPECT_EQ(refusals, (std::vector<std::string>{"类别名不能为空，并且最多可以有6个汉字！", "类别名不能为空",
                                                "附加信息不能为空"}));
  EXPECT_TRUE(Stored().empty());
}

TEST_F(CaseRecordsTest, MenuAtStartUpSelectionAndExpansion) {
  Start();
  Chart("张三", 1980);
  SaveNew("朋友", "备注:");
  Start();
  // Before the first mouse press no node has set the states, so every command is enabled. The
  // commands must therefore check the selection themselves, as the next lines show.
  for (QAction* a : records_->PopMingLi->actions()) EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
  EXPECT_EQ(records_->SelectedCaseIndex(), -1);
  records_->pop_ming_paiClick();
  EXPECT_EQ(services_->LastText(), "请先选择一个命例！");
  // Double-click on a category: the same message, and it neither expands
  // nor collapses.
  Select(0);
  const QRect category = window_->Tree->visualRect(records_->model()->CategoryIndex(0));
  QTest::mouseDClick(window_->Tree->viewport(), Qt::LeftButton, {}, category.center());
  EXPECT_EQ(services_->LastText(), "请先选择一个命例！");
  EXPECT_FALSE(window_->Tree->isExpanded(records_->model()->CategoryIndex(0)));
  // The right button leaves the selection where it was.
  Select(0);
  // The press lands on the root while category 0 is selected. Qt would normally move the current
  // item there, and the menu would then act on the wrong node.
  QTest::mousePress(window_->Tree->viewport(), Qt::RightButton, {},
                    window_->Tree->visualRect(records_->model()->RootIndex()).center());
  EXPECT_EQ(window_->Tree->currentIndex(), records_->model()->CategoryIndex(0));
  records_->pop_node_kaiClick();
  EXPECT_TRUE(window_->Tree->isExpanded(records_->model()->CategoryIndex(0)));
  Select(0, 0);
  EXPECT_EQ(records_->SelectedCaseIndex(), 0);
  records_->pop_node_shouClick();  // on a case: nothing
  EXPECT_TRUE(window_->Tree->isExpanded(records_->model()->CategoryIndex(0)));
  window_->Tree->setCurrentIndex(records_->model()->RootIndex());
  records_->pop_node_shouClick();
  // Collapsing at the root closes the categories below it as well as the root itself.
  EXPECT_FALSE(window_->Tree->isExpanded(records_->model()->RootIndex()));
  EXPECT_FALSE(window_->Tree->isExpanded(records_->model()->CategoryIndex(0)));
}

TEST_F(CaseRecordsTest, RightButtonOpensTheMenuWithTheStatesOfTheSelectedNode) {
  Start();
  Chart("张三", 1980);
  SaveNew("朋友", "备注:");
  Chart("李四", 1981);
  SaveNew("家人", "备注:");
  Select(0, 0);
  bool opened = false, view_on = false;
  QStringList move_to;
  // The open menu can hold up the test until it closes, so a timer looks for it, notes its state
  // and closes it. As a child of the window the timer is deleted with it.
  auto* timer = new QTimer(window_.get());
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [&] {
    if (QApplication::activePopupWidget() != records_->PopMingLi) return;
    // Stopped first, so that the menu is examined once.
    timer->stop();
    opened = true;
    view_on = records_->pop_ming_pai->isEnabled();
    for (QAction* a : records_->pop_ming_move->actions()) move_to << a->text();
    records_->PopMingLi->close();
  });
  timer->start();
  // Through the window, as the platform delivers it: press, then the
  // context-menu event that follows.
  const QRect root = window_->Tree->visualRect(records_->model()->RootIndex());
  // The event goes to the window and not to the tree, so the point has to be converted from the
  // coordinates of the viewport.
  const QPoint at = window_->Tree->viewport()->mapTo(window_.get(), root.center());
  QTest::mousePress(window_->windowHandle(), Qt::RightButton, {}, at);
  QTest::mouseRelease(window_->windowHandle(), Qt::RightButton, {}, at);
  // Gives the timer, which fires every 5 ms, time to find the menu.
  QTest::qWait(50);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(view_on);  // the selected case's states, not the clicked root's
  EXPECT_EQ(move_to, QStringList{Q("家人")});
  EXPECT_EQ(window_->Tree->currentIndex(), records_->model()->CaseIndex({0, 0}));
}

TEST_F(CaseRecordsTest, CategoryCommandsAndTheCategoryFile) {
  Start();
  Chart("张三", 1980);
  SaveNew("朋友", "备注:");
  Select(0);
  // Answers for the three add commands in turn: too long, accepted, and refused because friends
  // differs from FRIENDS in case alone.
  services_->texts = {Q("七个汉字的类别"), Q("FRIENDS"), Q("friends")};
  records_->pop_class_addClick();
  EXPECT_EQ(services_->LastText(), "类别名不能为空，并且最多可以有6个汉字！");
  records_->pop_class_addClick();
  records_->pop_class_addClick();
  EXPECT_EQ(services_->LastText(), "已有这个类别了！");
  EXPECT_EQ(Categories(), (std::vector<std::string>{"朋友", "FRIENDS"}));
  Select(0);
  services_->texts = {Q("老朋友")};
  records_->pop_class_editClick();
  EXPECT_EQ(Categories(), (std::vector<std::string>{"老朋友", "FRIENDS"}));
  // A rename has to reach the stored records too, or the old name would return at the next start.
  EXPECT_EQ(Stored()[0].category.Utf8(), "老朋友");

  WhenOpened<TFrmClassEdit>([](TFrmClassEdit& d) {
    // The list holds the category that was added by command. 老朋友 is not in it: that one comes from
    // its case.
    EXPECT_EQ(d.Memo1->toPlainText(), Q("FRIENDS\n"));
    d.Memo1->setPlainText(Q("家人\n同事\n"));
    d.BitBtn1->click();
  });
  records_->pop_class_editfileClick();
  IniFile ini(home_.File("skydat/zxinit.ini"));
  // The file keeps a count and numbered keys beginning with 1, so 同事 in the second line is key 2.
  EXPECT_EQ(ini.ReadInteger("classes", "count", 0), 2);
  EXPECT_EQ(ini.ReadString("classes", "2", ""), "同事");
}

TEST_F(CaseRecordsTest, EveryMenuItemAndDialogControlHasAName) {
  Start();
  for (QAction* a : records_->PopMingLi->actions()) {
    if (!a->isSeparator()) {
      EXPECT_FALSE(a->text().isEmpty());
    }
  }
  AnsweringServices services;
  IniFile ini(home_.File("skydat/zxinit.ini"));
  SearchCriteria criteria;
  // The dialogs are built but not opened; their controls exist after construction, so no event
  // loop is needed.
  std::vector<std::unique_ptr<QDialog>> dialogs;
  dialogs.push_back(std::make_unique<TFrmFenLei>(window_.get(), services, ini));
  dialogs.push_back(std::make_unique<TFrmInfo>(window_.get(), services, home_.path() + "/"));
  dialogs.push_back(std::make_unique<TFrmSearch>(window_.get(), services, window_->store(), ini, criteria));
  dialogs.push_back(std::make_unique<TFrmClassEdit>(window_.get(), services, ini));
  for (auto& d : dialogs) {
    for (QWidget* w : d->findChildren<QWidget*>()) {
      const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w);
      // Skips the parts that Qt puts inside a control, such as the line edit of an editable combo
      // box: the outer control carries the name.
      if (!control || qobject_cast<QLineEdit*>(w->parentWidget()) || qobject_cast<QComboBox*>(w->parentWidget())) {
        continue;
      }
      // A screen reader announces this name; on failure the dialog, the class and the object name
      // show which control lacks it.
      EXPECT_FALSE(w->accessibleName().isEmpty()) << d->objectName().toStdString() << " "
                                                  << w->metaObject()->className() << " "
                                                  << w->objectName().toStdString();
    }
  }
}

}  // namespace
}  // namespace chengyao
