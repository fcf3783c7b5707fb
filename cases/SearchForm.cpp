/*
 * Carries search conditions between a form's fields and SearchCriteria, in both directions.
 * SearchFieldsFrom fills the fields from the criteria; ApplySearchFields reads them back, passing
 * typed years through ReadYearField and IsCaseYear before converting them for storage. A refused
 * year ends the call with the box to show.
 */
#include "cases/SearchForm.h"

#include <charconv>

#include "cases/CaseRecord.h"
#include "cases/CaseTree.h"

namespace chengyao {

std::string YearRangeMessage() {
  return "年份必须在-850到2100年之间，并且没有公元0年\r\n注意：公元前用负数，比如公元前120年，就输入-120";
}

MessageBoxRequest YearRangeBox() { return {YearRangeMessage(), "年份错误", BoxIcon::Warning, BoxButtons::Ok}; }

MessageBoxRequest NothingFoundBox() { return {"没有找到符合条件的命例。", "信息", BoxIcon::Information, BoxButtons::Ok}; }

MessageBoxRequest FoundCountQuestion(int hits) {
  return {"共找到" + std::to_string(hits) + "条记录，要显示到命例列表中吗？", "提示", BoxIcon::Information,
          BoxButtons::YesNo};
}

int ReadYearField(const std::string& text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  const auto [stop, error] = std::from_chars(begin, end, value);
  // Text that is not wholly a number, or overflows int, gives -1000, which IsCaseYear refuses: "",
  // "1980a", "+1980" and " 1980" all end here.
  if (text.empty() || error != std::errc() || stop != end) return -1000;
  return value;
}

bool IsCaseYear(int typed) { return typed >= -850 && typed <= 2100 && typed != 0; }

SearchFields SearchFieldsFrom(const SearchCriteria& c) {
  SearchFields f;
  // Item 0 means no condition, so province 0 is item 1.
  f.provinceItem = c.province == -1 ? 0 : c.province + 1;
  f.sexItem = c.sexFlag ? (c.male ? 1 : 2) : 0;
  if (c.yearFlag) {
    f.yearFrom = std::to_string(DisplayYear(c.yearFrom));
    f.yearTo = std::to_string(DisplayYear(c.yearTo));
  }
  f.nameWhole = c.nameMode == kTextEquals;
  // The criteria can still hold a text whose mode is off, since ApplySearchFields then resets only
  // the mode; such a text is not shown.
  if (!c.name.empty() && c.nameMode != kTextAny) f.name = c.name;
  f.categoryWhole = c.categoryMode == kTextEquals;
  if (!c.category.empty() && c.categoryMode != kTextAny) f.category = c.category;
  return f;
}

SearchFormResult ApplySearchFields(const SearchFields& f, SearchCriteria& c) {
  c.province = static_cast<std::int16_t>(f.provinceItem == 0 ? -1 : f.provinceItem - 1);
  c.sexFlag = f.sexItem == 0 ? 0 : 1;
  if (f.sexItem != 0) c.male = f.sexItem == 1 ? 1 : 0;
  if (f.yearFrom.empty() && f.yearTo.empty()) {
    c.yearFlag = 0;
  } else {
    c.yearFlag = 1;
    // One filled year is not enough: the empty one reads as -1000 and is refused below.
    const int from = ReadYearField(f.yearFrom), to = ReadYearField(f.yearTo);
    if (!IsCaseYear(from) || !IsCaseYear(to)) return {false, YearRangeBox()};
    if (to < from) return {false, {"结束年必须大于或等于起始年", "年份错误", BoxIcon::Warning, BoxButtons::Ok}};
    c.yearFrom = static_cast<std::int16_t>(StoredYear(from));
    c.yearTo = static_cast<std::int16_t>(StoredYear(to));
  }
  if (!f.name.empty()) {
    c.nameMode = f.nameWhole ? kTextEquals : kTextContains;
    c.name = f.name;
  } else {
    c.nameMode = kTextAny;
  }
  // Trimmed before the test, so a category of blanks alone sets no condition; the name is taken as
  // typed.
  const std::string category = TrimBlanks(f.category);
  if (!category.empty()) {
    c.categoryMode = f.categoryWhole ? kTextEquals : kTextContains;
    c.category = category;
  } else {
    c.categoryMode = kTextAny;
  }
  return {};
}

}  // namespace chengyao
