/*
 * Loads and saves the main window's settings through one table that ties each ini section and key
 * to a member of MainSettings. Both directions walk the same table, so a key cannot be read under
 * one name and written under another. The last two functions bring stored numbers into a usable
 * range.
 */
#include "app/MainSettings.h"

#include <array>
#include <variant>

namespace chengyao {
namespace {

// OnlyWhenNormal protects the window's position and size: saved while maximized or minimized, they
// would replace the normal ones.
enum class WhenWritten { Never, Always, OnlyWhenNormal };

// A new setting needs a member, a row in the table and a larger array size; a size raised without
// a row leaves an entry with null names.
struct SettingKey {
  const char* section;
  const char* key;
  // The type of the member pointer decides whether the key is read and written as an integer or as
  // a string.
  std::variant<int MainSettings::*, std::string MainSettings::*> field;
  WhenWritten written;
};

// One line per key; the defaults are the member initialisers of MainSettings.
const std::array<SettingKey, 13> kMainSettingKeys = {{
    {"winpos", "left", &MainSettings::left, WhenWritten::OnlyWhenNormal},
    {"winpos", "top", &MainSettings::top, WhenWritten::OnlyWhenNormal},
    {"winpos", "width", &MainSettings::width, WhenWritten::OnlyWhenNormal},
    {"winpos", "height", &MainSettings::height, WhenWritten::OnlyWhenNormal},
    {"winpos", "treewid", &MainSettings::treewid, WhenWritten::Always},
    {"winpos", "state", &MainSettings::state, WhenWritten::Always},
    {"minggao", "fname", &MainSettings::fname, WhenWritten::Always},
    {"minggao", "fsize", &MainSettings::fsize, WhenWritten::Always},
    {"minggao", "bcolor", &MainSettings::bcolor, WhenWritten::Always},
    {"minggao", "sheng", &MainSettings::sheng, WhenWritten::Always},
    {"minggao", "shi", &MainSettings::shi, WhenWritten::Always},
    // Chosen by the user in the file; the program only reads them.
    {"tools", "skyviewer", &MainSettings::skyviewer, WhenWritten::Never},
    {"help", "webpage", &MainSettings::webpage, WhenWritten::Never},
}};

}  // namespace

MainSettings LoadMainSettings(const IniFile& ini) {
  // An untouched instance supplies the fallback for a key that the file lacks.
  const MainSettings defaults;
  MainSettings s;
  for (const SettingKey& k : kMainSettingKeys) {
    if (auto* member = std::get_if<int MainSettings::*>(&k.field)) {
      s.*(*member) = ini.ReadInteger(k.section, k.key, defaults.*(*member));
    } else {
      auto text = std::get<std::string MainSettings::*>(k.field);
      s.*text = ini.ReadString(k.section, k.key, defaults.*text);
    }
  }
  return s;
}

Status SaveMainSettings(IniFile& ini, const MainSettings& settings, bool window_normal) {
  // One span: another program's save cannot mix its keys in with these.
  Result<FileLock> lock = ini.Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  Status first_failure;
  for (const SettingKey& k : kMainSettingKeys) {
    if (k.written == WhenWritten::Never) continue;
    if (k.written == WhenWritten::OnlyWhenNormal && !window_normal) continue;
    Status s;
    if (auto* member = std::get_if<int MainSettings::*>(&k.field)) {
      s = ini.WriteInteger(k.section, k.key, settings.*(*member));
    } else {
      s = ini.WriteString(k.section, k.key, settings.*std::get<std::string MainSettings::*>(k.field));
    }
    // A failed key does not stop the loop; the remaining keys are still tried, and the first
    // failure is the one reported.
    if (!s && first_failure.ok()) first_failure = s;
  }
  return first_failure;
}

int ShownTreeWidth(int stored) { return stored <= kMinimumTreeWidth ? kMinimumTreeWidth : stored; }

// With a count of 5, 4 stays 4 while 5 and -1 become 0. A count of 0 also gives 0, so the caller
// must handle an empty list itself.
int IndexOrFirst(int stored, int count) { return stored < 0 || stored >= count ? 0 : stored; }

}  // namespace chengyao
