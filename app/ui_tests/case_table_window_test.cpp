// The file menu's table commands with the dialogs answered by the test:
// export writes every case, or only the ones a search found when the user
// says so; import asks for the category of the rows, lists the bad rows,
// adds the good ones only when told to, and rebuilds the case tree.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include "app/CaseTransfer.h"
#include "app/UntCaseTree.h"
#include "app/UntImportCategory.h"
#include "app/UntMain.h"
#include "app/testing/AnsweringServices.h"
#include "cases/CaseTree.h"
#include "cases/CategoryList.h"
#include "cases/UntSearch.h"
#include "platform/FileIo.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/UiChecks.h"

namespace chengyao {
namespace {

class CaseTableWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("CHENGYAO_HOME", QByteArray::fromStdString(home.path()));
    auto owned = std::make_unique<test_support::AnsweringServices>();
    services = owned.get();
    window = std::make_unique<TFrmMain>(nullptr, std::move(owned));
    window->show();
    records = window->findChild<CaseRecords*>();
    ASSERT_NE(records, nullptr);
  }
  // From here on the tree's rebuilds are only recorded.
  void RecordTreeBuilds() {
    window->SetCaseTreeBuilder([this](const std::vector<int>& shown) { tree_builds.push_back(shown); });
  }
  void TearDown() override {
    window->close();
    qunsetenv("CHENGYAO_HOME");
  }
  void Add(const std::string& name, const std::string& category = "朋友") {
    CaseRecord r;
    r.name.Set(name);
    r.category.Set(category);
    r.year = 1980;
    r.longitude = 118.1f;
    r.latitude = 24.5f;
    ASSERT_TRUE(window->store().AddRecord(r));
  }
  test_support::TempDir home;
  // The import's category dialog answered: each row's own category (nullptr)
  // or all into this one.
  static void AnswerCategory(const char* into) {
    test_support::WhenOpened<TFrmImportCategory>([into](TFrmImportCategory& d) {
      if (into) {
        d.RdoOne->setChecked(true);
        d.CboFenLei->setEditText(QString::fromUtf8(into));
      }
      d.BtnOk->click();
    });
  }
  // "查找" with a part of a name; the count question is answered Yes.
  void SearchName(const char* part) {
    test_support::WhenOpened<TFrmSearch>([part](TFrmSearch& d) {
      d.Edtname->setText(QString::fromUtf8(part));
      d.BtnSearch->click();
    });
    records->pop_searchClick();
  }
  std::vector<std::string> ExportedNames(const std::string& path) {
    Result<std::string> csv = SystemFileIo().ReadFile(path);
    EXPECT_TRUE(csv) << path;
    std::vector<std::string> names;
    for (const char* name : {"张三", "小张", "李四"}) {
      if (csv && csv->find(name) != std::string::npos) names.push_back(name);
    }
    return names;
  }
  std::vector<std::string> Categories() const { return records->model()->tree().CategoryNames(); }

  test_support::AnsweringServices* services = nullptr;
  std::unique_ptr<TFrmMain> window;
  CaseRecords* records = nullptr;
  std::vector<std::vector<int>> tree_builds;
};

TEST_F(CaseTableWindow, MenuItemsExportAndImport) {
  RecordTreeBuilds();
  ASSERT_TRUE(window->mnuF_exportTable->isEnabled());
  EXPECT_EQ(window->mnuF_exportTable->text(), QString::fromUtf8("导出为表格…"));
  EXPECT_EQ(window->mnuF_importTable->text(), QString::fromUtf8("从表格导入…"));
  Add("张三");
  Add("李四");
  const std::string table = home.path() + "/cases";  // the JSON filter adds ".json"
  services->save_choice = FileChoice{QString::fromStdString(table), 1};
  window->mnuF_exportTable->trigger();
  ASSERT_EQ(services->boxes.size(), 1u);
  EXPECT_EQ(services->boxes[0].text, "已导出 2 个命例到“" + table + ".json”");
  ASSERT_TRUE(SystemFileIo().Exists(table + ".json"));

  // A bad row: the report first; "No" adds nothing.
  std::string json = *SystemFileIo().ReadFile(table + ".json");
  json.insert(json.rfind("\n]"), ",\n{\"name\":\"\",\"year\":1980,\"month\":1,\"day\":1,\"hour\":0,\"minute\":0,"
                                 "\"longitudeDM\":\"1:0\",\"latitudeDM\":\"1:0\"}");
  ASSERT_TRUE(SystemFileIo().WriteFile(table + ".json", json));
  services->open_choice = FileChoice{QString::fromStdString(table + ".json"), 0};
  services->boxes.clear();
  tree_builds.clear();
  services->answers = {BoxAnswer::No};
  AnswerCategory(nullptr);
  window->mnuF_importTable->trigger();
  ASSERT_EQ(services->boxes.size(), 1u);
  EXPECT_EQ(services->boxes[0].text,
            "文件共 3 行数据，其中 1 行有误：\n第 4 行：姓名不能为空\n是否跳过有误的行，导入其余 2 个命例？");
  EXPECT_EQ(services->boxes[0].buttons, BoxButtons::YesNo);
  EXPECT_EQ(*window->store().RecordCount(), 2);
  EXPECT_TRUE(tree_builds.empty());

  services->answers = {BoxAnswer::Yes};
  services->boxes.clear();
  AnswerCategory(nullptr);
  window->mnuF_importTable->trigger();
  ASSERT_EQ(services->boxes.size(), 2u);
  EXPECT_EQ(services->boxes[1].text, "已导入 2 个命例，跳过 1 行有误的数据。");
  EXPECT_EQ(*window->store().RecordCount(), 4);
  ASSERT_EQ(tree_builds.size(), 1u);
  EXPECT_EQ(tree_builds[0].size(), static_cast<std::size_t>(kStartupCaseSlots));
}

TEST_F(CaseTableWindow, ExportAsksWhileTheTreeShowsTheHitsOfASearch) {
  Add("张三");
  Add("李四");
  Add("小张", "家人");
  const std::string table = home.path() + "/found.csv";
  services->save_choice = FileChoice{QString::fromStdString(table), 0};

  // With the tree as at start-up no question: every case.
  window->mnuF_exportTable->trigger();
  ASSERT_EQ(services->boxes.size(), 1u);
  EXPECT_EQ(services->boxes[0].text, "已导出 3 个命例到“" + table + "”");

  SearchName("张");
  ASSERT_EQ(records->SearchResultSlots(), (std::vector<int>{0, 2}));
  // Cancel: neither the file dialog nor a file.
  ASSERT_TRUE(SystemFileIo().RemoveFile(table));
  services->boxes.clear();
  services->answers = {BoxAnswer::Cancel};
  window->mnuF_exportTable->trigger();
  ASSERT_EQ(services->boxes.size(), 1u);
  EXPECT_EQ(services->boxes[0], ExportScopeQuestion(2));
  EXPECT_FALSE(SystemFileIo().Exists(table));

  services->boxes.clear();
  services->answers = {BoxAnswer::Yes};
  window->mnuF_exportTable->trigger();
  ASSERT_EQ(services->boxes.size(), 2u);
  EXPECT_EQ(services->boxes[1].text, "已导出查找到的 2 个命例到“" + table + "”");
  EXPECT_EQ(ExportedNames(table), (std::vector<std::string>{"张三", "小张"}));

  services->answers = {BoxAnswer::No};
  window->mnuF_exportTable->trigger();
  EXPECT_EQ(services->LastText(), "已导出 3 个命例到“" + table + "”");
  EXPECT_EQ(ExportedNames(table), (std::vector<std::string>{"张三", "小张", "李四"}));

  // A case deleted from the hits is no longer among them.
  const CaseTreeModel& tree = records->model()->tree();
  window->Tree->setCurrentIndex(records->model()->CaseIndex(*tree.FindCase(0)));
  services->answers = {BoxAnswer::Yes};
  records->pop_ming_deleteClick();
  services->answers = {BoxAnswer::Yes};
  window->mnuF_exportTable->trigger();
  EXPECT_EQ(services->LastText(), "已导出查找到的 1 个命例到“" + table + "”");
  EXPECT_EQ(ExportedNames(table), (std::vector<std::string>{"小张"}));

  // "显示全部命例" ends the search: no question again.
  records->pop_s_fullClick();
  EXPECT_EQ(records->SearchResultSlots(), std::nullopt);
  services->boxes.clear();
  window->mnuF_exportTable->trigger();
  ASSERT_EQ(services->boxes.size(), 1u);
  EXPECT_EQ(services->boxes[0].text, "已导出 2 个命例到“" + table + "”");
}

TEST_F(CaseTableWindow, ImportPutsEveryRowIntoTheCategoryChosen) {
  ASSERT_TRUE(AddToCategoryList(window->settings_ini(), "朋友"));
  const std::string table = home.path() + "/in.csv";
  ASSERT_TRUE(SystemFileIo().WriteFile(table,
                                       "姓名,类别,年,月,日,时,分,经度度分,纬度度分\n"
                                       "张三,朋友,1980,5,17,9,30,118:05,24:27\n"
                                       "李四,家人,1981,6,1,0,0,118:05,24:27\n"));
  services->open_choice = FileChoice{QString::fromStdString(table), 0};

  // Cancelled: nothing added, nothing said.
  test_support::WhenOpened<TFrmImportCategory>([](TFrmImportCategory& d) { d.BtnCancel->click(); });
  window->mnuF_importTable->trigger();
  EXPECT_TRUE(services->boxes.empty());
  EXPECT_EQ(*window->store().RecordCount(), 0);

  // A name the category field cannot hold is refused and the dialog stays.
  bool stayed = false;
  test_support::WhenOpened<TFrmImportCategory>([this, &stayed](TFrmImportCategory& d) {
    EXPECT_EQ(d.LabFile->text(), QString::fromUtf8("从“in.csv”导入命例。"));
    EXPECT_TRUE(d.RdoKeep->isChecked());
    EXPECT_FALSE(d.CboFenLei->isEnabled());
    ASSERT_EQ(d.CboFenLei->count(), 1);
    EXPECT_EQ(d.CboFenLei->currentText(), QString::fromUtf8("朋友"));
    d.RdoOne->setChecked(true);
    EXPECT_TRUE(d.CboFenLei->isEnabled());
    d.CboFenLei->setEditText(QString::fromUtf8("七个汉字的类别"));
    d.BtnOk->click();
    EXPECT_EQ(services->LastText(), kCategoryNameMessage);
    stayed = d.isVisible();
    d.CboFenLei->setEditText(QString::fromUtf8(" 新客户 "));
    d.BtnOk->click();
  });
  window->mnuF_importTable->trigger();
  EXPECT_TRUE(stayed);
  EXPECT_EQ(services->LastText(), "已导入 2 个命例，都归入类别“新客户”。");
  for (int slot : {0, 1}) {
    CaseRecord r;
    ASSERT_TRUE(*window->store().ReadRecord(slot, r));
    EXPECT_EQ(r.category.Utf8(), "新客户");
  }
  EXPECT_EQ(Categories(), (std::vector<std::string>{"新客户"}));
  // The new name joins the category list of the save and search dialogs.
  EXPECT_EQ(ReadCategoryList(window->settings_ini(), ""), (std::vector<std::string>{"朋友", "新客户"}));

  // Kept: each row's own category.
  AnswerCategory(nullptr);
  window->mnuF_importTable->trigger();
  EXPECT_EQ(services->LastText(), "已导入 2 个命例。");
  EXPECT_EQ(Categories(), (std::vector<std::string>{"新客户", "朋友", "家人"}));
}

TEST_F(CaseTableWindow, CategoryDialogIsNamedAndReachableByKeyboard) {
  TFrmImportCategory dialog(window.get(), *services, window->settings_ini(), QStringLiteral("cases.json"));
  dialog.show();
  EXPECT_EQ(test_support::UnnamedControls(&dialog), QStringList());
  for (QWidget* w : std::initializer_list<QWidget*>{dialog.RdoKeep, dialog.RdoOne, dialog.CboFenLei, dialog.BtnOk,
                                                   dialog.BtnCancel}) {
    EXPECT_TRUE(test_support::TabReachable(w)) << w->objectName().toStdString();
  }
  EXPECT_TRUE(dialog.BtnOk->isDefault());
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("从表格导入"));
  dialog.BtnOk->click();  // the default: each row's own category
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.category(), std::nullopt);
}

}  // namespace
}  // namespace chengyao
