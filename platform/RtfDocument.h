// Rich text as runs of characters with one format each: what the RTF
// reader produces and the RTF writer takes, with no toolkit in between.
//
// Text is UTF-8 with '\n' between paragraphs. A format field left at its
// "not given" value (no colour, size 0, empty font) means the reader found
// no such attribute, so the one who shows the text uses its own default.
//
//   RtfDocument doc;
//   doc.Append("星座分析:", {.color = 0xFF0000, .bold = true});
//   doc.Append("\n正文", {});
//   std::string rtf = WriteRtf(doc, {"宋体", 20});
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chengyao {

struct RtfFormat {
  std::optional<std::uint32_t> color;  // blue × 65536 + green × 256 + red; none: automatic
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int halfPoints = 0;  // character size in half points; 0: not given
  std::string font;    // family name as the file names it (UTF-8); empty: not given
  bool operator==(const RtfFormat&) const = default;
};

struct RtfRun {
  std::string text;  // UTF-8, never empty in a document
  RtfFormat format;
};

struct RtfDocument {
  std::vector<RtfRun> runs;  // neighbours never share a format

  // Adds text, joining it to the last run when the format is the same.
  void Append(std::string_view text, const RtfFormat& format);
  std::string PlainText() const;
};

// The document-wide defaults a writer states in the header; runs whose font
// or size equal them do not repeat it.
struct RtfDefaults {
  std::string font = "宋体";
  int halfPoints = 20;
};

// RTF that Word, WordPad, LibreOffice and our reader all read: code page 936
// in the header, one font table entry per family, a colour table, every
// non-ASCII character as a \uN escape with '?' for readers without Unicode.
std::string WriteRtf(const RtfDocument& doc, const RtfDefaults& defaults);

}  // namespace chengyao
