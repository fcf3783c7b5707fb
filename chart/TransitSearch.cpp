#include "chart/TransitSearch.h"

#include <algorithm>
#include <cmath>

#include "astro/Astropos.h"
#include "chart/Houses.h"
#include "chart/Moments.h"

namespace chengyao {
namespace {

using Longitudes = std::array<double, kTransitBodyCount>;

constexpr std::int64_t kStepMinutes = 360;
// Half the baseline of the speed that decides a station.
constexpr std::int64_t kSpeedHalfMinutes = 30;

// The position service on an axis of whole minutes of UTC+8 civil time.
class MinuteEphemeris {
 public:
  // The last two minutes asked for are kept: pinning an event asks for the
  // minutes on both sides and then for the one it chose.
  const Longitudes& At(std::int64_t minute) {
    for (Entry& e : recent_) {
      if (e.valid && e.minute == minute) return e.longitudes;
    }
    Entry& slot = recent_[next_];
    next_ = 1 - next_;
    slot = Entry{true, minute, Compute(minute)};
    return slot.longitudes;
  }
  double Of(int body, std::int64_t minute) { return At(minute)[body]; }

 private:
  struct Entry {
    bool valid = false;
    std::int64_t minute = 0;
    Longitudes longitudes{};
  };

  Longitudes Compute(std::int64_t minute) {
    pos_.SetMoment(ToCivilMoment(DateTime().AddSeconds(minute * 60)));
    Longitudes out{};
    double lat = 0;
    pos_.GetSun(out[kSun], lat);
    pos_.GetMoon(out[kMoon], lat);
    for (int i = 0; i < kPlanetCount; ++i) pos_.GetPlanet(static_cast<std::uint8_t>(i), out[kMercury + i], lat);
    double south = 0;
    pos_.GetLunarNodes(out[kAscendingNode], south, true);
    return out;
  }

  MAstroPos pos_;
  std::array<Entry, 2> recent_{};
  int next_ = 0;
};

// A longitude whose crossing is an event.
struct Target {
  double longitude;
  TransitEventKind kind;
  int natal_point;     // aspects
  AspectKind aspect;  // aspects
  int index;          // the sign or house whose start this is
};

std::vector<Target> TargetsFor(const TransitSearchRequest& r) {
  std::vector<Target> targets;
  std::array<double, kNatalPointCount> natal{};
  for (int i = 0; i < kTransitBodyCount; ++i) natal[i] = r.natal.bodies[i].longitude;
  natal[kNatalAscendant] = r.natal.ascendant.longitude;
  natal[kNatalMidheaven] = r.natal.midheaven.longitude;
  for (int p = 0; p < kNatalPointCount; ++p) {
    for (int a = 0; a < 5; ++a) {
      if (!r.aspects[a]) continue;
      const AspectKind kind = static_cast<AspectKind>(a);
      const double angle = AspectAngle(kind);
      targets.push_back({Reduce360(natal[p] + angle), TransitEventKind::Aspect, p, kind, 0});
      if (angle != 0 && angle != 180) {
        targets.push_back({Reduce360(natal[p] - angle), TransitEventKind::Aspect, p, kind, 0});
      }
    }
  }
  if (r.sign_ingresses) {
    for (int s = 0; s < kSignCount; ++s) targets.push_back({30.0 * s, TransitEventKind::SignIngress, 0, kConjunction, s});
  }
  if (r.house_ingresses && r.natal.HousesAvailable()) {
    for (int h = 0; h < 12; ++h) {
      targets.push_back({Reduce360(r.natal.cusps[h]), TransitEventKind::HouseIngress, 0, kConjunction, h});
    }
  }
  std::sort(targets.begin(), targets.end(),
            [](const Target& a, const Target& b) { return a.longitude < b.longitude; });
  return targets;
}

// Cubic through the unwrapped samples at s = −1, 0, 1, 2 of one interval.
struct Cubic {
  double y[4];
  double At(double s) const {
    const double a = s + 1, b = s, c = s - 1, d = s - 2;
    return -y[0] * b * c * d / 6 + y[1] * a * c * d / 2 - y[2] * a * b * d / 2 + y[3] * a * b * c / 6;
  }
  double Slope(double s) const {
    const double h = 1e-6;
    return (At(s + h) - At(s - h)) / (2 * h);
  }
};

// The s in [0, 1] where f changes sign, f(0) and f(1) having opposite signs.
template <class F>
double BisectUnit(F f) {
  double lo = 0, hi = 1;
  const bool lo_negative = f(0.0) < 0;
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    if ((f(mid) < 0) == lo_negative) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return (lo + hi) / 2;
}

class Search {
 public:
  explicit Search(const TransitSearchRequest& r) : r_(r), zone_shift_((r.zone_hours - 8) * 60) {}

  std::vector<TransitEvent> Run() {
    const std::int64_t from = r_.from.seconds() / 60 - zone_shift_;
    const std::int64_t to = r_.to.seconds() / 60 - zone_shift_;
    if (to <= from || r_.from.Parts().year < 1800 || r_.to.Parts().year > 2200) return {};
    Sample(from, to);
    const std::vector<Target> targets = TargetsFor(r_);
    for (int body = 0; body < kTransitBodyCount; ++body) {
      if (!r_.bodies[body]) continue;
      for (std::size_t k = 1; k + 2 < times_.size(); ++k) {
        FindCrossings(body, k, targets, from, to);
        if (r_.stations && body >= 2 && body <= 9) FindStation(body, k, from, to);
      }
    }
    std::sort(events_.begin(), events_.end(), [](const TransitEvent& a, const TransitEvent& b) {
      if (a.moment != b.moment) return a.moment < b.moment;
      return a.body < b.body;
    });
    return std::move(events_);
  }

 private:
  // Samples from one step before the span to two after it, so every
  // interval inside has four samples for its cubic.
  void Sample(std::int64_t from, std::int64_t to) {
    for (std::int64_t t = from - kStepMinutes; t < to + 2 * kStepMinutes; t += kStepMinutes) {
      times_.push_back(t);
      const Longitudes now = ephemeris_.At(t);
      if (unwrapped_.empty()) {
        unwrapped_.push_back(now);
      } else {
        Longitudes next = unwrapped_.back();
        for (int b = 0; b < kTransitBodyCount; ++b) next[b] += Wrap180(now[b] - Reduce360(next[b]));
        unwrapped_.push_back(next);
      }
    }
  }

  Cubic CubicOf(int body, std::size_t k) const {
    return Cubic{{unwrapped_[k - 1][body], unwrapped_[k][body], unwrapped_[k + 1][body], unwrapped_[k + 2][body]}};
  }

  // Targets passed between samples k and k + 1: (u_k, u_k+1] going forward,
  // [u_k+1, u_k) going backward, so a target met exactly at a sample counts once.
  void FindCrossings(int body, std::size_t k, const std::vector<Target>& targets, std::int64_t from,
                     std::int64_t to) {
    const double u0 = unwrapped_[k][body], u1 = unwrapped_[k + 1][body];
    if (u0 == u1) return;
    const double lo = std::min(u0, u1), hi = std::max(u0, u1);
    const bool forward = u1 > u0;
    const double base = std::floor(lo / 360) * 360;
    for (double turn = base; turn <= hi; turn += 360) {
      auto first = std::lower_bound(targets.begin(), targets.end(), lo - turn,
                                    [](const Target& t, double v) { return t.longitude < v; });
      for (auto it = first; it != targets.end() && it->longitude + turn <= hi; ++it) {
        const double u = it->longitude + turn;
        if (forward ? u == lo : u == hi) continue;
        Refine(body, k, *it, u, from, to);
      }
    }
  }

  void Refine(int body, std::size_t k, const Target& target, double u, std::int64_t from, std::int64_t to) {
    const Cubic cubic = CubicOf(body, k);
    const double s = BisectUnit([&](double x) { return x <= 0 ? unwrapped_[k][body] - u
                                                       : x >= 1 ? unwrapped_[k + 1][body] - u
                                                                : cubic.At(x) - u; });
    auto f = [&](std::int64_t m) { return Wrap180(ephemeris_.Of(body, m) - target.longitude); };
    std::int64_t minute = PinToMinute(f, times_[k], s);
    if (minute < from || minute >= to) return;
    const Longitudes& at = ephemeris_.At(minute);
    TransitEvent e;
    e.kind = target.kind;
    e.body = body;
    e.natal_point = target.natal_point;
    e.aspect = target.aspect;
    e.longitude = at[body];
    e.retrograde = cubic.Slope(s) < 0;
    const bool forward = unwrapped_[k + 1][body] > unwrapped_[k][body];
    const int entered = forward ? target.index : (target.index + 11) % 12;
    e.sign = target.kind == TransitEventKind::SignIngress ? entered : 0;
    e.house = target.kind == TransitEventKind::HouseIngress ? entered : 0;
    Emit(e, minute);
  }

  // The whole minute nearest the sign change of f that the cubic places at
  // start + s steps: checked on the position service itself, and found by
  // bisection over the interval where the guess does not bracket it.
  template <class F>
  std::int64_t PinToMinute(F f, std::int64_t start, double s) {
    const double exact = static_cast<double>(start) + s * kStepMinutes;
    std::int64_t lo = static_cast<std::int64_t>(std::floor(exact));
    std::int64_t hi = lo + 1;
    double f_lo = f(lo), f_hi = f(hi);
    if ((f_lo < 0) == (f_hi < 0) && f_lo != 0 && f_hi != 0) {
      lo = start;
      hi = start + kStepMinutes;
      f_lo = f(lo);
      f_hi = f(hi);
      while (hi - lo > 1) {
        const std::int64_t mid = (lo + hi) / 2;
        const double f_mid = f(mid);
        if ((f_mid < 0) == (f_lo < 0)) {
          lo = mid;
          f_lo = f_mid;
        } else {
          hi = mid;
          f_hi = f_mid;
        }
      }
    }
    return std::fabs(f_lo) <= std::fabs(f_hi) ? lo : hi;
  }

  // A station lies where the speed (the change over the neighbouring
  // samples) changes sign.
  void FindStation(int body, std::size_t k, std::int64_t from, std::int64_t to) {
    const double v0 = unwrapped_[k + 1][body] - unwrapped_[k - 1][body];
    const double v1 = unwrapped_[k + 2][body] - unwrapped_[k][body];
    if ((v0 < 0) == (v1 < 0)) return;
    // The speed changes sign between the midpoints k and k + 1 of those
    // baselines; the cubic's slope places it.
    const Cubic cubic = CubicOf(body, k);
    if ((cubic.Slope(0) < 0) == (cubic.Slope(1) < 0)) return;  // belongs to a neighbour
    const double s = BisectUnit([&](double x) { return cubic.Slope(x); });
    auto speed = [&](std::int64_t m) {
      return Wrap180(ephemeris_.Of(body, m + kSpeedHalfMinutes) - ephemeris_.Of(body, m - kSpeedHalfMinutes));
    };
    const std::int64_t minute = PinToMinute(speed, times_[k], s);
    if (minute < from || minute >= to) return;
    TransitEvent e;
    e.kind = TransitEventKind::Station;
    e.body = body;
    e.longitude = ephemeris_.Of(body, minute);
    e.retrograde = v1 < 0;  // the motion it turns to
    Emit(e, minute);
  }

  void Emit(TransitEvent e, std::int64_t minute) {
    e.moment = DateTime().AddSeconds((minute + zone_shift_) * 60);
    events_.push_back(e);
  }

  const TransitSearchRequest& r_;
  const std::int64_t zone_shift_;  // minutes from UTC+8 to the request's zone
  MinuteEphemeris ephemeris_;
  std::vector<std::int64_t> times_;
  std::vector<Longitudes> unwrapped_;
  std::vector<TransitEvent> events_;
};

}  // namespace

Status CheckTransitSpan(const DateTime& first, const DateTime& last) {
  const DateTimeParts a = first.Parts(), b = last.Parts();
  if (a.year < 1800 || b.year > 2200) return Status::Error(kTransitSpanYears);
  if (last < first) return Status::Error(kTransitSpanBackwards);
  // Twenty civil years on from the first day (29 February lands on 1 March).
  auto limit = DateTime::FromParts(a.year + 20, a.month, a.day);
  if (!limit) limit = DateTime::FromParts(a.year + 20, 3, 1);
  if (!(last < *limit)) return Status::Error(kTransitSpanTooLong);
  return Status::Ok();
}

double AspectAngle(AspectKind kind) {
  static constexpr double kAngles[5] = {0, 60, 90, 120, 180};
  return kind < 5 ? kAngles[kind] : 0;
}

std::vector<TransitEvent> SearchTransits(const TransitSearchRequest& request) {
  return Search(request).Run();
}

}  // namespace chengyao
