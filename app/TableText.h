// Tables as text: CSV (RFC 4180) and JSON (an array of flat objects, or
// one object a line), written and read with the line number of every row so
// that a bad row can be named.
//
// CSV: fields are quoted when they hold a comma, a quote, CR or LF, quotes
// doubled inside; records end with CR LF (a lone LF is read too). Blank
// lines are skipped. JSON: every value is a string, a number, true, false
// or null; nested values are refused.
//
//   std::string csv;
//   AppendCsvRecord(csv, {"姓名/name", "memo"});
//   Result<std::vector<TableRow>> rows = ReadCsvTable(csv);   // header row gives the keys
//   // rows->at(0).line == 2, rows->at(0).values[0] == {"姓名/name", "…"}
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Status.h"

namespace chengyao {

// One data row: its first line in the file (1-based), its cells keyed by the
// column head (CSV) or member name (JSON) in file order, and, for a row that
// could not be read at all (a JSON line of bad syntax), why.
struct TableRow {
  int line = 0;
  std::vector<std::pair<std::string, std::string>> values;
  std::string error;
};

// ---- CSV ----
std::string CsvField(std::string_view text);
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields);
// The first record is the header. A record with another number of fields
// than the header is a row with an error; an unterminated quote (a cut
// file) fails the whole table, naming the line where the field began.
Result<std::vector<TableRow>> ReadCsvTable(std::string_view text);

// ---- JSON ----
// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view text);
// "[" + one object a line + "]" or, without the brackets, one object a line
// (JSON lines). A syntax error in an array fails the whole table; in JSON
// lines it makes that line a row with an error and reading goes on.
// Numbers keep their text, true/false become "1"/"0", null an empty text.
Result<std::vector<TableRow>> ReadJsonTable(std::string_view text);

// ---- encodings ----
// A file's bytes as UTF-8: a UTF-8 byte-order mark is dropped; bytes that
// are valid UTF-8 are taken as they are; otherwise bytes that are valid GBK
// are converted, and `note` says so. Anything else is refused with the line
// of the first byte that neither reads.
struct DecodedText {
  std::string utf8;
  std::string note;  // "" for UTF-8
};
Result<DecodedText> DecodeTableBytes(std::string_view bytes);

}  // namespace chengyao
