#include "cases/SearchCriteria.h"

#include "cases/CaseRecord.h"
#include "platform/Gbk.h"

namespace chengyao {
namespace {

// The text of a record field before its first NUL.
std::string_view FieldText(std::string_view record, const FieldLayout& field) {
  std::string_view bytes = record.substr(field.offset, field.width);
  return bytes.substr(0, bytes.find('\0'));
}

// A criterion is cut to the text the field can hold (its width less the
// NUL), so that a field filled to the last byte can still equal it.
Result<std::string> CriterionBytes(const std::string& utf8, const FieldLayout& field, const char* what) {
  Result<std::string> gbk = Utf8ToGbk(utf8);
  if (!gbk) return Result<std::string>::Error(std::string("搜索条件“") + what + "”含有无法保存的字符");
  return std::string(CutGbkBytes(*gbk, field.width - 1));
}

}  // namespace

bool TextMatches(std::uint8_t mode, std::string_view field, std::string_view criterion) {
  if (mode == kTextEquals) return field == criterion;
  if (mode != kTextContains) return true;
  // Only occurrences that start on a character boundary count.
  for (std::size_t at = field.find(criterion); at != std::string_view::npos;
       at = field.find(criterion, at + 1)) {
    if (IsGbkCharStart(field, at)) return true;
  }
  return false;
}

Result<CompiledCriteria> CompiledCriteria::Compile(const SearchCriteria& criteria) {
  CompiledCriteria compiled;
  compiled.criteria_ = criteria;
  Result<std::string> name = CriterionBytes(criteria.name, record_field::kName, "姓名");
  if (!name) return name.status();
  Result<std::string> category = CriterionBytes(criteria.category, record_field::kCategory, "类别");
  if (!category) return category.status();
  Result<std::string> text = CriterionBytes(criteria.text, record_field::kExtraText, "文字");
  if (!text) return text.status();
  compiled.name_ = std::move(*name);
  compiled.category_ = std::move(*category);
  compiled.text_ = std::move(*text);
  return compiled;
}

bool CompiledCriteria::Matches(std::string_view record) const {
  namespace off = record_offset;
  const SearchCriteria& c = criteria_;
  if (!TextMatches(c.nameMode, FieldText(record, record_field::kName), name_)) return false;
  if (!TextMatches(c.categoryMode, FieldText(record, record_field::kCategory), category_)) return false;
  if (!TextMatches(c.textMode, FieldText(record, record_field::kExtraText), text_)) return false;
  if (c.sexFlag == 1 && static_cast<std::uint8_t>(record[off::kMale]) != c.male) return false;
  if (c.yearFlag == 1) {
    std::int16_t year = LoadInt16(record, off::kYear);
    if (year < c.yearFrom || year > c.yearTo) return false;
  }
  if (c.province != -1 && LoadInt16(record, off::kProvince) != c.province) return false;
  return true;
}

}  // namespace chengyao
