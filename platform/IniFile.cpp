/*
 * Reads and edits INI files line by line, keeping the raw GBK bytes of lines that are not
 * concerned. Load splits the file into a Document, the free helpers find sections and keys in it
 * by line index, and Store joins the lines again. Each read method loads afresh and keeps nothing
 * between calls; only path_ and io_ live in the object. The writers take the exclusive lock first,
 * then load, change the lines and store, in that order. Text becomes UTF-8 only on its way out to
 * the caller, and names are turned into GBK before they are compared.
 */
#include "platform/IniFile.h"

#include <cstdint>
#include <optional>

#include "platform/Gbk.h"
#include "platform/IniText.h"

namespace chengyao {

// The file as lines of raw GBK bytes, each with its own line ending, so that
// untouched lines are written back exactly as they were read.
struct IniFile::Document {
  // Joining text and ending of the lines in order gives back the file's bytes, which is what Store
  // relies on.
  struct Line {
    std::string text;     // without the line ending
    std::string ending;   // "\r\n", "\n" or "" (last line without one)
  };
  std::vector<Line> lines;
  // The ending given to added lines. Load replaces it with the first ending found in the file, so
  // this default holds for a new file or one without a line break.
  std::string newline = "\r\n";
};

namespace {


// Drops spaces and tabs only; a stray '\r' stays. Working on raw GBK bytes cannot cut a character
// in half, because the second byte of a GBK pair is 0x40 or higher. The result points into the
// caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Folds A to Z by hand rather than with tolower, so the result does not depend on the locale.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// "[name]" → name; nullopt for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  // Anything after the "]" is ignored: "[ab] x" has close = 3 and gives the two characters "ab".
  // "[]" gives an empty name, which is not the same as nullopt.
  return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  line = Trim(line);
  return !line.empty() && (line.front() == ';' || line.front() == '#');
}

// key=value → (key, value), both trimmed; nullopt when the line has no '='.
std::optional<std::pair<std::string_view, std::string_view>> KeyValue(std::string_view line) {
  // Tested before the search for "=", so that a commented-out setting such as ";width=400" is not
  // taken for a key.
  if (IsComment(line)) return std::nullopt;
  // The first "=" splits the line, so a value may contain more of them: "a=b=c" gives "a" and
  // "b=c". The key can come out empty, as in "=5"; callers that mind must test for it.
  auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::make_pair(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
}

}  // namespace

IniFile::IniFile(std::string path, FileIo& io) : path_(std::move(path)), io_(&io) {}

Result<FileLock> IniFile::Lock(LockMode mode) const {
  return FileLock::Acquire(LockPathFor(path_), mode);
}

// Reads the whole file under a shared lock that ends on return, so the caller gets a snapshot. A
// caller that wants to store the document again must already hold the exclusive lock, or another
// program could write in between.
Result<IniFile::Document> IniFile::Load() const {
  Result<FileLock> lock = Lock(LockMode::kShared);
  if (!lock) return lock.status();
  Document doc;
  // A missing file is an empty document and not an error. This is what lets the readers give their
  // defaults and WriteString create the file.
  if (!io_->Exists(path_)) return doc;
  Result<std::uint64_t> size = io_->FileSize(path_);
  if (!size) return size.status();
  if (*size > kMaxIniFileBytes) {
    return Result<Document>::Error("“" + path_ + "”有 " + std::to_string(*size) +
                                   " 字节，太大，不是设置文件");
  }
  Result<std::string> bytes = io_->ReadFile(path_);
  if (!bytes) return bytes.status();
  std::string_view rest = *bytes;
  bool newline_seen = false;
  while (!rest.empty()) {
    auto lf = rest.find('\n');
    Document::Line line;
    std::string_view body = lf == std::string_view::npos ? rest : rest.substr(0, lf);
    if (lf != std::string_view::npos) {
      // "\r" counts as part of the ending only directly before "\n"; elsewhere it stays in the
      // text, where ReadLines reports it as a control character.
      bool crlf = !body.empty() && body.back() == '\r';
      if (crlf) body.remove_suffix(1);
      line.ending = crlf ? "\r\n" : "\n";
      // The first ending decides for added lines. In a file "a\n" followed by "b\r\n", new lines
      // get "\n" while the second line keeps its "\r\n".
      if (!newline_seen) doc.newline = line.ending;
      newline_seen = true;
      rest.remove_prefix(lf + 1);
    } else {
      // The last line had no line break and keeps an empty ending. A file that does end in a line
      // break gets no extra empty line: "a\n" is one line.
      rest = {};
    }
    line.text = std::string(body);
    doc.lines.push_back(std::move(line));
  }
  return doc;
}

// Call it only with the exclusive lock held since before the Load that gave `doc`; otherwise
// changes made by others in between would be overwritten.
Status IniFile::Store(const Document& doc) {
  std::string bytes;
  for (const auto& line : doc.lines) bytes += line.text + line.ending;
  return WriteFileAtomically(*io_, path_, bytes);
}

namespace {

// Index range [begin, end) of the body of the first section called `name`
// (the lines after its header up to the next header), or nullopt.
struct Range {
  // Indexes into doc.lines, good only until a line is inserted or erased. `header` is kept apart
  // from the body so that EraseSection can remove it too.
  std::size_t header, begin, end;
};

// A template because Document is private to IniFile and cannot be named here, while its type can
// still be deduced from the argument.
template <class Doc>
std::optional<Range> FindSection(const Doc& doc, std::string_view name) {
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    auto found = SectionName(doc.lines[i].text);
    // When a section name occurs twice, the first one is taken.
    if (!found || !SameName(*found, name)) continue;
    std::size_t end = i + 1;
    while (end < doc.lines.size() && !SectionName(doc.lines[end].text)) ++end;
    return Range{i, i + 1, end};
  }
  return std::nullopt;
}

// Returns an index into the whole document, not one relative to the range. The first of several
// equal keys wins.
template <class Doc>
std::optional<std::size_t> FindKey(const Doc& doc, const Range& range, std::string_view key) {
  for (std::size_t i = range.begin; i < range.end; ++i) {
    auto kv = KeyValue(doc.lines[i].text);
    if (kv && SameName(kv->first, key)) return i;
  }
  return std::nullopt;
}

}  // namespace

namespace {

// The value of a key as written (UTF-8), or nullopt.
template <class Doc>
std::optional<std::string> LookUp(const Doc& doc, const std::string& section, const std::string& key) {
  // The lines are raw GBK, so the names are converted once here instead of converting every line
  // to UTF-8.
  auto range = FindSection(doc, Utf8ToGbkLenient(section));
  if (!range) return std::nullopt;
  auto at = FindKey(doc, *range, Utf8ToGbkLenient(key));
  if (!at) return std::nullopt;
  // KeyValue cannot give nullopt here, since FindKey accepted this same line through it.
  return GbkToUtf8Lenient(KeyValue(doc.lines[*at].text)->second);
}

}  // namespace

// Does a full Load and drops the document, so failures of the lock, the size check and the reading
// itself all show up.
Status IniFile::Readable() const { return Load().status(); }

namespace {

// Tabs pass, since Trim treats them as blanks. The cast matters: where char is signed, GBK bytes
// from 0x80 up would be negative and count as below 0x20.
bool HasControlCharacter(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

// Classifies each line by the first test that fits, so the order matters. Encoding and control
// characters come first, which means that a comment with broken bytes is reported as damaged too.
Result<std::vector<IniFile::Line>> IniFile::ReadLines() const {
  Result<Document> doc = Load();
  if (!doc) return doc.status();
  std::vector<Line> lines;
  std::string section;
  int number = 0;
  for (const auto& raw : doc->lines) {
    Line line;
    line.number = ++number;
    line.text = GbkToUtf8Lenient(raw.text);
    // Starts as the section in force; a valid header further down replaces it with its own name.
    line.section = section;
    const std::string_view text = Trim(raw.text);
    auto damaged = [&line](const char* problem) {
      line.kind = Line::Kind::kDamaged;
      line.problem = problem;
    };
    if (text.empty()) {
      line.kind = Line::Kind::kBlank;
    } else if (!GbkToUtf8(raw.text)) {
      damaged("含有不是GBK文字的字节");
    } else if (HasControlCharacter(raw.text)) {
      damaged("含有控制字符");
    } else if (IsComment(text)) {
      line.kind = Line::Kind::kComment;
    } else if (text.front() == '[') {
      // Tested before KeyValue, so "[a=1" is reported as a header without "]" and not as a key.
      // Such a header leaves `section` alone, and the lines after it still belong to the section
      // before, as they do for FindSection.
      if (auto name = SectionName(text)) {
        line.kind = Line::Kind::kSection;
        section = line.section = GbkToUtf8Lenient(*name);
      } else {
        damaged("节名缺少“]”");
      }
    } else if (auto kv = KeyValue(raw.text)) {
      if (kv->first.empty()) {
        damaged("“=”前缺少名称");
      } else {
        line.kind = Line::Kind::kKeyValue;
        line.key = GbkToUtf8Lenient(kv->first);
        line.value = GbkToUtf8Lenient(kv->second);
      }
    } else {
      damaged("既不是“名称=值”，也不是节名或注释");
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// A file that cannot be loaded gives the fallback just like a missing key. A key that is there
// with nothing after its "=" gives an empty string, not the fallback.
std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
  Result<Document> doc = Load();
  if (!doc) return fallback;
  return LookUp(*doc, section, key).value_or(fallback);
}

// Takes blanks around the number and one sign. `value` is written only on success, so a caller's
// default survives a failure.
bool ParseIniInteger(const std::string& text, int& value) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Needs at least one character after the prefix. A bare "0x" is therefore read as decimal and
  // fails at the "x".
  bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
  if (hex) s.remove_prefix(2);
  if (s.empty()) return false;
  std::uint64_t magnitude = 0;
  for (char c : s) {
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    // Checked after each digit, so the magnitude is at most 0xFFFFFFFF before the next
    // multiplication and cannot overflow 64 bits, however long the text is.
    if (magnitude > 0xFFFFFFFFull) return false;
  }
  if (hex) {
    // Hexadecimal spells the 32-bit pattern: 0xFFFFFFFF is -1.
    auto bits = static_cast<std::uint32_t>(magnitude);
    // The sign negates modulo 2^32: "-0x10" becomes 0xFFFFFFF0, which is -16.
    value = static_cast<int>(negative ? 0u - bits : bits);
    return true;
  }
  // The negative side reaches one further: "-2147483648" is accepted and "2147483648" is not. The
  // negation is done in 64 bits because that magnitude does not fit an int.
  if (magnitude > (negative ? 2147483648ull : 2147483647ull)) return false;
  value = negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude))
                   : static_cast<int>(magnitude);
  return true;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
  int value = fallback;
  return ParseIniInteger(ReadString(section, key, ""), value) ? value : fallback;
}

// The result has one value per key, in the order of `keys`, even when the file cannot be loaded.
// One Load for all of them means that the values come from the same state of the file.
std::vector<int> IniFile::ReadIntegers(const std::string& section,
                                       const std::vector<std::pair<std::string, int>>& keys) const {
  Result<Document> doc = Load();
  std::vector<int> values;
  for (const auto& [key, fallback] : keys) {
    int value = fallback;
    std::optional<std::string> text = doc ? LookUp(*doc, section, key) : std::nullopt;
    values.push_back(text && ParseIniInteger(*text, value) ? value : fallback);
  }
  return values;
}

// False also when the file cannot be loaded; Readable tells the two cases apart.
bool IniFile::SectionExists(const std::string& section) const {
  Result<Document> doc = Load();
  return doc && FindSection(*doc, Utf8ToGbkLenient(section)).has_value();
}

bool IniFile::ValueExists(const std::string& section, const std::string& key) const {
  Result<Document> doc = Load();
  if (!doc) return false;
  auto range = FindSection(*doc, Utf8ToGbkLenient(section));
  return range && FindKey(*doc, *range, Utf8ToGbkLenient(key)).has_value();
}

// In file order; a header that occurs twice is listed twice, though lookups use only the first.
std::vector<std::string> IniFile::ReadSections() const {
  std::vector<std::string> names;
  Result<Document> doc = Load();
  if (!doc) return names;
  for (const auto& line : doc->lines) {
    if (auto name = SectionName(line.text)) names.push_back(GbkToUtf8Lenient(*name));
  }
  return names;
}

std::vector<std::pair<std::string, std::string>> IniFile::ReadSectionValues(
    const std::string& section) const {
  std::vector<std::pair<std::string, std::string>> pairs;
  Result<Document> doc = Load();
  if (!doc) return pairs;
  auto range = FindSection(*doc, Utf8ToGbkLenient(section));
  if (!range) return pairs;
  for (std::size_t i = range->begin; i < range->end; ++i) {
    // Lines such as "=5" have no name to return and are left out. Repeated keys all appear here,
    // while ReadString gives the first.
    if (auto kv = KeyValue(doc->lines[i].text); kv && !kv->first.empty()) {
      pairs.emplace_back(GbkToUtf8Lenient(kv->first), GbkToUtf8Lenient(kv->second));
    }
  }
  return pairs;
}

std::vector<std::string> IniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> keys;
  for (auto& [key, value] : ReadSectionValues(section)) keys.push_back(key);
  return keys;
}

// Names and value are checked and converted before the lock is taken, so refused input never
// reaches the file. After that the exclusive lock covers both Load and Store.
Status IniFile::WriteString(const std::string& section, const std::string& key,
                            const std::string& value) {
  Result<std::string> checked_section = CheckIniSection(section, "节名");
  if (!checked_section) return checked_section.status();
  Result<std::string> checked_key = CheckIniKey(key, "设置项名");
  if (!checked_key) return checked_key.status();
  Result<std::string> checked_value = CheckIniValue(value, "设置项“" + *checked_key + "”的值");
  if (!checked_value) return checked_value.status();
  // The strict conversion, unlike the lenient one of the lookups: text that GBK cannot hold must
  // stop the write instead of being stored altered.
  Result<std::string> gbk_section = Utf8ToGbk(*checked_section);
  Result<std::string> gbk_key = Utf8ToGbk(*checked_key);
  Result<std::string> gbk_value = Utf8ToGbk(*checked_value);
  for (auto* part : {&gbk_section, &gbk_key, &gbk_value}) {
    if (!*part) return part->status().WithMessage("无法写入“" + path_ + "”：" + part->message());
  }
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  Result<Document> doc = Load();
  if (!doc) return doc.status();  // never overwrite a file we could not read
  std::string line = *gbk_key + "=" + *gbk_value;
  auto range = FindSection(*doc, *gbk_section);
  if (range) {
    if (auto at = FindKey(*doc, *range, *gbk_key)) {
      // Replaces the text but not the ending. The line takes the caller's spelling and loses its
      // blanks: " Width = 400" becomes "width=640".
      doc->lines[*at].text = line;
    } else {
      // After the section's last non-blank line, so blank separators stay below.
      std::size_t insert = range->end;
      while (insert > range->begin && Trim(doc->lines[insert - 1].text).empty()) --insert;
      // The line before may be the last of a file without a final line break. Without this, adding
      // "y=2" after "x=1" would give the single line "x=1y=2".
      if (insert > 0 && doc->lines[insert - 1].ending.empty()) {
        doc->lines[insert - 1].ending = doc->newline;
      }
      // With "[a]", "x=1", a blank line and "[b]" at 0 to 3, the range ends at 3, `insert` steps
      // back to 2, and the new key lands directly below "x=1".
      doc->lines.insert(doc->lines.begin() + static_cast<long>(insert), {line, doc->newline});
    }
  } else {
    // Ends an unfinished last line first, or the new header would be glued to it and not be
    // recognised.
    if (!doc->lines.empty() && doc->lines.back().ending.empty()) {
      doc->lines.back().ending = doc->newline;
    }
    doc->lines.push_back({"[" + *gbk_section + "]", doc->newline});
    doc->lines.push_back({line, doc->newline});
  }
  return Store(*doc);
}

Status IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  return WriteString(section, key, std::to_string(value));
}

// The lock is taken before Load for the same reason as in WriteString. The names are only looked
// up, never written, so they skip the IniText checks.
Status IniFile::DeleteKey(const std::string& section, const std::string& key) {
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  Result<Document> doc = Load();
  if (!doc) return doc.status();
  auto range = FindSection(*doc, Utf8ToGbkLenient(section));
  if (!range) return Status::Ok();
  auto at = FindKey(*doc, *range, Utf8ToGbkLenient(key));
  if (!at) return Status::Ok();
  doc->lines.erase(doc->lines.begin() + static_cast<long>(*at));
  return Store(*doc);
}

Status IniFile::EraseSection(const std::string& section) {
  Result<FileLock> lock = Lock(LockMode::kExclusive);
  if (!lock) return lock.status();
  Result<Document> doc = Load();
  if (!doc) return doc.status();
  auto range = FindSection(*doc, Utf8ToGbkLenient(section));
  if (!range) return Status::Ok();
  // Removes everything up to the next header, including comments and blank lines at the end of the
  // section.
  doc->lines.erase(doc->lines.begin() + static_cast<long>(range->header),
                   doc->lines.begin() + static_cast<long>(range->end));
  return Store(*doc);
}

}  // namespace chengyao
