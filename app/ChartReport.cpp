/*
 * Turns a computed natal chart into a booklet of facts, tables, wheel and text, and converts the
 * charted birth back into a request for another engine. Small helpers rework the chart header's
 * lines into table cells, and the two table builders read the chart record directly. Everything is
 * read from an engine that has already charted; nothing here computes a chart.
 */
#include "app/ChartReport.h"

#include <cmath>
#include <cstdio>

#include "app/TopicTitles.h"
#include "chart/Aspects.h"
#include "chart/ChartHeader.h"
#include "chart/Interpretation.h"

namespace chengyao {
namespace {

// "公历:1990年…" → "1990年…": the header's line without its label.
std::string Unlabelled(const std::string& line) {
  // Only the first colon ends the label; later ones, as in a time or a coordinate, stay in the
  // value.
  const auto colon = line.find(':');
  std::string value = colon == std::string::npos ? line : line.substr(colon + 1);
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

// "东经:119:18 " → "东经 119:18".
std::string Spaced(const std::string& line) {
  std::string value = line;
  if (auto colon = value.find(':'); colon != std::string::npos) value[colon] = ' ';
  while (!value.empty() && value.back() == ' ') value.pop_back();
  return value;
}

std::string HouseMethod(const MZhanXingEx& engine) {
  // Tested first, since without houses it makes no difference which algorithm was selected.
  if (!engine.chart().HousesAvailable()) return "普拉西度宫位（出生地在极圈内，宫位无法计算）";
  return engine.precise_houses() ? "普拉西度宫位，精确算法（标准恒星时与真黄赤交角）"
                                : "普拉西度宫位，传统算法";
}

// Takes signed hours, not a zone code: 8 gives UTC+8 and -5 gives UTC-5, because %+d always writes
// the sign.
std::string ZoneText(int hours) {
  char utc[16];
  std::snprintf(utc, sizeof utc, "（UTC%+d）", hours);
  return Unlabelled(ZoneLine(hours)) + utc;
}

std::string HouseText(const ChartRecord& chart, const ChartBody& body) {
  // House numbers are stored from 0, so house 0 is shown as the first.
  return chart.HousesAvailable() ? "第" + std::to_string(body.house + 1) + "宫" : std::string("—");
}

BookletTable PositionsTable(const ChartRecord& chart) {
  BookletTable table{"星体位置", {{"星体", "星座", "度数", "宫位"}}};
  for (int i = 0; i < kBodyCount; ++i) {
    const ChartBody& b = chart.bodies[i];
    table.rows.push_back({BodyNames[i], SignNames[b.sign], DegreeInSign(b), HouseText(chart, b)});
  }
  table.rows.push_back({"上升", SignNames[chart.ascendant.sign], DegreeInSign(chart.ascendant), "第1宫宫头"});
  table.rows.push_back({"中天", SignNames[chart.midheaven.sign], DegreeInSign(chart.midheaven), "第10宫宫头"});
  return table;
}

// Lists each pair that TextAspects finds within the orb, with the actual angle between the two
// bodies.
BookletTable AspectsTable(const ChartRecord& chart, int orb) {
  BookletTable table{"相位（容许度" + std::to_string(orb) + "°）", {{"星体", "星体", "相位", "角距"}}};
  for (auto [i, j, kind] : TextAspects(chart.bodies, orb)) {
    double apart = std::fabs(chart.bodies[i].longitude - chart.bodies[j].longitude);
    // Takes the shorter way round the circle: longitudes 350 and 10 differ by 340, which becomes
    // 20.
    if (apart > 180) apart = 360 - apart;
    char angle[32];
    std::snprintf(angle, sizeof angle, "%d°%02d′", static_cast<int>(apart),
                  static_cast<int>((apart - static_cast<int>(apart)) * 60));
    table.rows.push_back({BodyNames[i], BodyNames[j], AspectTextNames[kind], angle});
  }
  // The heading is itself a row, so a size of 1 means no aspect was found.
  if (table.rows.size() == 1) table.rows.push_back({"—", "—", "无相位", "—"});
  return table;
}

}  // namespace

// Starts from a copy of the engine's birth, so name, sex, place and coordinates carry over, and
// replaces only date, time, calendar flags and zone.
BirthRecord ChartedBirth(const MZhanXingEx& engine) {
  BirthRecord birth = engine.birth();
  const LunarDate& g = engine.gregorian_date();
  birth.year = g.year;
  birth.month = g.month;
  birth.day = g.day;
  birth.hour = g.hour;
  birth.minute = g.minute;
  // The date is Gregorian by now; a lunar flag left set would have it read as a lunar date.
  birth.lunar = 0;
  birth.leapMonth = 0;
  // Codes 0..12 are UTC+0..+12, codes 13..23 UTC−1..−11.
  birth.zone = static_cast<std::int8_t>(birth.zone >= 0 ? birth.zone : 12 - birth.zone);
  return birth;
}

std::string DegreeInSign(const ChartBody& body) {
  const int deg = static_cast<int>(body.degInSign);
  // Truncating keeps the minutes below 60: 29.999 gives 29°59′, where rounding would give 29°60′.
  const int min = static_cast<int>((body.degInSign - deg) * 60);
  char text[32];
  std::snprintf(text, sizeof text, "%d°%02d′", deg, min);
  return text;
}

Booklet MakeChartReport(const MZhanXingEx& engine, const RichTextBox& text, const DrawingJournal& chart) {
  const BirthRecord& birth = engine.birth();
  Booklet booklet;
  booklet.title = birth.name + "的本命盘解说";
  booklet.facts = {
      {"姓名", birth.name + (birth.male ? "（男命）" : "（女命）")},
      {"公历", Unlabelled(GregorianLine(engine.gregorian_date()))},
      {"农历", Unlabelled(LunarLine(engine.lunar_date(), birth.leapMonth != 0, engine.pillars().year))},
      {"四柱", Unlabelled(PillarLine(engine.pillars()))},
      {"出生地", birth.place},
      {"经纬度", Spaced(LongitudeLine(birth.longitude)) + "　" + Spaced(LatitudeLine(birth.latitude))},
      {"时区", ZoneText(birth.zone)},
      {"宫位制", HouseMethod(engine)},
  };
  booklet.chart_heading = "本命星盘";
  booklet.chart = &chart;
  booklet.tables = {PositionsTable(engine.chart()), AspectsTable(engine.chart(), engine.settings().orb)};
  booklet.text = &text;
  const std::vector<std::string> topics = TopicTitles();
  // Titles and topics are paired by position, so TopicTitles must return at least as many entries
  // as kSectionTitles has.
  for (std::size_t i = 0; i < kSectionTitles.size(); ++i) booklet.chapters.push_back({kSectionTitles[i], topics[i]});
  for (const char* heading : kStarHeadings) booklet.subheadings.push_back(heading);
  return booklet;
}

}  // namespace chengyao
