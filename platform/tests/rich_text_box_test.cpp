/*
 * Tests RichTextBox, a text with a selection whose colour and weight can be set, and its export to
 * RTF and HTML. Positions count characters, not UTF-8 bytes. The export tests use small readers of
 * their own: they strip the markup from the output and compare what is left with Text(), so lost
 * or wrongly escaped characters show up.
 */
#include "platform/RichTextBox.h"

#include <gtest/gtest.h>

#include <regex>

namespace chengyao {
namespace {

// Red is the low byte and blue the high one, the reverse of HTML's order; kBlue therefore appears
// as #0000ff in the HTML.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;

TEST(RichTextBox, FindsWithinARangeInCharacters) {
  RichTextBox box;
  box.SetText("星座分析:\n★性格特征\n★性格特征");
  EXPECT_EQ(box.TextLength(), 17);
  EXPECT_EQ(box.FindText("★性格特征", 0, 17), 6);
  // The arguments are a start and a length: 7 + 10 = 17 just covers the match at 12 to 16, while 7
  // + 9 = 16 cuts off its last character.
  EXPECT_EQ(box.FindText("★性格特征", 7, 10), 12);
  EXPECT_EQ(box.FindText("★性格特征", 7, 9), -1);  // would end past the range
  EXPECT_EQ(box.FindText("★职业财富", 0, 17), -1);
  // A start past the end of the text finds nothing and is no error.
  EXPECT_EQ(box.FindText("星座", 20, 5), -1);
}

TEST(RichTextBox, ColoursAndBoldsTheSelectionOnly) {
  RichTextBox box;
  box.SetDefaultAttributes(10, 0, false);
  box.SetText("标题:正文");
  box.Select(0, 3);
  box.SetSelectionColor(kBlue);
  box.SetSelectionBold(true);
  // Clearing the selection must leave the formatting in place.
  box.Select(0, 0);
  auto runs = box.Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].start, 0);
  EXPECT_EQ(runs[0].length, 3);
  EXPECT_EQ(runs[0].color, kBlue);
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[1].color, 0u);
  EXPECT_FALSE(runs[1].bold);
  EXPECT_EQ(box.selection_length(), 0);
}

// Reads our RTF back: the text from the \uN escapes and \par, plus the
// colour of each character from \cfN.
std::u32string RtfText(const std::string& rtf) {
  // Skips the header: the body starts after the space that ends the font size command.
  std::string body = rtf.substr(rtf.find("\\fs"));
  body = body.substr(body.find(' ') + 1);
  std::u32string out;
  std::regex token(R"(\\u(-?\d+)\?|\\par\n|\\([{}\\])|\{\\cf\d+(\\b)? |\}|(.))");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), token); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (m[1].matched) {
      int v = std::stoi(m[1]);
      // RTF writes these numbers as signed 16-bit values, so U+FF1A appears as -230, and -230 +
      // 65536 = 65306 restores it.
      out += static_cast<char32_t>(v < 0 ? v + 65536 : v);
    } else if (m.str() == "\\par\n") {
      out += U'\n';
    } else if (m[2].matched) {
      out += static_cast<char32_t>(m.str(2)[0]);
    } else if (m[4].matched) {
      out += static_cast<char32_t>(m.str()[0]);
    }
  }
  return out;
}

TEST(RichTextBox, RtfReadsBackWithColoursAndBold) {
  RichTextBox box;
  box.SetText("星座分析:\n★性格特征 {x}\\");
  box.Select(6, 5);
  box.SetSelectionColor(kRed);
  box.Select(0, 5);
  box.SetSelectionBold(true);
  std::string rtf = box.ToRtf();
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  // The empty entry before the first semicolon is number 0, so black is \cf1 and red is \cf2.
  EXPECT_NE(rtf.find("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("{\\cf1\\b \\u26143?"), std::string::npos) << rtf;  // 星 bold
  EXPECT_NE(rtf.find("{\\cf2 \\u9733?"), std::string::npos) << rtf;     // ★ red
  for (unsigned char c : rtf) EXPECT_LT(c, 0x80) << "RTF must be ASCII";
  std::string without_trailer = rtf.substr(0, rtf.size() - 2);  // drop the closing "}\n"
  EXPECT_EQ(RtfText(without_trailer), Utf8ToUtf32(box.Text()));
}

TEST(RichTextBox, HtmlReadsBackAsTheSameText) {
  RichTextBox box;
  box.SetText("a<b>&c\n【标题】");
  box.Select(7, 4);
  box.SetSelectionColor(kBlue);
  std::string html = box.ToHtml("解说");
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("<span style=\"color:#0000ff\">【标题】</span>"), std::string::npos) << html;
  std::string body = html.substr(html.find("<body"));
  body = body.substr(body.find('>') + 2);
  body = body.substr(0, body.find("\n</body>"));
  body = std::regex_replace(body, std::regex("<br>\n"), "\n");
  // Tags go before the entities are decoded; otherwise the <b> that belongs to the text would be
  // removed as a tag.
  body = std::regex_replace(body, std::regex("<[^>]+>"), "");
  // &amp; is decoded last, so that an escaped "&lt;" in the text would not be decoded twice into
  // "<".
  for (auto [from, to] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}}) {
    body = std::regex_replace(body, std::regex(from), to);
  }
  EXPECT_EQ(body, box.Text());
}

TEST(RichTextBox, Utf32RoundTripAndBadBytes) {
  std::string text = "A型血 😀 ★";
  EXPECT_EQ(Utf32ToUtf8(Utf8ToUtf32(text)), text);
  // The literal is split because \x80b would be read as a single escape. The stray byte becomes
  // one U+FFFD and the b after it survives.
  EXPECT_EQ(Utf8ToUtf32(std::string("a\x80" "b")), U"a\uFFFDb");
  // A sequence cut short gives one U+FFFD for each of its bytes, here two.
  EXPECT_EQ(Utf8ToUtf32(std::string("\xE6\x98")), U"\uFFFD\uFFFD");
}

}  // namespace
}  // namespace chengyao
