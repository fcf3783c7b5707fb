#include "data/TextLibrary.h"

#include <gtest/gtest.h>

#include <set>

#include "data/TextIds.h"
#include "platform/Gbk.h"
#include "platform/testing/StatusAssertions.h"

namespace chengyao {
namespace {

std::size_t CodePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Body names as the writers print them in the headings before these entries.
constexpr const char* kBodies[] = {"太阳", "月亮", "水星", "金星", "火星", "木星", "土星", "天王星", "海王星", "冥王星"};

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
    EXPECT_OK(Utf8ToGbk(e->text)) << "id " << e->id << " holds a character GBK cannot";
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

// The Sun-sign, lunar-day and blood-type sections describe the sign's or the type's people as
// 他们 (他 and 她 in the men's and women's entries); "它" would make a person a thing there.
TEST(TextLibrary, SectionsAboutPeopleNeverCallThemIt) {
  for (const EmbeddedText* e = EmbeddedTextsBegin(); e != EmbeddedTextsEnd(); ++e) {
    if (e->id < AscendantSignTextId(0)) {
      EXPECT_EQ(e->text.find("它"), std::string_view::npos) << "id " << e->id;
    }
  }
}

// The writers print "【月亮在双子】", "●月亮入" + "第三宫：", "【太阳和月亮六分】" and
// "【IQ指数】" just before these entries; the entry goes on from there instead of saying it again.
TEST(TextLibrary, EntriesDoNotRepeatTheHeadingPrintedBeforeThem) {
  for (int b = 1; b <= 9; ++b) {
    for (int s = 0; s < 12; ++s) {
      EXPECT_FALSE(StartsWith(LoadText(BodyInSignTextId(b, s)), kBodies[b])) << "id " << BodyInSignTextId(b, s);
    }
  }
  const std::string_view colon = "：";
  for (int b = 0; b <= 9; ++b) {
    for (int h = 0; h < 12; ++h) {
      std::string_view text = LoadText(BodyInHouseTextId(b, h));
      std::size_t start = text.find(colon);
      ASSERT_NE(start, std::string_view::npos);
      EXPECT_FALSE(StartsWith(text.substr(start + colon.size()), kBodies[b])) << "id " << BodyInHouseTextId(b, h);
    }
  }
  for (int i = 0; i <= 8; ++i) {
    for (int j = i + 1; j <= 9; ++j) {
      for (int k = 0; k < 5; ++k) {
        std::string_view text = LoadText(AspectTextId(i, j, k));
        for (const char* link : {"与", "和"}) {
          EXPECT_FALSE(StartsWith(text, std::string(kBodies[i]) + link + kBodies[j])) << "id " << AspectTextId(i, j, k);
          EXPECT_FALSE(StartsWith(text, std::string(kBodies[j]) + link + kBodies[i])) << "id " << AspectTextId(i, j, k);
        }
      }
    }
  }
  for (SunTopic topic : {kIqIndex, kSensitivityIndex, kCredibility, kJusticeIndex, kSexAppealIndex, kViolenceIndex,
                         kMelancholyIndex, kForgetfulnessIndex, kPickinessIndex}) {
    for (int s = 0; s < 12; ++s) {
      EXPECT_FALSE(StartsWith(LoadText(SunSignTextId(topic, s)), "指数")) << "id " << SunSignTextId(topic, s);
    }
  }
}

// Seen from the Earth, Mercury stays within about 28° of the Sun, Venus within 47°, and the two
// within about 76° of each other, so wider aspects between them never form. Their entries say so
// and send the reader elsewhere; they never cast doubt on the birth data.
TEST(TextLibrary, AspectsThatCannotFormSaySoWithoutDoubtingTheBirthData) {
  struct Pair {
    int i, j;
    double widest;
  };
  static constexpr Pair kInnerPairs[] = {{0, 2, 28}, {0, 3, 47}, {2, 3, 76}};
  static constexpr double kAngles[] = {0, 60, 90, 120, 180};
  int impossible = 0;
  for (Pair p : kInnerPairs) {
    for (int k = 0; k < 5; ++k) {
      if (kAngles[k] <= p.widest) continue;
      ++impossible;
      std::string_view text = LoadText(AspectTextId(p.i, p.j, k));
      EXPECT_TRUE(text.find("不会") != std::string_view::npos || text.find("形成不了") != std::string_view::npos)
          << "id " << AspectTextId(p.i, p.j, k);
      for (const char* doubt : {"资料", "数据", "核对", "输入", "软件", "设置", "有误"}) {
        EXPECT_EQ(text.find(doubt), std::string_view::npos) << "id " << AspectTextId(p.i, p.j, k) << " " << doubt;
      }
    }
  }
  EXPECT_EQ(impossible, 11);
}

// Every sign's 挑花指数 states the same scale right after its score, so the twelve scores compare.
TEST(TextLibrary, PickinessIndexScoresEverySignOnOneScale) {
  const std::string scale = "分（分数越高，挑选对象越挑剔、越不肯将就）。";
  for (int s = 0; s < 12; ++s) {
    std::string_view text = LoadText(SunSignTextId(kPickinessIndex, s));
    std::size_t at = text.find(scale);
    ASSERT_NE(at, std::string_view::npos) << "sign " << s;
    EXPECT_LE(CodePoints(text.substr(0, at)), 3u) << "the score opens the entry: sign " << s;
  }
}

}  // namespace
}  // namespace chengyao
