// The settings files: Windows-style INI files, GBK on disk.
//
//   [section]
//   key=value
//
// Names and values are UTF-8 in memory. Section and key names match without
// regard to ASCII case. Every read looks at the file as it is now (a missing
// file, section or key gives the caller's default); every write goes to the
// file at once, through a temporary file and a rename, and changes only the
// line it concerns: other lines, comments, blank lines, key order and line
// endings stay byte for byte. New files use CR LF line endings.
//
//   IniFile ini(home + "skydat/zxinit.ini");
//   int width = ini.ReadInteger("winpos", "width", 400);
//   if (Status s = ini.WriteInteger("winpos", "width", 640); !s) Show(s.message());
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileIo.h"
#include "platform/FileLock.h"
#include "platform/Status.h"

namespace chengyao {

class IniFile {
 public:
  explicit IniFile(std::string path, FileIo& io = SystemFileIo());

  const std::string& path() const { return path_; }

  // Holds the file's lock until the returned object goes; the calls below
  // made meanwhile lock nothing more. Exclusive for a read-modify-write.
  Result<FileLock> Lock(LockMode mode) const;

  // Whether the file can be read: a missing file can (it gives the
  // defaults); a folder, a device, a file too large to be settings, or one
  // locked by another program for too long cannot, and the reads above
  // then give their fallbacks. The message says why.
  Status Readable() const;

  // Every line as the reader takes it, with its number, for telling a user
  // what in a damaged file cannot be read.
  struct Line {
    enum class Kind { kBlank, kComment, kSection, kKeyValue, kDamaged };
    int number = 0;        // 1-based
    Kind kind = Kind::kBlank;
    std::string text;      // UTF-8 (bytes that are no GBK shown as '?')
    std::string section;   // kSection: its name; others: the section they lie in
    std::string key, value;
    std::string problem;   // kDamaged: what is wrong, in Chinese
  };
  Result<std::vector<Line>> ReadLines() const;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& fallback) const;
  // Decimal ("-12") or hexadecimal with the prefix 0x ("0xFF"); anything
  // else, or a value outside 32 bits, gives the fallback.
  int ReadInteger(const std::string& section, const std::string& key, int fallback) const;
  // Several integers of one section (key and fallback each) from one reading
  // of the file, with the rules of ReadInteger.
  std::vector<int> ReadIntegers(const std::string& section,
                                const std::vector<std::pair<std::string, int>>& keys) const;

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;
  std::vector<std::string> ReadSections() const;
  // Keys of a section in file order (empty when the section is missing).
  std::vector<std::string> ReadSection(const std::string& section) const;
  // Keys with their values, in file order.
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(
      const std::string& section) const;

  // Creates the file and the section when missing. A name or value that
  // IniText refuses (line breaks, "[", "=", ...), a text GBK cannot hold, or
  // a file that exists but cannot be read is refused; so is any write the
  // file system refuses. Names and values are trimmed of blanks.
  Status WriteString(const std::string& section, const std::string& key, const std::string& value);
  Status WriteInteger(const std::string& section, const std::string& key, int value);
  // Removing a key or section that does not exist succeeds without writing.
  Status DeleteKey(const std::string& section, const std::string& key);
  Status EraseSection(const std::string& section);

 private:
  struct Document;
  Result<Document> Load() const;
  Status Store(const Document& doc);

  std::string path_;
  FileIo* io_;
};

// Largest file taken as an INI file; a bigger one is refused unread.
inline constexpr std::uint64_t kMaxIniFileBytes = 4 * 1024 * 1024;

// Parses an INI integer as ReadInteger does.
bool ParseIniInteger(const std::string& text, int& value);

}  // namespace chengyao
