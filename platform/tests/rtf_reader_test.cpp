/*
 * Feeds RTF bytes to ReadRtf and compares the text and the per-run formats that come back. Fixture
 * files go through one parameterised test, each with its expected text and an optional check of
 * single runs. Two round trips tie the reader to the writers: what RichTextBox exports and what
 * WriteRtf produces must read back run for run. The remaining tests turn to refusal, size, nesting
 * depth, mutated bytes and out-of-range parameters. Colours are integers with red in the lowest
 * byte and blue in the third.
 */
#include "platform/RtfReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/RichTextBox.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

std::string Fixture(const std::string& name) {
  return test_support::ReadFixture(test_support::SourceDir() + "/platform/tests/rtf/" + name);
}

// The run holding the first occurrence of `text`.
const RtfRun* RunWith(const RtfDocument& doc, const std::string& text) {
  // Runs are searched one at a time, so text split over two runs is not found and gives nullptr.
  // The pointer leads into doc.runs and lasts only as long as that document.
  for (const RtfRun& run : doc.runs) {
    if (run.text.find(text) != std::string::npos) return &run;
  }
  return nullptr;
}

// Passes when decoding to code points and encoding again gives the same bytes; it relies on the
// decoder altering malformed ones.
bool IsUtf8(const std::string& s) { return Utf32ToUtf8(Utf8ToUtf32(s)) == s; }

struct FixtureCase {
  const char* file;
  const char* text;
  // May be empty (nullptr in the table); then only the plain text is compared.
  std::function<void(const RtfDocument&)> check;
};

class RtfFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(RtfFixture, ReadsTheTextAndItsFormats) {
  const FixtureCase& c = GetParam();
  Result<RtfDocument> doc = ReadRtf(Fixture(c.file));
  ASSERT_TRUE(doc) << doc.message();
  EXPECT_EQ(doc->PlainText(), c.text);
  if (c.check) c.check(*doc);
}

const FixtureCase kFixtures[] = {
    {"ansicpg936.rtf", "星座分析:\n★性格特征\n白羊座的人热情abc\n",
     [](const RtfDocument& d) {
       const RtfRun* heading = RunWith(d, "★性格特征");
       // A failed ASSERT returns from the lambda, so the lines below do not dereference a null
       // heading.
       ASSERT_NE(heading, nullptr);
       EXPECT_EQ(heading->format.color, kRed);
       EXPECT_TRUE(heading->format.bold);
       EXPECT_EQ(heading->format.font, "宋体");
       // Sizes are in half-points: 21 is 10.5 point type.
       EXPECT_EQ(heading->format.halfPoints, 21);
       EXPECT_FALSE(RunWith(d, "白羊座")->format.bold);
       EXPECT_EQ(RunWith(d, "白羊座")->format.color, std::nullopt);  // \cf0: automatic
       EXPECT_EQ(RunWith(d, "abc")->format.font, "Arial");
     }},
    // \uc1 with '?', \uc2 with GBK pairs inside a group, the count back to 1
    // after it, and a surrogate pair under \uc0.
    {"unicode_uc.rtf", "澄曜 占星天文\n\U0001F600!", nullptr},
    {"nested_groups.rtf", "abcdefgh\n",
     [](const RtfDocument& d) {
       ASSERT_EQ(d.runs.size(), 7u);  // a, b, c, d, e, f, gh: each group's end restores its parent's
       EXPECT_EQ(RunWith(d, "d")->format.color, 0x008000u);
       EXPECT_TRUE(RunWith(d, "d")->format.italic);
       EXPECT_TRUE(RunWith(d, "d")->format.bold);
       EXPECT_TRUE(RunWith(d, "e")->format.italic);
       EXPECT_FALSE(RunWith(d, "e")->format.color.has_value());
       EXPECT_FALSE(RunWith(d, "g")->format.bold);
       // g and h are expected in one run, "gh"; held apart they would make eight runs and fail the
       // count above.
       EXPECT_EQ(RunWith(d, "h")->format, RunWith(d, "g")->format);
     }},
    {"unknown_destination.rtf", "开始链接结束", nullptr},
    // Cut in the middle of a GBK pair: what came before stays.
    {"truncated.rtf", "星座分析:\n行星\xEF\xBF\xBD",
     [](const RtfDocument& d) { EXPECT_EQ(RunWith(d, "行星")->format.color, kRed); }},
    // The document ends where its outermost group closes.
    {"unbalanced.rtf", "前文", nullptr},
    // Word's runs under \loch\f13 with a charset-134 font; \uN with a GBK
    // pair as fallback although \uc1 counts one byte: the pair is skipped whole.
    {"word_chinese.rtf", "星座分析:\n★性格\n",
     [](const RtfDocument& d) {
       const RtfRun* title = RunWith(d, "星座分析");
       EXPECT_EQ(title->format.color, kBlue);
       EXPECT_TRUE(title->format.bold);
       EXPECT_EQ(title->format.font, "宋体");
       EXPECT_EQ(title->format.halfPoints, 21);
       const RtfRun* star = RunWith(d, "★性格");
       EXPECT_EQ(star->format.color, kRed);
       EXPECT_EQ(star->format.halfPoints, 28);
       EXPECT_FALSE(star->format.bold);
     }},
    {"libreoffice_chinese.rtf", "行星与星座:\n太阳在白羊\n",
     [](const RtfDocument& d) {
       // Dark blue: 0x80 in the blue byte, nothing in green or red.
       EXPECT_EQ(RunWith(d, "行星与星座")->format.color, 0x800000u);
       EXPECT_TRUE(RunWith(d, "行星与星座")->format.bold);
       EXPECT_EQ(RunWith(d, "行星与星座")->format.font, "宋体");
       EXPECT_TRUE(RunWith(d, "太阳")->format.italic);
       EXPECT_EQ(RunWith(d, "太阳")->format.halfPoints, 32);
       EXPECT_EQ(RunWith(d, "太阳")->format.color, kRed);
     }},
    {"wordpad_chinese.rtf", "婚姻爱情\n金钱观\n",
     [](const RtfDocument& d) {
       EXPECT_EQ(RunWith(d, "婚姻爱情")->format.color, kRed);
       EXPECT_EQ(RunWith(d, "婚姻爱情")->format.font, "SimSun");
       EXPECT_EQ(RunWith(d, "金钱观")->format.font, "SimSun");
     }},
    // Big5 pairs whose trail bytes are plain ASCII letters ("星" is AC 50).
    {"cp1252_big5.rtf", "café “q”\n星座",
     [](const RtfDocument& d) { EXPECT_EQ(RunWith(d, "星座")->format.font, "細明體"); }},
};

INSTANTIATE_TEST_SUITE_P(Files, RtfFixture, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) {
                           // gtest takes only letters, digits and underscores in a parameter name,
                           // so the name is cut at the dot: "unicode_uc.rtf" becomes "unicode_uc".
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

TEST(RtfReader, ReadsBackWhatOurExporterWrites) {
  RichTextBox box(12, "宋体");
  box.SetDefaultAttributes(12, 0, false);
  box.SetText("星座分析:\n★性格特征\n{括号} \\ 反斜杠\t表\n\U0001F600 行星入12宫:\n");
  // Positions count characters, not bytes. The first heading fills 0 to 4 and its newline is 5, so
  // the second heading starts at 6 and is again five characters long.
  box.Select(0, 5);
  box.SetSelectionColor(kBlue);
  box.SetSelectionBold(true);
  box.Select(6, 5);
  box.SetSelectionColor(kRed);
  Result<RtfDocument> doc = ReadRtf(box.ToRtf());
  ASSERT_TRUE(doc) << doc.message();
  EXPECT_EQ(doc->PlainText(), box.Text());
  std::vector<RichTextBox::Span> spans = box.Runs();
  ASSERT_EQ(doc->runs.size(), spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const RtfFormat& f = doc->runs[i].format;
    // Span lengths are in code points, so the UTF-8 text is decoded first: "星座分析:" is 5 code
    // points but 13 bytes.
    EXPECT_EQ(Utf8ToUtf32(doc->runs[i].text).size(), static_cast<std::size_t>(spans[i].length));
    // The reader may leave a colour unset for automatic, while the box reports its default of 0;
    // value_or makes the two comparable.
    EXPECT_EQ(f.color.value_or(0), spans[i].color);
    EXPECT_EQ(f.bold, spans[i].bold);
    EXPECT_EQ(f.font, "宋体");
    EXPECT_EQ(f.halfPoints, 24);  // from the header's \fs24, not repeated per run
  }
}

TEST(RtfReader, ReadsBackEveryAttributeTheWriterKnows) {
  // Between them the four formats set each attribute at least once. Neighbouring runs differ in
  // format, so none can merge and the run counts stay comparable.
  RtfFormat title, italic, underline, strikeout;
  title.color = kBlue;
  title.bold = true;
  italic.italic = true;
  italic.halfPoints = 32;
  italic.font = "黑体";
  underline.color = 0x123456;
  underline.underline = true;
  underline.font = "Noto Sans";
  strikeout.strikeout = true;
  RtfDocument doc;
  doc.Append("标题", title);
  doc.Append("斜体", italic);
  doc.Append("下划线", underline);
  doc.Append("删除", strikeout);
  doc.Append("\n普通", {});
  Result<RtfDocument> back = ReadRtf(WriteRtf(doc, {"宋体", 20}));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->runs.size(), doc.runs.size());
  for (std::size_t i = 0; i < doc.runs.size(); ++i) {
    // An empty font or a size of 0 means "not set" in the source document. The reader reports the
    // header's defaults for such runs, so they are filled in here before comparing.
    RtfFormat expected = doc.runs[i].format;
    if (expected.font.empty()) expected.font = "宋体";  // the header's \f0 and \fs20
    if (expected.halfPoints == 0) expected.halfPoints = 20;
    EXPECT_EQ(back->runs[i].text, doc.runs[i].text);
    EXPECT_EQ(back->runs[i].format, expected) << i;
  }
}

TEST(RtfReader, RefusesWhatIsNotRtf) {
  // Empty input, plain text, a cut-off keyword, a missing brace, and a space between the brace and
  // the keyword.
  for (std::string bytes : {"", "hello", "{\\rt", "\\rtf1", "{ \\rtf1}"}) {
    EXPECT_FALSE(LooksLikeRtf(bytes));
    EXPECT_FALSE(ReadRtf(bytes)) << bytes;
  }
  // A byte order mark and white space before the opening brace are tolerated, unlike the space
  // after it.
  EXPECT_TRUE(ReadRtf("\xEF\xBB\xBF \r\n{\\rtf1 ok}"));
}

TEST(RtfReader, ReadsAFiveMegabyteFile) {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                    "{\\colortbl;\\red255\\green0\\blue0;}";
  const std::string line = "{\\cf1\\b \\u26143?\\u24231?} \\'b7\\'d6\\'ce\\'f6 text\\par\n";
  int lines = 0;
  while (rtf.size() < 5 * 1024 * 1024) {
    rtf += line;
    ++lines;
  }
  rtf += "}";
  Result<RtfDocument> doc = ReadRtf(rtf);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->runs.size(), 2u * lines);
  // 19 is the byte length of one line: four Chinese characters of three bytes each, two spaces,
  // "text" and the newline. In code points the same line is 4 + 2 + 4 + 1 = 11, the factor used
  // below.
  EXPECT_EQ(doc->PlainText().substr(0, 19), "星座 分析 text\n");
  EXPECT_EQ(Utf8ToUtf32(doc->PlainText()).size(), 11u * lines);
}

TEST(RtfReader, ManyNestedGroupsCostOnlyTheirLength) {
  // A million groups open at once: a reader that called itself for each group could run out of
  // stack here. The braces add no text, so only the three letters remain.
  std::string rtf = "{\\rtf1 a" + std::string(1'000'000, '{') + "b" + std::string(1'000'000, '}') + "c}";
  Result<RtfDocument> doc = ReadRtf(rtf);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->PlainText(), "abc");
}

// Mutated copies of every fixture: flipped, inserted, deleted and repeated
// bytes, cuts and stray \uN escapes. Each must read without a crash or a
// hang to valid UTF-8 that our writer writes back whole.
TEST(RtfReader, SurvivesMutatedInput) {
  std::vector<std::string> seeds;
  for (const FixtureCase& c : kFixtures) seeds.push_back(Fixture(c.file));
  RichTextBox box;
  box.SetText("星座分析:\n行星");
  box.Select(0, 4);
  box.SetSelectionColor(kBlue);
  seeds.push_back(box.ToRtf());
  // The fixed seed makes each run try the same mutations, so a reported round number can be
  // reproduced. Plain remainders are used because the standard leaves the algorithms of its
  // distributions to the library.
  std::mt19937 random(20240616);
  // Mostly characters with a meaning in RTF syntax, so that insertions hit control words and
  // groups more often than random bytes would.
  const std::string specials = "{}\\'*;0123456789-u ucbinfs\x80\xff";
  for (int round = 0; round < 4000; ++round) {
    std::string s = seeds[random() % seeds.size()];
    int edits = 1 + static_cast<int>(random() % 8);
    // An earlier edit can leave nothing, for example a cut at position 0, and the remainder by
    // s.size() below would then divide by zero.
    for (int e = 0; e < edits && !s.empty(); ++e) {
      std::size_t at = random() % s.size();
      switch (random() % 6) {
        case 0: s[at] = static_cast<char>(random()); break;
        case 1: s.insert(at, 1, specials[random() % specials.size()]); break;
        case 2: s.erase(at, 1 + random() % 16); break;
        case 3: s.insert(at, s.substr(at, random() % 64)); break;
        case 4: s.resize(at); break;
        case 5: s.insert(at, "\\u" + std::to_string(static_cast<int>(random() % 140000) - 70000) + " "); break;
      }
    }
    Result<RtfDocument> doc = ReadRtf(s);
    // A mutation may destroy the header, so a refusal is an accepted outcome; only documents that
    // were read are checked further.
    if (doc) {
      // What was read is valid UTF-8 and comes back whole through the writer.
      const std::string text = doc->PlainText();
      ASSERT_TRUE(IsUtf8(text)) << "round " << round;
      Result<RtfDocument> again = ReadRtf(WriteRtf(*doc, {}));
      ASSERT_TRUE(again);
      ASSERT_EQ(again->PlainText(), text) << "round " << round;
    }
  }
}

TEST(RtfReader, BinaryDataAndHugeParametersStayInBounds) {
  // Lengths past the end of the data, negative counts and indexes, numbers too large for 32 bits
  // (4294967296 is 2^32, which would wrap to 0), escapes cut off at the end, and a very long font
  // name.
  for (const std::string& rtf : std::vector<std::string>{"{\\rtf1 a{\\bin999999999999 xyz}b}", "{\\rtf1 a\\bin-5 b}", "{\\rtf1 \\uc99999999\\u20320 abc}",
                          "{\\rtf1 \\u99999999999 x\\fs-3 y\\cf4294967296 z\\f-1 w}", "{\\rtf1 \\'", "{\\rtf1 \\'4",
                          "{\\rtf1 \\", "{\\rtf1{\\fonttbl{\\f0 " + std::string(100000, 'n') + "}}x}"}) {
    Result<RtfDocument> doc = ReadRtf(rtf);
    // Odd parameters and a sudden end are no reason to refuse: each of these must still give a
    // document.
    ASSERT_TRUE(doc) << rtf;
    EXPECT_TRUE(IsUtf8(doc->PlainText()));
  }
  // A negative \bin length skips nothing, and the space only ends the control word, so "b" follows
  // "a" directly.
  EXPECT_EQ(ReadRtf("{\\rtf1 a\\bin-5 b}")->PlainText(), "ab");
}

}  // namespace
}  // namespace chengyao
