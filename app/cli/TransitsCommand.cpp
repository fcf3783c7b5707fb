// chengyao-cli transits: when it happens — every aspect, sign or house
// ingress and station of a span for a natal chart, with the lunar date of
// each event beside the Gregorian one.
#include <cstdio>
#include <ostream>
#include <sstream>

#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "app/cli/NatalSession.h"
#include "chart/TransitEventText.h"

namespace chengyao::cli {
namespace {

// Names a user may give for the transiting bodies and the aspects.
const char* const kBodyKeys[kTransitBodyCount] = {"sun",    "moon",   "mercury", "venus",   "mars", "jupiter",
                                                  "saturn", "uranus", "neptune", "pluto",   "node"};
// The position in this list is the aspect number: it indexes request.aspects when reading and
// e.aspect when writing JSON. The Chinese words in RunTransits must follow the same order.
const char* const kAspectKeys[5] = {"conjunction", "sextile", "square", "trine", "opposition"};
// RunTransits reads the flags by position, 0 for aspects through 3 for stations, so reordering
// these words changes what each one switches on.
const char* const kEventKeys[4] = {"aspects", "signs", "houses", "stations"};

// Words are not trimmed, so "sun, moon" yields " moon" with its blank. An empty text gives no
// items, "sun," gives one, and "sun,,moon" gives an empty word in the middle.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) items.push_back(item);
  return items;
}

// Reads "sun,moon" or "太阳,月亮" into flags; an error names the word.
template <std::size_t N>
Status ReadChoices(const std::string& option, const std::string& text, const char* const (&keys)[N],
                   const char* const* chinese, std::array<bool, N>& chosen) {
  // Flags from an earlier call are cleared, so the list replaces them instead of adding to them.
  // An empty list succeeds with nothing chosen. After an error the flags may be partly set and
  // should not be used.
  chosen.fill(false);
  for (const std::string& word : SplitList(text)) {
    bool found = false;
    for (std::size_t i = 0; i < N; ++i) {
      // English and Chinese words may be mixed in one list, and a repeated word just sets its flag
      // again. A null chinese table means that only the English keys count.
      if (word == keys[i] || (chinese != nullptr && word == chinese[i])) chosen[i] = found = true;
    }
    if (!found) return Status::Error(InvalidValue("--" + option, text, "没有“" + word + "”"));
  }
  return Status::Ok();
}

// The two angles have their own numbers and are tested first; any other value is used directly as
// an index into BodyEnglishNames, so it must be a valid body number.
std::string NatalPointKey(int p) {
  if (p == kNatalAscendant) return "ascendant";
  if (p == kNatalMidheaven) return "midheaven";
  return BodyEnglishNames[p];
}

// The switch has no default, which lets a compiler warn when a new kind is added without a key.
// The final return covers values outside the enumeration.
const char* KindKey(TransitEventKind kind) {
  switch (kind) {
    case TransitEventKind::Aspect:
      return "aspect";
    case TransitEventKind::SignIngress:
      return "sign";
    case TransitEventKind::HouseIngress:
      return "house";
    case TransitEventKind::Station:
      return "station";
  }
  return "";
}

// Fields common to all kinds come first, then those that fit the kind, so a reader should look at
// "kind" before expecting "aspect", "sign" or "house". Houses count from 0 inside and from 1 in
// the output, so a stored 9 is written as 10; the sign number is written as stored.
Json EventJson(const TransitEvent& e) {
  Json j = Json::Object()
               .Set("moment", e.moment.ShortDateMinute())
               .Set("lunar", EventLunarDate(e.moment))
               .Set("kind", KindKey(e.kind))
               .Set("body", BodyEnglishNames[e.body])
               .Set("longitude", e.longitude)
               .Set("retrograde", e.retrograde);
  if (e.kind == TransitEventKind::Aspect) {
    j.Set("aspect", kAspectKeys[e.aspect]).Set("natal", NatalPointKey(e.natal_point));
  }
  if (e.kind == TransitEventKind::SignIngress) j.Set("sign", e.sign);
  if (e.kind == TransitEventKind::HouseIngress) j.Set("house", e.house + 1);
  return j;
}

// Dates and lists are checked before the natal chart is computed, so a mistyped word fails early.
// The request is then completed from the session and searched once, and both output forms use the
// same result.
int RunTransits(const Arguments& args, CliOutput& out) {
  const CalendarDate from = args.Date("from"), to = args.Date("to");
  TransitSearchRequest request;
  // Dereferencing without a test requires a calendar day that exists, both here and for the last
  // day.
  request.from = *DateTime::FromParts(from.year, from.month, from.day);
  const DateTime last = *DateTime::FromParts(to.year, to.month, to.day);
  // The span is checked with the last day as typed, before the 24 hours are added. With --to
  // 2026-12-31 the search then ends at 2027-01-01 00:00.
  if (Status s = CheckTransitSpan(request.from, last); !s) return Fail(out, s.message());
  request.to = last.AddHours(24);  // --to is inclusive
  // Chinese body names are the chart's own: 太阳 … 冥王星, and 升交点 for the node.
  if (Status s = ReadChoices("bodies", args.Text("bodies"), kBodyKeys, BodyNames.data(), request.bodies); !s) {
    return Fail(out, s.message());
  }
  const char* const aspect_chinese[5] = {"合", "六", "四", "三", "冲"};
  if (Status s = ReadChoices("aspects", args.Text("aspects"), kAspectKeys, aspect_chinese, request.aspects); !s) {
    return Fail(out, s.message());
  }
  std::array<bool, 4> events{};
  if (Status s = ReadChoices("events", args.Text("events"), kEventKeys, nullptr, events); !s) {
    return Fail(out, s.message());
  }
  // Leaving "aspects" out of --events overrides --aspects, although the words of that list have
  // already been checked and a wrong one still fails.
  if (!events[0]) request.aspects.fill(false);
  request.sign_ingresses = events[1];
  request.house_ingresses = events[2];
  request.stations = events[3];

  Result<std::unique_ptr<NatalSession>> session = NatalSession::Start(args, false);
  if (!session) return Fail(out, session.message());
  const MZhanXingEx& engine = (*session)->engine();
  // Chart and zone come from the same engine, so event times are expressed in the zone the chart
  // was computed with.
  request.natal = engine.chart();
  request.zone_hours = engine.birth().zone;
  const std::vector<TransitEvent> found = SearchTransits(request);
  // With no events the JSON output is an empty array, while the text output says so in a sentence;
  // both return 0.
  if (args.Has("json")) {
    Json list = Json::Array();
    for (const TransitEvent& e : found) list.Push(EventJson(e));
    out.out << list.Dump() << "\n";
    return 0;
  }
  for (const TransitEvent& e : found) {
    out.out << e.moment.ShortDateMinute() << "  农历" << EventLunarDate(e.moment) << "  " << TransitEventText(e) << "\n";
  }
  if (found.empty()) out.out << "这段时间没有所选的事件\n";
  return 0;
}

// The default lists spell out every key of the tables above and pass through ReadChoices like
// typed text, so a renamed key must be changed here as well.
CommandDeclaration TransitsCommand() {
  return {
      .name = "transits",
      .summary = "行运事件查询：相位、入座、入宫、停滞 / when transits happen",
      .notes = {"例 / example: chengyao-cli transits --date 1990-05-17 --time 14:30 --lon 119:18 --lat 26:05 "
                "--from 2026-01-01 --to 2026-12-31 --bodies saturn,jupiter --aspects conjunction,square",
                "时间为本命盘时区的民用时间，精确到分钟 / moments are civil times of the chart's zone, to the minute"},
      .options = Join(ChartOptions(),
                      {Date("from", "起始日期（含）/ first day").Years(1800, 2200).Required(),
                       Date("to", "结束日期（含）/ last day").Years(1800, 2200).Required(),
                       Text("bodies", "LIST",
                            "流年星体，逗号分隔：sun,moon,mercury,…,pluto,node 或 太阳,月亮,… / transiting bodies")
                           .Default("sun,moon,mercury,venus,mars,jupiter,saturn,uranus,neptune,pluto,node"),
                       Text("aspects", "LIST",
                            "相位：conjunction,sextile,square,trine,opposition 或 合,六,四,三,冲 / aspects")
                           .Default("conjunction,sextile,square,trine,opposition"),
                       Text("events", "LIST", "事件种类：aspects,signs,houses,stations / kinds of event")
                           .Default("aspects,signs,houses,stations"),
                       Flag("json", "JSON 输出 / JSON output")}),
      .run = RunTransits,
  };
}

}  // namespace

CHENGYAO_CLI_COMMAND(TransitsCommand);

}  // namespace chengyao::cli
