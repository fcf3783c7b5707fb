// The category rule of a table import: each row's own by default; one
// category for all, from the list or typed, held to the category-name rule.
#include "app/ImportCategoryChoice.h"

#include <gtest/gtest.h>

#include "app/CaseTransfer.h"
#include "cases/CaseTree.h"
#include "cases/Database.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

// The first category offered is filled in from the start. While rows keep their own, the typed
// text is not checked, and Check gives nullopt, the value with which ImportCaseTable leaves the
// categories alone.
TEST(ImportCategoryChoice, KeepsEachRowsCategoryUntilToldOtherwise) {
  ImportCategoryChoice choice({"朋友", "家人"});
  EXPECT_EQ(choice.mode(), ImportCategoryMode::kKeepRows);
  EXPECT_FALSE(choice.CategoryEnabled());
  EXPECT_EQ(choice.typed(), "朋友");  // ready when the user switches
  choice.SetTyped("a category far too long for the field");
  const ImportCategoryCheck kept = choice.Check();  // the box does not count
  EXPECT_TRUE(kept.ok);
  EXPECT_EQ(kept.category, std::nullopt);
}

// Entries are trimmed before they are compared, and letter case does not count: WORK repeats Work,
// and the spelling that came first stays, in its place in the list.
TEST(ImportCategoryChoice, OffersTheListTrimmedWithoutBlanksOrRepeats) {
  ImportCategoryChoice choice({"  朋友 ", "", "Work", "朋友", "WORK", "   ", "家人"});
  EXPECT_EQ(choice.offered(), (std::vector<std::string>{"朋友", "Work", "家人"}));
  EXPECT_TRUE(ImportCategoryChoice({}).offered().empty());
  EXPECT_EQ(ImportCategoryChoice({}).typed(), "");
}

TEST(ImportCategoryChoice, OneCategoryHeldToTheNameRule) {
  struct Case {
    const char* typed;
    bool ok;
    const char* category_or_message;
  };
  // The limit is 12 GBK bytes, tighter than the 14 a record can hold, so seven Chinese characters
  // are refused here although they would fit the record. A character outside GBK gets a message of
  // its own, not the one about the name.
  const Case cases[] = {
      {" 朋友\t", true, "朋友"},
      {"六个汉字类别", true, "六个汉字类别"},        // 12 GBK bytes: the whole entry
      {"abcdefghijkl", true, "abcdefghijkl"},
      {"七个汉字的类别", false, kCategoryNameMessage},  // 14 bytes
      {"abcdefghijklm", false, kCategoryNameMessage},
      {"   ", false, kCategoryNameMessage},
      {"", false, kCategoryNameMessage},
      {"朋友😀", false, "类别名“朋友😀”中有 GBK 无法保存的字符"},
  };
  for (const Case& c : cases) {
    ImportCategoryChoice choice({"家人"});
    choice.SetMode(ImportCategoryMode::kIntoOne);
    EXPECT_TRUE(choice.CategoryEnabled());
    choice.SetTyped(c.typed);
    const ImportCategoryCheck check = choice.Check();
    EXPECT_EQ(check.ok, c.ok) << c.typed;
    if (c.ok) {
      EXPECT_EQ(check.category, std::string(c.category_or_message)) << c.typed;
    } else {
      // A refusal carries no category. Since nullopt also stands for keeping the rows' own, ok has
      // to be looked at first.
      EXPECT_EQ(check.category, std::nullopt);
      EXPECT_EQ(check.refusal, (MessageBoxRequest{c.category_or_message, kImportTableTitle, BoxIcon::Warning}))
          << c.typed;
    }
  }
}

// What the rule gives is what the import takes: every row in that category.
TEST(ImportCategoryChoice, TheCheckedCategoryGoesIntoEveryRow) {
  test_support::TempDir dir;
  MDataBase store;
  ASSERT_TRUE(store.Open(dir.path() + "/", kThisProgramKind));
  // The heads are the Chinese names alone, and the second row has an empty category, so both a
  // filled and an empty cell are replaced.
  const std::string csv =
      "姓名,类别,年,月,日,时,分,经度度分,纬度度分\n"
      "张三,朋友,1980,5,17,9,30,118:05,24:27\n"
      "李四,,1981,6,1,0,0,118:05,24:27\n";
  ImportCategoryChoice choice({"朋友"});
  choice.SetMode(ImportCategoryMode::kIntoOne);
  // Not among the offered categories and with spaces around it: a new name is allowed and is
  // stored trimmed.
  choice.SetTyped(" 客户 ");
  const ImportCategoryCheck check = choice.Check();
  ASSERT_TRUE(check.ok);
  Result<TableImport> done = ImportCaseTable(store, csv, TableFormat::kCsv, check.category, false);
  ASSERT_TRUE(done) << done.message();
  ASSERT_EQ(done->added, 2);
  Result<std::vector<SlotRecord>> stored = CasesFound(store, SearchCriteria());
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 2u);
  for (const SlotRecord& c : *stored) EXPECT_EQ(c.record.category.Utf8(), "客户");
  // The category is named only when it is passed along with the result.
  EXPECT_EQ(ImportDoneBox(*done, check.category).text, "已导入 2 个命例，都归入类别“客户”。");
  EXPECT_EQ(ImportDoneBox(*done).text, "已导入 2 个命例。");
}

}  // namespace
}  // namespace chengyao
