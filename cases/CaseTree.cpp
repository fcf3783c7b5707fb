/*
 * Writes and reads back the text of a case node, decides which category names are equal or
 * acceptable, and works out the menu states and move targets. The functions share no state. The
 * slot written after the last '|' of a node text is what the parser later reads, so those two must
 * change together.
 */
#include "cases/CaseTree.h"

#include <charconv>

#include "platform/Gbk.h"

namespace chengyao {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

CaseTreePicture PictureForCase(bool male) { return male ? CaseTreePicture::MaleCase : CaseTreePicture::FemaleCase; }

std::string CaseNodeText(const CaseRecord& record, int index) {
  return CaseNodeText(record.name.Utf8(), record.lunar != 0, record.leapMonth != 0, record.year, record.month,
                      record.day, index);
}

std::string CaseNodeText(std::string_view name, bool lunar, bool leap_month, int year, int month, int day,
                         int index) {
  std::string text(name);
  text += lunar ? "  农" : "  公";
  // A leap flag on a solar date is ignored; a lunar one gives, for example, "张三  农闰1980-5-12|17".
  if (lunar && leap_month) text += "闰";
  text += std::to_string(DisplayYear(year)) + "-" + std::to_string(month) + "-" + std::to_string(day) + "|" +
          std::to_string(index);
  return text;
}

// The last '|' is taken because a name may hold one itself: "a|b  公1980-5-12|17" gives 17.
int CaseIndexInNodeText(std::string_view text) {
  const std::size_t bar = text.rfind('|');
  if (bar == std::string_view::npos) return -1;
  const std::string_view digits = text.substr(bar + 1);
  int value = -1;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Trailing characters, as in "|17a", leave end short of the text's end; a number too large for
  // int sets error.
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return -1;
  return value;
}

std::string ShownCaseName(std::string_view node_text) {
  return std::string(node_text.substr(0, node_text.find(' ')));
}

std::string TrimBlanks(std::string_view text) {
  // Without the cast, bytes of Chinese characters would be negative where char is signed and be
  // trimmed as blanks.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

bool SameCategory(std::string_view a, std::string_view b) {
  return SameCategoryGbk(Utf8ToGbkLenient(a), Utf8ToGbkLenient(b));
}

bool SameCategoryGbk(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The length is measured in GBK, but the trimmed UTF-8 text is returned: six Chinese characters
// pass as 12 bytes though they take 18 in UTF-8.
std::optional<std::string> CheckCategoryName(std::string_view typed) {
  std::string name = TrimBlanks(typed);
  Result<std::string> gbk = Utf8ToGbk(name);
  if (!gbk || gbk->empty() || gbk->size() > kCategoryEntryBytes) return std::nullopt;
  return name;
}

std::optional<CaseMenuState> MenuStateFor(TreeLevel level) {
  CaseMenuState s;
  switch (level) {
    case TreeLevel::Root:
    case TreeLevel::Category:
      s.view = s.edit = s.move = s.remove = false;
      s.renameCategory = s.deleteCategory = level == TreeLevel::Category;
      return s;
    case TreeLevel::Case:
      s.renameCategory = s.deleteCategory = false;
      s.expand = s.collapse = false;
      return s;
    case TreeLevel::Deeper:
      return std::nullopt;
  }
  return std::nullopt;
}

std::vector<MoveTarget> MoveTargets(const std::vector<std::string>& categories, int own_category) {
  std::vector<MoveTarget> targets;
  for (int i = 0; i < static_cast<int>(categories.size()); ++i) {
    // The tag keeps the position in the full list, not in the menu: for A, B, C with own_category
    // 1 the targets are A with 0 and C with 2.
    if (i != own_category) targets.push_back({categories[i], i});
  }
  return targets;
}

}  // namespace chengyao
