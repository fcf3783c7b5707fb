/*
 * Runs SearchTransits over one fixed natal chart and holds its events against longitudes read
 * straight from the position service. One test goes from the reported events to the positions
 * around them, another steps through positions by the hour and looks for the matching event, so
 * false hits and missed crossings both show. The remaining tests cover a retrograde loop, time
 * order, zones, the limits of the span and the month notes. SetUp must have computed the chart
 * before a request can be built, since Request copies it.
 */
#include "chart/TransitSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "astro/Astropos.h"
#include "chart/Houses.h"
#include "chart/TransitEventText.h"
#include "chart/Zhanxing.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

// Longitude of a transiting body (0 … 10) at a civil minute of UTC+8,
// straight from the position service.
double LongitudeAt(MAstroPos& pos, int body, const DateTime& t) {
  DateTimeParts p = t.Parts();
  // The moment has to be set before the getters are called. Seconds in t are dropped, so the
  // position belongs to the whole minute.
  pos.SetMoment(CivilMoment{p.year, p.month, p.day, p.hour, p.minute});
  double lon = 0, lat = 0, south = 0;
  if (body == 0) pos.GetSun(lon, lat);
  if (body == 1) pos.GetMoon(lon, lat);
  // Planets count from 0 in the service, so body 6 is asked for as planet 4.
  if (body >= 2 && body <= 9) pos.GetPlanet(static_cast<std::uint8_t>(body - 2), lon, lat);
  // The call fills in both nodes; the second one is discarded.
  if (body == 10) pos.GetLunarNodes(lon, south, true);
  return lon;
}

// The result is dereferenced unchecked, so the arguments must form a real date and time.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0) { return *DateTime::FromParts(y, mo, d, h, mi); }

class TransitSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine_.ComputeChart(GregorianBirth("行运", 1990, 5, 17, 14, 30, 119.3f, 26.08f)));
  }
  TransitSearchRequest Request(const DateTime& from, const DateTime& to) const {
    TransitSearchRequest r;
    r.natal = engine_.chart();
    r.from = from;
    r.to = to;
    return r;
  }
  double NatalPoint(int p) const {
    // The two angles are stored outside the bodies array, so they are picked off before p serves
    // as an index.
    if (p == kNatalAscendant) return engine_.chart().ascendant.longitude;
    if (p == kNatalMidheaven) return engine_.chart().midheaven.longitude;
    return engine_.chart().bodies[p].longitude;
  }
  // The longitude whose crossing the event reports.
  double TargetOf(const TransitEvent& e) const {
    switch (e.kind) {
      case TransitEventKind::Aspect: {
        const double angle = AspectAngle(e.aspect);
        // An aspect is exact at two longitudes, one on either side of the natal point, and the
        // event's own longitude tells which was crossed. For a point at 56 and a square these are
        // 146 and -34; an event at 326 is 180 away from the first and 0 from the second, so -34 is
        // returned.
        const double plus = NatalPoint(e.natal_point) + angle, minus = NatalPoint(e.natal_point) - angle;
        return std::fabs(Wrap180(e.longitude - plus)) < std::fabs(Wrap180(e.longitude - minus)) ? plus : minus;
      }
      case TransitEventKind::SignIngress:
        // Backwards motion enters a sign through its end: retrograde into sign 1 crosses 60, and
        // into sign 11 crosses 0, which is why the index wraps.
        return 30.0 * (e.retrograde ? (e.sign + 1) % 12 : e.sign);
      case TransitEventKind::HouseIngress:
        // Houses follow the same rule, with the next house's cusp as the end.
        return engine_.chart().cusps[e.retrograde ? (e.house + 1) % 12 : e.house];
      case TransitEventKind::Station:
        break;
    }
    return 0;
  }
  test_support::TempDir home_;
  RichTextBox text_;
  RecordingCanvas canvas_;
  // The initialiser uses text_, canvas_ and home_, so they must stay declared above the engine.
  MZhanXingEx engine_{text_, canvas_, home_.path() + "/"};
  MAstroPos pos_;
};

TEST_F(TransitSearchTest, EveryEventHappensWithinAMinuteOfItsReportedMoment) {
  const std::vector<TransitEvent> events = SearchTransits(Request(At(2026, 1, 1), At(2026, 2, 1)));
  // Guards against an empty result, with which the loop would pass without checking a thing.
  ASSERT_GT(events.size(), 100u);
  for (const TransitEvent& e : events) {
    SCOPED_TRACE(::testing::Message() << BodyNames[e.body] << " kind " << static_cast<int>(e.kind) << " at "
                                      << e.moment.ShortDate() << " " << e.moment.Parts().hour << ":"
                                      << e.moment.Parts().minute);
    const DateTime ref = e.moment;  // zone 8: the search's civil time is UTC+8
    const DateTime before = ref.AddSeconds(-60), after = ref.AddSeconds(60);
    if (e.kind == TransitEventKind::Station) continue;  // checked below
    const double target = TargetOf(e);
    // Wrapping the difference keeps a crossing of 0° in order: 359.99 and 0.01 against target 0
    // give -0.01 and 0.01.
    const double f0 = Wrap180(LongitudeAt(pos_, e.body, before) - target);
    const double f1 = Wrap180(LongitudeAt(pos_, e.body, after) - target);
    EXPECT_TRUE((f0 <= 0 && f1 >= 0) || (f0 >= 0 && f1 <= 0)) << f0 << " " << f1;
    EXPECT_EQ(e.retrograde, f1 < f0);
  }
}

TEST_F(TransitSearchTest, NoCrossingFoundByHourlySteppingIsMissing) {
  const DateTime from = At(2026, 3, 1), to = At(2026, 3, 11);
  const std::vector<TransitEvent> events = SearchTransits(Request(from, to));
  // Every aspect, sign and house crossing seen stepping hour by hour.
  int checked = 0;
  for (int body = 0; body < kTransitBodyCount; ++body) {
    std::vector<std::pair<double, TransitEventKind>> targets;
    for (int p = 0; p < kNatalPointCount; ++p) {
      // Conjunction and opposition have one target for a point, the other three aspects one on
      // either side, which makes eight.
      for (double angle : {0.0, 60.0, 90.0, 120.0, 180.0, -60.0, -90.0, -120.0}) {
        targets.push_back({NatalPoint(p) + angle, TransitEventKind::Aspect});
      }
    }
    for (int s = 0; s < 12; ++s) targets.push_back({30.0 * s, TransitEventKind::SignIngress});
    for (int h = 0; h < 12; ++h) targets.push_back({engine_.chart().cusps[h], TransitEventKind::HouseIngress});
    double previous = LongitudeAt(pos_, body, from);
    for (DateTime t = from.AddHours(1); t < to; t = t.AddHours(1)) {
      const double now = LongitudeAt(pos_, body, t);
      for (const auto& [target, kind] : targets) {
        const double f0 = Wrap180(previous - target), f1 = Wrap180(now - target);
        // The wrapped difference also changes sign opposite the target, say from 179.9 to -179.9.
        // That is no crossing, and the 90 degree limit skips it.
        if (std::fabs(f0) > 90 || (f0 < 0) == (f1 < 0)) continue;
        ++checked;
        bool found = false;
        for (const TransitEvent& e : events) {
          if (e.body != body || e.kind != kind) continue;
          // The crossing lies between t - 1 h and t; the window allows one more hour at both ends.
          if (e.moment < t.AddHours(-2) || e.moment > t.AddHours(1)) continue;
          // The same place can be written 360 apart, as an opposition is point + 180 here and may
          // be point - 180 from TargetOf, so the wrapped difference is compared.
          if (std::fabs(Wrap180(TargetOf(e) - target)) < 1e-6) found = true;
        }
        EXPECT_TRUE(found) << BodyNames[body] << " crossing " << target << " near " << t.ShortDate() << " "
                           << t.Parts().hour;
      }
      previous = now;
    }
  }
  EXPECT_GT(checked, 50);
}

TEST_F(TransitSearchTest, ASlowPlanetsRetrogradeLoopGivesThreePassesAndTwoStations) {
  // Saturn's stations of 2025–2026, as the search itself finds them.
  TransitSearchRequest r = Request(At(2025, 3, 1), At(2026, 4, 1));
  r.bodies.fill(false);
  r.bodies[6] = true;
  std::vector<TransitEvent> stations;
  for (const TransitEvent& e : SearchTransits(r)) {
    if (e.kind == TransitEventKind::Station) stations.push_back(e);
  }
  ASSERT_EQ(stations.size(), 2u);
  // A station's flag gives the direction the body takes after it: retrograde at the first, direct
  // at the second.
  EXPECT_TRUE(stations[0].retrograde);
  EXPECT_FALSE(stations[1].retrograde);
  // Each station is where the motion turns: stepping minute by minute, the
  // motion has opposite signs a minute either side.
  for (const TransitEvent& s : stations) {
    const double before = Wrap180(LongitudeAt(pos_, 6, s.moment.AddSeconds(-60)) -
                                  LongitudeAt(pos_, 6, s.moment.AddSeconds(-120)));
    const double after = Wrap180(LongitudeAt(pos_, 6, s.moment.AddSeconds(120)) -
                                 LongitudeAt(pos_, 6, s.moment.AddSeconds(60)));
    EXPECT_NE(before < 0, after < 0) << s.moment.ShortDate();
  }
  // A natal Sun between the two station longitudes is met three times.
  const double between = stations[1].longitude + Wrap180(stations[0].longitude - stations[1].longitude) / 2;
  r.natal.bodies[0].longitude = Reduce360(between);
  r.aspects = {true, false, false, false, false};
  r.sign_ingresses = r.house_ingresses = r.stations = false;
  int passes = 0;
  bool retrograde_pass = false;
  for (const TransitEvent& e : SearchTransits(r)) {
    // Saturn may also meet other natal points in the span; those passes do not count.
    if (e.natal_point != 0) continue;
    ++passes;
    retrograde_pass = retrograde_pass || e.retrograde;
  }
  EXPECT_EQ(passes, 3);
  EXPECT_TRUE(retrograde_pass);
}

TEST_F(TransitSearchTest, EventsAreInTimeOrderInTheRequestsZoneAndWithinTheSpan) {
  TransitSearchRequest r = Request(At(2026, 6, 1), At(2026, 6, 8));
  const std::vector<TransitEvent> utc8 = SearchTransits(r);
  r.zone_hours = 0;
  // Moving both ends back eight hours keeps the same real span in zone 0, so the two lists must
  // match event for event.
  r.from = r.from.AddHours(-8);
  r.to = r.to.AddHours(-8);
  const std::vector<TransitEvent> utc = SearchTransits(r);
  ASSERT_EQ(utc8.size(), utc.size());
  for (std::size_t i = 0; i < utc.size(); ++i) {
    EXPECT_EQ(utc[i].moment.AddHours(8), utc8[i].moment);
    if (i > 0) {
      EXPECT_LE(utc8[i - 1].moment, utc8[i].moment);
    }
    EXPECT_GE(utc8[i].moment, At(2026, 6, 1));
    // The start belongs to the span and the end does not, so a span whose ends are equal holds
    // nothing.
    EXPECT_LT(utc8[i].moment, At(2026, 6, 8));
  }
  r.to = r.from;
  EXPECT_TRUE(SearchTransits(r).empty());
}

TEST_F(TransitSearchTest, AMonthsNotesListEachDaysEventsWithTheirClockAndText) {
  const auto notes = TransitNotesOfMonth(engine_.chart(), 8, 2026, 7);
  // The end is exclusive, so 1 August takes in the whole of 31 July.
  const std::vector<TransitEvent> events = SearchTransits(Request(At(2026, 7, 1), At(2026, 8, 1)));
  std::size_t lines = 0;
  for (const auto& [day, list] : notes) {
    EXPECT_GE(day, 1);
    EXPECT_LE(day, 31);
    lines += list.size();
  }
  EXPECT_EQ(lines, events.size());
  // Saturn turns retrograde on 27 July 2026 at 03:58.
  const std::vector<std::string>& day27 = notes.at(27);
  EXPECT_NE(std::find(day27.begin(), day27.end(), "03:58 土星停滞转逆行"), day27.end());
  EXPECT_EQ(EventLunarDate(At(2026, 7, 27)), "2026年六月十四");
}

}  // namespace
}  // namespace chengyao
