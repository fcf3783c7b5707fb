/*
 * Checks how the category list is kept in an INI file's "classes" section, as a count and numbered
 * keys, and how the editor's text is validated before it becomes a list. Additions and renames
 * match names without regard to letter case. A reader trusts the count, so keys beyond it can stay
 * behind unnoticed.
 */
#include <gtest/gtest.h>

#include "cases/CategoryList.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

struct ListFile {
  // Declared before ini, whose path is built from it; the folder therefore also outlives ini.
  test_support::TempDir dir;
  IniFile ini{dir.File("zxinit.ini")};
};

TEST(CategoryList, AddsOnceIgnoringLetterCaseAndRenamesTheFirstMatch) {
  ListFile f;
  // An unrelated section is written first and read at the end, to show that list changes leave it
  // alone.
  EXPECT_TRUE(f.ini.WriteInteger("winpos", "left", 3));
  ASSERT_TRUE(AddToCategoryList(f.ini, "朋友"));
  ASSERT_TRUE(AddToCategoryList(f.ini, "Work"));
  ASSERT_TRUE(AddToCategoryList(f.ini, "WORK"));
  EXPECT_EQ(ReadCategoryList(f.ini, ""), (std::vector<std::string>{"朋友", "Work"}));
  ASSERT_TRUE(RenameInCategoryList(f.ini, "work", "同事"));
  // Renaming a name that is not in the list succeeds and changes nothing.
  ASSERT_TRUE(RenameInCategoryList(f.ini, "没有", "别的"));
  EXPECT_EQ(ReadCategoryList(f.ini, ""), (std::vector<std::string>{"朋友", "同事"}));
  EXPECT_EQ(f.ini.ReadInteger("winpos", "left", 0), 3);
}

TEST(CategoryList, MissingKeysReadAsTheCallersDefault) {
  ListFile f;
  // The count says two but key "1" is absent. The caller's default fills that place, while the
  // editor shows it as an empty line.
  ASSERT_TRUE(f.ini.WriteInteger("classes", "count", 2));
  ASSERT_TRUE(f.ini.WriteString("classes", "2", "家人"));
  EXPECT_EQ(ReadCategoryList(f.ini, kSavedCategoryDefault), (std::vector<std::string>{"临时保存", "家人"}));
  EXPECT_EQ(CategoryEditorText(f.ini), "\r\n家人\r\n");
}

TEST(CategoryEditor, ChecksEveryLineAndNamesTheFirstBadOne) {
  // One bad line refuses the whole text and leaves names empty. The line break at the end does not
  // count as an empty line, but an empty line in between does.
  struct Row {
    const char* text;
    const char* refusal;
    std::vector<std::string> names;
  } rows[] = {
      {"朋友\r\n家人\r\n同事\r\n", "", {"朋友", "家人", "同事"}},
      {" 朋友 \r\n家人", "", {"朋友", "家人"}},
      {"朋友\r\n\r\n家人\r\n", "第2行类别名不合规定，不能加入。", {}},
      {"一\r\n二\r\n三\r\n七个汉字的类别\r\n", "第4行类别名不合规定，不能加入。", {}},
      {"", "类别不能为空", {}},
      {"朋友\r\n朋友\r\n", "", {"朋友", "朋友"}},  // repeats are kept
  };
  for (const Row& row : rows) {
    const CategoryEditorCheck check = CheckCategoryEditorText(row.text);
    EXPECT_EQ(check.refusal, row.refusal) << row.text;
    EXPECT_EQ(check.names, row.names) << row.text;
  }
}

TEST(CategoryEditor, ShorterListLeavesOldKeysUnread) {
  ListFile f;
  ASSERT_TRUE(WriteCategoryList(f.ini, {"一", "二", "三", "四", "五"}));
  ASSERT_TRUE(WriteCategoryList(f.ini, {"甲", "乙", "丙"}));
  EXPECT_EQ(ReadCategoryList(f.ini, ""), (std::vector<std::string>{"甲", "乙", "丙"}));
  EXPECT_EQ(f.ini.ReadString("classes", "5", ""), "五");
}

}  // namespace
}  // namespace chengyao
