/*
 * Keeps the category list as numbered keys plus a count in the settings file, and turns the
 * editor's text into such a list and back. The count alone decides which keys are read, so adding
 * and rewriting write the names first and the count last. The editor's path is CategoryEditorText,
 * then CheckCategoryEditorText, and WriteCategoryList only with names that passed.
 */
#include "cases/CategoryList.h"

#include "cases/CaseRecord.h"
#include "cases/CaseTree.h"
#include "platform/Gbk.h"

namespace chengyao {
namespace {

// The list's own comparison: letter case ignored. Chinese names have no
// case, so ASCII letters are all that differ.
bool SameListedName(const std::string& a, const std::string& b) { return SameCategory(a, b); }

// A missing count reads as 0, so the loops over keys 1 to count do not run.
int ListCount(const IniFile& ini) { return ini.ReadInteger(kCategorySection, "count", 0); }

// Takes CR LF, a lone CR or a lone LF as one break. "a\r\nb\n" gives a and b, while "a\n\n" gives
// a and one empty line, which the name check then refuses. An empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  lines.push_back(line);
  // A final line break leaves an empty last line that does not count.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

std::vector<std::string> ReadCategoryList(const IniFile& ini, const std::string& fallback) {
  std::vector<std::string> names;
  const int count = ListCount(ini);
  for (int k = 1; k <= count; ++k) names.push_back(ini.ReadString(kCategorySection, std::to_string(k), fallback));
  return names;
}

Status AddToCategoryList(IniFile& ini, const std::string& name) {
  const int count = ListCount(ini);
  for (int k = 1; k <= count; ++k) {
    if (SameListedName(ini.ReadString(kCategorySection, std::to_string(k), ""), name)) return Status::Ok();
  }
  // A negative count is treated as an empty list, so the name goes to key 1.
  const int n = count < 0 ? 1 : count + 1;
  if (Status s = ini.WriteString(kCategorySection, std::to_string(n), name); !s) return s;
  return ini.WriteInteger(kCategorySection, "count", n);
}

Status RenameInCategoryList(IniFile& ini, const std::string& old_name, const std::string& new_name) {
  const int count = ListCount(ini);
  for (int k = 1; k <= count; ++k) {
    if (SameListedName(ini.ReadString(kCategorySection, std::to_string(k), ""), old_name)) {
      // Stops at the first match; a later key with the same name keeps it.
      return ini.WriteString(kCategorySection, std::to_string(k), new_name);
    }
  }
  return Status::Ok();
}

std::string CategoryEditorText(const IniFile& ini) {
  std::string text;
  for (const std::string& name : ReadCategoryList(ini, "")) text += name + "\r\n";
  return text;
}

CategoryEditorCheck CheckCategoryEditorText(const std::string& text) {
  CategoryEditorCheck check;
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.empty()) {
    check.refusal = "类别不能为空";
    return check;
  }
  for (std::size_t k = 0; k < lines.size(); ++k) {
    std::optional<std::string> name = CheckCategoryName(lines[k]);
    if (!name) {
      check.names.clear();
      check.refusal = "第" + std::to_string(k + 1) + "行类别名不合规定，不能加入。";
      return check;
    }
    check.names.push_back(*name);
  }
  return check;
}

Status WriteCategoryList(IniFile& ini, const std::vector<std::string>& names) {
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (Status s = ini.WriteString(kCategorySection, std::to_string(k + 1), names[k]); !s) return s;
  }
  return ini.WriteInteger(kCategorySection, "count", static_cast<int>(names.size()));
}

}  // namespace chengyao
