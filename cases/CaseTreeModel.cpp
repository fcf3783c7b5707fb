/*
 * Holds the tree as a vector of categories, each with its own vector of case nodes, and addresses
 * both by position. Build fills it from records; the other methods then edit or search it in
 * place. Positions are plain indexes that are not range-checked, and a removal shifts the ones
 * after it, so a CaseNodeRef must be looked up again after such a change.
 */
#include "cases/CaseTreeModel.h"

#include <algorithm>

#include "cases/CaseTree.h"
#include "platform/Gbk.h"

namespace chengyao {

CaseNode CaseNodeOf(const CaseRecord& record) {
  CaseNode node;
  node.index = record.index;
  node.male = record.male != 0;
  node.name = record.name;
  node.year = record.year;
  node.month = record.month;
  node.day = record.day;
  node.lunar = record.lunar != 0;
  node.leapMonth = record.leapMonth != 0;
  return node;
}

std::string CaseNode::Text() const {
  return CaseNodeText(name.Utf8(), lunar, leapMonth, year, month, day, index);
}

int CaseTreeModel::FindCategoryGbk(std::string_view gbk) const {
  for (int c = 0; c < CategoryCount(); ++c) {
    if (SameCategoryGbk(categories_[c].gbk, gbk)) return c;
  }
  return -1;
}

// For categories A, A, B, A the second record matches last without a search, B is added as
// position 1, and the final A is found again at 0. A category keeps the spelling of its first
// record.
void CaseTreeModel::Build(const std::vector<CaseRecord>& records) {
  categories_.clear();
  int last = -1;  // records of one category usually come together
  for (const CaseRecord& record : records) {
    const std::string_view category = record.category.Gbk();
    if (last < 0 || !SameCategoryGbk(categories_[last].gbk, category)) {
      last = FindCategoryGbk(category);
      if (last < 0) last = AddCategory(record.category.Utf8());
    }
    categories_[last].cases.push_back(CaseNodeOf(record));
  }
}

std::vector<std::string> CaseTreeModel::CategoryNames() const {
  std::vector<std::string> names;
  names.reserve(categories_.size());
  for (const CategoryNode& c : categories_) names.push_back(c.name);
  return names;
}

int CaseTreeModel::FindCategory(const std::string& name) const {
  return FindCategoryGbk(Utf8ToGbkLenient(name));
}

// Does not look for an equal name; a caller that wants no duplicates asks FindCategory first.
int CaseTreeModel::AddCategory(const std::string& name) {
  categories_.push_back({name, Utf8ToGbkLenient(name), {}});
  return CategoryCount() - 1;
}

// Both forms must change together, as searches compare only gbk while the tree shows name.
void CaseTreeModel::RenameCategory(int c, const std::string& name) {
  categories_[c].name = name;
  categories_[c].gbk = Utf8ToGbkLenient(name);
}

// The category's case nodes go with it.
void CaseTreeModel::RemoveCategory(int c) { categories_.erase(categories_.begin() + c); }

int CaseTreeModel::AddCase(int c, CaseNode node) {
  categories_[c].cases.push_back(std::move(node));
  return static_cast<int>(categories_[c].cases.size()) - 1;
}

// A category that loses its last case stays in the tree, empty.
void CaseTreeModel::RemoveCase(const CaseNodeRef& at) {
  auto& cases = categories_[at.category].cases;
  cases.erase(cases.begin() + at.row);
}

void CaseTreeModel::SetCase(const CaseNodeRef& at, CaseNode node) {
  categories_[at.category].cases[at.row] = std::move(node);
}

std::optional<CaseNodeRef> CaseTreeModel::FindCase(int index) const {
  for (int c = 0; c < CategoryCount(); ++c) {
    const auto& cases = categories_[c].cases;
    for (int r = 0; r < static_cast<int>(cases.size()); ++r) {
      if (cases[r].index == index) return CaseNodeRef{c, r};
    }
  }
  return std::nullopt;
}

std::vector<int> CaseTreeModel::CaseSlots() const {
  std::vector<int> slots;
  for (const CategoryNode& c : categories_) {
    for (const CaseNode& node : c.cases) slots.push_back(node.index);
  }
  // unique drops only neighbouring equals, so the sort must come first: 8, 3, 8 becomes 3, 8.
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  return slots;
}

}  // namespace chengyao
