/*
 * Checks the text page's rules apart from any window: finding a topic, carrying the font and
 * colour settings, decoding imported bytes and naming saved files. An import first decides between
 * rich and plain text by looking at the content. Plain text then goes through the choice between
 * UTF-8 and GBK, and ends up as a document with a single unformatted run.
 */
#include "app/TextPage.h"

#include <gtest/gtest.h>

#include "app/TopicTitles.h"
#include "platform/RichTextBox.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

std::string FixturePath(const std::string& name) {
  return test_support::SourceDir() + "/platform/tests/rtf/" + name;
}

TEST(TextPage, FindsEachTopicByItsHeadingWithTheColon) {
  RichTextBox box;
  box.SetText("星座分析:\n★性格特征\n行星入12宫 不算\n\n行星入12宫:\n●太阳入");
  EXPECT_EQ(FindTopic(box, "星座分析"), 0);
  EXPECT_EQ(FindTopic(box, "行星入12宫"), 23);  // the bare words before it are no heading
  EXPECT_EQ(FindTopic(box, "血型评说"), -1);
  box.SetText("");
  // On an empty page a topic must come back as -1, since 0 would mean a heading at the very start.
  for (const std::string& title : TopicTitles()) EXPECT_EQ(FindTopic(box, title), -1);
}

TEST(TextPage, DefaultLookAndTheThreeSettings) {
  EXPECT_EQ(DefaultTextLook(), (TextLook{"宋体", 10, 12635344}));
  MainSettings settings;
  settings.fname = "黑体";
  settings.fsize = 14;
  settings.bcolor = 0xFFFFFF;
  EXPECT_EQ(LookOf(settings), (TextLook{"黑体", 14, 0xFFFFFF}));
  StoreLook(settings, DefaultTextLook());
  EXPECT_EQ(settings.fname, "宋体");
  EXPECT_EQ(settings.fsize, 10);
  EXPECT_EQ(settings.bcolor, 12635344);
}

TEST(TextPage, PlainTextIsUtf8WhenItCanBeElseGbk) {
  // The bytes are GBK only if they fail as strict UTF-8, and a leading BOM is dropped in either
  // case without settling the encoding. CR LF and a lone CR both become LF.
  struct Case {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"plain ascii", "plain ascii"},
      {"\xE6\x98\x9F\xE5\xBA\xA7", "星座"},
      {"\xEF\xBB\xBF\xE6\x98\x9F\xE5\xBA\xA7", "星座"},
      {"\xD0\xC7\xD7\xF9", "星座"},                    // GBK
      {"\xEF\xBB\xBF\xD0\xC7\xD7\xF9", "星座"},            // a stray BOM before GBK
      {"\xC0\xAF", "蜡"},                             // an overlong UTF-8 '/' is GBK
      {"a\r\nb\rc\n", "a\nb\nc\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodePlainText(c.bytes), c.text) << c.bytes;
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
  EXPECT_FALSE(IsValidUtf8("\xE6\x98"));      // cut short
  EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80"));
}

TEST(TextPage, ImportReadsRichTextByContentAndPlainTextOtherwise) {
  for (const char* name : {"plain_utf8.txt", "plain_utf8_bom.txt", "plain_gbk.txt"}) {
    Result<RtfDocument> doc = ReadTextFile(SystemFileIo(), FixturePath(name));
    ASSERT_TRUE(doc) << name;
    // All three encodings must give the same characters, with no trace of the BOM.
    EXPECT_EQ(doc->PlainText(), "星座分析:\n白羊座\n") << name;
    ASSERT_EQ(doc->runs.size(), 1u);
    EXPECT_EQ(doc->runs[0].format, RtfFormat{});
  }
  test_support::TempDir dir;
  // The RTF bytes get a .txt name on purpose: plain text gives exactly one run, so more than one
  // shows that the content was parsed as RTF.
  test_support::WriteFixture(dir.File("rich.txt"), test_support::ReadFixture(FixturePath("ansicpg936.rtf")));
  Result<RtfDocument> rich = ReadTextFile(SystemFileIo(), dir.File("rich.txt"));
  ASSERT_TRUE(rich);
  EXPECT_GT(rich->runs.size(), 1u);
  EXPECT_FALSE(ReadTextFile(SystemFileIo(), dir.File("missing.rtf")));
}

TEST(TextPage, SaveAlwaysAppendsTheFiltersExtension) {
  // Filter 0 adds .rtf and filter 1 adds .txt with the plain-text flag set. An extension already
  // typed is kept and doubled.
  struct Case {
    const char* chosen;
    int filter;
    TextSaveTarget target;
  } cases[] = {
      {"/tmp/chart.rtf", 0, {"/tmp/chart.rtf.rtf", false}},
      {"/tmp/chart", 0, {"/tmp/chart.rtf", false}},
      {"/tmp/chart", 1, {"/tmp/chart.txt", true}},
      {"/tmp/chart.txt", 1, {"/tmp/chart.txt.txt", true}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextSaveTargetFor(c.chosen, c.filter), c.target) << c.chosen;
}

}  // namespace
}  // namespace chengyao
