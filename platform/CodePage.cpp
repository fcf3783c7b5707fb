/*
 * Turns bytes of a Windows code page into UTF-8, appending to the caller's string. Decode sends
 * GBK and UTF-8 to the program's own codecs and the rest to an iconv converter, which Converter
 * opens on first use and keeps in converters_ until the destructor closes it. Bad input never
 * stops the decoding: it is replaced and stepped over.
 */
#include "platform/CodePage.h"

#include <cerrno>
#include <vector>

#include "platform/Gbk.h"
#include "platform/RichTextBox.h"

namespace chengyao {
namespace {

// iconv_open reports failure with this value, not with a null pointer.
const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

void AppendReplacement(std::string& out) { out += "\xEF\xBF\xBD"; }

}  // namespace

int CodePageOfCharset(long charset) {
  switch (charset) {
    case 2: return 1252;  // symbol fonts: bytes as Latin-1 glyph positions
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
  }
}

bool IsDoubleByteCodePage(int codepage) {
  return codepage == 932 || codepage == 936 || codepage == 949 || codepage == 950 || codepage == 1361 ||
         codepage == 54936;
}

CodePageDecoder::~CodePageDecoder() {
  for (auto& [cp, cd] : converters_) {
    if (cd != kNone) iconv_close(cd);
  }
}

void CodePageDecoder::Decode(int codepage, std::string_view bytes, std::string& out) {
  if (codepage == kGbkCodePage) {
    out += GbkToUtf8Lenient(bytes);
    return;
  }
  if (codepage == kUtf8CodePage) {
    out += Utf32ToUtf8(Utf8ToUtf32(std::string(bytes)));
    return;
  }
  iconv_t cd = Converter(codepage);
  // Each pass converts up to one buffer of output or up to the first bad byte, then drops what was
  // used.
  while (!bytes.empty()) {
    if (cd == kNone) {
      for (unsigned char b : bytes) {
        if (b < 0x80) out += static_cast<char>(b); else AppendReplacement(out);
      }
      return;
    }
    // Returns the converter to its initial state, since it is shared between calls and may have
    // stopped at an error.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(bytes.data());
    std::size_t left = bytes.size();
    char buffer[512];
    char* dst = buffer;
    std::size_t room = sizeof buffer;
    std::size_t rc = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, dst - buffer);
    std::size_t used = bytes.size() - left;
    // E2BIG only means the buffer is full, so the next pass carries on. Other errors mark a bad or
    // cut-off character: if the second of three bytes fails, used goes from 1 to 2 and the third
    // byte is tried next.
    if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
      AppendReplacement(out);
      used += 1;  // step over the byte that did not decode
    }
    bytes.remove_prefix(std::min(used, bytes.size()));
  }
}

iconv_t CodePageDecoder::Converter(int codepage) {
  auto found = converters_.find(codepage);
  if (found != converters_.end()) return found->second;
  std::vector<std::string> names;
  switch (codepage) {
    case 950: names = {"CP950", "BIG5"}; break;
    case 1361: names = {"JOHAB"}; break;
    case 10000: names = {"MACINTOSH"}; break;
    case 20936: names = {"GB2312"}; break;
    case 54936: names = {"GB18030"}; break;
    default: names = {"CP" + std::to_string(codepage)};
  }
  iconv_t cd = kNone;
  for (const std::string& name : names) {
    cd = iconv_open("UTF-8", name.c_str());
    if (cd != kNone) break;
  }
  // A failed open is stored too, so an unknown code page is looked up only once.
  converters_[codepage] = cd;
  return cd;
}

}  // namespace chengyao
