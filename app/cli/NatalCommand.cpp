// chengyao-cli natal: a natal chart from birth data.
#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/ChartReport.h"
#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "app/cli/NatalBatch.h"
#include "app/cli/NatalJson.h"
#include "app/cli/NatalSession.h"
#include "calendar/Sexagenary.h"
#include "astro/Astropos.h"
#include "chart/Aspects.h"
#include "chart/BirthTime.h"
#include "chart/Zhanxing.h"
#include "platform/qt/PdfBooklet.h"

namespace chengyao::cli {
namespace {

// "金牛 26°24′" from a chart point.
std::string InSign(const ChartBody& body) {
  // Both parts are cut, not rounded, so the minutes stay below 60 and the degrees never run into
  // the next sign: 26.41 gives 26 and 0.41 * 60 = 24.6, shown as 26°24′, and 29.999 gives 29°59′.
  int deg = static_cast<int>(body.degInSign);
  int min = static_cast<int>((body.degInSign - deg) * 60);
  char text[64];
  std::snprintf(text, sizeof text, "%s %02d°%02d′", SignNames[body.sign], deg, min);
  return text;
}

// Reads the results the engine already holds, so ComputeNatal must have succeeded first.
// WriteChartMembers gives the same chart as JSON; a change to what is shown here usually has a
// counterpart there.
void PrintChart(std::ostream& out, const MZhanXingEx& engine) {
  const ChartRecord& c = engine.chart();
  const LunarDate& g = engine.gregorian_date();
  const LunarDate& l = engine.lunar_date();
  const FourPillars& p = engine.pillars();
  out << "姓名: " << engine.birth().name << (engine.birth().male ? "  男命" : "  女命") << "\n";
  out << "公历: " << g.year << "年" << g.month << "月" << g.day << "日" << g.hour << "时" << g.minute << "分\n";
  out << "农历: " << l.year << "年" << (engine.birth().leapMonth ? "闰" : "") << DayNumeral(l.month) << "月"
      << DayNumeral(l.day) << "日\n";
  // Each pillar appears twice, by name and then in parentheses as the bare number, which is the
  // value the JSON "pillars" array carries.
  out << "四柱: " << SexagenaryName(p.year) << "年 " << SexagenaryName(p.month) << "月 "
      << SexagenaryName(p.day) << "日 " << SexagenaryName(p.hour) << "时 (" << p.year << " " << p.month
      << " " << p.day << " " << p.hour << ")\n";
  out << "RAMC: " << Degrees(engine.ramc()) << "\n";
  out << "上升: " << Degrees(c.ascendant.longitude) << "  " << InSign(c.ascendant) << "\n";
  out << "中天: " << Degrees(c.midheaven.longitude) << "  " << InSign(c.midheaven) << "\n";
  if (!c.HousesAvailable()) out << "宫位: 此纬度无法计算普拉西度宫位，以下宫位不可用\n";
  // Each cusp has its own flag, tested before the number is read; an undefined one keeps its line,
  // so twelve lines come out at any latitude.
  for (int i = 0; i < 12; ++i) {
    out << "第" << (i + 1) << "宫: " << (c.cusp_defined[i] ? Degrees(c.cusps[i]) : std::string("不可用")) << "\n";
  }
  for (int i = 0; i < kBodyCount; ++i) {
    const ChartBody& b = c.bodies[i];
    char line[200];
    // b.house counts from 0, hence the + 1: house 0 prints as 第1宫, while the JSON keeps the 0. The
    // strings behind the c_str() calls are temporaries that live until the end of this statement,
    // long enough for snprintf to copy them.
    std::snprintf(line, sizeof line, "%s: %s %s  %s  第%d宫 %.4f°\n", BodyNames[i], Degrees(b.longitude).c_str(),
                  Degrees(b.latitude).c_str(), InSign(b).c_str(), b.house + 1, static_cast<double>(b.degInHouse));
    out << line;
  }
  // i and j index the bodies and k the kind of aspect. The orb comes from the engine's settings,
  // so the user's settings decide which aspects are listed.
  for (auto [i, j, k] : TextAspects(c.bodies, engine.settings().orb)) {
    out << "相位: " << BodyNames[i] << "和" << BodyNames[j] << AspectTextNames[k] << "\n";
  }
}

void PrintBirthTime(std::ostream& out, const BirthTimeReport& r) {
  const std::array<std::string, 3> solar = SolarTimeLines(r);
  out << "夏令时: " << DaylightSavingLine(r) << "\n" << solar[0] << "  " << solar[1] << "  " << solar[2] << "\n";
}

// These keys are part of the JSON output, so changing one breaks its readers. The switch has no
// default, which lets a compiler warn when an enumerator is added without a key; the empty string
// after it is reached only by a value not listed.
const char* SensitiveItemKey(SensitiveItem item) {
  switch (item) {
    case SensitiveItem::AscendantSign:
      return "ascendantSign";
    case SensitiveItem::MidheavenSign:
      return "midheavenSign";
    case SensitiveItem::MoonSign:
      return "moonSign";
    case SensitiveItem::BodyHouse:
      return "house";
    case SensitiveItem::HourPillar:
      return "hourPillar";
    case SensitiveItem::DayPillar:
      return "dayPillar";
  }
  return "";
}

// Builds a Json tree, which RunNatal hands to the writer as one member. The before and after
// values go out raw, where PrintSensitivity turns them into names.
Json SensitivityJson(const std::vector<SensitivityChange>& changes) {
  Json list = Json::Array();
  for (const SensitivityChange& c : changes) {
    Json item = Json::Object().Set("item", SensitiveItemKey(c.item));
    // Only a house change concerns one particular body, so c.body is used as an index for that
    // item alone.
    if (c.item == SensitiveItem::BodyHouse) item.Set("body", BodyEnglishNames[c.body]);
    list.Push(item.Set("offsetMinutes", c.offset_minutes)
                  .Set("moment", c.moment.ShortDateMinute())
                  .Set("before", c.before)
                  .Set("after", c.after));
  }
  return list;
}

void PrintSensitivity(std::ostream& out, const std::vector<SensitivityChange>& changes, int window) {
  out << "时间敏感度 (±" << window << "分): " << (changes.empty() ? "窗口内无变化" : "") << "\n";
  for (const SensitivityChange& c : changes) {
    char offset[16];
    // The + flag shows the direction of every offset: 5 gives "+5分" and -12 gives "-12分". Even the
    // longest int, 11 characters, fits the 16 bytes with the three UTF-8 bytes of 分 and the final
    // NUL.
    std::snprintf(offset, sizeof offset, "%+d分", c.offset_minutes);
    out << "  " << c.moment.ShortDateMinute() << " (" << offset << ") " << SensitiveItemName(c) << " "
        << SensitivityValueName(c, c.before) << "→" << SensitivityValueName(c, c.after) << "\n";
  }
}

// Runs in stages: check the options, compute the chart, write the files, scan, and print last. Any
// failure returns before the chart is printed, so standard output gets a whole result or none,
// though files saved before the failure stay on disk.
int RunNatal(const Arguments& args, CliOutput& out) {
  if (args.Has("batch")) return RunNatalBatch(args, out);
  for (const char* option : {"picture-dir", "picture-type", "text-dir", "threads"}) {
    // Has must be false for an option that merely has its default: picture-type has one, and so
    // does encoding below, and otherwise every plain run would be refused.
    if (args.Has(option)) return Fail(out, std::string("--") + option + " 只与 --batch 一起使用");
  }
  const std::optional<std::string> picture = args.Get("picture");
  const std::optional<std::string> text_file = args.Get("text");
  const std::optional<std::string> report = args.Get("report");
  const std::string& encoding = args.Text("encoding");
  // The file names are checked before the session starts, so that a bad one is refused before a
  // chart is computed or another file written.
  if (picture) {
    if (Status s = CheckPictureName(*picture); !s) return Fail(out, s.message());
  }
  if (report) {
    if (Status s = CheckReportName(*report); !s) return Fail(out, s.message());
  }
  if (text_file) {
    if (Status s = CheckTextName(*text_file, encoding); !s) return Fail(out, s.message());
  } else if (args.Has("encoding")) {
    return Fail(out, "--encoding 只与 --text 一起使用");
  }
  // A report needs the painted wheel as well as a picture does, since MakeChartReport takes the
  // picture's drawing.
  Result<std::unique_ptr<NatalSession>> session = NatalSession::Start(args, picture || report);
  if (!session) return Fail(out, session.message());
  MZhanXingEx& engine = (*session)->engine();
  if (picture) {
    if (Status s = (*session)->picture().Save(*picture); !s) return Fail(out, s.message());
  }
  if (text_file) {
    std::string title = engine.birth().name + "的本命盘解说";
    if (Status s = SaveText((*session)->text(), *text_file, encoding, title); !s) return Fail(out, s.message());
  }
  if (report) {
    const Booklet booklet = MakeChartReport(engine, (*session)->text(), *(*session)->picture().drawing());
    if (Status s = WritePdfBooklet(booklet, *report); !s) return Fail(out, s.message());
  }
  // daylight_saving() can be dereferenced because this command declares --dst with the default
  // "off", so Start always stores a decision for it.
  const BirthTimeReport birth_time = ReportBirthTime((*session)->engine(), *(*session)->daylight_saving());
  // Warns when daylight saving was in force but left uncorrected. It goes to the error stream, so
  // --json output still parses.
  if (birth_time.dst.check.in_force && !birth_time.dst.applied) {
    out.err << "警告：" << DescribeDaylightSaving(birth_time.dst.check) << "；如需校正请加 --dst auto\n";
  }
  std::vector<SensitivityChange> changes;
  const int window = static_cast<int>(args.Integer("sensitivity"));
  // The window read above has a meaning only when the option was given. The scan starts from the
  // same birth record the session's chart was computed from.
  if (args.Has("sensitivity")) {
    Result<std::vector<SensitivityChange>> scan = ScanTimeSensitivity(engine, (*session)->birth(), window);
    if (!scan) return Fail(out, scan.message());
    changes = *scan;
  }
  if (args.Has("json")) {
    std::string line;
    JsonWriter w(line);
    w.BeginObject();
    WriteChartMembers(w, engine);
    WriteBirthTime(w.Key("birthTime"), birth_time);
    // The member is left out when no scan was asked for; an empty array therefore means a scan
    // that found no change.
    if (args.Has("sensitivity")) w.Member("sensitivity", SensitivityJson(changes));
    w.EndObject();
    // The writer is still alive here, but EndObject brought its depth to 0 and trimmed the string,
    // so line holds just the text.
    out.out << line << "\n";
  } else {
    PrintChart(out.out, engine);
    PrintBirthTime(out.out, birth_time);
    if (args.Has("sensitivity")) PrintSensitivity(out.out, changes, window);
  }
  return 0;
}

// The birth options with --date not needed by a batch, whose rows bring it.
std::vector<OptionDeclaration> NatalOptions() {
  // The declaration to relax is found by its name. If the birth options called it something else,
  // the loop would change nothing and report nothing, so the two must be kept in step.
  std::vector<OptionDeclaration> options = Join(Join(ChartOptions(), BirthTimeOptions()), BatchOptions());
  for (OptionDeclaration& decl : options) {
    if (decl.name == "date") decl = decl.RequiredUnless("batch");
  }
  return options;
}

// The options here match the names RunNatal asks for. Those without a default are tested with Has
// or Get before their value counts; encoding has one, so RunNatal can read it unconditionally.
CommandDeclaration NatalCommand() {
  return {
      .name = "natal",
      .summary = "本命盘 / natal chart",
      .notes = {"例 / example: chengyao-cli natal --name 张三 --date 1990-05-17 --time 14:30 "
                "--lon 119:18 --lat 26:05",
                "--batch FILE: CSV （.csv） 或 JSON 行 （.json、 .jsonl）， 列同 cases export。 每行输出一个 JSON 对象， "
                "顺序同输入， 出错的行为 {\"row\":N,\"line\":L,\"error\":…} / one JSON line per row, in order"},
      .options = Join(NatalOptions(),
                      {Integer("sensitivity", "MIN", 1, 720,
                               "列出出生时间前后 MIN 分钟内星盘的变化 / chart changes within ±MIN minutes"),
                       Text("picture", "FILE", "保存星盘图片（.bmp、.jpg、.png、.svg、.pdf）/ save the wheel picture"),
                       Text("report", "FILE",
                            "保存解说报告（A4 PDF：资料、星盘、位置与相位、解说）/ save the reading as a PDF booklet"),
                       Text("text", "FILE", "保存解说（.txt、.html、.rtf）/ save the interpretation"),
                       Choice("encoding", {"utf-8", "gbk"}, "--text 的 .txt 编码 / encoding of a .txt")
                           .Default("utf-8"),
                       Flag("json", "JSON 输出 / JSON output")}),
      .run = RunNatal,
  };
}

}  // namespace

CHENGYAO_CLI_COMMAND(NatalCommand);

}  // namespace chengyao::cli
