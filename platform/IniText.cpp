/*
 * Decides whether a name or value may go into an INI line, and gives back the trimmed text or a
 * message in Chinese that starts with the caller's `what`. Keys and sections share CheckName,
 * where a flag picks the rules that differ; values need only the character check and the trimming.
 * Callers should write the returned text, not their input.
 */
#include "platform/IniText.h"

namespace chengyao {
namespace {

// Spaces are enough here, because CheckCharacters has already refused tabs.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Line breaks and other control characters, whatever the kind of text.
Status CheckCharacters(std::string_view text, std::string_view what) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') return Status::Error(std::string(what) + "不能包含换行");
    if (byte < 0x20 || byte == 0x7F) {
      return Status::Error(std::string(what) + "不能包含制表符等控制字符");
    }
  }
  return Status::Ok();
}

Result<std::string> CheckName(std::string_view name, std::string_view what, bool section) {
  // Runs on the untrimmed text, so a tab or line break at either end is refused too.
  if (Status s = CheckCharacters(name, what); !s) return s;
  const std::string_view trimmed = TrimBlanks(name);
  const std::string label(what);
  if (trimmed.empty()) return Result<std::string>::Error(label + "不能为空");
  const std::string quoted = "“" + std::string(trimmed) + "”";
  if (trimmed.front() == ';' || trimmed.front() == '#') {
    return Result<std::string>::Error(label + quoted + "不能以“;”或“#”开头");
  }
  // The reader ends a header at the first "]", so "[a]b]" would come back as "a".
  if (section && trimmed.find_first_of("[]") != std::string_view::npos) {
    return Result<std::string>::Error(label + quoted + "不能包含“[”或“]”");
  }
  if (!section && trimmed.front() == '[') {
    return Result<std::string>::Error(label + quoted + "不能以“[”开头");
  }
  if (!section && trimmed.find('=') != std::string_view::npos) {
    return Result<std::string>::Error(label + quoted + "不能包含“=”");
  }
  return std::string(trimmed);
}

}  // namespace

Result<std::string> CheckIniKey(std::string_view name, std::string_view what) {
  return CheckName(name, what, false);
}

Result<std::string> CheckIniSection(std::string_view name, std::string_view what) {
  return CheckName(name, what, true);
}

Result<std::string> CheckIniValue(std::string_view value, std::string_view what) {
  if (Status s = CheckCharacters(value, what); !s) return s;
  return std::string(TrimBlanks(value));
}

}  // namespace chengyao
