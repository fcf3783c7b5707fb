/*
 * Turns the clock time of a birth into standard, local mean and true solar time, and finds which
 * chart values would change if that time were a few minutes off. ApplyDaylightSaving comes before
 * the chart: it converts the entered date to a Gregorian clock, looks up the zone's rules and may
 * write the corrected time back into the record. ReportBirthTime then combines that decision with
 * the charted engine, and the text functions format its result. ScanTimeSensitivity works on the
 * same engine, recomputing its chart at shifted times and finally at the birth's own.
 */
#include "chart/BirthTime.h"

#include <date/tz.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "astro/Astromath.h"
#include "astro/Class_coord.h"
#include "astro/Class_solar.h"
#include "calendar/Sexagenary.h"
#include "calendar/Yidate.h"
#include "chart/Houses.h"
#include "chart/Moments.h"
#include "chart/Zhanxing.h"
#include "places/ProvinceNames.h"

namespace chengyao {
namespace {

// Degrees in one radian: multiplying gives degrees, dividing gives radians.
constexpr double kDegrees = 180 / std::numbers::pi;

// Whole seconds since 1970-01-01 of a civil date-time, the date library's axis.
date::local_seconds ToLocalSeconds(const DateTime& t) {
  // Subtracting DateTime's own count for 1970-01-01 makes the result independent of where that
  // count starts.
  static const std::int64_t kUnixEpoch = DateTime::FromParts(1970, 1, 1)->seconds();
  return date::local_seconds{std::chrono::seconds{t.seconds() - kUnixEpoch}};
}

// Daylight minutes of a period: its offset less the standard offset of the
// nearest period before it without daylight saving. (Built over the system's
// tzdata, the date library marks daylight time with `save` but cannot say
// its size.)
int SaveMinutes(const date::time_zone& zone, const date::sys_info& info) {
  // Summer time in China in 1986 shows the method: the offset is 9 hours, the period before it has
  // 8, and the difference is 60 minutes.
  if (info.save == std::chrono::minutes{0}) return 0;
  date::sys_info earlier = info;
  for (int step = 0; step < 16 && earlier.save != std::chrono::minutes{0}; ++step) {
    // A period includes its begin, so one second earlier falls in the period before it. Several
    // daylight periods in a row are walked through until one with standard time turns up.
    earlier = zone.get_info(earlier.begin - std::chrono::seconds{1});
  }
  // With no standard period within 16 steps there is nothing to subtract, and the usual hour is
  // assumed.
  if (earlier.save != std::chrono::minutes{0}) return 60;
  return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(info.offset - earlier.offset).count());
}

// Gives the birth's clock time in the Gregorian calendar and leaves the record unchanged. A failed
// lunar conversion passes its message on, and a date that does not exist yields kNoSuchDateError.
Result<DateTime> GregorianClock(const BirthRecord& birth) {
  // LunarDate merely carries the five numbers here; for a birth that is not lunar they are
  // Gregorian from the start.
  LunarDate entered{birth.year, birth.month, birth.day, birth.hour, birth.minute};
  if (birth.lunar) {
    Result<LunarDate> solar = CYiDate().LunarToSolar(entered, birth.leapMonth != 0);
    if (!solar) return Result<DateTime>::Error(solar.message());
    entered = *solar;
  }
  std::optional<DateTime> clock = ToDateTime(entered);
  if (!clock) return Result<DateTime>::Error(kNoSuchDateError);
  return *clock;
}

// The clock is Gregorian, so both lunar marks must be cleared with it. Left set, the next
// conversion would read the new date as a lunar one.
void SetClock(BirthRecord& birth, const DateTime& clock) {
  const DateTimeParts p = clock.Parts();
  birth.year = static_cast<std::int16_t>(p.year);
  birth.month = static_cast<std::int16_t>(p.month);
  birth.day = static_cast<std::int16_t>(p.day);
  birth.hour = static_cast<std::int16_t>(p.hour);
  birth.minute = static_cast<std::int16_t>(p.minute);
  birth.lunar = 0;
  birth.leapMonth = 0;
}

}  // namespace

std::string TzZoneOfProvince(int province_index) {
  // An index outside the table skips the lookup and falls through to Asia/Shanghai, as do all
  // names other than the three below.
  if (province_index >= 0 && province_index < kProvinceCount) {
    const std::string_view name = ProvinceNames[province_index];
    if (name == "台湾省") return "Asia/Taipei";
    if (name == "香港") return "Asia/Hong_Kong";
    if (name == "澳门") return "Asia/Macau";
  }
  return "Asia/Shanghai";
}

Result<DaylightSavingCheck> CheckDaylightSaving(const std::string& zone_name, const DateTime& clock) {
  // The last zone a thread looked up: a batch of births asks for few zones,
  // and finding one by name searches the whole database.
  thread_local std::string last_name;
  thread_local const date::time_zone* last_zone = nullptr;
  const date::time_zone* zone = last_zone;
  if (zone == nullptr || zone_name != last_name) {
    try {
      // locate_zone throws for an unknown name. The remembered name and zone are replaced only
      // after it succeeds, so a failure leaves the earlier pair matching.
      zone = date::locate_zone(zone_name);
    } catch (const std::exception&) {
      return Result<DaylightSavingCheck>::Error("时区数据库中没有 " + zone_name);
    }
    last_name = zone_name;
    last_zone = zone;
  }
  const date::local_info info = zone->get_info(ToLocalSeconds(clock));
  DaylightSavingCheck check;
  check.zone_name = zone_name;
  check.abbreviation = info.first.abbrev;
  if (info.result == date::local_info::nonexistent) {
    // Taken as standard time: the clock never showed it.
    check.kind = ClockTimeKind::Skipped;
  } else {
    // Of a repeated time the first reading is the daylight one, before the
    // clock went back.
    check.kind = info.result == date::local_info::ambiguous ? ClockTimeKind::Repeated : ClockTimeKind::Unique;
    check.save_minutes = SaveMinutes(*zone, info.first);
    check.in_force = info.first.save != std::chrono::minutes{0};
  }
  // With 60 minutes of daylight time a clock reading of 08:30 becomes 07:30 standard time.
  check.standard_time = clock.AddSeconds(-60LL * check.save_minutes);
  return check;
}

// An empty result means that no daylight time was in force. DaylightSavingLine relies on this to
// put its own wording there.
std::string DescribeDaylightSaving(const DaylightSavingCheck& check) {
  switch (check.kind) {
    case ClockTimeKind::Skipped:
      return "该时刻在夏令时开始时被跳过（时钟拨快），钟面上不曾出现，按标准时间计算";
    case ClockTimeKind::Repeated:
      return "该时刻在夏令时结束时出现两次，按第一次（夏令时）计算，标准时间为 " + check.standard_time.ShortDateMinute();
    case ClockTimeKind::Unique:
      break;
  }
  if (!check.in_force) return "";
  return "出生时正实行夏令时，标准时间为 " + check.standard_time.ShortDateMinute();
}

// Call it once for each record: a second call would take the corrected time for a clock reading
// and could subtract the hour again. The record is written last, so an error leaves it as it was.
// A corrected lunar birth comes back as a Gregorian one.
Result<DaylightSavingDecision> ApplyDaylightSaving(BirthRecord& birth, DstMode mode) {
  Result<DateTime> clock = GregorianClock(birth);
  if (!clock) return Result<DaylightSavingDecision>::Error(clock.message());
  Result<DaylightSavingCheck> check = CheckDaylightSaving(TzZoneOfProvince(birth.province), *clock);
  if (!check) return Result<DaylightSavingDecision>::Error(check.message());
  DaylightSavingDecision decision;
  decision.check = *check;
  if (mode == DstMode::Auto && check->in_force) decision.applied_minutes = check->save_minutes;
  // On subtracts even when the zone had no daylight time at that moment, and then takes 60
  // minutes. Auto subtracts only what was really in force.
  if (mode == DstMode::On) decision.applied_minutes = check->in_force ? check->save_minutes : 60;
  decision.applied = decision.applied_minutes != 0;
  if (decision.applied) SetClock(birth, clock->AddSeconds(-60LL * decision.applied_minutes));
  return decision;
}

// Returns apparent minus mean solar time in minutes for the moment pos is already set to. It
// compares the Sun's mean longitude with its right ascension.
double EquationOfTimeMinutes(const MAstroPos& pos) {
  double lambda = 0, beta = 0;
  pos.GetSun(lambda, beta);
  const long double jd = pos.julian_day();
  const NutationAngles nutation = pos.engine().last_nutation();
  const double eps = astro_coord().MeanObliquity(jd) + nutation.delta_eps;
  const double l = lambda / kDegrees, b = beta / kDegrees;
  // Right ascension from ecliptic longitude and latitude. The usual numerator and denominator are
  // both divided by cos b, which is positive, so atan2 still finds the right quadrant.
  double alpha = std::atan2(std::sin(l) * std::cos(eps) - std::tan(b) * std::sin(eps), std::cos(l)) * kDegrees;
  // The Sun's mean longitude (Meeus 28.2), τ in Julian millennia from J2000.
  const double tau = static_cast<double>(JulianMillennia(jd));
  double mean = 280.4664567 +
                tau * (360007.6982779 + tau * (0.03032028 + tau * (1.0 / 49931 - tau * (1.0 / 15300 + tau / 2e6))));
  // The mean longitude runs through many turns while alpha stays within one, so the difference
  // must be folded: 359° becomes -1°. A degree is 4 minutes of time, which makes that -4 minutes.
  return Wrap180(mean - 0.0057183 - alpha + nutation.delta_psi * kDegrees * std::cos(eps)) * 4;
}

SolarTime ComputeSolarTime(MAstroPos& pos, const DateTime& standard_time, int zone_hours, double longitude) {
  // The moment is handed over as a UTC+8 clock time: 12:00 in zone 9 is set as 11:00.
  pos.SetMomentForSun(ToCivilMoment(standard_time.AddHours(8 - zone_hours)));
  return SolarTimeAt(pos, standard_time, zone_hours, longitude);
}

// pos must already be set to the same moment as standard_time, since nothing here checks it.
// ComputeSolarTime sets it first.
SolarTime SolarTimeAt(const MAstroPos& pos, const DateTime& standard_time, int zone_hours, double longitude) {
  SolarTime out;
  out.standard_time = standard_time;
  // Four minutes for each degree from the zone's meridian. At 116.4° in zone 8 this is (116.4 -
  // 120) * 4 = -14.4 minutes, or -864 seconds.
  out.longitude_minutes = (longitude - 15.0 * zone_hours) * 4;
  out.equation_of_time_minutes = EquationOfTimeMinutes(pos);
  out.local_mean_time = standard_time.AddSeconds(std::llround(out.longitude_minutes * 60));
  // The sum is rounded once, so the rounding of the mean time does not add to the error.
  out.true_solar_time = standard_time.AddSeconds(std::llround((out.longitude_minutes + out.equation_of_time_minutes) * 60));
  return out;
}

namespace {

// The values a few minutes can change, in a fixed order.
struct SensitiveState {
  int ascendant_sign, midheaven_sign, moon_sign;
  std::array<int, kBodyCount> house;
  int hour_pillar, day_pillar;
  bool housesAvailable;
};

SensitiveState StateOf(const MZhanXingEx& engine) {
  const ChartRecord& c = engine.chart();
  SensitiveState s{c.ascendant.sign, c.midheaven.sign, c.bodies[1].sign, {}, engine.pillars().hour,
                   engine.pillars().day, c.HousesAvailable()};
  for (int i = 0; i < kBodyCount; ++i) s.house[i] = c.bodies[i].house;
  return s;
}

// Item k of the state: 0..2 signs, 3..14 houses, 15 hour and 16 day pillar.
constexpr int kItemCount = 3 + kBodyCount + 2;
// Houses read as -1 when the chart has none, and the scan uses that to drop such changes. The
// numbering must stay in step with ChangeOf.
int ItemValue(const SensitiveState& s, int k) {
  if (k == 0) return s.ascendant_sign;
  if (k == 1) return s.midheaven_sign;
  if (k == 2) return s.moon_sign;
  if (k < 3 + kBodyCount) return s.housesAvailable ? s.house[k - 3] : -1;
  return k == 3 + kBodyCount ? s.hour_pillar : s.day_pillar;
}

SensitivityChange ChangeOf(int k, int before, int after) {
  SensitivityChange c;
  c.before = before;
  c.after = after;
  if (k == 0) c.item = SensitiveItem::AscendantSign;
  if (k == 1) c.item = SensitiveItem::MidheavenSign;
  if (k == 2) c.item = SensitiveItem::MoonSign;
  if (k >= 3 && k < 3 + kBodyCount) {
    c.item = SensitiveItem::BodyHouse;
    c.body = k - 3;
  }
  if (k == 3 + kBodyCount) c.item = SensitiveItem::HourPillar;
  if (k == 4 + kBodyCount) c.item = SensitiveItem::DayPillar;
  return c;
}

// The scan compares only the ends of a step, so a value that changes and returns within four
// minutes goes unnoticed.
constexpr int kScanStepMinutes = 4;

}  // namespace

// Lists the changes from window_minutes before the birth to window_minutes after it, in order of
// time. Each step's ends are compared first, and only items that differ are searched to the
// minute, which saves chart computations. The engine's chart is overwritten on the way.
Result<std::vector<SensitivityChange>> ScanTimeSensitivity(MZhanXingEx& engine, const BirthRecord& birth,
                                                           int window_minutes) {
  using R = Result<std::vector<SensitivityChange>>;
  Result<DateTime> clock = GregorianClock(birth);
  if (!clock) return R::Error(clock.message());
  BirthRecord shifted = birth;
  auto state_at = [&](int offset, SensitiveState& out) {
    // Offsets are counted from the original clock and not from the previous shift, so they do not
    // add up from call to call.
    SetClock(shifted, clock->AddSeconds(60LL * offset));
    if (!engine.ComputeChart(shifted)) return false;
    out = StateOf(engine);
    return true;
  };
  std::vector<SensitivityChange> changes;
  SensitiveState previous{};
  // A negative window counts as 0, and then the loop does not run and the list is empty.
  const int window = std::max(0, window_minutes);
  if (!state_at(-window, previous)) return R::Error(engine.ErrorMessage());
  for (int start = -window; start < window; start += kScanStepMinutes) {
    // The last step is cut short at the window's end: a window of 5 is sampled at -5, -1, 3 and 5.
    const int end = std::min(start + kScanStepMinutes, window);
    SensitiveState next{};
    if (!state_at(end, next)) return R::Error(engine.ErrorMessage());
    for (int k = 0; k < kItemCount; ++k) {
      const int before = ItemValue(previous, k);
      if (ItemValue(next, k) == before) continue;
      // The first minute after `start` with another value.
      int lo = start, hi = end;
      SensitiveState probe{};
      // The minute lo keeps the old value and hi has another one throughout. For a change at
      // minute 3 between 0 and 4, mid 2 moves lo to 2, mid 3 moves hi to 3, and the loop ends with
      // hi = 3.
      while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (!state_at(mid, probe)) return R::Error(engine.ErrorMessage());
        (ItemValue(probe, k) == before ? lo : hi) = mid;
      }
      // The last probe may have been on the lo side, and the value at hi can differ from the one
      // at the end of the step, so hi is computed afresh.
      if (!state_at(hi, probe)) return R::Error(engine.ErrorMessage());
      SensitivityChange c = ChangeOf(k, before, ItemValue(probe, k));
      c.offset_minutes = hi;
      c.moment = clock->AddSeconds(60LL * hi);
      if (before >= 0 && c.after >= 0) changes.push_back(c);
    }
    previous = next;
  }
  // Within a step the changes are found in item order, not by time. The stable sort keeps that
  // item order for changes in the same minute.
  std::stable_sort(changes.begin(), changes.end(),
                   [](const SensitivityChange& a, const SensitivityChange& b) { return a.offset_minutes < b.offset_minutes; });
  // Leave the engine with the birth's own chart.
  if (!engine.ComputeChart(birth)) return R::Error(engine.ErrorMessage());
  return changes;
}

// "+3.7分", "-14.4分": to a tenth, with the decimal point whatever the locale.
std::string SignedMinutes(double minutes) {
  // The sign is chosen after rounding: -0.04 gives 0 tenths and prints as "+0.0分", never as a
  // negative zero.
  const long tenths = std::lround(std::fabs(minutes) * 10);
  return std::string(minutes < 0 && tenths != 0 ? "-" : "+") + std::to_string(tenths / 10) + "." +
         std::to_string(tenths % 10) + "分";
}

std::string SensitivityValueName(const SensitivityChange& c, int value) {
  if (c.item == SensitiveItem::HourPillar || c.item == SensitiveItem::DayPillar) return SexagenaryName(value);
  // Houses are stored from 0 and printed from 1, so 0 reads 第1宫.
  if (c.item == SensitiveItem::BodyHouse) return "第" + std::to_string(value + 1) + "宫";
  return SignNames[value];
}

BirthTimeReport ReportBirthTime(const MZhanXingEx& engine, const DaylightSavingDecision& dst) {
  // After a correction the engine was charted at standard time already. Otherwise the check
  // supplies it, which differs from the engine's time when daylight saving was in force but not
  // applied.
  const DateTime standard = dst.applied ? engine.LocalMoment() : dst.check.standard_time;
  // The engine's copy: the zone in hours, an unknown place already at 120°E.
  const int zone = engine.birth().zone;
  const double longitude = engine.birth().longitude;
  // Charted at standard time, the engine's position service already holds
  // the moment: the Sun need not be computed twice.
  if (standard == engine.LocalMoment()) return BirthTimeReport{dst, SolarTimeAt(engine.position(), standard, zone, longitude)};
  // One scratch service a thread: setting one up costs more than the moment.
  static thread_local MAstroPos pos;
  return BirthTimeReport{dst, ComputeSolarTime(pos, standard, zone, longitude)};
}

std::string DaylightSavingLine(const BirthTimeReport& r) {
  const std::string dst = DescribeDaylightSaving(r.dst.check);
  return (dst.empty() ? std::string("未实行") : dst) + (r.dst.applied ? "（已校正）" : "") + "  [" +
         r.dst.check.zone_name + "]";
}

std::array<std::string, 3> SolarTimeLines(const BirthTimeReport& r) {
  return {"标准时间: " + r.solar.standard_time.ShortDateMinute(),
          "地方平太阳时: " + r.solar.local_mean_time.ShortDateMinute() + " (" + SignedMinutes(r.solar.longitude_minutes) + ")",
          "真太阳时: " + r.solar.true_solar_time.ShortDateMinute() + " (时差" +
              SignedMinutes(r.solar.equation_of_time_minutes) + ")"};
}

std::string SensitiveItemName(const SensitivityChange& change) {
  switch (change.item) {
    case SensitiveItem::AscendantSign:
      return "上升星座";
    case SensitiveItem::MidheavenSign:
      return "天顶星座";
    case SensitiveItem::MoonSign:
      return "月亮星座";
    case SensitiveItem::BodyHouse:
      // The body index is filled in by ChangeOf for house changes only, so it is read in this case
      // alone.
      return std::string(BodyNames[change.body]) + "宫位";
    case SensitiveItem::HourPillar:
      return "时柱";
    case SensitiveItem::DayPillar:
      return "日柱";
  }
  return "";
}

}  // namespace chengyao
