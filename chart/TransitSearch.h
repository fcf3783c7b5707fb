// When does it happen: every transit event of a time span for one natal
// chart, to the minute.
//
//   aspect    a transiting body (Sun … Pluto, the mean node) at an exact
//             conjunction, sextile, square, trine or opposition with a natal
//             body (Sun … Pluto, the node) or angle (ascendant, midheaven);
//   ingress   a transiting body entering a sign, or a natal house;
//   station   a planet (Mercury … Pluto) turning retrograde or direct.
//
// The search samples every body every six hours with the position service,
// finds each crossing between two samples, places it by interpolating the
// samples and then pins it to the minute with the position service itself
// (bisection on whole minutes where the interpolated guess does not bracket
// it). Retrograde loops give every pass: a slow planet may make the same
// aspect three times.
//
//   TransitSearchRequest req;
//   req.natal = engine.chart();
//   req.zone_hours = 8;
//   req.from = *DateTime::FromParts(2026, 1, 1);
//   req.to = *DateTime::FromParts(2027, 1, 1);
//   for (const TransitEvent& e : SearchTransits(req)) ...
//
// Times are civil times of the request's zone (`zone_hours` east of UTC).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "chart/Aspects.h"
#include "chart/ChartTypes.h"
#include "platform/DateTime.h"
#include "platform/Status.h"

namespace chengyao {

// Transiting bodies: chart body indices 0 (Sun) … 9 (Pluto) and 10 (node).
inline constexpr int kTransitBodyCount = 11;
// Natal points: body indices 0 … 10, then the two angles.
inline constexpr int kNatalAscendant = 11;
inline constexpr int kNatalMidheaven = 12;
inline constexpr int kNatalPointCount = 13;

enum class TransitEventKind : std::uint8_t { Aspect, SignIngress, HouseIngress, Station };

struct TransitEvent {
  TransitEventKind kind = TransitEventKind::Aspect;
  DateTime moment;           // civil time of the request's zone, to the minute
  int body = 0;              // transiting body, 0 … 10
  int natal_point = 0;        // Aspect: 0 … 10 or kNatalAscendant / kNatalMidheaven
  AspectKind aspect = kConjunction;  // Aspect only
  int sign = 0;              // SignIngress: the sign entered, 0 … 11
  int house = 0;             // HouseIngress: the house entered, 0 … 11
  bool retrograde = false;   // the transiting body's motion at the moment
  double longitude = 0;      // the transiting body's longitude at the moment, degrees
};

struct TransitSearchRequest {
  ChartRecord natal;           // the natal chart (bodies, angles, cusps)
  int zone_hours = 8;           // zone of `from`, `to` and the results
  DateTime from;               // span start, inclusive
  DateTime to;                 // span end, exclusive
  std::array<bool, kTransitBodyCount> bodies{true, true, true, true, true, true,
                                             true, true, true, true, true};
  std::array<bool, 5> aspects{true, true, true, true, true};  // by AspectKind
  bool sign_ingresses = true;
  bool house_ingresses = true;  // skipped when the natal houses are not available
  bool stations = true;
};

// Every event of the span, in time order (then by body). An empty span, or
// one reaching outside the years 1800 … 2200 that the theories serve well,
// gives no events.
std::vector<TransitEvent> SearchTransits(const TransitSearchRequest& request);

// A span of whole days the searches take: `last` not before `first`, at
// most twenty years (last < first + 20 years), within 1800 … 2200. The
// message says what is wrong.
inline constexpr const char* kTransitSpanBackwards = "结束日期不能早于开始日期";
inline constexpr const char* kTransitSpanTooLong = "一次最多查询二十年";
inline constexpr const char* kTransitSpanYears = "日期应在1800年至2200年之间";
Status CheckTransitSpan(const DateTime& first, const DateTime& last);

// The exact angle of an aspect kind, degrees.
double AspectAngle(AspectKind kind);

}  // namespace chengyao
