// GBK (code page 936) text on disk, UTF-8 in memory.
//
// Every file the program defines (INI files, the record store) holds GBK
// bytes so that it stays byte-compatible with stores written elsewhere.
// Field widths and limits are counted in GBK bytes: an ASCII character takes
// one byte, a Chinese character two.
//
//   Result<std::string> disk = Utf8ToGbk("福建省");   // 6 bytes
//   std::string name = CutToGbkBytes("张三丰", 4);    // "张三"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Status.h"

namespace chengyao {

// Strict conversions: bytes that are not valid GBK (DamagedData), or
// characters that GBK cannot hold (BadInput), give an error naming the first
// offending position. Nothing here throws: a C library that cannot convert
// CP936 at all gives Io errors (see CheckGbkConverters).
Result<std::string> GbkToUtf8(std::string_view gbk);
Result<std::string> Utf8ToGbk(std::string_view utf8);

// Ok when this system's iconv converts between UTF-8 and CP936; the program
// checks it once at start-up to say so plainly rather than fail on every file.
Status CheckGbkConverters();

// Lenient forms for display: undecodable input becomes U+FFFD (from GBK) or
// '?' (to GBK). Never fails.
std::string GbkToUtf8Lenient(std::string_view gbk);
std::string Utf8ToGbkLenient(std::string_view utf8);

// Length of a UTF-8 string once written as GBK, in bytes. Characters GBK
// cannot hold count as one byte (they are written as '?').
std::size_t GbkLength(std::string_view utf8);

// The longest prefix of a UTF-8 string whose GBK form fits in max_bytes,
// never splitting a character.
std::string CutToGbkBytes(std::string_view utf8, std::size_t max_bytes);

// Cuts raw GBK bytes to at most max_bytes without leaving half of a
// double-byte character at the end.
std::string_view CutGbkBytes(std::string_view gbk, std::size_t max_bytes);

// True when position pos of a GBK byte string starts a character (it is not
// the trail byte of a double-byte character).
bool IsGbkCharStart(std::string_view gbk, std::size_t pos);

}  // namespace chengyao
