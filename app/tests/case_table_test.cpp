// Cases out to CSV and JSON and back in: every kind of field survives byte
// for byte, every bad row is named by its line, and a failing store is left
// as it was.
#include "app/CaseTable.h"

#include <gtest/gtest.h>

#include <map>

#include "app/CaseTransfer.h"
#include "cases/Database.h"
#include "platform/Gbk.h"
#include "platform/testing/FaultyFileIo.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

// stored_year counts with a year 0, so -849 is written out as -850 and 0 as -1. Fields not set
// here keep the CaseRecord's defaults, and the CSV test depends on them: they have to come out as
// 男 and A.
CaseRecord Case(const std::string& name, int stored_year, int month, int day) {
  CaseRecord r;
  r.name.Set(name);
  r.category.Set("朋友");
  r.year = static_cast<std::int16_t>(stored_year);
  r.month = static_cast<std::int16_t>(month);
  r.day = static_cast<std::int16_t>(day);
  r.hour = 9;
  r.minute = 30;
  r.province = 12;
  r.city = 3;
  r.longitude = 118.1f;
  r.latitude = 24.5f;
  return r;
}

// One record of every kind of field.
std::vector<CaseRecord> EveryKindOfCase() {
  std::vector<CaseRecord> cases;
  // The date has to be a real one: 2020 has a leap 4th lunar month, while 2021 has none and is
  // refused in the list of bad rows. 23:59 is the last minute of the range the import accepts.
  CaseRecord leap = Case("闰月生", 2020, 4, 15);
  leap.lunar = 1;
  leap.leapMonth = 1;
  leap.hour = 23;
  leap.minute = 59;
  cases.push_back(leap);
  CaseRecord ancient = Case("古人", -849, 3, 1);  // shown as 850 BC
  ancient.male = 0;
  ancient.bloodType = 3;
  cases.push_back(ancient);
  CaseRecord one_bc = Case("公元前一年", 0, 12, 1);  // shown as -1
  one_bc.lunar = 1;
  cases.push_back(one_bc);
  // Negative coordinates, a city of -1, and a memo with a comma, quotes, line breaks and an empty
  // line. Splitting the table at plain commas or line ends would tear this row apart.
  CaseRecord west = Case("Smith", 1955, 2, 24);
  west.zone = 17;
  west.longitude = -75.5f;
  west.latitude = -33.8688f;
  west.province = 34;
  west.city = -1;
  west.memo.Set("逗号, \"引号\"\r\n第二行,\r\n\r\n末行");
  cases.push_back(west);
  // Lengths count in GBK, where a Chinese character takes two bytes: five of them and one letter
  // make 11. A name one byte longer is among the bad rows. The longitude -0.5 has zero whole
  // degrees, so its sign cannot rest on the degree number, and 0.0166667 is one minute of arc.
  CaseRecord full = Case("欧阳修文字a", 1980, 5, 17);  // 11 bytes: the whole field
  full.category.Set("七个中文字类别");                 // 14 bytes
  full.memo.Set(std::string(1001, 'm'));
  full.extraText.Set(std::string(39, 'x') + "文");      // 41 bytes
  full.longitude = -0.5f;
  full.latitude = 0.0166667f;
  full.bloodType = 2;
  cases.push_back(full);
  return cases;
}

// An opened, empty database in a directory of its own. dir is declared before db, so it exists
// before the database opens its files there and is destroyed after it.
struct Store {
  test_support::TempDir dir;
  MDataBase db;
  explicit Store(FileIo& io = SystemFileIo()) : db(io) {
    EXPECT_TRUE(db.Open(dir.path() + "/", kThisProgramKind));
  }
  // Encoded records keyed by slot: two stores compare equal only if the same slots hold the same
  // bytes. The tests rely on default criteria finding every live case.
  std::map<int, std::string> Bytes() {
    std::map<int, std::string> out;
    Result<std::vector<SlotRecord>> all = CasesFound(db, SearchCriteria());
    EXPECT_TRUE(all) << all.message();
    for (const SlotRecord& c : *all) out[c.slot] = EncodeCaseRecord(c.record);
    return out;
  }
};

// For each format the cases go from one new store through the table text into another. Both start
// empty and are filled in the same order, so the slots have to agree as well as the bytes.
TEST(CaseTable, EveryFieldSurvivesTheRoundTripByteForByte) {
  for (TableFormat format : {TableFormat::kCsv, TableFormat::kJson}) {
    Store from, to;
    for (CaseRecord r : EveryKindOfCase()) ASSERT_TRUE(from.db.AddRecord(r));
    Result<std::vector<SlotRecord>> cases = CasesFound(from.db, SearchCriteria());
    ASSERT_TRUE(cases);
    EXPECT_TRUE(UnexportableFields(*cases).empty());
    const std::string table = CasesToTable(*cases, format);
    // nullopt leaves each row its own category, and false means that bad rows are not skipped.
    Result<TableImport> in = ImportCaseTable(to.db, table, format, std::nullopt, false);
    ASSERT_TRUE(in) << in.message();
    EXPECT_EQ(ProblemReport(in->problems), "");
    EXPECT_EQ(in->added, 5);
    EXPECT_EQ(to.Bytes(), from.Bytes()) << table;
    // And out again: the same table.
    Result<std::vector<SlotRecord>> again = CasesFound(to.db, SearchCriteria());
    EXPECT_EQ(CasesToTable(*again, format), table);
  }
}

TEST(CaseTable, CsvIsUtf8WithBomAndQuotedFields) {
  std::vector<CaseRecord> all = EveryKindOfCase();
  // The slot becomes the index cell, so slot 3 gives a row that starts with 3.
  const std::string csv = CasesToCsv({{3, all[3]}});
  ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBF序号/index,姓名/name,类别/category,年/year,"));
  // Each coordinate is written twice, as a decimal and as degrees and minutes: -75.5 gives -75:30,
  // and -33.8688 gives -33:52 because 0.8688 × 60 is about 52.1. Quotes inside the memo are
  // doubled and its line breaks kept; the last cell, extraText, is empty.
  EXPECT_NE(csv.find("\r\n3,Smith,朋友,1955,2,24,9,30,0,0,男,A,17,34,-1,-75.5,-75:30,-33.8688,-33:52,"
                     "\"逗号, \"\"引号\"\"\r\n第二行,\r\n\r\n末行\",\r\n"),
            std::string::npos)
      << csv;
  const std::string json = CasesToJson({{1, all[1]}});
  EXPECT_NE(json.find("{\"index\":1,\"name\":\"古人\",\"category\":\"朋友\",\"year\":-850,"), std::string::npos)
      << json;
  EXPECT_NE(json.find("\"lunar\":false"), std::string::npos);
}

// Built from the same column list as Row, so heads and cells stay in step. It has no byte order
// mark.
std::string Head() {
  std::string head;
  for (const CaseColumn& c : CaseColumns()) {
    if (!head.empty()) head += ',';
    head += CsvHead(c);
  }
  return head + "\r\n";
}

// A CSV row with the export's columns, the given ones replaced.
std::string Row(std::map<std::string, std::string> changed) {
  // These defaults make a valid row, so a complaint can only come from the changed cells. The
  // place is given in degrees and minutes alone; a case that fills the decimal cells too can set
  // the two forms against each other.
  std::map<std::string, std::string> cells = {
      {"index", "0"}, {"name", "张三"}, {"category", "朋友"}, {"year", "1980"}, {"month", "5"},
      {"day", "17"}, {"hour", "9"}, {"minute", "30"}, {"lunar", "0"}, {"leapMonth", "0"},
      {"sex", "男"}, {"bloodType", "A"}, {"zone", "8"}, {"province", "12"}, {"city", "0"},
      {"longitude", ""}, {"longitudeDM", "118:05"}, {"latitude", ""}, {"latitudeDM", "24:27"},
      {"memo", ""}, {"extraText", ""}};
  for (auto& [k, v] : changed) cells[k] = v;
  std::string row;
  for (const CaseColumn& c : CaseColumns()) {
    // This works only while the first cell has text: index is the first column and holds "0" here.
    // An empty first cell would lose its comma and shift the whole row.
    if (!row.empty()) row += ',';
    row += CsvField(cells[c.key]);
  }
  return row + "\r\n";
}

TEST(CaseTable, EveryBadRowIsNamedByItsLine) {
  // message is looked for inside the reported text, so it may be just a part of it.
  struct Bad {
    std::map<std::string, std::string> cells;
    std::string message;
  };
  // The size limits count stored bytes: 欧阳修文字ab is 5 × 2 + 2 = 12 against 11, and 1000 letters
  // with a line end are 1002 against 1001. 118.1 and 24.5 degrees are 118:06 and 24:30, hence the
  // conflict with 118:05 and 24:27. The memo that spans two lines has to stay last, or the line
  // numbers of the rows after it would shift.
  const std::vector<Bad> bad = {
      {{{"name", "  "}}, "姓名不能为空"},
      {{{"name", "欧阳修文字ab"}}, "有 12 字节，超过记录所能存的 11 字节"},
      {{{"name", "笑😀"}}, "姓名含有 GBK 无法保存的字符"},
      {{{"category", "八个中文字的类别"}}, "超过记录所能存的 14 字节"},
      {{{"year", "0"}}, "年份必须在-850到2100年之间，并且没有公元0年"},
      {{{"year", "2101"}}, "年份必须在-850到2100年之间，并且没有公元0年"},
      {{{"year", "一九八〇"}}, "年“一九八〇”不是整数"},
      {{{"year", "2001"}, {"month", "2"}, {"day", "29"}}, "不存在这个日期"},
      {{{"lunar", "1"}, {"leapMonth", "1"}, {"year", "2021"}, {"month", "4"}}, "此年没有闰4月"},
      {{{"leapMonth", "1"}}, "闰月只用于农历日期"},
      {{{"hour", "24"}}, "时应在 0 至 23 之间"},
      {{{"longitudeDM", "181:00"}}, "经度在-180至180之间"},
      {{{"longitudeDM", "180:00"}}, "经度在-180至180之间，纬度在-90至90之间"},
      {{{"latitudeDM", "24:60"}}, "分数在0-59"},
      {{{"latitudeDM", "24"}}, "例如:东经117度48分"},
      {{{"longitude", "118.1"}, {"latitude", "24.5"}}, "与度分“118:05”、“24:27”不符"},
      {{{"longitude", "118.1"}}, "经度与纬度需同时给出"},
      {{{"longitudeDM", ""}, {"latitudeDM", ""}}, "缺少经度和纬度"},
      {{{"sex", "x"}}, "性别应为 男 或 女"},
      {{{"bloodType", "C"}}, "血型应为 A、B、AB 或 O"},
      {{{"zone", "24"}}, "时区代码应在 0 至 23 之间"},
      {{{"memo", std::string(1000, 'm') + "\n"}}, "超过记录所能存的 1001 字节"},  // LF becomes CR LF
  };
  // A good row with a memo of three lines first, so that lines and rows differ.
  std::string csv = Head() + Row({{"memo", "一\r\n二\r\n三"}});
  for (const Bad& b : bad) csv += Row(b.cells);
  // A fault in the row's shape rather than in a cell; it is the one problem beyond those in the
  // list.
  csv += "1,2,3\r\n";
  Store store;
  // The call itself succeeds and lists the problems. Without skipping, they keep the good row out
  // of the store too.
  Result<TableImport> in = ImportCaseTable(store.db, csv, TableFormat::kCsv, std::nullopt, false);
  ASSERT_TRUE(in) << in.message();
  ASSERT_EQ(in->problems.size(), bad.size() + 1);
  for (std::size_t i = 0; i < bad.size(); ++i) {
    EXPECT_EQ(in->problems[i].line, static_cast<int>(i) + 5);
    EXPECT_NE(in->problems[i].message.find(bad[i].message), std::string::npos)
        << in->problems[i].message << " / " << bad[i].message;
  }
  EXPECT_EQ(in->problems.back().message, "有 3 列，表头有 21 列");
  EXPECT_EQ(in->added, 0);
  EXPECT_TRUE(store.Bytes().empty());

  // The same text again, now skipping bad rows and putting one category on all. Just the good row
  // goes in, with 导入 in place of its own 朋友; the row whose own category is too long is still left
  // out.
  Result<TableImport> skipping = ImportCaseTable(store.db, csv, TableFormat::kCsv, "导入", true);
  ASSERT_TRUE(skipping);
  EXPECT_EQ(skipping->added, 1);
  CaseRecord r;
  // The refused import left the store empty, so the row lands in slot 0.
  ASSERT_TRUE(*store.db.ReadRecord(0, r));
  EXPECT_EQ(r.category.Utf8(), "导入");
  EXPECT_EQ(r.memo.Gbk(), *Utf8ToGbk("一\r\n二\r\n三"));
  EXPECT_FLOAT_EQ(r.longitude, 118 + 5 / 60.0f);
}

// Two outcomes are kept apart: a file that cannot be read as a whole fails with a message, while a
// file that reads may still hold bad rows, which are listed as problems.
TEST(CaseTable, CutAndForeignFilesAreToldAsSuch) {
  struct File {
    std::string bytes;
    TableFormat format;
    std::string message;  // "" when the file reads
    int rows;
    std::string note;
  };
  const std::string good = Head() + Row({}) + Row({{"memo", "多行\r\n附加信息"}});
  const std::string json = "[\n{\"name\":\"张三\",\"year\":1980,\"month\":5,\"day\":17,\"hour\":9,\"minute\":30,"
                           "\"longitudeDM\":\"118:05\",\"latitudeDM\":\"24:27\"},\n{\"name\":\"李四\"";
  const std::vector<File> files = {
      {good.substr(0, good.rfind("附加") + 6), TableFormat::kCsv, "第 3 行：引号内的内容没有结束（文件可能不完整）", 0, ""},
      {good.substr(0, good.rfind("附加") + 4), TableFormat::kCsv, "第 4 行：文件既不是有效的 UTF-8 也不是有效的 GBK 编码", 0, ""},
      {good.substr(0, Head().size() + 20), TableFormat::kCsv, "", 1, ""},  // a short last row
      {json, TableFormat::kJson, "第 3 行：对象没有结束（文件可能不完整）", 0, ""},
      {*Utf8ToGbk(good), TableFormat::kCsv, "", 2, "文件不是 UTF-8 编码，已按 GBK 编码读入"},
      {"\xEF\xBB\xBF" + *Utf8ToGbk(good), TableFormat::kCsv, "第 1 行：文件有 UTF-8 标记，但此处的字节不是有效的 UTF-8", 0, ""},
      {Head() + "\x80\xFF\r\n", TableFormat::kCsv, "第 2 行：文件既不是有效的 UTF-8 也不是有效的 GBK 编码", 0, ""},
      {"姓名/name,身高/height\r\n张三,180\r\n", TableFormat::kCsv, "表头有未知的列“身高/height”", 0, ""},
  };
  for (const File& f : files) {
    Result<CaseImport> in = ReadCaseTable(f.bytes, f.format, std::nullopt);
    if (!f.message.empty()) {
      ASSERT_FALSE(in) << f.message;
      EXPECT_NE(in.message().find(f.message), std::string::npos) << in.message();
      continue;
    }
    ASSERT_TRUE(in) << in.message();
    // A bad row counts as read, so the short last row makes 1 whether it ends up as a record or a
    // problem.
    EXPECT_EQ(static_cast<int>(in->records.size() + in->problems.size()), f.rows);
    EXPECT_EQ(in->note, f.note);
  }
}

TEST(CaseTable, JsonLinesSpoilOnlyTheirOwnLine) {
  const std::string birth =
      "\"year\":1990,\"month\":1,\"day\":2,\"hour\":3,\"minute\":4,\"longitudeDM\":\"-75:30\",\"latitudeDM\":\"-0:30\"";
  const std::string lines = "{\"name\":\"a\\ud83d\"," + birth + "}\n" +                       // half a pair
                            "{\"name\":\"李四\",\n\n" +                                          // cut short
                            "{\"name\":\"王五\"," + birth + ",\"height\":1}\n" +                 // unknown
                            "{\"name\":\"\\u738b\\u4e94\"," + birth + ",\"memo\":\"a\\r\\nb\\\"\"}\n" +
                            "{\"name\":\"\\ud83d\\ude00\"," + birth + "}\n";                     // no GBK code
  Result<CaseImport> in = ReadCaseTable(lines, TableFormat::kJson, std::nullopt);
  ASSERT_TRUE(in) << in.message();
  ASSERT_EQ(in->records.size(), 1u);
  EXPECT_EQ(in->records[0].name.Utf8(), "王五");
  EXPECT_EQ(in->records[0].memo.Gbk(), "a\r\nb\"");
  EXPECT_FLOAT_EQ(in->records[0].longitude, -75.5f);
  // lines gives the line of each record that was read.
  EXPECT_EQ(in->lines, std::vector<int>{5});
  ASSERT_EQ(in->problems.size(), 4u);
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "代理对不完整"}, {2, "对象没有结束（文件可能不完整）"}, {4, "未知的列“height”"}, {6, "姓名含有 GBK 无法保存的字符"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(in->problems[i].line, expected[i].first);
    EXPECT_EQ(in->problems[i].message, expected[i].second);
  }
}

// "Only the cases found": the live records among the tree's slots, by slot,
// whatever order and repeats the slots come in.
TEST(CaseTable, CasesAtAreTheLiveOnesAmongTheSlotsInSlotOrder) {
  Store store;
  for (const char* name : {"甲", "乙", "丙", "丁"}) {
    CaseRecord r = Case(name, 1980, 1, 1);
    ASSERT_TRUE(store.db.AddRecord(r));
  }
  ASSERT_TRUE(store.db.DeleteRecord(1));
  // Slot 1 is deleted, 3 comes twice and 99 was never filled. What is left is 0 and 3, and the
  // slots without a case are dropped without an error.
  Result<std::vector<SlotRecord>> found = CasesAt(store.db, {3, 1, 0, 3, 99});
  ASSERT_TRUE(found) << found.message();
  ASSERT_EQ(found->size(), 2u);
  EXPECT_EQ((*found)[0].slot, 0);
  EXPECT_EQ((*found)[0].record.name.Utf8(), "甲");
  EXPECT_EQ((*found)[1].slot, 3);
  EXPECT_EQ((*found)[1].record.name.Utf8(), "丁");
  EXPECT_EQ(CasesToCsv(*found), CasesToCsv({(*found)[0], (*found)[1]}));
  Result<std::vector<SlotRecord>> none = CasesAt(store.db, {});
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

// The export's question names both ways on its buttons; Cancel writes nothing.
TEST(CaseTable, ExportScopeQuestionAndTheCountWritten) {
  const MessageBoxRequest ask = ExportScopeQuestion(12);
  EXPECT_EQ(ask.buttons, BoxButtons::YesNoCancel);
  EXPECT_EQ(ask.icon, BoxIcon::Question);
  EXPECT_EQ(ask.title, kExportTableTitle);
  EXPECT_EQ(ask.text, "命例列表中显示的是查找的结果，共 12 个命例。\n要只导出这 12 个命例，还是导出记录库中的全部命例？");
  EXPECT_EQ(ask.yesText, "只导出查找结果");
  EXPECT_EQ(ask.noText, "导出全部命例");
  // The scope changes the wording: without it the box does not say that the cases were found by a
  // search.
  EXPECT_EQ(ExportDoneBox(12, "/tmp/a.csv", ExportScope::kFound).text, "已导出查找到的 12 个命例到“/tmp/a.csv”");
  EXPECT_EQ(ExportDoneBox(340, "/tmp/a.csv").text, "已导出 340 个命例到“/tmp/a.csv”");
}

// The import's one change of the store, failed at every file call in turn:
// the store holds what it held before, or every row.
TEST(CaseTable, ImportStoppedByAFaultLeavesTheStoreAsBefore) {
  std::vector<SlotRecord> rows;
  // All rows get slot 0 and so index 0, yet five new cases are expected: the index does not choose
  // where a row is stored.
  for (CaseRecord r : EveryKindOfCase()) rows.push_back({0, r});
  const std::string csv = CasesToCsv(rows);
  // Each round takes a new store and moves the fault one file call further. The first n that the
  // import does not reach ends the loop, so the last round runs without a fault.
  for (int n = 1;; ++n) {
    test_support::FaultyFileIo io(SystemFileIo());
    Store store(io);
    CaseRecord existing = Case("原有", 1970, 1, 1);
    ASSERT_TRUE(store.db.AddRecord(existing));
    const auto before = store.Bytes();
    // Set only now, because opening the store and adding the first case have to succeed.
    io.FailFrom(n, test_support::FaultyFileIo::Mode::DiskFull, false);
    Result<TableImport> in = ImportCaseTable(store.db, csv, TableFormat::kCsv, std::nullopt, false);
    // Asked before Reset, while the store is read after it, so that the fault touches the import
    // alone.
    const bool hit = io.fault_hit();
    io.Reset();
    const auto now = store.Bytes();
    // The import's own answer decides, not whether the fault struck: if it reports success, all
    // five rows have to be there.
    if (in) {
      EXPECT_EQ(now.size(), before.size() + 5) << n;
    } else {
      EXPECT_EQ(now, before) << n << ": " << in.message();
      EXPECT_NE(in.message().find("记录库未改动"), std::string::npos) << in.message();
    }
    if (!hit) break;
  }
}

}  // namespace
}  // namespace chengyao

namespace chengyao {
namespace {

// Puts line, error and values of each row into one string, so a single comparison covers them all
// and a mismatch can be read.
std::string RowsAsText(const std::vector<TableRow>& rows) {
  std::string text;
  for (const TableRow& row : rows) {
    text.append(std::to_string(row.line)).append("|").append(row.error);
    for (const auto& [key, value] : row.values) text.append("|").append(key).append("=").append(value);
    text.append("\n");
  }
  return text;
}

// A batch reads its file piece by piece on many threads: every piece size
// gives the rows the whole reading gives, line numbers and faults included,
// and a file the whole reading refuses is refused before any piece is read.
TEST(CaseTable, PiecesReadTheRowsOfTheWholeFile) {
  // Cells with line breaks, blank lines and a short row make line numbers run apart from row
  // numbers, which a piece that starts in mid-file has to get right.
  const std::string csv = Head() + Row({{"memo", "一\r\n二\r\n三"}}) + "\r\n\r\n" + Row({{"name", "李四"}}) +
                          "1,2,3\r\n" + Row({{"memo", "末行\n"}}) + Row({});
  const std::string birth = "\"year\":1990,\"month\":1,\"day\":2,\"longitudeDM\":\"1:00\",\"latitudeDM\":\"2:00\"";
  // Blank lines, a cut object, an unknown key, mixed line ends and no line end after the last
  // object.
  const std::string lines = "{\"name\":\"a\"," + birth + "}\n\n{\"name\":\n{\"name\":\"b\"," + birth +
                            ",\"x\":1}\r\n   \n{\"name\":\"c\"," + birth + "}";
  const std::string array = "[{\"name\":\"a\"," + birth + "},\n{\"name\":\"b\"},\n{\"name\":\"c\"," + birth + "}]";
  for (const auto& [text, format] : {std::pair{csv, TableFormat::kCsv}, std::pair{lines, TableFormat::kJson},
                                     std::pair{array, TableFormat::kJson}}) {
    Result<std::vector<TableRow>> whole = ReadTableRows(text, format, nullptr);
    ASSERT_TRUE(whole) << whole.message();
    ASSERT_GE(whole->size(), 3u);
    for (std::size_t size : {1u, 2u, 3u, 100u}) {
      SCOPED_TRACE(std::string(text.substr(0, 20)).append(" by ").append(std::to_string(size)));
      Result<std::unique_ptr<TableRowReader>> reader = TableRowReader::Open(text, format, size);
      ASSERT_TRUE(reader) << reader.message();
      // Rounded up: five rows by 2 give (5 + 1) / 2 = 3 pieces. At size 100 each of these texts is
      // a single piece.
      EXPECT_EQ((*reader)->piece_count(), (whole->size() + size - 1) / size);
      std::vector<TableRow> pieces;
      for (std::size_t p = 0; p < (*reader)->piece_count(); ++p) {
        Result<std::vector<TableRow>> rows = (*reader)->TakePiece(p);
        ASSERT_TRUE(rows) << rows.message();
        // Only the last piece may be short. Pieces are joined in index order, as the comparison
        // with the whole reading needs.
        EXPECT_TRUE(rows->size() == size || p + 1 == (*reader)->piece_count());
        pieces.insert(pieces.end(), rows->begin(), rows->end());
      }
      EXPECT_EQ(RowsAsText(pieces), RowsAsText(*whole));
    }
  }
  // In the first text, substr(1) drops the index cell's 0 so that x"y takes its place. The fault
  // lies well beyond the first piece of two rows.
  const std::vector<std::pair<std::string, TableFormat>> refused = {
      {csv + Row({}) + "x\"y" + Row({}).substr(1), TableFormat::kCsv},   // a quote in an unquoted field, far down
      {csv + "\"不完整", TableFormat::kCsv},                                // a quote left open at the end
      {"姓名/name,身高/height\r\n", TableFormat::kCsv},                     // heads only, one unknown
      {array.substr(0, array.size() - 1), TableFormat::kJson},               // an array cut short
  };
  for (const auto& [text, format] : refused) {
    Result<std::vector<TableRow>> whole = ReadTableRows(text, format, nullptr);
    Result<std::unique_ptr<TableRowReader>> reader = TableRowReader::Open(text, format, 2);
    // The refusal has to come from Open, not from a later TakePiece, and in the same words as the
    // whole reading.
    ASSERT_FALSE(reader) << text;
    ASSERT_FALSE(whole);
    EXPECT_EQ(reader.message(), whole.message());
  }
}

}  // namespace
}  // namespace chengyao
