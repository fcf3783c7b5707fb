/*
 * Converts stored cases to CSV or JSON text and reads such tables back into checked case records.
 * On export, Cells renders a record as one text per column, and both writers work from that. On
 * import, TableRowReader decodes and cuts the bytes, KeyedRows replaces the heads by column keys,
 * and CaseFromRow turns each keyed row into a record or one message joining its faults. Faults of
 * the bytes or of the CSV heads end the import, while a faulty row is reported and the others go
 * on. The Column enum and the TableColumns list must keep the same order, since each indexes the
 * other.
 */
#include "app/CaseTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

#include "app/BirthPanel.h"
#include "calendar/DayCount.h"
#include "calendar/Yidate.h"
#include "chart/Zhanxing.h"
#include "places/CoordinateText.h"
#include "places/ProvinceNames.h"
#include "platform/Gbk.h"

namespace chengyao {
namespace {

// These values index TableColumns, the result of Cells and RowCells::cell. A new column needs its
// enum value and its table entry at the same position, before kColumnCount, or heads and values
// shift against each other.
enum Column {
  kIndex, kName, kCategory, kYear, kMonth, kDay, kHour, kMinute, kLunar, kLeapMonth, kSex,
  kBloodType, kZone, kProvince, kCity, kLongitude, kLongitudeDM, kLatitude, kLatitudeDM, kMemo,
  kExtraText, kColumnCount
};

// How a column's value stands in JSON.
enum class JsonKind { kNumber, kBool, kText };

struct TableColumn {
  CaseColumn column;
  JsonKind json;
};

// Built on first use and shared from then on. Besides the heads, it holds the keys that rows are
// matched by and the Chinese names used in fault messages.
const std::vector<TableColumn>& TableColumns() {
  static const std::vector<TableColumn> table = {
      {{"index", "序号", "记录在库中的位置（导入时不用）/ slot in the store (not read on import)"}, JsonKind::kNumber},
      {{"name", "姓名", "至多 11 个 GBK 字节 / at most 11 GBK bytes"}, JsonKind::kText},
      {{"category", "类别", "至多 14 个 GBK 字节 / at most 14 GBK bytes"}, JsonKind::kText},
      {{"year", "年", "如用户所写，没有公元 0 年，-850 至 2100 / as written, no year 0"}, JsonKind::kNumber},
      {{"month", "月", "1-12（农历日期为农历月）/ 1-12 (the lunar month of a lunar date)"}, JsonKind::kNumber},
      {{"day", "日", "1-31"}, JsonKind::kNumber},
      {{"hour", "时", "0-23，当地时间 / local time"}, JsonKind::kNumber},
      {{"minute", "分", "0-59"}, JsonKind::kNumber},
      {{"lunar", "农历", "1 农历日期，0 公历 / 1 lunar date, 0 Gregorian"}, JsonKind::kBool},
      {{"leapMonth", "闰月", "1 农历闰月（仅与农历 1）/ 1 leap lunar month"}, JsonKind::kBool},
      {{"sex", "性别", "男 或 女（也读 m、f）/ male or female"}, JsonKind::kText},
      {{"bloodType", "血型", "A、B、AB 或 O"}, JsonKind::kText},
      {{"zone", "时区", "时区代码 0-23，8 为东八区 / zone code"}, JsonKind::kNumber},
      {{"province", "省份序号", "0-34，34 为未知地 / province index, 34 unknown"}, JsonKind::kNumber},
      {{"city", "城市序号", "该省城市表中的序号，-1 为无 / city index, -1 none"}, JsonKind::kNumber},
      {{"longitude", "经度", "度，东经为正，存储的值 / degrees, east positive, as stored"}, JsonKind::kNumber},
      {{"longitudeDM", "经度度分", "度:分，如 117:48 / degrees:minutes"}, JsonKind::kText},
      {{"latitude", "纬度", "度，北纬为正 / degrees, north positive"}, JsonKind::kNumber},
      {{"latitudeDM", "纬度度分", "度:分，如 25:42"}, JsonKind::kText},
      {{"memo", "附加信息", "至多 1001 个 GBK 字节，行间 CR LF / at most 1001 GBK bytes"}, JsonKind::kText},
      {{"extraText", "扩展文本", "至多 41 个 GBK 字节 / at most 41 GBK bytes"}, JsonKind::kText},
  };
  return table;
}

const char* const kBloodLetters[] = {"A", "B", "AB", "O"};
constexpr const char* kYearMessage = "年份必须在-850到2100年之间，并且没有公元0年";

// Without a precision, to_chars writes the shortest text that parses back to the same float, so a
// coordinate survives export and import unchanged: the float nearest 117.8 is written as 117.8.
std::string FloatText(float value) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("nan");
}

// The year is written through DisplayYear because the record stores it in another form; ReadDate
// goes back through StoredYear. Each coordinate is written twice, as the stored number and as
// degrees and minutes, and ReadCoordinates compares the two on import.
std::vector<std::string> Cells(const SlotRecord& c) {
  const CaseRecord& r = c.record;
  const auto number = [](long long n) { return std::to_string(n); };
  std::vector<std::string> cells(kColumnCount);
  cells[kIndex] = number(c.slot);
  cells[kName] = r.name.Utf8();
  cells[kCategory] = r.category.Utf8();
  cells[kYear] = number(DisplayYear(r.year));
  cells[kMonth] = number(r.month);
  cells[kDay] = number(r.day);
  cells[kHour] = number(r.hour);
  cells[kMinute] = number(r.minute);
  cells[kLunar] = r.lunar ? "1" : "0";
  cells[kLeapMonth] = r.leapMonth ? "1" : "0";
  cells[kSex] = r.male ? "男" : "女";
  // A type outside 0..3 has no letter, so its number is written instead of indexing past the four
  // entries.
  cells[kBloodType] = r.bloodType >= 0 && r.bloodType < 4 ? kBloodLetters[r.bloodType] : number(r.bloodType);
  cells[kZone] = number(r.zone);
  cells[kProvince] = number(r.province);
  cells[kCity] = number(r.city);
  cells[kLongitude] = FloatText(r.longitude);
  cells[kLongitudeDM] = FormatCoordinate(r.longitude);
  cells[kLatitude] = FloatText(r.latitude);
  cells[kLatitudeDM] = FormatCoordinate(r.latitude);
  cells[kMemo] = r.memo.Utf8();
  cells[kExtraText] = r.extraText.Utf8();
  return cells;
}

// ---- reading values ----

std::string_view Blank(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Only spaces and tabs at the ends are dropped. A cell holding just a line break is therefore
  // not blank to RowCells::Has.
  return text;
}

// The whole trimmed text must be used up: "12" and "+12" pass, while "12.0" and "12a" stop early
// and give nothing. A value too large for long long also gives nothing, so it is reported as no
// integer rather than as out of range.
std::optional<long long> WholeNumber(std::string_view text) {
  text = Blank(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Besides plain decimals, from_chars accepts exponents and the words for infinity and NaN. Such
// values come back as ordinary results, and the range test in ReadCoordinates has to refuse them.
std::optional<float> Degrees(std::string_view text) {
  text = Blank(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Blank means false, so a table without the lunar or leap-month column reads as Gregorian dates.
// Anything unlisted gives nothing, which Flag turns into a fault.
std::optional<bool> FlagValue(std::string_view text) {
  text = Blank(text);
  if (text.empty() || text == "0" || text == "否" || text == "false") return false;
  if (text == "1" || text == "是" || text == "true") return true;
  return std::nullopt;
}

// A head is known by its key, its Chinese name or the exported pair, so "year", "年" and "年/year"
// all name the same column. The comparison is exact, letter case included; the pairs are built
// once, as the lookup may run for many rows.
std::optional<int> ColumnOfHead(std::string_view head) {
  static const std::vector<std::string> heads = [] {
    std::vector<std::string> list;
    for (const TableColumn& entry : TableColumns()) list.push_back(CsvHead(entry.column));
    return list;
  }();
  head = Blank(head);
  for (int c = 0; c < kColumnCount; ++c) {
    const CaseColumn& col = TableColumns()[static_cast<std::size_t>(c)].column;
    if (head == col.key || head == col.chinese || head == heads[static_cast<std::size_t>(c)]) return c;
  }
  return std::nullopt;
}

// The cells of a row by column; nullptr for a column the row lacks.
struct RowCells {
  // These point into the values of the row being read and own nothing, so that row must outlive
  // this object and stay unchanged meanwhile.
  std::array<const std::string*, kColumnCount> cell{};
  std::vector<std::string> faults;
  // A column that is absent and one whose cell is blank count alike as not given.
  bool Has(Column c) const { return cell[c] != nullptr && !Blank(*cell[c]).empty(); }
  const std::string& Text(Column c) const {
    static const std::string empty;
    return cell[c] ? *cell[c] : empty;
  }
  void Fault(std::string what) { faults.push_back(std::move(what)); }
  std::string Name(Column c) const { return TableColumns()[static_cast<std::size_t>(c)].column.chinese; }

  // A whole number within min..max, or a fault; fallback when the cell is blank.
  int Number(Column c, long long min, long long max, int fallback, const std::string& range) {
    // A blank cell gives the fallback without a fault; a column that must be filled is checked by
    // the caller, as ReadDate does. A bad value also returns the fallback, but with a fault, so
    // reading goes on and the user sees the row's other faults too. For month 13, the fault says
    // 月应在 1 至 12 之间 and 1 is returned.
    if (!Has(c)) return fallback;
    std::optional<long long> n = WholeNumber(Text(c));
    if (!n) {
      Fault(Name(c) + "“" + Text(c) + "”不是整数");
      return fallback;
    }
    if (*n < min || *n > max) {
      Fault(range.empty() ? Name(c) + "应在 " + std::to_string(min) + " 至 " + std::to_string(max) + " 之间"
                          : range);
      return fallback;
    }
    return static_cast<int>(*n);
  }

  bool Flag(Column c) {
    std::optional<bool> f = FlagValue(Text(c));
    if (!f) Fault(Name(c) + "应为 1 或 0，而非“" + Text(c) + "”");
    return f.value_or(false);
  }

  // A text as GBK bytes of at most `bytes`, never cut.
  template <std::size_t N>
  void TextField(Column c, std::string_view utf8, GbkField<N>& field) {
    if (utf8.find('\0') != std::string_view::npos) {
      Fault(Name(c) + "中有 NUL 字符");
      return;
    }
    Result<std::string> gbk = Utf8ToGbk(utf8);
    if (!gbk) {
      Fault(Name(c) + "含有 GBK 无法保存的字符");
      return;
    }
    // A field of N takes N - 1 bytes, so GbkField<15> holds 14. The count is in GBK bytes, where a
    // Chinese character takes two: seven of them fill the category and an eighth is refused.
    if (gbk->size() > N - 1) {
      Fault(Name(c) + "“" + std::string(utf8) + "”有 " + std::to_string(gbk->size()) + " 字节，超过记录所能存的 " +
            std::to_string(N - 1) + " 字节");
      return;
    }
    field.SetGbk(*gbk);
  }
};

// Only a line feed without a carriage return before it gets one, so "a\nb" becomes "a\r\nb" and
// text that already has CR LF passes unchanged. The look back is at the input, not at the output.
std::string ToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// One coordinate from its degrees cell, its 度:分 cell, or both.
void ReadCoordinates(RowCells& row, CaseRecord& r) {
  const bool has_lon = row.Has(kLongitude), has_lat = row.Has(kLatitude);
  const bool has_lon_dm = row.Has(kLongitudeDM), has_lat_dm = row.Has(kLatitudeDM);
  if (!has_lon && !has_lat && !has_lon_dm && !has_lat_dm) {
    row.Fault("缺少经度和纬度（度，或 度:分）");
    return;
  }
  // Each form must come as a pair. A longitude in degrees with a latitude in 度:分 is refused here,
  // since neither pair is complete.
  if (has_lon != has_lat || has_lon_dm != has_lat_dm) {
    row.Fault("经度与纬度需同时给出");
    return;
  }
  std::optional<float> lon, lat;
  if (has_lon && has_lat) {
    lon = Degrees(row.Text(kLongitude));
    lat = Degrees(row.Text(kLatitude));
    if (!lon || !lat) {
      row.Fault("经度“" + row.Text(kLongitude) + "”或纬度“" + row.Text(kLatitude) + "”不是数");
      return;
    }
    // Written as a negated "inside" test so that NaN fails as well: its comparisons are false, and
    // the negation then refuses it.
    if (!(*lon > -180 && *lon < 180 && *lat > -90 && *lat < 90)) {
      row.Fault("经度在-180至180之间，纬度在-90至90之间");
      return;
    }
  }
  if (has_lon_dm && has_lat_dm) {
    const std::string lon_dm(Blank(row.Text(kLongitudeDM))), lat_dm(Blank(row.Text(kLatitudeDM)));
    RequestCheck check = CheckCoordinateTexts(lon_dm, lat_dm);
    if (!check.ok) {
      row.Fault(check.box.text);
      return;
    }
    // With the 度:分 pair alone, its values are taken. When both pairs are given, the degrees are
    // kept and the other pair only confirms them. The comparison is made in the form
    // FormatCoordinate writes, because a stored decimal can be finer than whole minutes and would
    // seldom equal them exactly.
    if (!lon) {
      lon = check.longitude;
      lat = check.latitude;
    } else if (*ParseCoordinate(FormatCoordinate(*lon)) != *ParseCoordinate(lon_dm) ||
               *ParseCoordinate(FormatCoordinate(*lat)) != *ParseCoordinate(lat_dm)) {
      row.Fault("经纬度 " + FloatText(*lon) + ", " + FloatText(*lat) + " 与度分“" + lon_dm + "”、“" + lat_dm +
                "”不符");
      return;
    }
  }
  // Both values are set by now: the tests above leave at least one complete pair, and each pair
  // fills lon and lat together.
  r.longitude = *lon;
  r.latitude = *lat;
}

void ReadDate(RowCells& row, CaseRecord& r) {
  // Remembered so that the calendar check below depends on faults of the date alone, not on those
  // already found in the name or category.
  const std::size_t before = row.faults.size();
  const int year = row.Number(kYear, -850, 2100, 1, kYearMessage);
  // Zero lies inside -850..2100 and so passes Number, though there is no such year; it needs a
  // fault of its own. The next line also keeps it away from StoredYear.
  if (row.Has(kYear) && year == 0) row.Fault(kYearMessage);
  r.year = static_cast<std::int16_t>(year == 0 ? 0 : StoredYear(year));
  r.month = static_cast<std::int16_t>(row.Number(kMonth, 1, 12, 1, ""));
  r.day = static_cast<std::int16_t>(row.Number(kDay, 1, 31, 1, ""));
  r.hour = static_cast<std::int16_t>(row.Number(kHour, 0, 23, 0, ""));
  r.minute = static_cast<std::int16_t>(row.Number(kMinute, 0, 59, 0, ""));
  r.lunar = row.Flag(kLunar) ? 1 : 0;
  r.leapMonth = row.Flag(kLeapMonth) ? 1 : 0;
  if (r.leapMonth && !r.lunar) row.Fault("闰月只用于农历日期");
  // Number returned its fallback for blank cells without a fault, so the required columns are
  // checked here. Otherwise a row without a date would become the first day of year 1.
  for (Column c : {kYear, kMonth, kDay, kHour, kMinute}) {
    if (!row.Has(c)) row.Fault("缺少" + row.Name(c));
  }
  // After a fault some fields hold fallbacks, and testing that made-up date could add a second,
  // misleading message.
  if (row.faults.size() != before) return;
  if (!r.lunar) {
    // The range check allows 31 for every month; this catches dates such as 31 April. Year and
    // month are within range here because of the return above.
    if (r.day > SolarMonthLength(r.year, r.month)) row.Fault(kNoSuchDateError);
    return;
  }
  // The conversion is run only to learn whether the lunar date exists, leap month included. Its
  // result is dropped and the record keeps the lunar date as given.
  Result<LunarDate> solar = CYiDate().LunarToSolar(LunarDate{r.year, r.month, r.day, 0, 0}, r.leapMonth != 0);
  if (!solar) row.Fault(solar.message());
}

void ReadPerson(RowCells& row, CaseRecord& r) {
  const std::string sex(Blank(row.Text(kSex)));
  // A blank or missing sex is read as male, the same default the panel starts with.
  if (sex.empty() || sex == "男" || sex == "m" || sex == "M") {
    r.male = 1;
  } else if (sex == "女" || sex == "f" || sex == "F") {
    r.male = 0;
  } else {
    row.Fault("性别应为 男 或 女，而非“" + sex + "”");
  }
  const std::string blood(Blank(row.Text(kBloodType)));
  r.bloodType = 0;
  // A blank cell counts as known and leaves type 0, A. Otherwise the text must equal a bare letter
  // or the panel's list text, so both "AB" and "AB型血" give 2.
  bool known = blood.empty();
  for (int type = 0; type < 4; ++type) {
    static const std::vector<std::string> items = BloodTypeItems();
    if (blood == kBloodLetters[type] || blood == items[static_cast<std::size_t>(type)]) {
      r.bloodType = type;
      known = true;
    }
  }
  if (!known) row.Fault("血型应为 A、B、AB 或 O，而非“" + blood + "”");
  // Blank cells fall back to zone 8, the unknown province and city 0. None of these is reported,
  // so a table may leave the three columns out.
  r.zone = static_cast<std::int16_t>(row.Number(kZone, 0, 23, 8, "时区代码应在 0 至 23 之间"));
  r.province = static_cast<std::int16_t>(row.Number(kProvince, 0, kProvinceCount - 1, kUnknownProvince, ""));
  // 32767 is the largest value a 16-bit integer holds, so the cast cannot change an accepted
  // index.
  r.city = static_cast<std::int16_t>(row.Number(kCity, -1, 32767, 0, ""));
}

Result<std::vector<TableRow>> KeyedRows(std::vector<TableRow> rows, TableFormat format) {
  // Heads name the columns once (CSV) or in every object (JSON).
  std::vector<bool> seen(kColumnCount, false);
  // The last head met at each position and its column: CSV rows repeat them.
  std::vector<std::pair<std::string, std::optional<int>>> at_position;
  for (TableRow& row : rows) {
    // A row that already failed to parse keeps its error and its line, and CaseFromRow reports it
    // later.
    if (!row.error.empty()) continue;
    std::fill(seen.begin(), seen.end(), false);
    for (std::size_t i = 0; i < row.values.size(); ++i) {
      std::string& head = row.values[i].first;
      if (at_position.size() <= i) at_position.resize(i + 1);
      // The lookup is repeated only when the head at this position differs from the last row's,
      // which saves work when objects list their keys in one order. A fresh entry holds an empty
      // head and no column, so an empty head matches it and is correctly treated as unknown.
      if (at_position[i].first != head) at_position[i] = {head, ColumnOfHead(head)};
      const std::optional<int> column = at_position[i].second;
      std::string problem;
      if (!column) problem = "未知的列“" + head + "”";
      else if (seen[static_cast<std::size_t>(*column)]) problem = "列“" + head + "”出现了两次";
      if (!problem.empty()) {
        // In CSV the heads belong to the whole table, so one bad head refuses it. In JSON each
        // object brings its own, so only that row is marked and the next ones are still read.
        if (format == TableFormat::kCsv) return Result<std::vector<TableRow>>::Error("表头有" + problem);
        row.error = problem;
        break;
      }
      seen[static_cast<std::size_t>(*column)] = true;
      // head refers to the row's own text, so this rewrites it in place. From here on the row is
      // matched by key, whichever spelling it arrived with.
      head = TableColumns()[static_cast<std::size_t>(*column)].column.key;
    }
  }
  return rows;
}

}  // namespace

const std::vector<CaseColumn>& CaseColumns() {
  static const std::vector<CaseColumn> columns = [] {
    std::vector<CaseColumn> list;
    for (const TableColumn& entry : TableColumns()) list.push_back(entry.column);
    return list;
  }();
  return columns;
}

std::string CsvHead(const CaseColumn& column) { return std::string(column.chinese) + "/" + column.key; }

std::string CasesToCsv(const std::vector<SlotRecord>& cases) {
  // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the Chinese
  // text.
  std::string out = "\xEF\xBB\xBF";
  std::vector<std::string> head;
  for (const CaseColumn& column : CaseColumns()) head.push_back(CsvHead(column));
  AppendCsvRecord(out, head);
  for (const SlotRecord& c : cases) AppendCsvRecord(out, Cells(c));
  return out;
}

// Each case is one object on a line of its own, with a comma after each but the last; no cases
// give an empty array. Numbers are written bare from the same cells the CSV uses, and flags turn
// their "1" or "0" into true or false.
std::string CasesToJson(const std::vector<SlotRecord>& cases) {
  std::string out = "[\n";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::vector<std::string> cells = Cells(cases[i]);
    out += '{';
    for (int c = 0; c < kColumnCount; ++c) {
      const TableColumn& entry = TableColumns()[static_cast<std::size_t>(c)];
      if (c > 0) out += ',';
      out += JsonString(entry.column.key);
      out += ':';
      const std::string& cell = cells[static_cast<std::size_t>(c)];
      if (entry.json == JsonKind::kText || (c == kBloodType && !cell.empty() && cell[0] > '9')) {
        out += JsonString(cell);
      } else if (entry.json == JsonKind::kBool) {
        out += cell == "1" ? "true" : "false";
      } else {
        out += cell;
      }
    }
    out += i + 1 < cases.size() ? "},\n" : "}\n";
  }
  out += "]\n";
  return out;
}

std::string CasesToTable(const std::vector<SlotRecord>& cases, TableFormat format) {
  return format == TableFormat::kCsv ? CasesToCsv(cases) : CasesToJson(cases);
}

// Tries to convert the raw GBK bytes of the four text fields and lists each one that fails by slot
// and column name. An empty result means that these texts can all be written as UTF-8.
std::vector<std::string> UnexportableFields(const std::vector<SlotRecord>& cases) {
  std::vector<std::string> found;
  for (const SlotRecord& c : cases) {
    const std::pair<const char*, std::string_view> texts[] = {{"姓名", c.record.name.Gbk()},
                                                              {"类别", c.record.category.Gbk()},
                                                              {"附加信息", c.record.memo.Gbk()},
                                                              {"扩展文本", c.record.extraText.Gbk()}};
    for (const auto& [column, gbk] : texts) {
      if (!GbkToUtf8(gbk)) found.push_back("第 " + std::to_string(c.slot) + " 号记录的" + column);
    }
  }
  return found;
}

Result<std::unique_ptr<TableRowReader>> TableRowReader::Open(std::string bytes, TableFormat format,
                                                             std::size_t rows_per_piece) {
  Result<DecodedText> text = DecodeTableBytes(std::move(bytes));
  if (!text) return text.status();
  std::unique_ptr<TableRowReader> reader(new TableRowReader);
  // The text moves into the reader before it is cut, so any views that the cut table keeps into it
  // stay valid as long as the reader lives.
  reader->text_ = std::move(text->utf8);
  reader->note_ = std::move(text->note);
  reader->format_ = format;
  // piece_count divides by this value, so it must not be 0.
  reader->rows_per_piece_ = std::max<std::size_t>(1, rows_per_piece);
  if (format == TableFormat::kCsv) {
    Result<TablePieces> table = CutCsvTable(reader->text_, rows_per_piece);
    if (!table) return table.status();
    reader->table_ = std::move(*table);
    // The heads are checked and turned into the columns' keys once, before
    // any row is read: every row of the file shares them.
    TableRow heads;
    // The heads are passed to KeyedRows as one row with empty values, which puts them through the
    // same unknown and duplicate tests as JSON keys. The values keep the header's order, so
    // position c of the result is the key for header c.
    for (const std::string& head : reader->table_.header) heads.values.emplace_back(head, "");
    Result<std::vector<TableRow>> keyed = KeyedRows({heads}, format);
    if (!keyed) return keyed.status();
    for (std::size_t c = 0; c < reader->table_.header.size(); ++c) {
      reader->table_.header[c] = keyed->front().values[c].first;
    }
  } else {
    reader->table_ = CutJsonTable(reader->text_, rows_per_piece);
    // An array reads only as a whole, so it is read now and any fault of it is the file's.
    if (reader->table_.whole) {
      Result<std::vector<TableRow>> rows = ReadJsonPiece(reader->table_, 0);
      if (!rows) return rows.status();
      reader->array_rows_ = std::move(*rows);
    }
  }
  return reader;
}

std::size_t TableRowReader::piece_count() const {
  if (!table_.whole) return table_.pieces.size();
  // Division rounded up: 5 rows at 2 to a piece give 2 + 1 = 3 pieces, and no rows give 0. The
  // remainder is tested separately because adding rows_per_piece_ - 1 first would overflow for the
  // huge piece size that ReadTableRows passes.
  return array_rows_.size() / rows_per_piece_ + (array_rows_.size() % rows_per_piece_ != 0);
}

Result<std::vector<TableRow>> TableRowReader::TakePiece(std::size_t index) {
  if (format_ == TableFormat::kCsv) return ReadCsvPiece(table_, index);  // keyed by the heads already
  std::vector<TableRow> rows;
  if (table_.whole) {
    const std::size_t first = index * rows_per_piece_;
    const std::size_t last = std::min(array_rows_.size(), first + rows_per_piece_);
    // The rows are moved out, so a piece of a JSON array can be taken only once. index must be
    // below piece_count, or first would point past the end; the last piece may be shorter than the
    // others.
    rows.assign(std::make_move_iterator(array_rows_.begin() + static_cast<std::ptrdiff_t>(first)),
                std::make_move_iterator(array_rows_.begin() + static_cast<std::ptrdiff_t>(last)));
  } else {
    Result<std::vector<TableRow>> lines = ReadJsonPiece(table_, index);
    if (!lines) return lines.status();
    rows = std::move(*lines);
  }
  return KeyedRows(std::move(rows), format_);
}

Result<std::vector<TableRow>> ReadTableRows(std::string_view bytes, TableFormat format, std::string* note) {
  Result<std::unique_ptr<TableRowReader>> reader =
      TableRowReader::Open(std::string(bytes), format, std::numeric_limits<std::size_t>::max());
  if (!reader) return reader.status();
  if (note) *note = (*reader)->note();
  // A table without rows has no piece 0 to take, so the empty result is returned here and is not
  // an error.
  if ((*reader)->piece_count() == 0) return std::vector<TableRow>{};
  return (*reader)->TakePiece(0);  // one piece holds every row
}

TableFormat FormatOfFileName(std::string_view path) {
  // A name with none of these three endings is taken as CSV.
  return path.ends_with(".json") || path.ends_with(".jsonl") || path.ends_with(".JSON") ? TableFormat::kJson
                                                                                           : TableFormat::kCsv;
}

// Expects rows that have been through KeyedRows, because values are matched by column key alone
// and one under another name would be passed over. The row must not change during the call, as the
// cells point into it.
Result<CaseRecord> CaseFromRow(const TableRow& row, bool for_chart) {
  if (!row.error.empty()) return Status::Error(row.error);
  RowCells cells;
  for (std::size_t i = 0; i < row.values.size(); ++i) {
    const auto& [key, value] = row.values[i];
    // The export's own order first, then any other.
    if (i < TableColumns().size() && key == TableColumns()[i].column.key) {
      cells.cell[i] = &value;
      continue;
    }
    for (std::size_t c = 0; c < TableColumns().size(); ++c) {
      if (key == TableColumns()[c].column.key) cells.cell[c] = &value;
    }
  }
  CaseRecord r;
  const std::string& name = cells.Text(kName);
  // A chart may be made without a name and then gets the placeholder 无名. For an import the blank
  // name is a fault, and the placeholder is never returned because the faults end the call below.
  if (std::string_view(name).find_first_not_of(" \t\r\n") == std::string_view::npos) {
    if (!for_chart) cells.Fault("姓名不能为空");
    r.name.Set("无名");
  } else {
    cells.TextField(kName, name, r.name);
  }
  cells.TextField(kCategory, cells.Text(kCategory), r.category);
  ReadDate(cells, r);
  ReadPerson(cells, r);
  ReadCoordinates(cells, r);
  // Line ends are converted before the length is checked, so the carriage returns that are added
  // count towards the field's limit.
  cells.TextField(kMemo, ToCrLf(cells.Text(kMemo)), r.memo);
  cells.TextField(kExtraText, cells.Text(kExtraText), r.extraText);
  // Nothing returns early on a bad cell, so one pass gives the user the faults from all parts of
  // the row. The half-filled record is dropped with them.
  if (!cells.faults.empty()) {
    std::string joined;
    for (const std::string& fault : cells.faults) joined += (joined.empty() ? "" : "；") + fault;
    return Status::Error(joined);
  }
  return r;
}

// Without a category, each record keeps the one from its row; with one, it replaces them all. It
// is checked before the table is read, so an unusable category fails the call at once instead of
// once for each row.
Result<CaseImport> ReadCaseTable(std::string_view bytes, TableFormat format,
                                 const std::optional<std::string>& category) {
  CaseImport in;
  GbkField<15> category_field;
  if (category) {
    Result<std::string> gbk = Utf8ToGbk(*category);
    if (!gbk) return Status::Error("类别“" + *category + "”含有 GBK 无法保存的字符");
    if (gbk->size() > kCategoryEntryBytes) {
      return Status::Error("类别“" + *category + "”超过 " + std::to_string(kCategoryEntryBytes) + " 字节");
    }
    category_field.SetGbk(*gbk);
  }
  Result<std::vector<TableRow>> rows = ReadTableRows(bytes, format, &in.note);
  if (!rows) return rows.status();
  for (const TableRow& row : *rows) {
    Result<CaseRecord> record = CaseFromRow(row, false);
    if (!record) {
      in.problems.push_back({row.line, record.message()});
      continue;
    }
    // The row's own category has been checked by CaseFromRow before this, so a row whose category
    // does not fit is still reported as a problem even though it would be replaced here.
    if (category) record->category = category_field;
    // records and lines grow together: lines[i] is the table line that records[i] came from. Rows
    // with problems enter neither, so positions here do not match row numbers.
    in.records.push_back(std::move(*record));
    in.lines.push_back(row.line);
  }
  return in;
}

// One line of text for each problem, in the order of the table; no problems give an empty string.
std::string ProblemReport(const std::vector<RowProblem>& problems) {
  std::string report;
  for (const RowProblem& p : problems) report += "第 " + std::to_string(p.line) + " 行：" + p.message + "\n";
  return report;
}

// Both records hold the year in its stored form, so it is copied without DisplayYear. The name
// goes through SetBirthName, which fits it to the birth record's own field. The place is carried
// as province and city indices only; no place text is set here, unlike in BirthFromPanel.
BirthRecord BirthFromCase(const CaseRecord& r) {
  BirthRecord b;
  SetBirthName(b, r.name.Utf8());
  b.year = r.year;
  b.month = r.month;
  b.day = r.day;
  b.hour = r.hour;
  b.minute = r.minute;
  b.zone = static_cast<std::int8_t>(r.zone);
  b.lunar = r.lunar;
  b.leapMonth = r.leapMonth;
  b.male = r.male;
  b.province = r.province;
  b.city = r.city;
  b.longitude = r.longitude;
  b.latitude = r.latitude;
  b.bloodType = static_cast<std::uint8_t>(r.bloodType);
  return b;
}

}  // namespace chengyao
