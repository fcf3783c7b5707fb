// The rules of the case tree, without a window: the text of a case node and
// the slot it names, when two category names are the same category, the
// category-name rule, the popup menu's states by the level of the selected
// node, and the targets of "移动到".
//
// Texts are UTF-8 in memory; lengths and comparisons that the store's
// fields bound are made on the GBK bytes.
//
//   std::string text = CaseNodeText(record, 17);   // "张三  公1980-5-12|17"
//   int slot = CaseIndexInNodeText(text);           // 17
//   std::optional<std::string> name = CheckCategoryName("  朋友 ");  // "朋友"
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cases/CaseRecord.h"

namespace chengyao {

inline constexpr const char* kCaseTreeRootText = "命例";
inline constexpr const char* kCategoryNameMessage = "类别名不能为空，并且最多可以有6个汉字！";
inline constexpr const char* kSelectCaseFirst = "请先选择一个命例！";

// The node pictures of the tree's image list, in their order.
enum class CaseTreePicture { FemaleCase = 0, MaleCase = 1, Category = 2, Root = 3 };
CaseTreePicture PictureForCase(bool male);

// name, "  农" or "  公", "闰" for a lunar leap month, the year as shown
// (no year 0), month and day as "%d-%d-%d|", then the slot.
std::string CaseNodeText(const CaseRecord& record, int index);
std::string CaseNodeText(std::string_view name, bool lunar, bool leap_month, int year, int month, int day,
                         int index);
// The number after the last '|' of a node text; -1 when there is none or
// it is no decimal integer.
int CaseIndexInNodeText(std::string_view text);
// The name as the delete question shows it: the node text up to its first
// blank (all of it when it has none).
std::string ShownCaseName(std::string_view node_text);

// Removes blanks and other characters of code 32 or below from both ends.
std::string TrimBlanks(std::string_view text);
// Two category nodes are one category when their GBK bytes are equal
// ignoring the case of ASCII letters.
bool SameCategory(std::string_view a, std::string_view b);
// The same on texts already in GBK.
bool SameCategoryGbk(std::string_view a, std::string_view b);
// The category-name rule: trimmed, then 1 to 12 GBK bytes (6 Chinese
// characters); nullopt when it fails (show kCategoryNameMessage), also for
// a text GBK cannot hold.
std::optional<std::string> CheckCategoryName(std::string_view typed);

// The level of the selected node; Deeper does not occur in our tree but is
// kept so that the menu rule is total.
enum class TreeLevel { Root, Category, Case, Deeper };

// Which popup items are enabled.
struct CaseMenuState {
  bool view = true, edit = true, move = true, remove = true;  // the case items
  bool addCategory = true;
  bool renameCategory = true, deleteCategory = true;
  bool editCategoryFile = true, search = true, showAll = true;
  bool expand = true, collapse = true;
  bool operator==(const CaseMenuState&) const = default;
};
// The states after a right-click on a node of that level; nullopt for a
// level that changes nothing.
std::optional<CaseMenuState> MenuStateFor(TreeLevel level);

// One item of "移动到": a category's name and its position among the
// root's children.
struct MoveTarget {
  std::string caption;
  int tag = 0;
  bool operator==(const MoveTarget&) const = default;
};
// Every category but the case's own (position own_category), in order.
std::vector<MoveTarget> MoveTargets(const std::vector<std::string>& categories, int own_category);

}  // namespace chengyao
