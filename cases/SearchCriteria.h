// The conditions of a case search and the test of one stored record
// against them.
//
// Each text condition has a mode: 0 no condition, 1 the criterion occurs in
// the field, 2 the field equals the criterion. Texts compare as GBK bytes
// (letter case counts), but an occurrence must start on a character
// boundary, so "张" never matches the trail byte of one character and the
// lead byte of the next.
//
//   SearchCriteria c = SearchCriteria::Everything();
//   c.name = "张";
//   c.nameMode = kTextContains;      // finds 张三 and 小张
//   c.yearFlag = 1;
//   c.yearFrom = c.yearTo = 1980;    // stored (astronomical) years
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Status.h"

namespace chengyao {

inline constexpr std::uint8_t kTextAny = 0;
inline constexpr std::uint8_t kTextContains = 1;
inline constexpr std::uint8_t kTextEquals = 2;

struct SearchCriteria {
  std::string name;      // UTF-8; at most 11 GBK bytes are compared
  std::string category;  // UTF-8; at most 14 GBK bytes
  std::string text;      // UTF-8; at most 41 GBK bytes, compared with extraText
  std::uint8_t male = 0;       // 1 male, 0 female
  std::int16_t yearFrom = 0;   // first year, astronomical numbering
  std::int16_t yearTo = 0;     // last year, astronomical numbering
  std::int16_t province = -1;  // province index; -1 any
  std::uint8_t nameMode = kTextAny;
  std::uint8_t categoryMode = kTextAny;
  std::uint8_t textMode = kTextAny;
  std::uint8_t sexFlag = 0;   // 1: male must match
  std::uint8_t yearFlag = 0;  // 1: yearFrom <= year <= yearTo

  // All conditions off: selects every live record.
  static SearchCriteria Everything() { return SearchCriteria(); }
};

// The criteria with their texts in GBK, cut to the widths of the search
// fields, ready to test many records.
class CompiledCriteria {
 public:
  // An error when a criterion holds a character GBK cannot write.
  static Result<CompiledCriteria> Compile(const SearchCriteria& criteria);

  // Tests the raw bytes of one live record (1212 bytes).
  bool Matches(std::string_view record) const;

 private:
  SearchCriteria criteria_;
  std::string name_;
  std::string category_;
  std::string text_;
};

// Text comparison of one mode on GBK bytes; `field` is the text before its NUL.
bool TextMatches(std::uint8_t mode, std::string_view field, std::string_view criterion);

}  // namespace chengyao
