// Cases as a table, for spreadsheets and other programs: every field of a
// CaseRecord in a column with a Chinese and an English name, written as CSV
// (UTF-8 with a byte-order mark, RFC 4180) or JSON (an array, one object a
// line), and read back with every row checked before anything is stored.
//
// Columns (CSV head "中文/english"; JSON member = the English name):
//   index        序号        slot of the record in the store (ignored on import)
//   name         姓名        at most 11 GBK bytes, not blank
//   category     类别        at most 14 GBK bytes
//   year         年          as the user writes it: no year 0, -1 = 1 BC; -850..2100
//   month/day    月/日       1..12 / 1..31 (lunar month and day when lunar is 1)
//   hour/minute  时/分       0..23 / 0..59, local time
//   lunar        农历        1 lunar date, 0 Gregorian
//   leapMonth    闰月        1 the lunar month is the leap month (only with lunar 1)
//   sex          性别        男 or 女 (m and f are read too)
//   bloodType    血型        A, B, AB or O
//   zone         时区        ZoneCode 0..23 (8 = UTC+8)
//   province     省份序号    0..34 (34 = unknown place)
//   city         城市序号    index in that province's city list, -1 for none
//   longitude    经度        degrees, east positive, the stored value exactly
//   longitudeDM  经度度分    the same as "度:分" ("117:48", "-75:30")
//   latitude     纬度        degrees, north positive
//   latitudeDM   纬度度分    "25:42"
//   memo         附加信息    at most 1001 GBK bytes, lines separated by CR LF
//   extraText    扩展文本    at most 41 GBK bytes (filled by stores of other kinds)
// On import a coordinate may be given in degrees, as 度:分, or both (then
// they must agree); 度:分 follows the birth-data panel's rules. Columns may
// stand in any order; index, the 度:分 columns, category, memo, extraText,
// lunar, leapMonth, sex, bloodType, zone, province and city may be left out.
//
//   std::string csv = CasesToCsv(cases);                 // cases: {slot, record}
//   Result<CaseImport> in = ReadCaseTable(bytes, TableFormat::kCsv, std::nullopt);
//   if (in && in->problems.empty()) store.AppendRecords(in->records);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/TableText.h"
#include "cases/CaseRecord.h"
#include "chart/ChartTypes.h"
#include "platform/Status.h"

namespace chengyao {

enum class TableFormat { kCsv, kJson };

struct CaseColumn {
  const char* key;      // English name, JSON member
  const char* chinese;  // Chinese name
  const char* meaning;  // one line for the manual
};
const std::vector<CaseColumn>& CaseColumns();
// "序号/index", … as the CSV header has them.
std::string CsvHead(const CaseColumn& column);

struct SlotRecord {
  int slot = 0;
  CaseRecord record;
};

// The byte-order mark, the header row and a row per case.
std::string CasesToCsv(const std::vector<SlotRecord>& cases);
// "[", one object a line, "]".
std::string CasesToJson(const std::vector<SlotRecord>& cases);
std::string CasesToTable(const std::vector<SlotRecord>& cases, TableFormat format);

// A stored text that does not survive the way out and back (bytes GBK
// cannot decode), named by slot and column; empty when every one does.
std::vector<std::string> UnexportableFields(const std::vector<SlotRecord>& cases);

struct RowProblem {
  int line = 0;
  std::string message;  // every fault of the row, joined
};

struct CaseImport {
  std::vector<CaseRecord> records;  // the rows that passed, in file order
  std::vector<int> lines;           // the first line of each
  std::vector<RowProblem> problems; // the rows that did not
  std::string note;                 // how the file was read (the GBK case)
};

// Reads a whole file and checks every row. A file that cannot be read as a
// table at all (encoding, an unfinished quote or array, an unknown or
// missing column) fails; bad rows are listed in problems. A category, when
// given, replaces every row's.
Result<CaseImport> ReadCaseTable(std::string_view bytes, TableFormat format,
                                 const std::optional<std::string>& category);

// "第 3 行：…" one line per problem.
std::string ProblemReport(const std::vector<RowProblem>& problems);

// ---- the birth data of a row, for charts in batches ----

// The file's bytes as rows (encoding detected as for cases).
Result<std::vector<TableRow>> ReadTableRows(std::string_view bytes, TableFormat format,
                                            std::string* note);

// The same rows piece by piece, for a batch: opening checks the encoding,
// the syntax and the heads of the whole file (failing as ReadTableRows
// does) but reads no row; each piece of rows_per_piece rows is then taken
// once, from any thread, and only the file's text is held meanwhile.
class TableRowReader {
 public:
  // Takes the file's bytes over (move them in: a UTF-8 file is then not copied).
  static Result<std::unique_ptr<TableRowReader>> Open(std::string bytes, TableFormat format,
                                                      std::size_t rows_per_piece);
  std::size_t piece_count() const;
  // How the file was read (the GBK case), or "".
  const std::string& note() const { return note_; }
  // The keyed rows of piece `index`; each piece once.
  Result<std::vector<TableRow>> TakePiece(std::size_t index);

 private:
  TableRowReader() = default;
  std::string text_;  // the file as UTF-8; the pieces point into it
  std::string note_;
  TableFormat format_ = TableFormat::kCsv;
  TablePieces table_;
  std::size_t rows_per_piece_ = 1;
  std::vector<TableRow> array_rows_;  // a JSON array, read whole at opening and handed out in pieces
};
// Which format a file name says: ".json"/".jsonl" JSON, anything else CSV.
TableFormat FormatOfFileName(std::string_view path);

// One row as a case, checked by the same rules; name and category optional
// when for_chart (the name then "无名").
Result<CaseRecord> CaseFromRow(const TableRow& row, bool for_chart);
// A case as the chart engine takes it.
BirthRecord BirthFromCase(const CaseRecord& record);

}  // namespace chengyao
