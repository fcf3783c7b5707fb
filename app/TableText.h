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
//   Result<TablePieces> table = CutCsvTable(csv, 100);   // header row gives the keys
//   std::vector<TableRow> rows = ReadCsvPiece(*table, 0);
//   // rows[0].line == 2, rows[0].values[0] == {"姓名/name", "…"}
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

// ---- large tables, piece by piece ----
// A table's text cut into pieces of whole rows, to be read one piece at a
// time (a batch reads them on many threads and never holds every row). The
// pieces are views into the text, which must outlive them.
struct TablePieces {
  struct Piece {
    std::string_view text;
    int line = 1;  // where its first row begins
  };
  std::vector<std::string> header;  // CSV: the column heads
  std::vector<Piece> pieces;
  bool whole = false;  // a JSON array: one piece, which reads only as a whole
};
// Checks the whole CSV text and cuts it after every rows_per_piece rows.
// The first record is the header. An unterminated quote (a cut file) or a
// stray one fails the whole table, naming the line.
Result<TablePieces> CutCsvTable(std::string_view text, std::size_t rows_per_piece);
// The rows of one piece, keyed by the header. A record with another number
// of fields than the header is a row with an error.
std::vector<TableRow> ReadCsvPiece(const TablePieces& table, std::size_t index);

// ---- JSON ----
// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view text);
// The same appended to out.
void AppendJsonString(std::string& out, std::string_view text);
// "[" + one object a line + "]" or, without the brackets, one object a line
// (JSON lines). A syntax error in an array fails the whole table; in JSON
// lines it makes that line a row with an error and reading goes on.
// Numbers keep their text, true/false become "1"/"0", null an empty text.
Result<std::vector<TableRow>> ReadJsonTable(std::string_view text);
// JSON lines from first_line on, each line a row or a row with an error.
std::vector<TableRow> ReadJsonLines(std::string_view text, int first_line);
// JSON lines cut after every rows_per_piece rows; an array is one piece.
TablePieces CutJsonTable(std::string_view text, std::size_t rows_per_piece);
// The rows of one piece, as ReadJsonTable gives them.
Result<std::vector<TableRow>> ReadJsonPiece(const TablePieces& table, std::size_t index);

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
// The same taking the bytes over: a file already in UTF-8 is not copied.
Result<DecodedText> DecodeTableBytes(std::string&& bytes);

}  // namespace chengyao
