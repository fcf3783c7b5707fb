// The string library: the texts of the interpretation, the hover hints and
// the blood-type test, written as data files in data/texts/ (UTF-8, one
// entry per id) and embedded into the executables at build time.
//
//   std::string_view basic = LoadText(SunSignTextId(kBasicTraits, 0));
//
// An id with no entry gives an empty text. Entries hold at most 509
// characters; line breaks are single line feeds.
#pragma once

#include <cstddef>
#include <string_view>

namespace chengyao {

inline constexpr std::size_t kMaxTextCharacters = 509;

std::string_view LoadText(int id);

struct EmbeddedText {
  int id;
  std::string_view text;
};
// Every embedded entry, ascending by id.
const EmbeddedText* EmbeddedTextsBegin();
const EmbeddedText* EmbeddedTextsEnd();

}  // namespace chengyao
