// What the case tree shows, without a window: the root "命例", its
// categories in order and the case nodes of each. The window's item model
// (app/UntCaseTree.h) answers rows from this on demand, so a tree of
// 100,000 cases costs one small node each and no widget.
//
//   CaseTreeModel tree;
//   tree.Build(records);                  // records in list order, index set
//   int c = tree.FindCategory("朋友");     // same-category rule, -1 when none
//   std::optional<CaseNodeRef> at = tree.FindCase(17);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cases/CaseRecord.h"

namespace chengyao {

// What a case node's text is made of, kept as stored (the name in GBK), so
// that filling the tree converts no text: Text() is asked only for the
// rows on show.
struct CaseNode {
  int index = 0;     // the slot, as the text names it
  bool male = true;  // picks the picture
  GbkField<12> name;
  std::int16_t year = 0, month = 1, day = 1;
  bool lunar = false, leapMonth = false;

  std::string Text() const;  // CaseNodeText
};

struct CategoryNode {
  std::string name;  // UTF-8
  std::string gbk;   // the same in GBK, for the same-category rule
  std::vector<CaseNode> cases;
};

// A case node by its category's position and its row in it.
struct CaseNodeRef {
  int category = 0;
  int row = 0;
  bool operator==(const CaseNodeRef&) const = default;
};

CaseNode CaseNodeOf(const CaseRecord& record);  // record.index is the slot

class CaseTreeModel {
 public:
  // Replaces everything: categories in the order the records first name
  // them (same-category rule), cases in record order.
  void Build(const std::vector<CaseRecord>& records);

  int CategoryCount() const { return static_cast<int>(categories_.size()); }
  const CategoryNode& Category(int c) const { return categories_[c]; }
  std::vector<std::string> CategoryNames() const;

  // The first category that is the same category as name, or -1.
  int FindCategory(const std::string& name) const;
  // Adds a category at the end and returns its position.
  int AddCategory(const std::string& name);
  void RenameCategory(int c, const std::string& name);
  void RemoveCategory(int c);

  // Appends a case node to a category and returns its row.
  int AddCase(int c, CaseNode node);
  void RemoveCase(const CaseNodeRef& at);
  void SetCase(const CaseNodeRef& at, CaseNode node);
  const CaseNode& Case(const CaseNodeRef& at) const { return categories_[at.category].cases[at.row]; }
  // The first case node of slot index, categories and cases in order.
  std::optional<CaseNodeRef> FindCase(int index) const;
  // The slots of every case node, ascending, each once.
  std::vector<int> CaseSlots() const;

 private:
  int FindCategoryGbk(std::string_view gbk) const;
  std::vector<CategoryNode> categories_;
};

}  // namespace chengyao
