/*
 * Checks conversion between UTF-8 and GBK, and the helpers that measure and cut text by its GBK
 * size. The strict forms fail with a message that points at the culprit, while the lenient ones
 * put a substitute in its place.
 */
#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include "platform/testing/StatusAssertions.h"

namespace chengyao {
namespace {

TEST(Gbk, RoundTripsChineseAndAscii) {
  const std::string text = "福建省 Fuzhou 117:48 “引号”，全角！";
  Result<std::string> gbk = Utf8ToGbk(text);
  ASSERT_OK(gbk);
  EXPECT_EQ(gbk->substr(0, 6), "\xB8\xA3\xBD\xA8\xCA\xA1");  // 福建省 in code page 936
  Result<std::string> back = GbkToUtf8(*gbk);
  ASSERT_OK(back);
  EXPECT_EQ(*back, text);
}

TEST(Gbk, RejectsBytesThatAreNotGbk) {
  Result<std::string> r = GbkToUtf8(std::string("ab\xFF\xFF", 4));
  EXPECT_NOT_OK(r);
  EXPECT_NE(r.message().find("GBK"), std::string::npos);
  // Positions count from 1: a and b are bytes 1 and 2, so the first bad byte is the third.
  EXPECT_NE(r.message().find("第3个字节"), std::string::npos);
}

TEST(Gbk, RejectsCharactersGbkCannotHold) {
  Result<std::string> r = Utf8ToGbk("月😀");
  EXPECT_NOT_OK(r);
  EXPECT_NE(r.message().find("😀"), std::string::npos) << r.message();
}

TEST(Gbk, LenientFormsReplaceWhatCannotBeConverted) {
  EXPECT_EQ(GbkToUtf8Lenient(std::string("a\xFF" "b", 3)), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf8ToGbkLenient("a😀b"), "a?b");
}

TEST(Gbk, CountsLengthInGbkBytes) {
  EXPECT_EQ(GbkLength(""), 0u);
  EXPECT_EQ(GbkLength("abc"), 3u);
  EXPECT_EQ(GbkLength("张三"), 4u);
  EXPECT_EQ(GbkLength("A型血"), 5u);
}

// 张三 takes 4 bytes and a third character needs 6, so a limit of 5 still gives 张三. An emoji has no
// GBK form and counts as one byte, as its lenient substitute "?" does.
TEST(Gbk, CutsWithoutSplittingCharacters) {
  struct Case {
    const char* text;
    std::size_t max;
    const char* expected;
  } cases[] = {
      {"张三丰", 4, "张三"}, {"张三丰", 5, "张三"}, {"张三丰", 6, "张三丰"},
      {"a张", 2, "a"},       {"ab", 0, ""},        {"诸葛亮明", 100, "诸葛亮明"},
      {"a😀b", 3, "a😀b"},   {"a😀b", 2, "a😀"},   {"abc", 2, "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(CutToGbkBytes(c.text, c.max), c.expected) << c.text;
}

TEST(Gbk, CutsRawGbkBytesOnCharacterBoundaries) {
  std::string gbk = *Utf8ToGbk("a张三");  // a + 2 + 2 bytes
  // Byte 4 is the first half of 三, so the cut falls back to 3.
  EXPECT_EQ(CutGbkBytes(gbk, 4), gbk.substr(0, 3));
  EXPECT_EQ(CutGbkBytes(gbk, 5), gbk);
  EXPECT_TRUE(IsGbkCharStart(gbk, 1));
  EXPECT_FALSE(IsGbkCharStart(gbk, 2));
  EXPECT_TRUE(IsGbkCharStart(gbk, 3));
}

}  // namespace
}  // namespace chengyao
