#include "data/TextLibrary.h"

#include <gtest/gtest.h>

#include <set>

#include "data/TextIds.h"
#include "platform/Gbk.h"

namespace chengyao {
namespace {

std::size_t CodePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(TextIds, TheLibraryHas928Ids) {
  std::vector<int> ids = LibraryTextIds();
  EXPECT_EQ(ids.size(), 928u);
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
  EXPECT_EQ(ids.front(), 1);
  EXPECT_EQ(ids.back(), 3961);
  EXPECT_EQ(BloodPairTextId(0, 3), 14);
  EXPECT_EQ(BloodPairTextId(3, 0), 14);
  EXPECT_EQ(AspectTextId(0, 1, 0), 2010);
  EXPECT_EQ(BodyInSignTextId(9, 11), 1191);
  EXPECT_EQ(BodyInHouseTextId(9, 11), 3911);
}

TEST(TextLibrary, EveryListedIdHasATextAndNoOtherIdExists) {
  std::vector<int> ids = LibraryTextIds();
  std::set<int> listed(ids.begin(), ids.end());
  for (int id : ids) EXPECT_FALSE(LoadText(id).empty()) << "id " << id << " has no text";
  for (const EmbeddedText* e = EmbeddedTextsBegin(); e != EmbeddedTextsEnd(); ++e) {
    EXPECT_TRUE(listed.count(e->id)) << "id " << e->id << " is not a library id";
  }
  EXPECT_TRUE(LoadText(0).empty());
  EXPECT_TRUE(LoadText(5).empty());
  EXPECT_TRUE(LoadText(65264).empty());
}

TEST(TextLibrary, EntriesFitTheirLimitsAndGbk) {
  for (const EmbeddedText* e = EmbeddedTextsBegin(); e != EmbeddedTextsEnd(); ++e) {
    EXPECT_LE(CodePoints(e->text), kMaxTextCharacters) << "id " << e->id;
    EXPECT_TRUE(Utf8ToGbk(e->text)) << "id " << e->id << " holds a character GBK cannot";
    EXPECT_EQ(e->text.find("\n\n"), std::string_view::npos) << "id " << e->id;
    EXPECT_EQ(e->text.find('\r'), std::string_view::npos) << "id " << e->id;
  }
}

TEST(TextLibrary, FixedOpenings) {
  EXPECT_EQ(LoadText(100).substr(0, std::string_view("星座别名：西名Aries。").size()),
            "星座别名：西名Aries。");
  EXPECT_EQ(LoadText(12).substr(0, std::string_view("B型人气质强，故A型人较谦让对方。").size()),
            "B型人气质强，故A型人较谦让对方。");
  EXPECT_EQ(LoadText(1), "A型：没主见，爽直，保守，悲观思想，感情丰富神经质，喜爱思考。");
  static const char* kHouses[] = {"第一宫：", "第二宫：", "第三宫：", "第四宫：", "第五宫：", "第六宫：",
                                  "第七宫：", "第八宫：", "第九宫：", "第十宫：", "第十一宫：", "第十二宫："};
  for (int b = 0; b <= 9; ++b) {
    for (int h = 0; h < 12; ++h) {
      std::string_view text = LoadText(BodyInHouseTextId(b, h));
      EXPECT_EQ(text.substr(0, std::string_view(kHouses[h]).size()), kHouses[h]) << b << " " << h;
      EXPECT_EQ(text.find('\n'), std::string_view::npos) << "one line: " << b << " " << h;
    }
  }
}

}  // namespace
}  // namespace chengyao
