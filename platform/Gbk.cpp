#include "platform/Gbk.h"

#include <iconv.h>

#include <cerrno>

namespace chengyao {
namespace {

constexpr const char* kNoConverterMessage = "本机的iconv不支持GBK（CP936）编码转换";

// One converter per direction and thread; iconv_open is costly and the
// descriptors keep no state between whole-string conversions once reset.
// A C library without CP936 leaves the converter unusable: every strict
// conversion then fails with kNoConverterMessage instead of throwing.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (usable()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as possible; returns the offset of the first byte that
  // could not be converted, or npos when all of it was. Without a usable
  // descriptor nothing converts (offset 0).
  std::size_t Convert(std::string_view in, std::string& out) {
    if (!usable()) return in.empty() ? std::string_view::npos : 0;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char buffer[1024];
    while (src_left > 0) {
      char* dst = buffer;
      std::size_t dst_left = sizeof buffer;
      std::size_t rc = iconv(cd_, &src, &src_left, &dst, &dst_left);
      out.append(buffer, dst - buffer);
      if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
        return in.size() - src_left;
      }
    }
    return std::string_view::npos;
  }

 private:
  iconv_t cd_;
};

Converter& FromGbk() {
  thread_local Converter c("UTF-8", "CP936");
  return c;
}
Converter& ToGbk() {
  thread_local Converter c("CP936", "UTF-8");
  return c;
}

// Byte length of the UTF-8 sequence that starts with lead byte c (1 for
// stray continuation bytes, so that scanning always advances).
std::size_t Utf8SequenceLength(unsigned char c) {
  if (c < 0xC0) return 1;
  if (c < 0xE0) return 2;
  if (c < 0xF0) return 3;
  return 4;
}

std::size_t GbkCharLength(std::string_view gbk, std::size_t pos) {
  auto c = static_cast<unsigned char>(gbk[pos]);
  return (c >= 0x81 && c <= 0xFE && pos + 1 < gbk.size()) ? 2 : 1;
}

// ASCII reads the same in GBK and UTF-8: such texts need no converter.
bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

}  // namespace

Status CheckGbkConverters() {
  if (FromGbk().usable() && ToGbk().usable()) return Status::Ok();
  return Status::IoError(kNoConverterMessage);
}

Result<std::string> GbkToUtf8(std::string_view gbk) {
  if (!FromGbk().usable()) return Status::IoError(kNoConverterMessage);
  if (IsAscii(gbk)) return std::string(gbk);
  std::string out;
  std::size_t bad = FromGbk().Convert(gbk, out);
  if (bad != std::string_view::npos) {
    return Status::DamagedData("文本不是有效的GBK编码（第" + std::to_string(bad + 1) + "个字节）");
  }
  return out;
}

Result<std::string> Utf8ToGbk(std::string_view utf8) {
  if (!ToGbk().usable()) return Status::IoError(kNoConverterMessage);
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  std::size_t bad = ToGbk().Convert(utf8, out);
  if (bad != std::string_view::npos) {
    std::size_t len = std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8[bad])),
                               utf8.size() - bad);
    return Status::BadInput("字符“" + std::string(utf8.substr(bad, len)) + "”无法用GBK编码保存");
  }
  return out;
}

// Without a converter every character comes out as the replacement mark.
std::string GbkToUtf8Lenient(std::string_view gbk) {
  if (FromGbk().usable() && IsAscii(gbk)) return std::string(gbk);
  std::string out;
  while (!gbk.empty()) {
    std::size_t bad = FromGbk().Convert(gbk, out);
    if (bad == std::string_view::npos) break;
    out += "\xEF\xBF\xBD";
    gbk.remove_prefix(bad + GbkCharLength(gbk, bad));
  }
  return out;
}

std::string Utf8ToGbkLenient(std::string_view utf8) {
  if (ToGbk().usable() && IsAscii(utf8)) return std::string(utf8);
  std::string out;
  while (!utf8.empty()) {
    std::size_t bad = ToGbk().Convert(utf8, out);
    if (bad == std::string_view::npos) break;
    out += '?';
    std::size_t len = Utf8SequenceLength(static_cast<unsigned char>(utf8[bad]));
    utf8.remove_prefix(std::min(bad + len, utf8.size()));
  }
  return out;
}

std::size_t GbkLength(std::string_view utf8) { return Utf8ToGbkLenient(utf8).size(); }

std::string CutToGbkBytes(std::string_view utf8, std::size_t max_bytes) {
  // Most texts fit: one conversion says so, rather than one a character.
  if (GbkLength(utf8) <= max_bytes) return std::string(utf8);
  std::size_t used = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    std::size_t len = std::min(Utf8SequenceLength(static_cast<unsigned char>(utf8[pos])),
                               utf8.size() - pos);
    std::size_t width = len == 1 ? 1 : GbkLength(utf8.substr(pos, len));
    if (used + width > max_bytes) break;
    used += width;
    pos += len;
  }
  return std::string(utf8.substr(0, pos));
}

std::string_view CutGbkBytes(std::string_view gbk, std::size_t max_bytes) {
  std::size_t pos = 0;
  while (pos < gbk.size()) {
    std::size_t len = GbkCharLength(gbk, pos);
    if (pos + len > max_bytes) break;
    pos += len;
  }
  return gbk.substr(0, pos);
}

bool IsGbkCharStart(std::string_view gbk, std::size_t pos) {
  std::size_t at = 0;
  while (at < pos && at < gbk.size()) at += GbkCharLength(gbk, at);
  return at == pos;
}

}  // namespace chengyao
