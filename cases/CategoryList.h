// The category list of the settings file (zxinit.ini, section "classes":
// "count" = N, keys "1".."N" one name each). It feeds the category boxes of
// the save and search dialogs; the category file editor rewrites it whole.
// The tree does not read it.
//
//   IniFile ini(home + "skydat/zxinit.ini");
//   std::vector<std::string> names = ReadCategoryList(ini, kSavedCategoryDefault);
//   Status s = AddToCategoryList(ini, "朋友");
#pragma once

#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/Status.h"

namespace chengyao {

inline constexpr const char* kCategorySection = "classes";
// What a listed key that is missing reads as in the save and search dialogs.
inline constexpr const char* kSavedCategoryDefault = "临时保存";

// The values of keys 1..count, a missing one read as fallback.
std::vector<std::string> ReadCategoryList(const IniFile& ini, const std::string& fallback);

// Adds the name as key count+1 unless the list holds it already (letter
// case ignored).
Status AddToCategoryList(IniFile& ini, const std::string& name);
// The first key holding old_name (letter case ignored) gets new_name; no
// key holding it leaves the list as it was.
Status RenameInCategoryList(IniFile& ini, const std::string& old_name, const std::string& new_name);

// The category file editor: the text it shows (each name and CR LF), and
// the check and write of what the user typed.
std::string CategoryEditorText(const IniFile& ini);
struct CategoryEditorCheck {
  std::vector<std::string> names;  // trimmed, when ok
  std::string refusal;             // the plain message, when not ok
  bool ok() const { return refusal.empty(); }
};
CategoryEditorCheck CheckCategoryEditorText(const std::string& text);
// Keys 1..L, then "count" = L; keys above L stay but are no longer read.
Status WriteCategoryList(IniFile& ini, const std::vector<std::string>& names);

}  // namespace chengyao
