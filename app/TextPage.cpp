/*
 * Finds topic headings in the text, copies the text's look to and from the settings, and turns an
 * imported file's bytes into a document. Import starts in ReadTextFile, which hands RTF to the
 * reader and other bytes to DecodePlainText, whose choice of charset rests on IsValidUtf8. Nothing
 * here keeps state between calls.
 */
#include "app/TextPage.h"

#include "platform/Gbk.h"
#include "platform/RtfReader.h"

namespace chengyao {

int FindTopic(const ChartTextBox& box, const std::string& title) {
  return box.FindText(title + ":", 0, box.TextLength());
}

TextLook LookOf(const MainSettings& settings) {
  return {settings.fname, settings.fsize, settings.bcolor};
}

void StoreLook(MainSettings& settings, const TextLook& look) {
  settings.fname = look.fontName;
  settings.fsize = look.fontSize;
  settings.bcolor = look.background;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto c = static_cast<unsigned char>(bytes[i]);
    int extra;
    char32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they fall through to the
      // rejection, and the check further down needs no case for extra == 1.
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the bytes is invalid: with extra 2 at i = 4, byte 6 must
    // exist, so the size must be at least 7.
    if (i + extra >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(bytes[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp < 0xE000)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string DecodePlainText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::string text = IsValidUtf8(bytes) ? std::string(bytes) : GbkToUtf8Lenient(bytes);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // Skipping the LF makes CR LF one break, so "a\r\nb" gives "a\nb"; a lone CR also gives one.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

Result<RtfDocument> ReadTextFile(FileIo& io, const std::string& path) {
  Result<std::string> bytes = io.ReadFile(path);
  if (!bytes) return bytes.status();
  if (LooksLikeRtf(*bytes)) return ReadRtf(*bytes);
  RtfDocument doc;
  doc.Append(DecodePlainText(*bytes), {});
  return doc;
}

TextSaveTarget TextSaveTargetFor(const std::string& chosen, int filterIndex) {
  const bool plain = filterIndex != 0;
  return {chosen + (plain ? ".txt" : ".rtf"), plain};
}

}  // namespace chengyao
