/*
 * Checks decoding from various code pages to UTF-8, and the lookups from charset to code page. One
 * decoder serves the whole table, so changing code pages between calls is covered too.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace chengyao {
namespace {

TEST(CodePage, DecodesEachCodePageAndMarksWhatDoesNot) {
  // The bytes EF BF BD are U+FFFD, which replaces each undecodable byte. "a\x81" "b" is split
  // because a hex escape would otherwise take in the b.
  struct Case {
    int codepage;
    std::string bytes;
    std::string text;
  } cases[] = {
      {936, "\xD0\xC7\xD7\xF9", "星座"},
      {950, "\xAC\x50\xAE\x79", "星座"},        // Big5, trail bytes in ASCII
      {932, "\x82\xA0\x90\xAF", "あ星"},        // Shift JIS
      {949, "\xBA\xB0", "별"},                  // Korean
      {1252, "caf\xE9 \x93q\x94", "café “q”"},
      {1251, "\xC7\xE2\xE5\xE7\xE4\xE0", "Звезда"},
      {1252, "a\x81" "b", "a\xEF\xBF\xBD" "b"},  // no character at 0x81
      {65001, "\xE6\x98\x9F\xFF", "星\xEF\xBF\xBD"},
      {12345, "ab\xC0", "ab\xEF\xBF\xBD"},       // a code page nobody knows
  };
  CodePageDecoder decoder;
  for (const Case& c : cases) {
    // Fresh for each case, so no earlier text can reach the comparison.
    std::string out;
    decoder.Decode(c.codepage, c.bytes, out);
    EXPECT_EQ(out, c.text) << c.codepage;
  }
}

TEST(CodePage, CharsetsAndDoubleByteCodePages) {
  EXPECT_EQ(CodePageOfCharset(134), 936);
  EXPECT_EQ(CodePageOfCharset(136), 950);
  EXPECT_EQ(CodePageOfCharset(0), 0);
  EXPECT_EQ(CodePageOfCharset(1), 0);
  EXPECT_TRUE(IsDoubleByteCodePage(936));
  EXPECT_TRUE(IsDoubleByteCodePage(950));
  EXPECT_FALSE(IsDoubleByteCodePage(1252));
}

}  // namespace
}  // namespace chengyao
