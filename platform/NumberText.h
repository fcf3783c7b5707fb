// Whole numbers typed into a field: the decimal value of the whole text,
// or a fallback when the text holds anything else (empty, letters, blanks,
// a value beyond 32 bits).
//
//   IntegerOr("2024", 0) == 2024;   IntegerOr("20x", 0) == 0;   IntegerOr("-5", 0) == -5
//
// And the texts of numbered lists: NumberedTexts(1, 12, "月") is "1月" … "12月".
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace chengyao {

inline int IntegerOr(std::string_view text, int fallback) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty() ? value : fallback;
}

inline std::vector<std::string> NumberedTexts(int first, int last, const char* unit) {
  std::vector<std::string> texts;
  for (int n = first; n <= last; ++n) texts.push_back(std::to_string(n) + unit);
  return texts;
}

}  // namespace chengyao
