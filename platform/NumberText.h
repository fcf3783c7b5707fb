// Whole numbers typed into a field: the decimal value of the whole text,
// or a fallback when the text holds anything else (empty, letters, blanks,
// a value beyond 32 bits).
//
//   IntegerOr("2024", 0) == 2024;   IntegerOr("20x", 0) == 0;   IntegerOr("-5", 0) == -5
#pragma once

#include <charconv>
#include <string_view>

namespace chengyao {

inline int IntegerOr(std::string_view text, int fallback) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty() ? value : fallback;
}

}  // namespace chengyao
