/*
 * Checks the texts, menu rules and in-memory model behind the case tree, with no widget involved.
 * CaseNodeText writes a case's slot into its node text and CaseIndexInNodeText reads it back, so
 * the two must agree on the format. CaseTreeModel groups records into categories by SameCategory's
 * kind of comparison and addresses a case by category and position, while FindCase and CaseSlots
 * work with store slots. Positions shift when nodes are removed; slots do not.
 */
#include <gtest/gtest.h>

#include "cases/CaseTree.h"
#include "cases/CaseTreeModel.h"

namespace chengyao {
namespace {

// The year is given in its stored form, so 0 means 1 BC. With the default arguments the case is a
// man's with a solar date, in category 朋友 at slot 0.
CaseRecord Case(const std::string& name, int year, int month, int day, bool lunar = false, bool leap = false,
                const std::string& category = "朋友", int index = 0, bool male = true) {
  CaseRecord r;
  r.name.Set(name);
  r.year = static_cast<std::int16_t>(year);
  r.month = static_cast<std::int16_t>(month);
  r.day = static_cast<std::int16_t>(day);
  r.lunar = lunar;
  r.leapMonth = leap;
  r.category.Set(category);
  r.index = index;
  r.male = male;
  return r;
}

TEST(CaseNodeText, NamesCalendarLeapYearAndSlot) {
  // The text is the name, two spaces, 公 or 农, an optional 闰, the date and "|slot". Each row is
  // also parsed back, so a change of format has to keep the slot readable.
  struct Row {
    CaseRecord record;
    int index;
    const char* text;
  } rows[] = {
      {Case("张三", 1980, 5, 12), 17, "张三  公1980-5-12|17"},
      {Case("李四", 1975, 4, 3, true, true), 2, "李四  农闰1975-4-3|2"},
      {Case("王五", 1975, 4, 3, true, false), 3, "王五  农1975-4-3|3"},
      {Case("赵六", 1990, 1, 1, false, true), 4, "赵六  公1990-1-1|4"},  // no 闰 without a lunar date
      {Case("古人", 0, 1, 1), 5, "古人  公-1-1-1|5"},                    // stored 0 is 1 BC
      {Case("古人", -849, 1, 1), 6, "古人  公-850-1-1|6"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CaseNodeText(row.record, row.index), row.text);
    EXPECT_EQ(CaseIndexInNodeText(row.text), row.index) << row.text;
  }
}

TEST(CaseNodeText, SlotIsTheNumberAfterTheLastBar) {
  // Searching from the end lets a name contain a bar itself. Without a bar, with nothing after it
  // or with anything but digits there, the result is -1.
  EXPECT_EQ(CaseIndexInNodeText("A|B  公1980-1-1|42"), 42);
  EXPECT_EQ(CaseIndexInNodeText("朋友"), -1);
  EXPECT_EQ(CaseIndexInNodeText("张三|"), -1);
  EXPECT_EQ(CaseIndexInNodeText("张三|12x"), -1);
  // The name is cut at the first space, so a name that contains one is shown only in part: "A B"
  // gives "A".
  EXPECT_EQ(ShownCaseName("A B  公1980-1-1|3"), "A");
  EXPECT_EQ(ShownCaseName("张三"), "张三");
}

TEST(CategoryName, TrimmedAndAtMostTwelveGbkBytes) {
  // Spaces and tabs are trimmed before the length is judged. The limit counts GBK bytes, two for
  // each Chinese character, so six characters pass and seven do not; a name too long is refused,
  // not cut.
  EXPECT_EQ(CheckCategoryName("  朋友\t "), "朋友");
  EXPECT_EQ(CheckCategoryName("六个汉字类别"), "六个汉字类别");   // 12 bytes
  EXPECT_EQ(CheckCategoryName("七个汉字的类别"), std::nullopt);  // 14 bytes
  EXPECT_EQ(CheckCategoryName("abcdefghijkl"), "abcdefghijkl");
  EXPECT_EQ(CheckCategoryName("abcdefghijklm"), std::nullopt);   // 13 bytes
  EXPECT_EQ(CheckCategoryName("   "), std::nullopt);
  EXPECT_EQ(CheckCategoryName(""), std::nullopt);
}

TEST(SameCategory, AsciiCaseIgnoredOtherBytesExact) {
  EXPECT_TRUE(SameCategory("abc", "ABC"));
  EXPECT_TRUE(SameCategory("朋友a", "朋友A"));
  EXPECT_FALSE(SameCategory("朋友", "朋友 "));
  EXPECT_FALSE(SameCategory("朋友", "同事"));
  // Full-width letters are GBK double bytes, not ASCII: their case counts.
  EXPECT_FALSE(SameCategory("ａ", "Ａ"));
}

TEST(MenuState, FollowsTheLevelOfTheSelectedNode) {
  const CaseMenuState root = *MenuStateFor(TreeLevel::Root);
  const CaseMenuState category = *MenuStateFor(TreeLevel::Category);
  const CaseMenuState node = *MenuStateFor(TreeLevel::Case);
  struct Row {
    const char* item;
    // The pointer to member lets one loop check a menu item's flag in all three states, and a
    // failure prints the item's caption.
    bool CaseMenuState::*field;
    bool root, category, node;
  } rows[] = {
      {"查看命例", &CaseMenuState::view, false, false, true},
      {"编辑命例", &CaseMenuState::edit, false, false, true},
      {"移动到", &CaseMenuState::move, false, false, true},
      {"删除命例", &CaseMenuState::remove, false, false, true},
      {"增加类别", &CaseMenuState::addCategory, true, true, true},
      {"修改类名", &CaseMenuState::renameCategory, false, true, false},
      {"删除类别", &CaseMenuState::deleteCategory, false, true, false},
      {"编辑类别文件", &CaseMenuState::editCategoryFile, true, true, true},
      {"查找", &CaseMenuState::search, true, true, true},
      {"显示全部命例", &CaseMenuState::showAll, true, true, true},
      {"展开", &CaseMenuState::expand, true, true, false},
      {"收缩", &CaseMenuState::collapse, true, true, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(root.*row.field, row.root) << row.item;
    EXPECT_EQ(category.*row.field, row.category) << row.item;
    EXPECT_EQ(node.*row.field, row.node) << row.item;
  }
  // A level below the cases has no menu state at all, so a caller must test the result before
  // using it.
  EXPECT_EQ(MenuStateFor(TreeLevel::Deeper), std::nullopt);
}

TEST(MoveTargets, EveryOtherCategoryWithItsPosition) {
  // The position is that of the full list: 同事 keeps 2 although 朋友 is left out, so it can serve as
  // a category index directly.
  EXPECT_EQ(MoveTargets({"家人", "朋友", "同事"}, 1),
            (std::vector<MoveTarget>{{"家人", 0}, {"同事", 2}}));
  EXPECT_TRUE(MoveTargets({"朋友"}, 0).empty());
}

TEST(CaseTreeModel, CategoriesInFirstNamedOrderCasesInListOrder) {
  CaseTreeModel tree;
  // The last argument but the optional sex is the slot. 朋友 receives slots 0 and 2, and Work
  // receives 1 and 3.
  tree.Build({Case("甲", 1980, 1, 1, false, false, "朋友", 0), Case("乙", 1981, 1, 1, false, false, "Work", 1),
              Case("丙", 1982, 1, 1, false, false, "朋友", 2), Case("丁", 1983, 1, 1, false, false, "WORK", 3, false)});
  ASSERT_EQ(tree.CategoryCount(), 2);
  EXPECT_EQ(tree.Category(0).name, "朋友");
  EXPECT_EQ(tree.Category(1).name, "Work");  // WORK joins the first spelling
  ASSERT_EQ(tree.Category(1).cases.size(), 2u);
  EXPECT_EQ(tree.Category(1).cases[1].index, 3);
  EXPECT_FALSE(tree.Category(1).cases[1].male);
  // FindCase takes a slot and returns category and position: slot 2 is the second case of category
  // 0.
  EXPECT_EQ(tree.FindCase(2), (CaseNodeRef{0, 1}));
  EXPECT_EQ(tree.FindCase(9), std::nullopt);
  EXPECT_EQ(tree.FindCategory("work"), 1);
  // Removing the first case moves slot 2 from position 1 to 0, so a CaseNodeRef obtained before a
  // removal may point to another case afterwards.
  tree.RemoveCase({0, 0});
  EXPECT_EQ(tree.FindCase(2), (CaseNodeRef{0, 0}));
}

// What a table export of "the cases the tree lists" writes: by slot, not by
// category, and a slot once however the tree was edited.
TEST(CaseTreeModel, CaseSlotsAscendingAcrossCategories) {
  CaseTreeModel tree;
  tree.Build({Case("甲", 1980, 1, 1, false, false, "朋友", 7), Case("乙", 1981, 1, 1, false, false, "家人", 2),
              Case("丙", 1982, 1, 1, false, false, "朋友", 5)});
  tree.AddCase(1, CaseNodeOf(Case("丁", 1983, 1, 1, false, false, "家人", 40)));
  // Slot 2 now hangs under both categories, and CaseSlots has to report it once.
  tree.AddCase(0, CaseNodeOf(Case("乙", 1981, 1, 1, false, false, "朋友", 2)));
  EXPECT_EQ(tree.CaseSlots(), (std::vector<int>{2, 5, 7, 40}));
  // This drops slots 7 and 5 and one of the two nodes for slot 2; the node under 家人 keeps that
  // slot in the list.
  tree.RemoveCategory(0);
  EXPECT_EQ(tree.CaseSlots(), (std::vector<int>{2, 40}));
  EXPECT_TRUE(CaseTreeModel().CaseSlots().empty());
}

}  // namespace
}  // namespace chengyao
