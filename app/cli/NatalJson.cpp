/*
 * Turns a computed chart and its birth-time report into JSON members through a JsonWriter, without
 * a tree in between. The caller owns the enclosing object: it opens it, calls WriteChartMembers,
 * then passes WriteBirthTime a writer that has just written a key. Nothing is computed again here
 * apart from the list of aspects and some rounding.
 */
#include "app/cli/NatalJson.h"

#include <cmath>
#include <cstdio>

#include "chart/Aspects.h"
#include "platform/DateTime.h"

namespace chengyao::cli {
namespace {

// The casts settle which Value overload is taken, whatever types the chart record uses. The house
// goes out counted from 0, unlike in the printed chart.
void WriteBody(JsonWriter& w, const char* name, const ChartBody& body) {
  w.BeginObject()
      .Member("name", name)
      .Member("lon", body.longitude)
      .Member("lat", body.latitude)
      .Member("sign", static_cast<int>(body.sign))
      .Member("degInSign", static_cast<double>(body.degInSign))
      .Member("house", static_cast<int>(body.house))
      .Member("degInHouse", static_cast<double>(body.degInHouse))
      .EndObject();
}

// Unique, and any value not listed, leaves the switch and gets "unique".
const char* ClockKindName(ClockTimeKind kind) {
  switch (kind) {
    case ClockTimeKind::Skipped:
      return "skipped";
    case ClockTimeKind::Repeated:
      return "repeated";
    case ClockTimeKind::Unique:
      break;
  }
  return "unique";
}

// Corrections to 0.01 minute: the coordinates are held in single precision.
double Hundredths(double minutes) { return std::round(minutes * 100) / 100; }

}  // namespace

// Fixed at seven decimals, so 0 reads "0.0000000". The printed chart uses this; the JSON passes
// the double itself and gets up to 12 significant digits.
std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7f", value);
  return text;
}

void WriteChartMembers(JsonWriter& w, const MZhanXingEx& engine) {
  const ChartRecord& c = engine.chart();
  const LunarDate& g = engine.gregorian_date();
  const LunarDate& l = engine.lunar_date();
  const FourPillars& p = engine.pillars();
  w.Member("gregorian", DateMinuteText(g.year, g.month, g.day, g.hour, g.minute));
  w.Key("lunar")
      .BeginObject()
      .Member("year", l.year)
      .Member("month", l.month)
      .Member("day", l.day)
      .Member("leap", engine.birth().leapMonth != 0)
      .EndObject();
  w.Key("pillars").BeginArray().Value(p.year).Value(p.month).Value(p.day).Value(p.hour).EndArray();
  w.Member("houses", engine.precise_houses() ? "precise" : "standard")
      .Member("ramc", engine.ramc())
      .Member("ascendant", c.ascendant.longitude)
      .Member("midheaven", c.midheaven.longitude)
      .Member("housesAvailable", c.HousesAvailable());
  w.Key("cusps").BeginArray();
  // An undefined cusp is written as null rather than skipped, so the array keeps twelve entries
  // and entry i stays the cusp of house i + 1.
  for (int i = 0; i < 12; ++i) c.cusp_defined[i] ? w.Value(c.cusps[i]) : w.Null();
  w.EndArray();
  w.Key("bodies").BeginArray();
  for (int i = 0; i < kBodyCount; ++i) WriteBody(w, BodyEnglishNames[i], c.bodies[i]);
  w.EndArray();
  w.Key("aspects").BeginArray();
  for (auto [i, j, k] : TextAspects(c.bodies, engine.settings().orb)) {
    // i and j count from 0 in the order of the "bodies" array above, so reordering that array
    // would break these references.
    w.BeginObject().Member("i", i).Member("j", j).Member("kind", static_cast<int>(k)).EndObject();
  }
  w.EndArray();
}

void WriteBirthTime(JsonWriter& w, const BirthTimeReport& r) {
  // dstMinutes is the correction made when there was one, otherwise the saving the check found: an
  // uncorrected clock with a saving of 60 shows dstApplied false and dstMinutes 60. Hundredths
  // turns -3.14159 into -3.14.
  w.BeginObject()
      .Member("zone", r.dst.check.zone_name)
      .Member("clock", ClockKindName(r.dst.check.kind))
      .Member("dstInForce", r.dst.check.in_force)
      .Member("dstApplied", r.dst.applied)
      .Member("dstMinutes", r.dst.applied ? r.dst.applied_minutes : r.dst.check.save_minutes)
      .Member("standardTime", r.solar.standard_time.ShortDateMinute())
      .Member("localMeanTime", r.solar.local_mean_time.ShortDateMinute())
      .Member("trueSolarTime", r.solar.true_solar_time.ShortDateMinute())
      .Member("longitudeCorrectionMinutes", Hundredths(r.solar.longitude_minutes))
      .Member("equationOfTimeMinutes", Hundredths(r.solar.equation_of_time_minutes))
      .EndObject();
}

}  // namespace chengyao::cli
