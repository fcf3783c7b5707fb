// The file menu's table commands with the dialogs answered by the test:
// export writes every case, import lists the bad rows, adds the good ones
// only when told to, and rebuilds the case tree.
#include <gtest/gtest.h>

#include <QAction>

#include "app/UntMain.h"
#include "app/testing/AnsweringServices.h"
#include "platform/FileIo.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

class CaseTableWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("CHENGYAO_HOME", QByteArray::fromStdString(home.path()));
    auto owned = std::make_unique<test_support::AnsweringServices>();
    services = owned.get();
    window = std::make_unique<TFrmMain>(nullptr, std::move(owned));
    window->SetCaseTreeBuilder([this](const std::vector<int>& records) { tree_builds.push_back(records); });
    window->show();
  }
  void TearDown() override {
    window->close();
    qunsetenv("CHENGYAO_HOME");
  }
  void Add(const std::string& name) {
    CaseRecord r;
    r.name.Set(name);
    r.year = 1980;
    r.longitude = 118.1f;
    r.latitude = 24.5f;
    ASSERT_TRUE(window->store().AddRecord(r));
  }
  test_support::TempDir home;
  test_support::AnsweringServices* services = nullptr;
  std::unique_ptr<TFrmMain> window;
  std::vector<std::vector<int>> tree_builds;
};

TEST_F(CaseTableWindow, MenuItemsExportAndImport) {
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
  window->mnuF_importTable->trigger();
  ASSERT_EQ(services->boxes.size(), 1u);
  EXPECT_EQ(services->boxes[0].text,
            "文件共 3 行数据，其中 1 行有误：\n第 4 行：姓名不能为空\n是否跳过有误的行，导入其余 2 个命例？");
  EXPECT_EQ(services->boxes[0].buttons, BoxButtons::YesNo);
  EXPECT_EQ(*window->store().RecordCount(), 2);
  EXPECT_TRUE(tree_builds.empty());

  services->answers = {BoxAnswer::Yes};
  services->boxes.clear();
  window->mnuF_importTable->trigger();
  ASSERT_EQ(services->boxes.size(), 2u);
  EXPECT_EQ(services->boxes[1].text, "已导入 2 个命例，跳过 1 行有误的数据。");
  EXPECT_EQ(*window->store().RecordCount(), 4);
  ASSERT_EQ(tree_builds.size(), 1u);
  EXPECT_EQ(tree_builds[0].size(), static_cast<std::size_t>(kStartupCaseSlots));
}

}  // namespace
}  // namespace chengyao
