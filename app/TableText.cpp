/*
 * Writes and reads tables as CSV or JSON text and turns a file's raw bytes into UTF-8. Large
 * tables take two steps: a cut finds where groups of rows begin and records each group's starting
 * line, then a piece is parsed by itself from that line, so its errors still carry the file's line
 * numbers. The CSV cut checks the syntax of the whole text first, while the cut of JSON lines
 * leaves bad lines to be reported as rows. Pieces are views, so the decoded text must stay alive
 * and unchanged until the last one is read.
 */
#include "app/TableText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/Gbk.h"
#include "platform/RichTextBox.h"

namespace chengyao {
namespace {

// ReadJsonLines cuts this prefix off again by searching for the first full-width colon, so the
// wording before `what` must keep exactly that one colon, at its end.
std::string LineError(int line, const std::string& what) {
  return "第 " + std::to_string(line) + " 行：" + what;
}

// ---- CSV reading ----

struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

// The CSV grammar, once. The sink hears where each record begins, each run
// of a field's bytes and each field's end; a pass that only checks the syntax and
// finds the records keeps no bytes. Lines count from first_line.
template <class Sink>
Status ScanCsv(std::string_view text, int first_line, Sink& sink) {
  std::size_t i = 0;
  int line = first_line;
  while (i < text.size()) {
    // Only LF or CR LF ends a line. A CR without LF is not a blank line and goes on to be read as
    // field content.
    if (text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
      i += text[i] == '\r' ? 2 : 1;  // a blank line
      ++line;
      continue;
    }
    // Offset and line together are enough to resume scanning at this record later, which is what
    // cutting into pieces relies on.
    sink.BeginRecord(i, line);
    bool ended = false;
    while (!ended) {
      if (i < text.size() && text[i] == '"') {
        // Kept because `line` moves on through the quoted text: an unclosed quote is reported
        // where it opened, not at the end of the file.
        const int opened = line;
        ++i;
        for (;;) {
          // The run up to the next quote goes in whole.
          const std::size_t quote = text.find('"', i);
          if (quote == std::string_view::npos) {
            return Status::Error(LineError(opened, "引号内的内容没有结束（文件可能不完整）"));
          }
          const std::string_view run = text.substr(i, quote - i);
          // Line breaks inside quotes belong to the field but still count, or the rows after a
          // multi-line field would get line numbers that are too low.
          line += static_cast<int>(std::count(run.begin(), run.end(), '\n'));
          sink.Add(run);
          i = quote;
          // A doubled quote stands for one quote and the field goes on: "a""b" reaches the sink as
          // the runs a, " and b, which join to a"b.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            sink.Add("\"");
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (i < text.size() && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
          return Status::Error(LineError(line, "引号后面应是逗号或换行"));
        }
      }
      // Reads an unquoted field. After a closing quote that is followed by a comma, LF, CR LF or
      // the end, this run is empty and adds nothing to the field.
      const std::size_t run = i;
      while (i < text.size() && text[i] != ',' && text[i] != '\n' &&
             !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
        if (text[i] == '"') return Status::Error(LineError(line, "不带引号的内容中有引号"));
        ++i;
      }
      sink.Add(text.substr(run, i - run));
      sink.EndField();
      // The loop goes round once more after a comma even if nothing follows, so "a," gives two
      // fields, the second one empty.
      if (i < text.size() && text[i] == ',') {
        ++i;
        continue;
      }
      ended = true;
      if (i < text.size()) {
        // The field loop stops at a CR only when LF follows, so a CR here means two bytes to skip.
        i += text[i] == '\r' ? 2 : 1;
        ++line;
      }
    }
  }
  return Status::Ok();
}

// Keeps every field of every record.
struct CsvCells {
  std::vector<CsvRecord> records;
  std::string field;
  void BeginRecord(std::size_t, int line) { records.push_back(CsvRecord{line, {}}); }
  void Add(std::string_view run) { field += run; }
  void EndField() {
    // Moving leaves the string in an unspecified state, so it is cleared before the next field's
    // runs are added to it.
    records.back().fields.push_back(std::move(field));
    field.clear();
  }
};

// Keeps only where records begin: the header's, and every `rows`-th row's.
struct CsvPieceStarts {
  // At least one row per piece, since BeginRecord divides by this number.
  explicit CsvPieceStarts(std::size_t rows_per_piece) : rows(std::max<std::size_t>(1, rows_per_piece)) {}
  std::size_t rows;
  std::size_t count = 0;  // records so far, the header included
  std::vector<std::pair<std::size_t, int>> starts;  // offset and line
  void BeginRecord(std::size_t offset, int line) {
    // Record 0 is the header and gets a start of its own; data rows count from record 1. With rows
    // = 2, starts are kept for records 0, 1, 3, 5 and so on.
    if (count == 0 || (count - 1) % rows == 0) starts.emplace_back(offset, line);
    ++count;
  }
  void Add(std::string_view) {}
  void EndField() {}
};

Result<std::vector<CsvRecord>> SplitCsv(std::string_view text, int first_line) {
  CsvCells cells;
  if (Status s = ScanCsv(text, first_line, cells); !s) return s;
  return std::move(cells.records);
}

// ---- JSON reading ----

class JsonReader {
 public:
  // `line` is the number of the text's first line, so a reader given a single line out of a file
  // reports that line's number there.
  explicit JsonReader(std::string_view text, int line = 1) : text_(text), line_(line) {}

  int line() const { return line_; }
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= text_.size();
  }
  // Returns the next character that is not blank without consuming it, or '\0' at the end of the
  // text. Blanks before it are consumed, so pos_ then stands on that character.
  char Peek() {
    SkipBlanks();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  // One flat object from its "{".
  Status Object(TableRow& row) {
    // Skips blanks first, so that row.line is the line of the brace and not that of the blank
    // lines before it.
    Peek();
    row.line = line_;
    if (!Take('{')) return Fail("应是一个 {…} 对象");
    if (Take('}')) return Status::Ok();
    for (;;) {
      std::string key;
      // Also reached after a comma, so {"a":1,} is refused. AtEnd chooses between the message for
      // a cut-off text and the one for a wrong character.
      if (Peek() != '"') return Fail(AtEnd() ? "对象没有结束（文件可能不完整）" : "应是带引号的列名");
      if (Status s = String(key); !s) return s;
      if (!Take(':')) return Fail(AtEnd() ? "对象没有结束（文件可能不完整）" : "列名后应是冒号");
      std::string value;
      if (Status s = Scalar(value); !s) return s;
      // Members are appended in file order without a check for repeats, so a key given twice
      // appears twice in the row.
      row.values.emplace_back(std::move(key), std::move(value));
      if (Take(',')) continue;
      if (Take('}')) return Status::Ok();
      return Fail(pos_ >= text_.size() ? "对象没有结束（文件可能不完整）" : "值后应是逗号或 }");
    }
  }

  Status Fail(const std::string& what) const { return Status::Error(LineError(line_, what)); }

 private:
  // The one place where line_ advances. That is enough because strings refuse a raw line break and
  // bare words stop before one.
  void SkipBlanks() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n')) {
      if (text_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }

  Status Scalar(std::string& out) {
    const char c = Peek();
    if (c == '"') return String(out);
    if (c == '{' || c == '[') return Fail("值不能是对象或数组");
    // Peek has left pos_ on the word's first character. An empty word means that the text ended or
    // a comma or closing brace stands where the value should be.
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}' && text_[pos_] != ' ' &&
           text_[pos_] != '\n' && text_[pos_] != '\r' && text_[pos_] != '\t') {
      ++pos_;
    }
    const std::string_view word = text_.substr(start, pos_ - start);
    if (word == "true") out = "1";
    else if (word == "false") out = "0";
    else if (word == "null") out.clear();
    else if (IsNumber(word)) out = std::string(word);
    else return Fail(word.empty() ? "缺少值（文件可能不完整）" : "无法识别的值“" + std::string(word) + "”");
    return Status::Ok();
  }

  // Each part that is begun needs at least one digit: "-1.5e+3" passes, while "1.", ".5", "+1" and
  // "2e" do not. The final check refuses trailing characters such as those in "12px".
  static bool IsNumber(std::string_view w) {
    std::size_t i = 0;
    if (i < w.size() && w[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i;
    if (i == digits) return false;
    if (i < w.size() && w[i] == '.') {
      const std::size_t frac = ++i;
      while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i;
      if (i == frac) return false;
    }
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
      ++i;
      if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
      const std::size_t exp = i;
      while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i;
      if (i == exp) return false;
    }
    return i == w.size();
  }

  // Reads exactly four hex digits in either case: 4e2D gives 0x4E2D. On false, the value must not
  // be used.
  bool Hex4(char32_t& value) {
    if (pos_ + 4 > text_.size()) return false;
    value = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = text_[pos_++];
      value <<= 4;
      if (h >= '0' && h <= '9') value |= static_cast<char32_t>(h - '0');
      else if (h >= 'a' && h <= 'f') value |= static_cast<char32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') value |= static_cast<char32_t>(h - 'A' + 10);
      else return false;
    }
    return true;
  }

  // Expects pos_ on the opening quote, which callers establish with Peek. Text is appended to out,
  // so out must come in empty, and on failure it holds what was read so far.
  Status String(std::string& out) {
    ++pos_;  // the opening quote
    for (;;) {
      if (pos_ >= text_.size()) return Fail("字符串没有结束（文件可能不完整）");
      const char c = text_[pos_++];
      if (c == '"') return Status::Ok();
      if (static_cast<unsigned char>(c) < 0x20) return Fail("字符串中有未转义的控制字符");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return Fail("字符串没有结束（文件可能不完整）");
      const char e = text_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          char32_t code = 0;
          if (!Hex4(code)) return Fail("\\u 后应是四位十六进制数");
          if (code >= 0xD800 && code < 0xDC00) {
            char32_t low = 0;
            if (pos_ + 2 > text_.size() || text_[pos_] != '\\' || text_[pos_ + 1] != 'u') {
              return Fail("代理对不完整");
            }
            pos_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low >= 0xE000) return Fail("代理对不完整");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code < 0xE000) {
            return Fail("代理对不完整");
          }
          out += Utf32ToUtf8(std::u32string(1, code));
          break;
        }
        default:
          return Fail(std::string("无效的转义 \\") + e);
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_;
};

// Length of the valid UTF-8 sequence at text[i], 0 when there is none.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b = byte(i);
  if (b < 0x80) return 1;
  std::size_t n = 0;
  // Smallest code point that needs n bytes. The check against it below refuses overlong forms: C0
  // 80 has two bytes but decodes to 0, less than 0x80.
  char32_t min = 0;
  if ((b & 0xE0) == 0xC0) n = 2, min = 0x80;
  else if ((b & 0xF0) == 0xE0) n = 3, min = 0x800;
  else if ((b & 0xF8) == 0xF0) n = 4, min = 0x10000;
  else return 0;
  if (i + n > text.size()) return 0;
  // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
  // 0x07 for four.
  char32_t c = b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return 0;
  return n;
}

// Reads exactly eight bytes, so the caller checks the length first. memcpy allows any alignment,
// and byte order does not matter because the mask tests the top bit of each byte.
bool AllAscii8(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ull) == 0;
}

// Offset of the first byte that is not valid UTF-8, or npos.
std::size_t FirstNonUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // ASCII eight bytes at a time: most of a table is digits and commas.
    if (i + 8 <= text.size() && AllAscii8(text.data() + i)) {
      i += 8;
      continue;
    }
    const std::size_t n = Utf8SequenceAt(text, i);
    if (n == 0) return i;
    i += n;
  }
  return std::string_view::npos;
}

int LineOf(std::string_view text, std::size_t offset) {
  int line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

}  // namespace

// Text without special characters is returned unchanged; otherwise a"b becomes "a""b", which
// ScanCsv turns back into a"b.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += CsvField(fields[i]);
  }
  out += "\r\n";
}

// Scans twice: once over the whole text for syntax and starts, then over the header alone. Five
// data rows with rows_per_piece = 2 give pieces of 2, 2 and 1 rows. Text with no records gives an
// empty table, not an error.
Result<TablePieces> CutCsvTable(std::string_view text, std::size_t rows_per_piece) {
  CsvPieceStarts starts(rows_per_piece);
  if (Status s = ScanCsv(text, 1, starts); !s) return s;
  TablePieces table;
  if (starts.starts.empty()) return table;
  // A piece ends where the next one starts, so blank lines between them go with the earlier piece
  // and the line numbers stay right.
  auto end_of = [&](std::size_t k) { return k + 1 < starts.starts.size() ? starts.starts[k + 1].first : text.size(); };
  const std::size_t head = starts.starts[0].first;
  Result<std::vector<CsvRecord>> header = SplitCsv(text.substr(head, end_of(0) - head), starts.starts[0].second);
  if (!header) return header.status();
  table.header = std::move(header->front().fields);
  for (std::size_t k = 1; k < starts.starts.size(); ++k) {
    const auto [begin, line] = starts.starts[k];
    table.pieces.push_back({text.substr(begin, end_of(k) - begin), line});
  }
  return table;
}

// The index is not checked and must be below table.pieces.size(). It only reads the table, and
// each call builds its own rows.
std::vector<TableRow> ReadCsvPiece(const TablePieces& table, std::size_t index) {
  const TablePieces::Piece& piece = table.pieces[index];
  // The whole text passed the cut's check, so a piece of it reads.
  Result<std::vector<CsvRecord>> records = SplitCsv(piece.text, piece.line);
  std::vector<TableRow> rows;
  if (!records) return rows;
  rows.reserve(records->size());
  for (CsvRecord& record : *records) {
    TableRow row;
    row.line = record.line;
    // Compared before the cells are paired with the heads by position; the loop below would
    // otherwise index past the end of a short record.
    if (record.fields.size() != table.header.size()) {
      row.error = "有 " + std::to_string(record.fields.size()) + " 列，表头有 " +
                  std::to_string(table.header.size()) + " 列";
    } else {
      row.values.reserve(table.header.size());
      for (std::size_t c = 0; c < table.header.size(); ++c) {
        row.values.emplace_back(table.header[c], std::move(record.fields[c]));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace {

// The escape of a byte JSON strings may not hold as it is: a quote, a
// backslash or a control character.
const char* EscapeOf(char c, char (&code)[8]) {
  switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default:
      std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
      return code;
  }
}

}  // namespace

// Runs without anything to escape go in whole.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  // Start of the bytes not yet written. For a"b, the quote at index 1 writes out a, then the
  // escape, and moves run to 2; the last append writes b.
  std::size_t run = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    // The unsigned cast matters: bytes of multi-byte UTF-8 characters are 0x80 or more and would
    // look negative, and so like control characters, where char is signed.
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
    char code[8];
    out.append(text.substr(run, k - run));
    out += EscapeOf(c, code);
    run = k + 1;
  }
  out.append(text.substr(run));
  out += '"';
}

std::string JsonString(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

namespace {

bool IsJsonArray(std::string_view text) { return JsonReader(text).Peek() == '['; }

}  // namespace

// Only an opening bracket as the first non-blank character selects the array form. Empty or blank
// text is read as JSON lines and gives no rows.
Result<std::vector<TableRow>> ReadJsonTable(std::string_view text) {
  std::vector<TableRow> rows;
  JsonReader whole(text);
  if (whole.Peek() == '[') {
    whole.Take('[');
    if (whole.Take(']')) return rows;
    for (;;) {
      TableRow row;
      if (Status s = whole.Object(row); !s) return s;
      rows.push_back(std::move(row));
      if (whole.Take(',')) continue;
      if (whole.Take(']')) break;
      return whole.Fail(whole.AtEnd() ? "数组没有结束（文件可能不完整）" : "对象后应是逗号或 ]");
    }
    if (!whole.AtEnd()) return whole.Fail("数组后还有内容");
    return rows;
  }
  return ReadJsonLines(text, 1);
}

// Looks only for lines that are not blank and does not check their syntax; bad ones show up when
// the piece is read.
TablePieces CutJsonTable(std::string_view text, std::size_t rows_per_piece) {
  TablePieces table;
  if (IsJsonArray(text)) {
    table.pieces.push_back({text, 1});
    table.whole = true;
    return table;
  }
  const std::size_t rows = std::max<std::size_t>(1, rows_per_piece);
  // Starts out full, so the first line that is not blank opens a piece and table.pieces.back()
  // below is valid.
  std::size_t in_piece = rows;
  int line = 1;
  for (std::size_t start = 0; start < text.size(); ++line) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    if (!JsonReader(text.substr(start, end - start)).AtEnd()) {
      if (in_piece == rows) {
        table.pieces.push_back({text.substr(start), line});
        in_piece = 0;
      }
      ++in_piece;
      // The piece runs to the end of its last line so far.
      TablePieces::Piece& piece = table.pieces.back();
      piece.text = std::string_view(piece.text.data(), text.data() + end - piece.text.data());
    }
    start = end;
  }
  return table;
}

std::vector<TableRow> ReadJsonLines(std::string_view text, int first_line) {
  // Each line on its own, so that one bad line spoils only itself.
  std::vector<TableRow> rows;
  int line = first_line;
  // When no LF is left, end is the text's size and start moves one past it, which stops the loop.
  // After a final LF one empty line is looked at and skipped as blank.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    JsonReader one(text.substr(start, end - start), line);
    if (!one.AtEnd()) {
      TableRow row;
      Status read = one.Object(row);
      if (read && !one.AtEnd()) read = one.Fail("一行只能有一个对象");
      if (!read) {
        // Drops the members read before the error, so a row with an error carries no half-read
        // values.
        row = TableRow{};
        // Removes the line prefix that LineError added, since row.line already holds the number:
        // "第 3 行：缺少值" becomes "缺少值".
        row.error = read.message().substr(read.message().find("：") + std::string("：").size());
      }
      row.line = line;
      rows.push_back(std::move(row));
    }
    start = end + 1;
    ++line;
  }
  return rows;
}

// A syntax error in an array comes back as a failed result, but one in JSON lines sits in the
// row's error, so callers need to check both.
Result<std::vector<TableRow>> ReadJsonPiece(const TablePieces& table, std::size_t index) {
  const TablePieces::Piece& piece = table.pieces[index];
  if (table.whole) return ReadJsonTable(piece.text);
  return ReadJsonLines(piece.text, piece.line);
}

Result<DecodedText> DecodeTableBytes(std::string_view bytes) { return DecodeTableBytes(std::string(bytes)); }

Result<DecodedText> DecodeTableBytes(std::string&& bytes) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const bool bom = std::string_view(bytes).starts_with(kBom);
  // A view into `bytes`: it must not be used once bytes has been erased from or moved.
  const std::string_view text = std::string_view(bytes).substr(bom ? kBom.size() : 0);
  const std::size_t bad = FirstNonUtf8(text);
  if (bad == std::string_view::npos) {  // taken as it is, without a copy
    if (bom) bytes.erase(0, kBom.size());
    return DecodedText{std::move(bytes), ""};
  }
  // A byte-order mark declares the text to be UTF-8, so GBK is tried only without one.
  if (!bom) {
    if (Result<std::string> gbk = GbkToUtf8(text)) {
      return DecodedText{std::move(*gbk), "文件不是 UTF-8 编码，已按 GBK 编码读入"};
    }
  }
  // The line is that of the first byte that fails as UTF-8, even when GBK was tried too. Leaving
  // out the mark does not shift it, as the mark holds no line break.
  return Result<DecodedText>::Error(LineError(LineOf(text, bad), bom ? "文件有 UTF-8 标记，但此处的字节不是有效的 UTF-8（文件可能不完整或已损坏）"
                                                                      : "文件既不是有效的 UTF-8 也不是有效的 GBK 编码（文件可能不完整或已损坏）"));
}

}  // namespace chengyao
