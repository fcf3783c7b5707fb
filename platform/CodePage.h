// Text in Windows code pages, as rich text files carry it: bytes of one code
// page to UTF-8. GBK (936) goes through our own codec, every other code page
// through iconv; a byte that does not decode becomes U+FFFD.
//
//   CodePageDecoder decoder;
//   std::string text;
//   decoder.Decode(CodePageOfCharset(136), "\xac\x50", text);   // "星" from Big5
#pragma once

#include <iconv.h>

#include <map>
#include <string>
#include <string_view>

namespace chengyao {

inline constexpr int kGbkCodePage = 936;
inline constexpr int kUtf8CodePage = 65001;

// The code page of a font's character set (RTF \fcharsetN, Windows
// LOGFONT charset); 0 for the ANSI and default sets, which mean the
// document's own code page.
int CodePageOfCharset(long charset);

// True for the code pages where a byte 0x81..0xFE leads a two-byte character.
bool IsDoubleByteCodePage(int codepage);

// Keeps one iconv converter per code page for its lifetime.
class CodePageDecoder {
 public:
  CodePageDecoder() = default;
  CodePageDecoder(const CodePageDecoder&) = delete;
  CodePageDecoder& operator=(const CodePageDecoder&) = delete;
  ~CodePageDecoder();

  // Appends the bytes' text to out. A code page iconv does not know keeps
  // ASCII and turns every other byte into U+FFFD.
  void Decode(int codepage, std::string_view bytes, std::string& out);

 private:
  iconv_t Converter(int codepage);
  std::map<int, iconv_t> converters_;
};

}  // namespace chengyao
