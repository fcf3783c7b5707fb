// chengyao-cli cases: the record store from a shell.
//
//   chengyao-cli cases [--home DIR] list [--json]
//   chengyao-cli cases add --name 张三 --date 1980-05-17 --time 09:30 --lon 118:05 --lat 24:27
//   chengyao-cli cases search --name-contains 张 --year-from 1980 --year-to 1989
#include <cstdio>
#include <ostream>
#include <string>

#include "app/CaseTransfer.h"
#include "app/cli/BirthOptions.h"
#include "app/cli/Command.h"
#include "app/cli/HomeOption.h"
#include "app/cli/Json.h"
#include "cases/Database.h"
#include "cases/InfoForm.h"
#include "cases/StoreCheck.h"
#include "platform/FileIo.h"
#include "platform/Gbk.h"

namespace chengyao::cli {
namespace {

// Indexed by a record's bloodType, 0 to 3. The index comes from stored data, so it has to be
// range-checked before use.
const char* const kBloodNames[] = {"A型血", "B型血", "AB型血", "O型血"};

// Declared ahead because the export verb walks this list to find the options that belong to its
// table form, while the definition stands with the other declarations further down.
std::vector<OptionDeclaration> SearchOptions();

// ---- reading the options ----

// A text as it will be stored: refused when GBK cannot write it, cut by
// `cut_to` (with a note) when longer than the entry limit.
Result<std::string> StoredText(const std::string& option, const std::string& text, std::size_t limit,
                               CliOutput& out,
                               std::string (*cut_to)(std::string_view, std::size_t) = CutToGbkBytes) {
  // The conversion serves only as a test and its result is dropped; the text stays UTF-8 here.
  if (!Utf8ToGbk(text)) return Result<std::string>::Error("--" + option + " 含有无法保存的字符");
  std::string cut = cut_to(text, limit);
  if (cut != text) {
    std::string shown = cut;
    // Only the copy shown in the note loses its carriage returns, which would otherwise send a
    // terminal back to the start of the line. The returned text keeps them.
    std::erase(shown, '\r');
    out.err << "提示：--" << option << " 超过 " << limit << " 字节，已截为“" << shown << "”\n";
  }
  return cut;
}

// An option that was not given and has no default reads as empty text, which passes through here
// unchanged; whether empty is acceptable is left to the caller.
Result<std::string> TextOption(const Arguments& args, const std::string& option, std::size_t limit,
                               CliOutput& out) {
  return StoredText(option, args.Text(option), limit, out);
}

// The memo's line breaks are stored as CR LF, and they count towards its
// limit: the text is converted first and then cut once, between characters
// and never inside a line break.
Result<std::string> MemoOption(const Arguments& args, CliOutput& out) {
  return StoredText("memo", MemoWithCrLf(args.Text("memo")), kMemoEntryBytes, out, CutMemoToGbkBytes);
}

// Builds the record in memory and stops at the first option that is refused, so the store has not
// been touched when this fails. Notes about shortened texts may already have been written to the
// error stream by then.
Result<CaseRecord> RecordFromOptions(const Arguments& args, CliOutput& out) {
  Result<BirthInput> birth = ReadBirth(args, BirthUse::Record);
  if (!birth) return birth.status();
  CaseRecord r;
  Result<std::string> name = TextOption(args, "name", kNameEntryBytes, out);
  if (!name) return name.status();
  // Tested on the text after cutting, as that is what would be stored. Category and memo have no
  // such test and may be empty.
  if (name->empty()) return Status::Error("姓名不能为空");
  Result<std::string> category = TextOption(args, "category", kCategoryEntryBytes, out);
  if (!category) return category.status();
  Result<std::string> memo = MemoOption(args, out);
  if (!memo) return memo.status();
  r.name.Set(*name);
  r.category.Set(*category);
  r.memo.Set(*memo);
  // StoredYear turns the typed year into the store's numbering, and DisplayYear turns it back
  // wherever a record is shown. A year must not pass between the two sides without one of them.
  r.year = static_cast<std::int16_t>(StoredYear(birth->date.year));
  r.month = static_cast<std::int16_t>(birth->date.month);
  r.day = static_cast<std::int16_t>(birth->date.day);
  r.hour = static_cast<std::int16_t>(birth->time.hour);
  r.minute = static_cast<std::int16_t>(birth->time.minute);
  r.lunar = birth->lunar ? 1 : 0;
  r.leapMonth = birth->leap ? 1 : 0;
  r.zone = static_cast<std::int16_t>(birth->zone);
  // Both coordinates are dereferenced without a test, so ReadBirth must have filled them for
  // BirthUse::Record; a change there that makes them optional needs a check here.
  r.longitude = static_cast<float>(*birth->longitude);
  r.latitude = static_cast<float>(*birth->latitude);
  // The place is given by coordinates only: the unknown-place entry.
  r.province = 34;
  r.city = 0;
  r.male = birth->male ? 1 : 0;
  r.bloodType = birth->blood_type;
  return r;
}

// A year of --year-from or --year-to in the store's numbering.
Result<std::int16_t> SearchYear(const Arguments& args, const char* option) {
  const long long typed = args.Integer(option);
  // The declared range of -32767 to 32767 runs through 0, so the year that does not exist has to
  // be refused separately, before the conversion.
  if (typed == 0) return Status::Error(InvalidValue(std::string("--") + option, "0", "没有公元 0 年"));
  return static_cast<std::int16_t>(StoredYear(static_cast<int>(typed)));
}

// Starts from default criteria, the same ones the list verb uses to find all records, and sets a
// condition only for options that were given. The table export shares this function, so its
// conditions mean the same as those of a search.
Result<SearchCriteria> CriteriaFromOptions(const Arguments& args) {
  using R = Result<SearchCriteria>;
  SearchCriteria c;
  // Pairs the two options of one text condition with the criteria fields that both of them fill.
  // The pointers lead into the local criteria, so the table must not outlive it.
  struct TextCondition {
    const char* contains;
    const char* is;
    std::string* text;
    std::uint8_t* mode;
  };
  const TextCondition texts[] = {{"name-contains", "name-is", &c.name, &c.nameMode},
                                 {"category-contains", "category-is", &c.category, &c.categoryMode},
                                 {"text-contains", "text-is", &c.text, &c.textMode}};
  for (const TextCondition& t : texts) {
    // Both options write the same text and mode, so without this refusal the second would silently
    // replace the first.
    if (args.Has(t.contains) && args.Has(t.is)) {
      return R::Error(std::string("--") + t.contains + " 与 --" + t.is + " 只能选一个");
    }
    // The comma joins both assignments into one statement, so the if governs text and mode
    // together.
    if (args.Has(t.contains)) *t.text = args.Text(t.contains), *t.mode = kTextContains;
    if (args.Has(t.is)) *t.text = args.Text(t.is), *t.mode = kTextEquals;
  }
  if (args.Has("sex")) {
    // The flag is needed because male = 0 is itself a condition, namely a search for women.
    c.sexFlag = 1;
    c.male = args.Text("sex") == "m" ? 1 : 0;
  }
  if (args.Has("year-from") || args.Has("year-to")) {
    c.yearFlag = 1;
    // The ends start at the limits of the 16-bit field, so a bound that is not given stays open:
    // --year-from 1980 alone leaves the upper end at 32767.
    c.yearFrom = -32768;
    c.yearTo = 32767;
    if (args.Has("year-from")) {
      Result<std::int16_t> from = SearchYear(args, "year-from");
      if (!from) return from.status();
      c.yearFrom = *from;
    }
    if (args.Has("year-to")) {
      Result<std::int16_t> to = SearchYear(args, "year-to");
      if (!to) return to.status();
      c.yearTo = *to;
    }
  }
  if (args.Has("province")) c.province = static_cast<std::int16_t>(args.Integer("province"));
  return c;
}

// ---- writing records ----

std::string DateText(const CaseRecord& r) {
  // The date is printed as it is stored, without conversion between calendars. Text output
  // therefore needs FlagsText or the note in the show verb to tell that a date is lunar.
  char text[48];
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", DisplayYear(r.year), r.month, r.day,
                r.hour, r.minute);
  return text;
}

// The leap mark appears only together with the lunar one, so a leap flag on a solar record is not
// shown. RecordJson reports the two flags independently.
std::string FlagsText(const CaseRecord& r) {
  std::string flags = r.male ? "男" : "女";
  if (r.lunar) flags += ",农历";
  if (r.lunar && r.leapMonth) flags += ",闰月";
  return flags;
}

// Records are shown and addressed by their slot; the index field the record
// carries should say the same, and a record where it does not is reported.
void WarnOfIndexField(int slot, const CaseRecord& r, CliOutput& out) {
  if (r.index == slot) return;
  out.err << "警告：第 " << slot << " 号记录的序号字段记为 " << r.index << "，与其位置不符；"
          << "请按位置 " << slot << " 查看或删除\n";
}

// With full unset, as in lists, the zone, place, blood type and memo are left out; the show verb
// asks for them. The index member is the slot the record was read from, not the index field it
// carries.
Json RecordJson(int slot, const CaseRecord& r, bool full) {
  Json j = Json::Object();
  j.Set("index", slot).Set("name", r.name.Utf8()).Set("category", r.category.Utf8());
  j.Set("year", DisplayYear(r.year)).Set("month", r.month).Set("day", r.day);
  j.Set("hour", r.hour).Set("minute", r.minute);
  j.Set("lunar", r.lunar != 0).Set("leapMonth", r.leapMonth != 0).Set("male", r.male != 0);
  if (full) {
    j.Set("zone", r.zone).Set("longitude", static_cast<double>(r.longitude));
    j.Set("latitude", static_cast<double>(r.latitude));
    j.Set("province", r.province).Set("city", r.city).Set("bloodType", r.bloodType);
    j.Set("memo", r.memo.Utf8());
  }
  return j;
}

// Takes slot numbers and reads each record anew. If a read fails midway, text output has already
// printed the earlier rows, while JSON output has printed nothing, because the array is written
// only after the loop.
int PrintRecords(MDataBase& store, const std::vector<int>& slots, const Arguments& args,
                 CliOutput& out) {
  Json list = Json::Array();
  for (int slot : slots) {
    CaseRecord r;
    Result<bool> read = store.ReadRecord(slot, r);
    if (!read) return Fail(out, read.message());
    // A read that succeeds with false means the slot holds no record. A list skips it, whereas the
    // show verb makes it a failure.
    if (!*read) continue;
    WarnOfIndexField(slot, r, out);
    if (args.Has("json")) {
      list.Push(RecordJson(slot, r, false));
    } else {
      out.out << slot << '\t' << r.name.Utf8() << '\t' << r.category.Utf8() << '\t'
              << DateText(r) << '\t' << FlagsText(r) << '\n';
    }
  }
  // Written even when no record was found, so a reader of the JSON form still gets an array; the
  // text form then prints nothing.
  if (args.Has("json")) out.out << list.Dump() << '\n';
  return 0;
}

// ---- the verbs ----

int RunList(MDataBase& store, const Arguments& args, CliOutput& out) {
  // Criteria left at their defaults set no condition.
  SearchCriteria all;
  std::vector<int> slots;
  if (Status s = store.Search(all, slots); !s) return Fail(out, s.message());
  return PrintRecords(store, slots, args, out);
}

// The options are turned into criteria before the store is searched, so a contradictory pair is
// refused without a search. Finding nothing is not a failure and ends with 0.
int RunSearch(MDataBase& store, const Arguments& args, CliOutput& out) {
  Result<SearchCriteria> criteria = CriteriaFromOptions(args);
  if (!criteria) return Fail(out, criteria.message());
  std::vector<int> slots;
  if (Status s = store.Search(*criteria, slots); !s) return Fail(out, s.message());
  return PrintRecords(store, slots, args, out);
}

int RunShow(MDataBase& store, const Arguments& args, CliOutput& out) {
  // The cast keeps the value because Slot() declares 2147483647, the largest 32-bit int, as the
  // upper bound.
  const int slot = static_cast<int>(args.Integer("N"));
  CaseRecord r;
  Result<bool> read = store.ReadRecord(slot, r);
  if (!read) return Fail(out, read.message());
  if (!*read) return Fail(out, "没有第 " + std::to_string(slot) + " 号记录");
  WarnOfIndexField(slot, r, out);
  if (args.Has("json")) {
    out.out << RecordJson(slot, r, true).Dump() << '\n';
    return 0;
  }
  // A blood type outside the table is shown as a question mark instead of being used as an index.
  const char* blood = r.bloodType >= 0 && r.bloodType < 4 ? kBloodNames[r.bloodType] : "?";
  // The calendar note is put together from two pieces: a lunar leap month gives （农历闰月）, another
  // lunar date （农历）, and a solar date （公历）, whatever its leap flag says.
  out.out << "序号：" << slot << "\n姓名：" << r.name.Utf8() << "\n类别：" << r.category.Utf8()
          << "\n出生：" << DateText(r) << (r.lunar ? "（农历" : "（公历")
          << (r.lunar && r.leapMonth ? "闰月）" : "）") << "\n性别：" << (r.male ? "男" : "女")
          << "\n血型：" << blood << "\n时区代码：" << r.zone << "\n经度：" << r.longitude
          << "\n纬度：" << r.latitude << "\n省份序号：" << r.province << "  城市序号：" << r.city
          << "\n附加信息：" << r.memo.Utf8() << '\n';
  return 0;
}

// The store chooses the slot; it is printed because show and delete address the record by that
// number.
int RunAdd(MDataBase& store, const Arguments& args, CliOutput& out) {
  Result<CaseRecord> record = RecordFromOptions(args, out);
  if (!record) return Fail(out, record.message());
  Result<int> slot = store.AddRecord(*record);
  if (!slot) return Fail(out, slot.message());
  out.out << "已保存为第 " << *slot << " 号记录\n";
  return 0;
}

// No confirmation is asked, unlike for clear and for the import of data files. The store decides
// whether the slot can be deleted, and its message is passed on.
int RunDelete(MDataBase& store, const Arguments& args, CliOutput& out) {
  const int slot = static_cast<int>(args.Integer("N"));
  if (Status s = store.DeleteRecord(slot); !s) return Fail(out, s.message());
  out.out << "已删除第 " << slot << " 号记录\n";
  return 0;
}

// Anything other than json counts as CSV. That is sufficient because the option is declared as a
// choice of these two and the callers come here only when it was given.
TableFormat FormatOf(const Arguments& args) {
  return args.Text("format") == "json" ? TableFormat::kJson : TableFormat::kCsv;
}

// The cases a search finds (all without conditions) as a CSV or JSON table.
int ExportTable(MDataBase& store, const Arguments& args, CliOutput& out) {
  Result<SearchCriteria> criteria = CriteriaFromOptions(args);
  if (!criteria) return Fail(out, criteria.message());
  Result<std::vector<SlotRecord>> cases = CasesFound(store, *criteria);
  if (!cases) return Fail(out, cases.message());
  // This only warns: the table is still written, with the replacement characters in it.
  for (const std::string& field : UnexportableFields(*cases)) {
    out.err << "警告：" << field << "含有无法识别的 GBK 字节，已写为 U+FFFD，再导入时会被拒绝\n";
  }
  const std::string& path = args.Text("PATH");
  // The whole table is built in memory first, so the atomic write receives finished content.
  if (Status s = WriteFileAtomically(SystemFileIo(), path, CasesToTable(*cases, FormatOf(args))); !s) {
    return Fail(out, s.message());
  }
  out.out << "已导出 " << cases->size() << " 个命例到“" << path << "”\n";
  return 0;
}

int ImportTable(MDataBase& store, const Arguments& args, CliOutput& out) {
  const std::string& path = args.Text("PATH");
  Result<std::string> bytes = SystemFileIo().ReadFile(path);
  if (!bytes) return Fail(out, bytes.message());
  const bool skip_bad = args.Has("skip-bad");
  // Get keeps an absent --category apart from one given as empty text, which Text would merge. The
  // same skip_bad value goes to the import and to the summary, so both describe the same policy.
  Result<TableImport> result = ImportCaseTable(store, *bytes, FormatOf(args), args.Get("category"), skip_bad);
  if (!result) return Fail(out, "“" + path + "”" + result.message());
  const std::string summary = ImportSummary(*result, skip_bad);
  // There are three outcomes. Without problems the summary goes to the normal output with code 0;
  // with problems and --skip-bad it goes to the error stream, still with code 0; with problems and
  // no --skip-bad the verb fails. The summary is written as it comes, without an added line break,
  // which is why Fail is not used here.
  if (!result->problems.empty() && !skip_bad) {
    out.err << "错误：" << summary;
    return kExitFailure;
  }
  (result->problems.empty() ? out.out : out.err) << summary;
  return 0;
}

// Options of the table forms that the data-file forms do not take.
int RefuseTableOptions(const Arguments& args, CliOutput& out, std::initializer_list<const char*> options) {
  // The result is an exit code: 0 means nothing was refused, and callers return any other value at
  // once. Only the first offending option is named.
  for (const char* option : options) {
    if (args.Has(option)) return Fail(out, std::string("--") + option + " 只与 --format 一起使用");
  }
  return 0;
}

// One verb with two forms: with --format it writes a table of the cases found, without it the
// store's data files are copied to a folder. PATH is a file in the first form and a folder in the
// second.
int RunExport(MDataBase& store, const Arguments& args, CliOutput& out) {
  if (args.Has("format")) return ExportTable(store, args, out);
  // Walking the declared search options means that a condition added to that list is refused here
  // too, with no second list to maintain.
  for (const OptionDeclaration& decl : SearchOptions()) {
    if (int refused = RefuseTableOptions(args, out, {decl.name.c_str()})) return refused;
  }
  Result<std::string> folder = AbsoluteFolder(args.Text("PATH"), "导出的目标文件夹");
  if (!folder) return Fail(out, folder.message());
  if (Status s = store.ExportFiles(*folder); !s) return Fail(out, s.message());
  out.out << "成功导出，已保存到" << *folder << "目录下\n";
  return 0;
}

int RunImport(MDataBase& store, const Arguments& args, CliOutput& out) {
  if (args.Has("format")) {
    // Refused rather than ignored, since --yes stands for agreeing to an overwrite and the table
    // form only adds cases.
    if (args.Has("yes")) return Fail(out, "--yes 只用于导入数据文件；从表格导入只添加命例，不覆盖");
    return ImportTable(store, args, out);
  }
  // Misplaced options are reported before the confirmation is asked for, so nobody is told to add
  // --yes to a command that would be refused anyway.
  if (int refused = RefuseTableOptions(args, out, {"category", "skip-bad"})) return refused;
  if (!args.Has("yes")) return Fail(out, "执行此操作将覆盖现有的历史记录，要继续吗？（确认请加 --yes）");
  Result<StoreHeader> imported = store.ImportFiles(args.Text("PATH"));
  if (!imported) return Fail(out, imported.message());
  // An import can succeed with a file of another kind, which ends with 0 but gets its own message.
  // The cast prints the kind as a number whatever its underlying type.
  if (imported->kind != kThisProgramKind) {
    out.out << "已导入类型 " << static_cast<int>(imported->kind) << "（" << KindPrefix(imported->kind)
            << "）的数据文件；本程序只读取 drune 记录，现有记录未改动\n";
    return 0;
  }
  out.out << "成功导入 " << imported->fileCount << " 个数据文件，共 " << imported->slotCount
          << " 个记录位置\n";
  return 0;
}

// This is the one verb that can run on a store whose opening failed, so it must not count on
// anything that only a successful open provides.
int RunClear(MDataBase& store, const Arguments& args, CliOutput& out) {
  if (!args.Has("yes")) return Fail(out, "这将清除所有历史记录，要继续吗？（确认请加 --yes）");
  if (Status s = store.DeleteFiles(); !s) return Fail(out, s.message());
  out.out << "清除完成\n";
  return 0;
}

using StoreVerb = int (*)(MDataBase& store, const Arguments& args, CliOutput& out);

// Tells of a damaged store; counts that only disagree with sound data files
// (an operation of an older program cut short) are set right and told.
void WarnOfDamage(MDataBase& store, CliOutput& out) {
  Result<StoreReport> report = store.Check();
  // Repair is tried only when the check says the counts can be repaired. An empty text from it
  // means there is nothing to tell, so no note is printed.
  if (report && report->countsRepairable) {
    Result<std::string> repaired = store.RepairCounts();
    if (repaired && !repaired->empty()) out.err << "提示：记录库的文件头与数据文件不符，" << *repaired << '\n';
    if (!repaired) out.err << "警告：" << repaired.message() << '\n';
    // The store is checked again so that the warnings below describe what remains after the
    // repair. None of this affects the exit code; the verb runs in any case.
    report = store.Check();
  }
  if (!report) {
    out.err << "警告：" << report.message() << '\n';
  } else if (!report->problems.empty()) {
    out.err << "警告：" << StoreDamage(store.header_path(), JoinProblems(report->problems)) << '\n';
  }
}

// Opens the store of --home and runs the verb on it; what the open mended
// is told, and a damaged store is reported before every verb that reads it.
template <StoreVerb verb>
int WithStore(const Arguments& args, CliOutput& out) {
  Result<std::string> home = HomeDir(args);
  if (!home) return Fail(out, home.message());
  MDataBase store;
  // The status is kept instead of being returned at once, because the notices must be printed even
  // when the open failed.
  Status opened = store.Open(*home, kThisProgramKind);
  for (const std::string& notice : store.notices()) out.err << "提示：" << notice << '\n';
  // Clearing is the way out of a store that cannot be opened.
  if (!opened && args.verb() != "clear") return Fail(out, opened.message());
  if (!opened) out.err << "警告：" << opened.message() << '\n';
  // The check may write to the store when it repairs counts, so it needs one that was opened. It
  // comes before the verb so that the verb works with the repaired counts.
  if (opened && args.verb() != "clear" && args.verb() != "import") WarnOfDamage(store, out);
  // The verb is a template argument rather than a stored value, so each instance, such as
  // WithStore<RunList>, is itself a plain function taking arguments and output, as the verb table
  // below needs.
  return verb(store, args, out);
}

// The conditions of a search, for search and the table export.
std::vector<OptionDeclaration> SearchOptions() {
  // CriteriaFromOptions looks these up by their names as strings, so a renamed option must be
  // changed there as well. The year bounds stay within a 16-bit integer.
  return {Text("name-contains", "TEXT", "姓名含有 / name contains"),
          Text("name-is", "TEXT", "姓名等于 / name is"),
          Text("category-contains", "TEXT", "类别含有 / category contains"),
          Text("category-is", "TEXT", "类别等于 / category is"),
          Text("text-contains", "TEXT", "附加信息含有 / notes contain"),
          Text("text-is", "TEXT", "附加信息等于 / notes are"),
          Choice("sex", {"m", "f"}, "性别 / sex"),
          Integer("year-from", "YEAR", -32767, 32767, "出生年份自 / born from the year"),
          Integer("year-to", "YEAR", -32767, 32767, "出生年份至 / born up to the year"),
          Integer("province", "N", 0, 34, "省份序号（places provinces）/ province index")};
}

// The columns of the table export, for the manual.
std::vector<std::string> TableNotes() {
  std::vector<std::string> notes = {
      "cases export --format csv|json FILE [查找条件]: 命例导出为表格。 CSV 为带 BOM 的 UTF-8， "
      "首行为列名“中文/english”。 JSON 为数组， 每行一个对象， 成员名为英文列名。 / cases as a table",
      "cases import --format csv|json FILE [--category NAME] [--skip-bad]: 先检查每一行， "
      "有误的行按行号列出。 有误时不导入， 除非给出 --skip-bad。 全部命例一次加入记录库。 / add cases from a table",
      "没有 BOM 的文件若不是有效的 UTF-8 而是有效的 GBK， 则按 GBK 读入并予以说明。 / BOM-less GBK files are read as GBK",
      "表格的列 / the columns:"};
  // The column lines are generated from CaseColumns, so the manual follows a change of the
  // columns. They must come last, under the heading that ends the fixed notes.
  for (const CaseColumn& column : CaseColumns()) notes.push_back("  " + CsvHead(column) + "  " + column.meaning);
  return notes;
}

std::vector<std::string> JoinLines(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

OptionDeclaration Slot() {
  return Integer("N", "N", 0, 2147483647, "记录序号（cases list 所列）/ the record's slot").Label("记录序号");
}

CommandDeclaration CasesCommand() {
  // Declared once and copied into each verb that takes it, which keeps name and help text the same
  // throughout.
  const OptionDeclaration json = Flag("json", "JSON 输出 / JSON output");
  const OptionDeclaration yes = Flag("yes", "确认覆盖或清除 / confirm");
  const OptionDeclaration format = Choice("format", {"csv", "json"}, "表格格式：命例导出为或读自表格 / as a table");
  // --home stands at the command, not at a verb, because WithStore reads it for all of them. In
  // each verb the first list holds the arguments given by position and the second the options.
  return {
      .name = "cases",
      .summary = "命例记录库 / case records",
      .notes = JoinLines({"例 / example: chengyao-cli cases add --name 张三 --date 1980-05-17 --time 09:30 "
                      "--lon 118:05 --lat 24:27"},
                     TableNotes()),
      .options = {HomeOption()},
      .verbs = {
          {"list", "列出所有记录：序号、姓名、类别、出生、性别 / every record", {}, {json}, WithStore<RunList>},
          {"show", "一个记录的全部资料 / one record in full", {Slot()}, {json}, WithStore<RunShow>},
          {"add", "保存一个命例 / store a case",
           {},
           Join(BirthOptions(BirthUse::Record),
                {Text("category", "TEXT", "类别 / category"),
                 Text("memo", "TEXT", "附加信息 / notes")}),
           WithStore<RunAdd>},
          {"delete", "删除一个记录 / delete a record", {Slot()}, {}, WithStore<RunDelete>},
          {"search", "按条件查找 / search",
           {},
           Join(SearchOptions(), {json}),
           WithStore<RunSearch>},
          {"export", "把数据文件复制到文件夹，或（--format）把命例导出为表格 / copy the data files, or export a table",
           {Text("PATH", "DIR|FILE", "目标文件夹，或 --format 时的表格文件 / destination folder, or the table file")
                .Label("目标")},
           Join({format}, SearchOptions()), WithStore<RunExport>},
          {"import", "以另一记录库替换本库，或（--format）从表格添加命例 / replace the store, or add cases from a table",
           {Text("PATH", "FILE", "另一记录库的 drune0.dat，或 --format 时的表格文件 / data file 0, or the table")
                .Label("数据文件")},
           {yes, format, Text("category", "NAME", "--format：导入的命例都归入此类别 / category of every imported case"),
            Flag("skip-bad", "--format：跳过有误的行，导入其余 / import the good rows, skip the bad")},
           WithStore<RunImport>},
          {"clear", "清除所有记录 / delete every record", {}, {yes}, WithStore<RunClear>},
      },
  };
}

}  // namespace

CHENGYAO_CLI_COMMAND(CasesCommand);

}  // namespace chengyao::cli
