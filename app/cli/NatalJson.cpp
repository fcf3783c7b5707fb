#include "app/cli/NatalJson.h"

#include <cmath>
#include <cstdio>

#include "chart/Aspects.h"

namespace chengyao::cli {
namespace {

Json BodyJson(const char* name, const ChartBody& body) {
  Json j = Json::Object();
  j.Set("name", name)
      .Set("lon", body.longitude)
      .Set("lat", body.latitude)
      .Set("sign", static_cast<int>(body.sign))
      .Set("degInSign", static_cast<double>(body.degInSign))
      .Set("house", static_cast<int>(body.house))
      .Set("degInHouse", static_cast<double>(body.degInHouse));
  return j;
}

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

std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7f", value);
  return text;
}

Json ChartJson(const MZhanXingEx& engine) {
  const ChartRecord& c = engine.chart();
  const LunarDate& g = engine.gregorian_date();
  const LunarDate& l = engine.lunar_date();
  char date[64];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d", g.year, g.month, g.day, g.hour, g.minute);
  Json cusps = Json::Array();
  for (int i = 0; i < 12; ++i) cusps.Push(c.cusp_defined[i] ? Json(c.cusps[i]) : Json());
  Json bodies = Json::Array();
  for (int i = 0; i < kBodyCount; ++i) bodies.Push(BodyJson(BodyEnglishNames[i], c.bodies[i]));
  Json aspects = Json::Array();
  for (auto [i, j, k] : TextAspects(c.bodies, engine.settings().orb)) {
    aspects.Push(Json::Object().Set("i", i).Set("j", j).Set("kind", static_cast<int>(k)));
  }
  const FourPillars& p = engine.pillars();
  Json chart = Json::Object();
  chart.Set("gregorian", date)
      .Set("lunar", Json::Object()
                        .Set("year", l.year)
                        .Set("month", l.month)
                        .Set("day", l.day)
                        .Set("leap", engine.birth().leapMonth != 0))
      .Set("pillars", Json::Array().Push(p.year).Push(p.month).Push(p.day).Push(p.hour))
      .Set("houses", engine.precise_houses() ? "precise" : "standard")
      .Set("ramc", engine.ramc())
      .Set("ascendant", c.ascendant.longitude)
      .Set("midheaven", c.midheaven.longitude)
      .Set("housesAvailable", c.HousesAvailable())
      .Set("cusps", std::move(cusps))
      .Set("bodies", std::move(bodies))
      .Set("aspects", std::move(aspects));
  return chart;
}

Json BirthTimeJson(const BirthTimeReport& r) {
  Json j = Json::Object();
  j.Set("zone", r.dst.check.zone_name)
      .Set("clock", ClockKindName(r.dst.check.kind))
      .Set("dstInForce", r.dst.check.in_force)
      .Set("dstApplied", r.dst.applied)
      .Set("dstMinutes", r.dst.applied ? r.dst.applied_minutes : r.dst.check.save_minutes)
      .Set("standardTime", r.solar.standard_time.ShortDateMinute())
      .Set("localMeanTime", r.solar.local_mean_time.ShortDateMinute())
      .Set("trueSolarTime", r.solar.true_solar_time.ShortDateMinute())
      .Set("longitudeCorrectionMinutes", Hundredths(r.solar.longitude_minutes))
      .Set("equationOfTimeMinutes", Hundredths(r.solar.equation_of_time_minutes));
  return j;
}

}  // namespace chengyao::cli
