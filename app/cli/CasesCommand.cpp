// chengyao-cli cases: the record store from a shell.
//
//   chengyao-cli cases [--home DIR] list [--json]
//   chengyao-cli cases add --name 张三 --date 1980-05-17 --time 09:30 --lon 118:05 --lat 24:27
//   chengyao-cli cases search --name-contains 张 --year-from 1980 --year-to 1989
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>

#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "cases/Database.h"
#include "cases/StoreCheck.h"
#include "places/CoordinateText.h"
#include "platform/DateTime.h"
#include "platform/Gbk.h"
#include "platform/ProgramDir.h"

namespace chengyao::cli {
namespace {

const std::set<std::string> kValueOptions = {
    "home", "name", "date", "time", "zone", "lon", "lat", "sex", "blood", "category", "memo",
    "name-contains", "name-is", "category-contains", "category-is", "text-contains", "text-is",
    "year-from", "year-to", "province"};
const std::set<std::string> kFlags = {"json", "lunar", "leap", "yes"};

const char* const kBloodNames[] = {"A型血", "B型血", "AB型血", "O型血"};

struct Verb {
  const char* name;
  std::set<std::string> options;  // besides --home
  int (*run)(MDataBase& store, const CliArgs& args, CliOutput& out);
};

// ---- reading the birth-data options ----

// Splits "A<sep>B<sep>C" into whole numbers; a leading '-' belongs to the first.
std::optional<std::vector<long long>> SplitNumbers(const std::string& text, char sep, std::size_t count) {
  std::vector<long long> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t end = i + 1 < count ? text.find(sep, start + (i == 0 ? 1 : 0)) : text.size();
    if (end == std::string::npos) return std::nullopt;
    std::optional<long long> n = ParseInteger(text.substr(start, end - start));
    if (!n) return std::nullopt;
    parts.push_back(*n);
    start = end + 1;
  }
  return parts;
}

// A text option in GBK limits: refused when GBK cannot write it, cut at a
// character boundary (with a note) when longer than the entry limit.
Result<std::string> TextOption(const CliArgs& args, const std::string& option,
                               std::size_t limit, CliOutput& out) {
  std::string text = args.GetOr(option, "");
  if (!Utf8ToGbk(text)) return Result<std::string>::Error("--" + option + " 含有无法保存的字符");
  std::string cut = CutToGbkBytes(text, limit);
  if (cut != text) {
    out.err << "提示：--" << option << " 超过 " << limit << " 字节，已截为“" << cut << "”\n";
  }
  return cut;
}

std::string ToCrLf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

Result<int> TypedYear(const std::string& text, const char* what) {
  std::optional<long long> year = ParseInteger(text);
  if (!year || *year == 0 || *year < -32767 || *year > 32767) {
    return Result<int>::Error(std::string(what) + "“" + text + "”不是有效的年份（没有公元 0 年）");
  }
  return StoredYear(static_cast<int>(*year));
}

Result<CaseRecord> RecordFromOptions(const CliArgs& args, CliOutput& out) {
  using R = Result<CaseRecord>;
  for (const char* required : {"name", "date", "time", "lon", "lat"}) {
    if (!args.Has(required)) return R::Error(std::string("缺少选项 --") + required);
  }
  CaseRecord r;
  Result<std::string> name = TextOption(args, "name", kNameEntryBytes, out);
  if (!name) return name.status();
  if (name->empty()) return R::Error("姓名不能为空");
  Result<std::string> category = TextOption(args, "category", kCategoryEntryBytes, out);
  if (!category) return category.status();
  Result<std::string> memo = TextOption(args, "memo", kMemoEntryBytes, out);
  if (!memo) return memo.status();
  r.name.Set(*name);
  r.category.Set(*category);
  r.memo.Set(CutToGbkBytes(ToCrLf(*memo), kMemoEntryBytes));

  const std::string date_text = *args.Get("date");
  auto date = SplitNumbers(date_text, '-', 3);
  if (!date) return R::Error("日期“" + date_text + "”应写作 YYYY-MM-DD");
  Result<int> year = TypedYear(std::to_string((*date)[0]), "日期中的年份");
  if (!year) return year.status();
  const long long month = (*date)[1], day = (*date)[2];
  r.lunar = args.Has("lunar") ? 1 : 0;
  r.leapMonth = args.Has("leap") ? 1 : 0;
  if (r.leapMonth && !r.lunar) return R::Error("--leap 只能与 --lunar 一起使用");
  const int last_day = r.lunar ? 30 : DaysInMonth(*year, static_cast<int>(month));
  if (month < 1 || month > 12 || day < 1 || day > last_day) {
    return R::Error("日期“" + date_text + "”不存在");
  }
  auto time = SplitNumbers(*args.Get("time"), ':', 2);
  if (!time || (*time)[0] < 0 || (*time)[0] > 23 || (*time)[1] < 0 || (*time)[1] > 59) {
    return R::Error("时间“" + *args.Get("time") + "”应写作 HH:MM（00:00 到 23:59）");
  }
  r.year = static_cast<std::int16_t>(*year);
  r.month = static_cast<std::int16_t>(month);
  r.day = static_cast<std::int16_t>(day);
  r.hour = static_cast<std::int16_t>((*time)[0]);
  r.minute = static_cast<std::int16_t>((*time)[1]);

  std::optional<long long> zone = ParseInteger(args.GetOr("zone", "8"));
  if (!zone || *zone < 0 || *zone > 23) return R::Error("时区代码应为 0 到 23");
  r.zone = static_cast<std::int16_t>(*zone);
  Result<double> lon = ParseCoordinateWithin(*args.Get("lon"), 180);
  Result<double> lat = ParseCoordinateWithin(*args.Get("lat"), 90);
  if (!lon) return R::Error("经度“" + *args.Get("lon") + "”应写作 度:分，例如 117:48");
  if (!lat) return R::Error("纬度“" + *args.Get("lat") + "”应写作 度:分，例如 24:27");
  r.longitude = static_cast<float>(*lon);
  r.latitude = static_cast<float>(*lat);
  // The place is given by coordinates only: the unknown-place entry.
  r.province = 34;
  r.city = 0;

  const std::string sex = args.GetOr("sex", "m");
  if (sex != "m" && sex != "f") return R::Error("--sex 应为 m 或 f");
  r.male = sex == "m" ? 1 : 0;
  const std::string blood = args.GetOr("blood", "A");
  const char* const kBlood[] = {"A", "B", "AB", "O"};
  r.bloodType = -1;
  for (int i = 0; i < 4; ++i) {
    if (blood == kBlood[i]) r.bloodType = i;
  }
  if (r.bloodType < 0) return R::Error("--blood 应为 A、B、AB 或 O");
  return r;
}

Result<SearchCriteria> CriteriaFromOptions(const CliArgs& args) {
  using R = Result<SearchCriteria>;
  SearchCriteria c;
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
    if (args.Has(t.contains) && args.Has(t.is)) {
      return R::Error(std::string("--") + t.contains + " 与 --" + t.is + " 只能选一个");
    }
    if (args.Has(t.contains)) *t.text = *args.Get(t.contains), *t.mode = kTextContains;
    if (args.Has(t.is)) *t.text = *args.Get(t.is), *t.mode = kTextEquals;
  }
  if (args.Has("sex")) {
    const std::string sex = *args.Get("sex");
    if (sex != "m" && sex != "f") return R::Error("--sex 应为 m 或 f");
    c.sexFlag = 1;
    c.male = sex == "m" ? 1 : 0;
  }
  if (args.Has("year-from") || args.Has("year-to")) {
    c.yearFlag = 1;
    c.yearFrom = -32768;
    c.yearTo = 32767;
    if (args.Has("year-from")) {
      Result<int> from = TypedYear(*args.Get("year-from"), "--year-from");
      if (!from) return from.status();
      c.yearFrom = static_cast<std::int16_t>(*from);
    }
    if (args.Has("year-to")) {
      Result<int> to = TypedYear(*args.Get("year-to"), "--year-to");
      if (!to) return to.status();
      c.yearTo = static_cast<std::int16_t>(*to);
    }
  }
  if (args.Has("province")) {
    std::optional<long long> p = ParseInteger(*args.Get("province"));
    if (!p || *p < 0 || *p > 34) return R::Error("--province 应为 0 到 34 的省份序号");
    c.province = static_cast<std::int16_t>(*p);
  }
  return c;
}

// ---- writing records ----

std::string DateText(const CaseRecord& r) {
  char text[48];
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", DisplayYear(r.year), r.month, r.day,
                r.hour, r.minute);
  return text;
}

std::string FlagsText(const CaseRecord& r) {
  std::string flags = r.male ? "男" : "女";
  if (r.lunar) flags += ",农历";
  if (r.lunar && r.leapMonth) flags += ",闰月";
  return flags;
}

Json RecordJson(const CaseRecord& r, bool full) {
  Json j = Json::Object();
  j.Set("index", r.index).Set("name", r.name.Utf8()).Set("category", r.category.Utf8());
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

int PrintRecords(MDataBase& store, const std::vector<int>& slots, const CliArgs& args,
                 CliOutput& out) {
  Json list = Json::Array();
  for (int slot : slots) {
    CaseRecord r;
    Result<bool> read = store.ReadRecord(slot, r);
    if (!read) return Fail(out, read.message());
    if (!*read) continue;
    if (args.Has("json")) {
      list.Push(RecordJson(r, false));
    } else {
      out.out << r.index << '\t' << r.name.Utf8() << '\t' << r.category.Utf8() << '\t'
              << DateText(r) << '\t' << FlagsText(r) << '\n';
    }
  }
  if (args.Has("json")) out.out << list.Dump() << '\n';
  return 0;
}

Result<int> SlotArgument(const CliArgs& args) {
  if (args.positional().size() != 2) return Result<int>::Error("请给出一个记录序号");
  std::optional<long long> n = ParseInteger(args.positional()[1]);
  if (!n || *n < 0 || *n > 2147483647) {
    return Result<int>::Error("记录序号“" + args.positional()[1] + "”无效");
  }
  return static_cast<int>(*n);
}

// ---- the verbs ----

int RunList(MDataBase& store, const CliArgs& args, CliOutput& out) {
  SearchCriteria all;
  std::vector<int> slots;
  if (Status s = store.Search(all, slots); !s) return Fail(out, s.message());
  return PrintRecords(store, slots, args, out);
}

int RunSearch(MDataBase& store, const CliArgs& args, CliOutput& out) {
  Result<SearchCriteria> criteria = CriteriaFromOptions(args);
  if (!criteria) return Fail(out, criteria.message());
  std::vector<int> slots;
  if (Status s = store.Search(*criteria, slots); !s) return Fail(out, s.message());
  return PrintRecords(store, slots, args, out);
}

int RunShow(MDataBase& store, const CliArgs& args, CliOutput& out) {
  Result<int> slot = SlotArgument(args);
  if (!slot) return Fail(out, slot.message());
  CaseRecord r;
  Result<bool> read = store.ReadRecord(*slot, r);
  if (!read) return Fail(out, read.message());
  if (!*read) return Fail(out, "没有第 " + std::to_string(*slot) + " 号记录");
  if (args.Has("json")) {
    out.out << RecordJson(r, true).Dump() << '\n';
    return 0;
  }
  const char* blood = r.bloodType >= 0 && r.bloodType < 4 ? kBloodNames[r.bloodType] : "?";
  out.out << "序号：" << r.index << "\n姓名：" << r.name.Utf8() << "\n类别：" << r.category.Utf8()
          << "\n出生：" << DateText(r) << (r.lunar ? "（农历" : "（公历")
          << (r.lunar && r.leapMonth ? "闰月）" : "）") << "\n性别：" << (r.male ? "男" : "女")
          << "\n血型：" << blood << "\n时区代码：" << r.zone << "\n经度：" << r.longitude
          << "\n纬度：" << r.latitude << "\n省份序号：" << r.province << "  城市序号：" << r.city
          << "\n附加信息：" << r.memo.Utf8() << '\n';
  return 0;
}

int RunAdd(MDataBase& store, const CliArgs& args, CliOutput& out) {
  Result<CaseRecord> record = RecordFromOptions(args, out);
  if (!record) return Fail(out, record.message());
  Result<int> slot = store.AddRecord(*record);
  if (!slot) return Fail(out, slot.message());
  out.out << "已保存为第 " << *slot << " 号记录\n";
  return 0;
}

int RunDelete(MDataBase& store, const CliArgs& args, CliOutput& out) {
  Result<int> slot = SlotArgument(args);
  if (!slot) return Fail(out, slot.message());
  if (Status s = store.DeleteRecord(*slot); !s) return Fail(out, s.message());
  out.out << "已删除第 " << *slot << " 号记录\n";
  return 0;
}

int RunExport(MDataBase& store, const CliArgs& args, CliOutput& out) {
  if (args.positional().size() != 2) return Fail(out, "请给出导出的目标文件夹");
  std::string folder = args.positional()[1];
  if (folder.back() != '/') folder += '/';
  if (Status s = store.ExportFiles(folder); !s) return Fail(out, s.message());
  out.out << "成功导出，已保存到" << folder << "目录下\n";
  return 0;
}

int RunImport(MDataBase& store, const CliArgs& args, CliOutput& out) {
  if (args.positional().size() != 2) return Fail(out, "请给出要导入的数据文件（如 drune0.dat）");
  if (!args.Has("yes")) return Fail(out, "执行此操作将覆盖现有的历史记录，要继续吗？（确认请加 --yes）");
  Result<StoreHeader> imported = store.ImportFiles(args.positional()[1]);
  if (!imported) return Fail(out, imported.message());
  if (imported->kind != kThisProgramKind) {
    out.out << "已导入类型 " << static_cast<int>(imported->kind) << "（" << KindPrefix(imported->kind)
            << "）的数据文件；本程序只读取 drune 记录，现有记录未改动\n";
    return 0;
  }
  out.out << "成功导入 " << imported->fileCount << " 个数据文件，共 " << imported->slotCount
          << " 个记录位置\n";
  return 0;
}

int RunClear(MDataBase& store, const CliArgs& args, CliOutput& out) {
  if (!args.Has("yes")) return Fail(out, "这将清除所有历史记录，要继续吗？（确认请加 --yes）");
  if (Status s = store.DeleteFiles(); !s) return Fail(out, s.message());
  out.out << "清除完成\n";
  return 0;
}

const std::vector<Verb>& Verbs() {
  static const std::vector<Verb> verbs = {
      {"list", {"json"}, RunList},
      {"show", {"json"}, RunShow},
      {"add",
       {"name", "date", "time", "lunar", "leap", "zone", "lon", "lat", "sex", "blood", "category",
        "memo"},
       RunAdd},
      {"delete", {}, RunDelete},
      {"search",
       {"json", "name-contains", "name-is", "category-contains", "category-is", "text-contains",
        "text-is", "sex", "year-from", "year-to", "province"},
       RunSearch},
      {"export", {}, RunExport},
      {"import", {"yes"}, RunImport},
      {"clear", {"yes"}, RunClear},
  };
  return verbs;
}

void PrintCasesUsage(std::ostream& os) {
  os << "用法：chengyao-cli cases [--home DIR] list|show N|add|delete N|search|export DIR|"
        "import FILE|clear\n"
        "  add     --name --date YYYY-MM-DD --time HH:MM --lon D:M --lat D:M [--lunar] [--leap]\n"
        "          [--zone 0..23] [--sex m|f] [--blood A|B|AB|O] [--category] [--memo]\n"
        "  search  [--name-contains|--name-is T] [--category-contains|--category-is T]\n"
        "          [--text-contains|--text-is T] [--sex m|f] [--year-from Y] [--year-to Y]\n"
        "          [--province N]\n"
        "  list, show, search 可加 --json；import 与 clear 需加 --yes 确认\n";
}

int RunCases(const std::vector<std::string>& words, CliOutput& out) {
  if (!words.empty() && (words[0] == "--help" || words[0] == "help")) {
    PrintCasesUsage(out.out);
    return 0;
  }
  Result<CliArgs> args = CliArgs::Parse(words, kValueOptions, kFlags);
  if (!args) return Fail(out, args.message());
  if (args->positional().empty()) {
    PrintCasesUsage(out.err);
    return kExitFailure;
  }
  const std::string& verb_name = args->positional()[0];
  const Verb* verb = nullptr;
  for (const Verb& v : Verbs()) {
    if (verb_name == v.name) verb = &v;
  }
  if (verb == nullptr) return Fail(out, "未知的 cases 子命令“" + verb_name + "”");
  for (const std::string& option : kValueOptions) {
    if (option != "home" && args->Has(option) && !verb->options.count(option)) {
      return Fail(out, "cases " + verb_name + " 不接受选项 --" + option);
    }
  }
  for (const std::string& flag : kFlags) {
    if (args->Has(flag) && !verb->options.count(flag)) {
      return Fail(out, "cases " + verb_name + " 不接受选项 --" + flag);
    }
  }
  const bool takes_argument = verb_name == "show" || verb_name == "delete" ||
                              verb_name == "export" || verb_name == "import";
  if (!takes_argument && args->positional().size() > 1) {
    return Fail(out, "多余的参数“" + args->positional()[1] + "”");
  }

  Result<std::string> home =
      args->Has("home") ? PrepareProgramDir(*args->Get("home")) : ResolveProgramDir();
  if (!home) return Fail(out, home.message());
  MDataBase store;
  if (Status s = store.Open(*home, kThisProgramKind); !s) return Fail(out, s.message());
  if (verb_name != "clear" && verb_name != "import") {
    Result<StoreReport> report = store.Check();
    if (report && !report->problems.empty()) {
      out.err << "警告：" << StoreDamage(store.headerPath(), JoinProblems(report->problems)) << '\n';
    }
  }
  return verb->run(store, *args, out);
}

}  // namespace

CHENGYAO_CLI_COMMAND("cases", "命例记录库 / case records", RunCases);

}  // namespace chengyao::cli
