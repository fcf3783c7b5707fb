/*
 * Builds the text lines around the wheel and draws them, with the aspect grid for natal charts.
 * The line functions only turn values into strings; DrawHeader takes the data from HeaderData and
 * decides where each string goes. A running y carries each column downwards, and the y left after
 * the body table places the aspect grid. Font and pen colours are canvas state, so the order of
 * the calls decides the colour of a text.
 */
#include "chart/ChartHeader.h"

#include <cmath>
#include <cstdio>

#include "calendar/Sexagenary.h"
#include "chart/Aspects.h"
#include "places/TimeZones.h"

namespace chengyao {
namespace {

// Text beyond 255 bytes is cut. The arguments pass through C varargs, so a std::string must not be
// given here; callers join strings with + instead.
std::string Format(const char* format, auto... args) {
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

std::string PillarName(int number) { return SexagenaryName(number); }

// Degrees and truncated minutes of a value in a sign or house.
std::string DegreesMinutes(float value) {
  int deg = static_cast<int>(value);
  // Truncating keeps a value just short of the next degree in its own sign or house: 29.99 gives
  // 29:59, not 30:00.
  int min = static_cast<int>((value - static_cast<float>(deg)) * 60);
  return Format("%02d:%02d", deg, min);
}

// "%02d:%02d" with the degrees' sign kept and the minutes rounded, halves down.
std::string SignedDegreesMinutes(float value) {
  int deg = static_cast<int>(value);
  // Subtracting a half and taking the ceiling rounds to the nearest minute, with an exact half
  // going towards minus infinity: 10.5 minutes become 10, but -52.5 become -53. fabs then drops
  // the sign, which the degrees already show, so -33.75 prints as -33:45.
  double minutes = std::ceil((static_cast<double>(value) - deg) * 60 - 0.5);
  return Format("%02d:%02d", deg, static_cast<int>(std::fabs(minutes)));
}

}  // namespace

std::string ZoneLine(int zone_hours) { return "时区:" + ZoneTextForHours(zone_hours); }

std::string LongitudeLine(float longitude) {
  return std::string(longitude >= 0 ? "东经:" : "西经:") + SignedDegreesMinutes(longitude) + " ";
}

std::string LatitudeLine(float latitude) {
  return std::string(latitude >= 0 ? "北纬:" : "南纬:") + SignedDegreesMinutes(latitude);
}

std::string GregorianLine(const LunarDate& g) {
  return Format("公历:%d年%d月%d日%d时%d分", g.year, g.month, g.day, g.hour, g.minute);
}

std::string LunarMonthDay(const LunarDate& lunar, bool leap) {
  std::string month = lunar.month == 1 ? "正月" : DayNumeral(lunar.month) + "月";
  if (leap) month = "闰" + month;
  // Days 1 to 10 take the prefix 初; later days are the bare numeral.
  return month + (lunar.day <= 10 ? "初" : "") + DayNumeral(lunar.day);
}

std::string LunarLine(const LunarDate& lunar, bool leap, int year_pillar) {
  // A double hour begins on an odd clock hour, so odd hours are first raised to the even hour they
  // share a branch with. 13 and 14 both give 14, then 14 / 2 + 1 = 8, which is 未; 23 wraps to 0
  // and gives 1, 子, the same as hour 0. Branches count from 子 = 1, with 亥 at 0.
  int h = lunar.hour % 2 ? (lunar.hour + 1) % 24 : lunar.hour;
  std::string hour = std::string(BranchName((h / 2 + 1) % 12)) + "时";
  return "农历:" + PillarName(year_pillar) + "年" + LunarMonthDay(lunar, leap) + "日" + hour;
}

// Ten days of a decade use ten of the twelve branches, and the two left over are void. They move
// back by two with each decade: day 1 (甲子) gives k = 0 and b = 11, so 戌 and 亥; day 11 gives b = 9,
// so 申 and 酉. Number 0 is the sixtieth day, hence the wrap to k = 59, which gives 1 and 2.
std::pair<int, int> VoidBranches(int day_pillar) {
  int k = day_pillar - 1;
  if (k < 0) k += 60;
  int b = 11 - 2 * (k / 10);
  return {b % 12, (b + 1) % 12};
}

std::string PillarLine(const FourPillars& p) {
  auto [first, second] = VoidBranches(p.day);
  return "干支:" + PillarName(p.year) + "年 " + PillarName(p.month) + "月 " + PillarName(p.day) + "日 " +
         PillarName(p.hour) + "时(日空" + std::string(BranchName(first)) + "、" +
         std::string(BranchName(second)) + ")";
}

std::string CuspLine(const ChartRecord& chart, int line) {
  std::string text;
  for (int k = 3 * line; k < 3 * line + 3; ++k) {
    // Cusps are tested one by one, so those that are defined still print beside the ones that are
    // not.
    if (!chart.cusp_defined[k]) {
      text += Format("%02d-", k + 1) + "不可用 ";
      continue;
    }
    float cusp = static_cast<float>(chart.cusps[k]);
    float r = cusp - std::floor(cusp / 30) * 30;
    // The narrowing to float can round a cusp just below 360 up to 360. The remainder is then 0
    // and the quotient 12, which the modulo brings back to the first sign.
    text += Format("%02d-", k + 1) + SignNames[static_cast<int>(cusp / 30) % kSignCount] + DegreesMinutes(r) + " ";
  }
  return text;
}

std::string SignLine(const char* title, const ChartBody& body) {
  return std::string(title) + SignNames[body.sign] + DegreesMinutes(body.degInSign) + ",主宰:" +
         BodyNames[SignRulers[body.sign]];
}

std::string BodyLine(const ChartRecord& chart, int i) {
  const ChartBody& b = chart.bodies[i];
  // Houses are all or nothing here: a single undefined cusp replaces every body's house with
  // dashes.
  std::string house = chart.HousesAvailable()
                          ? Format("%02d宫", b.house + 1) + DegreesMinutes(b.degInHouse)
                          : std::string("--宫--:--");
  return std::string(BodyGlyphs[i]) + " " + SignNames[b.sign] + DegreesMinutes(b.degInSign) + "  " + house;
}

namespace {

void DrawAspectGrid(ChartCanvas& canvas, const CanvasMetrics& m, const ChartRecord& chart, int orb, int y) {
  const int x0 = static_cast<int>(m.cx + 0.25 * m.W + 8);
  const int y0 = static_cast<int>(0.1 * m.H + 10 + y);
  // One heading row and column, then a row and a column per aspect body.
  constexpr int kCells = kAspectBodies + 1;
  // Whole-pixel cells: the division rounds down, so the grid may end a few pixels short of the
  // margin but does not cross it.
  const int gw = (m.W - 2 - x0) / kCells, gh = (m.H - 2 - y0) / kCells;
  canvas.SetPenColor(kBlack);
  // The loop runs one past the last cell to draw the closing lines. Glyphs skip k = 0, the empty
  // corner, and the closing line; they take the font colour the caller left set, since red is
  // chosen only afterwards.
  for (int k = 0; k <= kCells; ++k) {
    canvas.MoveTo(x0, y0 + k * gh);
    canvas.LineTo(x0 + kCells * gw, y0 + k * gh);
    if (k >= 1 && k <= kAspectBodies) {
      canvas.TextOut(x0 + (gw - m.cw) / 2, y0 + k * gh + (gh - m.ch) / 2, BodyGlyphs[k - 1]);
    }
    canvas.MoveTo(x0 + k * gw, y0);
    canvas.LineTo(x0 + k * gw, y0 + kCells * gh);
    if (k >= 1 && k <= kAspectBodies) {
      canvas.TextOut(x0 + k * gw + (gw - m.cw) / 2, y0 + (gh - m.ch) / 2, BodyGlyphs[k - 1]);
    }
  }
  canvas.SetFontColor(kRed);
  for (auto [i, j] : GridAspectPairs()) {
    AspectKind kind = ClassifyAspectSingle(chart.bodies[i].longitude, chart.bodies[j].longitude, orb);
    if (kind == kNoAspect) continue;
    // Body i picks the row and body j the column; the extra gw and gh step over the heading cells.
    canvas.TextOut(x0 + gw + j * gw + (gw - m.cw) / 2, y0 + gh + i * gh + (gh - m.ch) / 2,
                   AspectGridGlyphs[kind]);
  }
}

}  // namespace

void DrawHeader(ChartCanvas& canvas, const CanvasMetrics& m, const HeaderData& d) {
  // Both pointers default to null in HeaderData and are dereferenced without a test, so the caller
  // must set them.
  const BirthRecord& birth = *d.birth;
  const ChartRecord& chart = *d.chart;
  const int line = m.ch + 3;
  canvas.SetFontName("宋体");
  canvas.SetFontSize(11);
  canvas.SetFontColor(kRed);
  canvas.TextOut(2, 2, "澄曜天文占星");
  int y = 2 + 2 * m.ch;
  canvas.TextOut(2, y, d.mode == ChartMode::Natal ? "本命盘" : "流年盘");

  canvas.SetFontSize(9);
  canvas.SetFontColor(kBlack);
  y = static_cast<int>(m.cy + 0.32 * m.H);
  canvas.TextOut(2, y, ZoneLine(birth.zone));
  // y advances inside the argument, so each line moves down before it is drawn and y stays on the
  // last line written.
  canvas.TextOut(2, y += line, LongitudeLine(birth.longitude));
  canvas.TextOut(2, y += line, LatitudeLine(birth.latitude));
  canvas.TextOut(2, y += line, "地名:" + birth.place);
  canvas.TextOut(2, y += 5 * m.ch, GregorianLine(d.gregorian));
  canvas.TextOut(2, y += line, LunarLine(d.lunar, d.leap_month, d.pillars.year));
  canvas.TextOut(2, y += line, PillarLine(d.pillars));

  canvas.SetFontColor(kBlue);
  int x = m.cx - 60;
  y = static_cast<int>(m.cy + 0.35 * m.W);
  for (int i = 0; i < 4; ++i, y += line) canvas.TextOut(x, y, CuspLine(chart, i));
  // The loop has already moved y past the fourth cusp line, so the notice falls directly below the
  // table.
  if (!chart.HousesAvailable()) canvas.TextOut(x, y, kHousesUnavailableNotice);

  x = static_cast<int>(m.cx + 0.3 * m.W + 10);
  y = 8;
  canvas.SetFontColor(kRed);
  canvas.TextOut(x, y, "姓名:" + birth.name + "。  " + (birth.male ? "男命" : "女命"));
  y += line;
  const std::pair<const char*, const ChartBody*> signs[] = {
      {"太阳星座:", &chart.bodies[kSun]}, {"生辰星座:", &chart.ascendant}, {"中天星座:", &chart.midheaven}};
  for (auto [title, body] : signs) {
    canvas.TextOut(x, y, SignLine(title, *body));
    y += m.ch + 5;
  }

  y += 3 * m.ch;
  x = static_cast<int>(m.cx + 0.38 * m.W);
  canvas.SetFontColor(kBlue);
  for (int i = 0; i < kBodyCount; ++i) {
    canvas.TextOut(x, y, BodyLine(chart, i));
    y += m.ch + 5;
  }
  // y now stands below the last body, which is where the grid takes its offset from; a transit
  // chart ends here.
  if (d.mode == ChartMode::Transit) return;
  DrawAspectGrid(canvas, m, chart, d.orb, y);
}

}  // namespace chengyao
