// chengyao-cli positions: the apparent places of the chart bodies.
//
//   chengyao-cli positions --moment "2000-01-01 20:00"   (UTC+8, twelve chart points)
//   chengyao-cli positions --jd 2451545.0 [--json]       (the ten engine slots)
#include <iomanip>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/cli/Command.h"
#include "app/cli/Json.h"
#include "astro/Astropos.h"
#include "astro/Class_solar.h"

namespace chengyao::cli {
namespace {

// The name is a borrowed pointer. The callers below point it at string literals, so copies of a
// BodyPlace need no cleanup.
struct BodyPlace {
  const char* name;
  double longitude;  // degrees
  double latitude;   // degrees
};

// Years 1 … 9999 written as four digits; the Julian days of that span.
constexpr double kFirstJulianDay = 1721423.5;  // 0001-01-01 00:00
// The half marks midnight, because Julian days begin at noon. The value is the start of 31
// December, not its end.
constexpr double kLastJulianDay = 5373484.5;   // 9999-12-31 00:00

// Gives twelve points in a fixed order: Sun, Moon, eight planets, then the two nodes. The caller
// sets the moment on pos first, since every place is read from it.
std::vector<BodyPlace> ChartPoints(const MAstroPos& pos) {
  static const char* const kPlanetNames[8] = {"Mercury", "Venus",  "Mars",    "Jupiter",
                                              "Saturn",  "Uranus", "Neptune", "Pluto"};
  std::vector<BodyPlace> bodies;
  BodyPlace sun{"Sun", 0, 0}, moon{"Moon", 0, 0};
  pos.GetSun(sun.longitude, sun.latitude);
  pos.GetMoon(moon.longitude, moon.latitude);
  bodies.push_back(sun);
  bodies.push_back(moon);
  // The index passed to GetPlanet also picks the name, so kPlanetNames must keep the engine's
  // planet order, from 0 for Mercury to 7 for Pluto.
  for (std::uint8_t i = 0; i < 8; ++i) {
    BodyPlace planet{kPlanetNames[i], 0, 0};
    pos.GetPlanet(i, planet.longitude, planet.latitude);
    bodies.push_back(planet);
  }
  double north = 0, south = 0;
  pos.GetLunarNodes(north, south, true);
  // The nodes are where the Moon's path crosses the ecliptic, so their latitude is 0 by
  // definition.
  bodies.push_back({"NorthNode", north, 0.0});
  bodies.push_back({"SouthNode", south, 0.0});
  return bodies;
}

// Reads the slots after Run has filled them. The order differs from ChartPoints: the Moon comes
// last, in slot 9, so the two name tables cannot be shared.
std::vector<BodyPlace> EngineSlots(const astro_solarsys& engine) {
  // The array is sized by kBodySlotCount, so raising that constant without adding names would
  // leave null pointers at the end.
  static const char* const kSlotNames[kBodySlotCount] = {
      "Sun", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto", "Moon"};
  std::vector<BodyPlace> bodies;
  for (int slot = 0; slot < kBodySlotCount; ++slot) {
    const SphericalVector& place = engine.Apparent(slot);
    bodies.push_back({kSlotNames[slot], LongitudeDegrees(place.longitude),
                      LatitudeDegrees(place.latitude)});
  }
  return bodies;
}

// The Julian day is narrowed to double for both outputs. The JSON branch returns early, so the
// stream formatting below affects text output only.
void Print(CliOutput& out, long double jd, const std::vector<BodyPlace>& bodies, bool json) {
  if (json) {
    Json list = Json::Array();
    for (const BodyPlace& b : bodies) {
      Json body = Json::Object();
      body.Set("name", b.name).Set("lon", b.longitude).Set("lat", b.latitude);
      list.Push(std::move(body));
    }
    Json root = Json::Object();
    root.Set("jd", static_cast<double>(jd)).Set("bodies", std::move(list));
    out.out << root.Dump() << '\n';
    return;
  }
  // Six decimals of a day resolve 0.0864 seconds.
  out.out << "JD " << std::fixed << std::setprecision(6) << static_cast<double>(jd) << '\n';
  for (const BodyPlace& b : bodies) {
    // A setw applies to the next item only, so it is repeated for each column. A value such as
    // 359.123456789 takes 13 characters, which leaves one blank in a column of 14.
    out.out << std::left << std::setw(10) << b.name << std::right << std::fixed
            << std::setprecision(9) << std::setw(14) << b.longitude << std::setw(14)
            << b.latitude << '\n';
  }
}

int RunPositions(const Arguments& args, CliOutput& out) {
  // Equal flags mean that both options were given or neither was, so one comparison refuses both
  // cases.
  if (args.Has("moment") == args.Has("jd")) {
    return Fail(out, "请给出 --moment \"YYYY-MM-DD HH:MM\" 或 --jd JD 二者之一");
  }
  const bool json = args.Has("json");
  if (args.Has("moment")) {
    const CalendarMoment m = args.Moment("moment");
    MAstroPos pos;
    pos.SetMoment(CivilMoment{m.date.year, m.date.month, m.date.day, m.time.hour, m.time.minute});
    // The Julian day printed is the one pos derived from the civil moment, so the user can see
    // which instant was computed.
    Print(out, pos.julian_day(), ChartPoints(pos), json);
    return 0;
  }
  const double jd = args.Real("jd");
  auto engine = std::make_unique<astro_solarsys>();  // about 100 KB of tables: not on the stack
  engine->Run(jd);
  Print(out, jd, EngineSlots(*engine), json);
  return 0;
}

// The limits on years and Julian days are declared here, and RunPositions does not test them
// again.
CommandDeclaration PositionsCommand() {
  return {
      .name = "positions",
      .summary = "行星位置 / planet positions",
      .options = {Moment("moment", "UTC+8 的民用时刻，输出十二个盘点 / civil time of UTC+8, twelve chart points")
                      .Years(1, 9999),
                  Real("jd", "JD", kFirstJulianDay, kLastJulianDay,
                       "儒略日，输出十个天体 / Julian day, the ten engine bodies"),
                  Flag("json", "JSON 输出 / JSON output")},
      .run = RunPositions,
  };
}

}  // namespace

CHENGYAO_CLI_COMMAND(PositionsCommand);

}  // namespace chengyao::cli
