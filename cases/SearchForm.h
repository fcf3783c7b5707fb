// The search dialog's rules, without a window: what its fields show for a
// SearchCriteria, and the criteria its fields give, with every refusal.
//
//   SearchFields f = SearchFieldsFrom(lastSearch);
//   ... the user edits f ...
//   SearchFormResult r = ApplySearchFields(f, lastSearch);   // changes lastSearch in place
//   if (!r.ok) Show(r.box);
#pragma once

#include <string>

#include "app/MessageBoxRequest.h"
#include "cases/SearchCriteria.h"

namespace chengyao {

inline constexpr const char* kNoRecordsMessage = "没有记录，无从查找。";
// The year refusal of the search and case information dialogs (two lines).
std::string YearRangeMessage();
MessageBoxRequest YearRangeBox();
MessageBoxRequest NothingFoundBox();

// The dialog's inputs.
struct SearchFields {
  int sexItem = 0;       // 0 不分, 1 男, 2 女
  int provinceItem = 0;  // 0 any, else province index + 1
  std::string yearFrom;  // as typed (years as shown: no year 0)
  std::string yearTo;
  std::string category;
  bool categoryWhole = false;  // 全字匹配
  std::string name;
  bool nameWhole = false;
};

SearchFields SearchFieldsFrom(const SearchCriteria& criteria);

struct SearchFormResult {
  bool ok = true;
  MessageBoxRequest box;  // the refusal when !ok
};

// Sets the criteria from the fields in the dialog's order (province, sex,
// years, name, category); a refusal leaves the fields set so far.
SearchFormResult ApplySearchFields(const SearchFields& fields, SearchCriteria& criteria);

// A year field as the dialogs read it: a decimal integer, anything else
// (an empty field too) -1000.
int ReadYearField(const std::string& text);
// -850..2100 and not 0.
bool IsCaseYear(int typed);

// "共找到%d条记录，要显示到命例列表中吗？"
MessageBoxRequest FoundCountQuestion(int hits);

}  // namespace chengyao
