// Checks of the names and values that go into an INI file, so that no text
// a user types can change how the file reads back: a line break would add
// lines, a name starting with "[" would read as a section header, "=" would
// split the name, a leading ";" or "#" would make the line a comment, and
// surrounding blanks are dropped by the reader (so " 北京" would shadow
// "北京"). Used by IniFile for every write and by the editors and the
// command line to tell the user what is wrong before anything is written.
//
//   Result<std::string> name = CheckIniKey(typed, "城市名");
//   if (!name) Box(name.message(), "输入错误");   // "城市名不能以“[”开头"
//   else Write(*name);                            // the trimmed name
#pragma once

#include <string>
#include <string_view>

#include "platform/Status.h"

namespace chengyao {

// A key name: trimmed of blanks; refused when empty, with a line break or
// another control character, with "=", or starting with "[", ";" or "#".
Result<std::string> CheckIniKey(std::string_view name, std::string_view what);

// A section name: as a key, but "=" is allowed and "[" and "]" are not.
Result<std::string> CheckIniSection(std::string_view name, std::string_view what);

// A value: trimmed of blanks (the reader drops them); refused with a line
// break or another control character. May be empty.
Result<std::string> CheckIniValue(std::string_view value, std::string_view what);

}  // namespace chengyao
