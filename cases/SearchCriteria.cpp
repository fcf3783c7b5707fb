#include "cases/SearchCriteria.h"

#include "cases/CaseRecord.h"
#include "platform/Gbk.h"

namespace chengyao {
namespace {

// Widths of the criterion texts, NUL included.
constexpr std::size_t kNameWidth = 12;
constexpr std::size_t kCategoryWidth = 14;
constexpr std::size_t kTextWidth = 42;

// The text of a record field before its first NUL.
std::string_view FieldText(std::string_view record, std::size_t offset, std::size_t width) {
  std::string_view field = record.substr(offset, width);
  return field.substr(0, field.find('\0'));
}

Result<std::string> CriterionBytes(const std::string& utf8, std::size_t width, const char* what) {
  Result<std::string> gbk = Utf8ToGbk(utf8);
  if (!gbk) return Result<std::string>::Error(std::string("搜索条件“") + what + "”含有无法保存的字符");
  return std::string(CutGbkBytes(*gbk, width - 1));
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
  Result<std::string> name = CriterionBytes(criteria.name, kNameWidth, "姓名");
  if (!name) return name.status();
  Result<std::string> category = CriterionBytes(criteria.category, kCategoryWidth, "类别");
  if (!category) return category.status();
  Result<std::string> text = CriterionBytes(criteria.text, kTextWidth, "文字");
  if (!text) return text.status();
  compiled.name_ = std::move(*name);
  compiled.category_ = std::move(*category);
  compiled.text_ = std::move(*text);
  return compiled;
}

bool CompiledCriteria::Matches(std::string_view record) const {
  namespace off = record_offset;
  const SearchCriteria& c = criteria_;
  if (!TextMatches(c.nameMode, FieldText(record, off::kName, 12), name_)) return false;
  if (!TextMatches(c.categoryMode, FieldText(record, off::kCategory, 15), category_)) return false;
  if (!TextMatches(c.textMode, FieldText(record, off::kExtraText, 42), text_)) return false;
  if (c.sexFlag == 1 && static_cast<std::uint8_t>(record[off::kMale]) != c.male) return false;
  if (c.yearFlag == 1) {
    std::int16_t year = LoadInt16(record, off::kYear);
    if (year < c.yearFrom || year > c.yearTo) return false;
  }
  if (c.province != -1 && LoadInt16(record, off::kProvince) != c.province) return false;
  return true;
}

}  // namespace chengyao
