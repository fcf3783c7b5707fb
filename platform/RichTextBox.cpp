/*
 * Keeps text as one UTF-32 unit per character beside an equally long list of attributes, so one
 * index addresses both. A caller sets the text, finds a passage, selects it and then colours or
 * bolds the selection. Runs() folds the attributes into spans, from which the HTML and RTF exports
 * are built.
 */
#include "platform/RichTextBox.h"

#include "platform/RtfDocument.h"

#include <algorithm>
#include <cstdio>

namespace chengyao {

std::u32string Utf8ToUtf32(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // Masks off the length marker and keeps the lead byte's payload: 0xE6 with extra 2 leaves 6,
    // and the bytes 0x98 and 0x9F then build 0x661F.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    if (c >= 0x80 && c < 0xC0) extra = -1;  // a stray continuation byte
    // The whole sequence must lie inside the string, or the loop below would read past its end.
    bool ok = extra >= 0 && i + extra < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(utf8[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out += ok ? cp : U'\uFFFD';
    // After a bad sequence only one byte is skipped, so a valid character right behind it
    // survives: E6 41 yields U+FFFD and then 'A'.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

// The limits follow the payload each length can hold: 7, 11, 16 and 21 bits. U+661F takes the
// third branch and becomes E6 98 9F.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf32ToUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

RichTextBox::RichTextBox(int font_size, std::string font_name)
    : font_size_(font_size), font_name_(std::move(font_name)) {}

void RichTextBox::Clear() {
  text_.clear();
  attributes_.clear();
  selection_start_ = selection_length_ = 0;
}

// Colour and bold apply only to text set afterwards. The size belongs to the whole box, so it also
// changes how existing text is exported.
void RichTextBox::SetDefaultAttributes(int size, std::uint32_t color, bool bold) {
  font_size_ = size;
  default_ = {color, bold};
}

void RichTextBox::SetText(const std::string& text) {
  text_ = Utf8ToUtf32(text);
  // Keeps attributes_ as long as text_, which the setters and Runs() index without checking.
  // Earlier colouring and the selection are dropped, so marking has to follow SetText.
  attributes_.assign(text_.size(), default_);
  selection_start_ = selection_length_ = 0;
}

int RichTextBox::FindText(const std::string& what, int start, int length) const {
  std::u32string needle = Utf8ToUtf32(what);
  int size = TextLength();
  start = std::clamp(start, 0, size);
  int end = std::clamp(start + std::max(length, 0), start, size);
  if (needle.empty()) return -1;
  auto pos = text_.find(needle, static_cast<std::size_t>(start));
  // The search itself runs to the end of the text, so a hit must also finish within the range. It
  // is the first hit, and later ones would end further on, so no second search is needed. In
  // "abcabc", looking for "ca" from 0 with length 3 hits at 2, ends at 4 and gives -1.
  if (pos == std::u32string::npos || static_cast<int>(pos + needle.size()) > end) return -1;
  return static_cast<int>(pos);
}

void RichTextBox::Select(int start, int length) {
  int size = TextLength();
  selection_start_ = std::clamp(start, 0, size);
  // Clamped against what remains after the start, so the selection never leaves the text and the
  // setters below need no bounds checks.
  selection_length_ = std::clamp(length, 0, size - selection_start_);
}

void RichTextBox::SetSelectionColor(std::uint32_t color) {
  for (int i = 0; i < selection_length_; ++i) attributes_[selection_start_ + i].color = color;
}

void RichTextBox::SetSelectionBold(bool bold) {
  for (int i = 0; i < selection_length_; ++i) attributes_[selection_start_ + i].bold = bold;
}

std::string RichTextBox::Text() const { return Utf32ToUtf8(text_); }

std::vector<RichTextBox::Span> RichTextBox::Runs() const {
  std::vector<Span> runs;
  for (int i = 0; i < TextLength(); ++i) {
    const Attributes& a = attributes_[i];
    // Extends the last span while the attributes match. "abcd" with "bc" bold gives the spans (0,
    // 1), (1, 2) and (3, 1); empty text gives none.
    if (!runs.empty() && runs.back().color == a.color && runs.back().bold == a.bold) {
      ++runs.back().length;
    } else {
      runs.push_back({i, 1, a.color, a.bold});
    }
  }
  return runs;
}

namespace {

std::string HtmlEscape(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    switch (c) {
      case U'&': out += "&amp;"; break;
      case U'<': out += "&lt;"; break;
      case U'>': out += "&gt;"; break;
      case U'"': out += "&quot;"; break;
      // HTML folds a bare line feed into a space, so the break needs its own tag.
      case U'\n': out += "<br>\n"; break;
      default: out += Utf32ToUtf8(std::u32string(1, c));
    }
  }
  return out;
}

std::string HtmlColor(std::uint32_t bgr) {
  // Room for '#', six hex digits and the closing null. Red sits in the low byte, so 0xFF0000 comes
  // out as "#0000ff".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  return text;
}

}  // namespace

std::string RichTextBox::ToHtml(const std::string& title) const {
  std::string out = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                    HtmlEscape(Utf8ToUtf32(title)) + "</title>\n</head>\n<body style=\"font-family:'" +
                    font_name_ + "',serif;font-size:" + std::to_string(font_size_) + "pt\">\n";
  for (const Span& run : Runs()) {
    std::u32string piece = text_.substr(run.start, run.length);
    // Black, non-bold text is the page's normal look and goes out without a span.
    bool plain = run.color == 0 && !run.bold;
    if (plain) {
      out += HtmlEscape(piece);
      continue;
    }
    out += "<span style=\"color:" + HtmlColor(run.color) + (run.bold ? ";font-weight:bold" : "") + "\">" +
           HtmlEscape(piece) + "</span>";
  }
  return out + "\n</body>\n</html>\n";
}

std::string RichTextBox::ToRtf() const {
  RtfDocument doc;
  for (const Span& run : Runs()) {
    // Font and size stay at "not given", so they come from the defaults passed to WriteRtf. Those
    // count half points: size 10 is passed as 20.
    RtfFormat format;
    format.color = run.color;
    format.bold = run.bold;
    doc.Append(Utf32ToUtf8(text_.substr(run.start, run.length)), format);
  }
  return WriteRtf(doc, {font_name_, font_size_ * 2});
}

}  // namespace chengyao
