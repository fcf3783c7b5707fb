/*
 * Builds documents from formatted text and writes them out as RTF. WriteRtf goes over the runs
 * twice, because the font and colour tables must stand before the text: first to collect the
 * values, then to write each run as a group that refers to them by index. Both passes use IndexOf
 * on the same lists, so the numbers agree.
 */
#include <algorithm>

#include "platform/RichTextBox.h"
#include "platform/RtfDocument.h"

namespace chengyao {

void RtfDocument::Append(std::string_view text, const RtfFormat& format) {
  if (text.empty()) return;
  // Joins text of equal format, so appending piece by piece leaves no needless runs.
  if (!runs.empty() && runs.back().format == format) {
    runs.back().text += text;
  } else {
    runs.push_back({std::string(text), format});
  }
}

std::string RtfDocument::PlainText() const {
  std::string out;
  for (const RtfRun& run : runs) out += run.text;
  return out;
}

namespace {

// RTF's \uN takes a signed 16-bit value; characters beyond the BMP go as
// a surrogate pair. Each escape carries '?' for readers without Unicode.
void RtfEscape(std::string& out, const std::u32string& text) {
  auto unit = [&out](int value) {
    out += "\\u" + std::to_string(value > 32767 ? value - 65536 : value) + "?";
  };
  for (char32_t c : text) {
    if (c == U'\n') {
      out += "\\par\n";
    } else if (c == U'\t') {
      // The space ends the word; without it, letters that follow would become part of its name.
      out += "\\tab ";
    } else if (c == U'\\' || c == U'{' || c == U'}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      continue;  // other control characters have no meaning in a text
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x10000) {
      unit(static_cast<int>(c));
    } else {
      char32_t v = c - 0x10000;
      unit(static_cast<int>(0xD800 + (v >> 10)));
      unit(static_cast<int>(0xDC00 + (v & 0x3FF)));
    }
  }
}

// Adds a missing value at the end, so indices already given out stay valid.
template <class T>
int IndexOf(std::vector<T>& list, const T& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) {
    list.push_back(value);
    return static_cast<int>(list.size()) - 1;
  }
  return static_cast<int>(it - list.begin());
}

}  // namespace

std::string WriteRtf(const RtfDocument& doc, const RtfDefaults& defaults) {
  // The default font takes index 0, which \deff0 and \f0 below rely on.
  std::vector<std::string> fonts{defaults.font};
  std::vector<std::uint32_t> colors;
  for (const RtfRun& run : doc.runs) {
    if (!run.format.font.empty()) IndexOf(fonts, run.format.font);
    if (run.format.color) IndexOf(colors, *run.format.color);
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl";
  for (std::size_t f = 0; f < fonts.size(); ++f) {
    out += "{\\f" + std::to_string(f) + "\\fnil\\fcharset134 ";
    RtfEscape(out, Utf8ToUtf32(fonts[f]));
    out += ";}";
  }
  // The ';' at once after \colortbl makes an empty entry 0, the automatic colour. The first
  // collected colour is therefore \cf1, hence the + 1 below.
  out += "}\n{\\colortbl;";
  for (std::uint32_t c : colors) {
    out += "\\red" + std::to_string(c & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
           std::to_string((c >> 16) & 0xFF) + ";";
  }
  out += "}\n\\f0\\fs" + std::to_string(defaults.halfPoints) + " ";
  for (const RtfRun& run : doc.runs) {
    const RtfFormat& f = run.format;
    int color = f.color ? IndexOf(colors, *f.color) + 1 : 0;
    // The group confines the run's formatting, so nothing has to be switched off afterwards.
    out += "{\\cf" + std::to_string(color);
    if (!f.font.empty() && f.font != defaults.font) out += "\\f" + std::to_string(IndexOf(fonts, f.font));
    if (f.halfPoints > 0 && f.halfPoints != defaults.halfPoints) out += "\\fs" + std::to_string(f.halfPoints);
    if (f.bold) out += "\\b";
    if (f.italic) out += "\\i";
    if (f.underline) out += "\\ul";
    if (f.strikeout) out += "\\strike";
    // Ends the last control word, so a space that begins the text itself survives.
    out += ' ';
    RtfEscape(out, Utf8ToUtf32(run.text));
    out += "}";
  }
  return out + "}\n";
}

}  // namespace chengyao
