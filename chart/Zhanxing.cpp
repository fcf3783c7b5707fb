/*
 * Runs a birth record through date checks, calendar conversion, body positions, angles, houses and
 * pillars, then draws the wheel and writes the interpretation. Each stage leaves its result in
 * members that later ones read, so the order matters: first the moments, then the settings, the
 * bodies, the cusps and last the pillars. Refusals set error_message_ and return false before
 * anything is drawn. A transit redraws the stored natal chart and adds a second set of bodies that
 * stays out of the chart record.
 */
#include "chart/Zhanxing.h"

#include <cmath>

#include "astro/Class_coord.h"
#include "astro/Class_solar.h"
#include "calendar/Yidate.h"
#include "chart/BirthTime.h"
#include "chart/ChartHeader.h"
#include "chart/HoverHints.h"
#include "chart/Interpretation.h"
#include "chart/Moments.h"
#include "chart/TransitDrawing.h"
#include "chart/WheelDrawing.h"
#include "places/TimeZones.h"

namespace chengyao {
namespace {

bool InChartYears(int year) { return year >= 1900 && year <= 2050; }

std::string DateText(const LunarDate& d) {
  return std::to_string(d.year) + "年" + std::to_string(d.month) + "月" + std::to_string(d.day) + "日";
}

}  // namespace

std::string ShiftedYearOutOfRangeError(DateShift shift, const LunarDate& shifted) {
  if (shift == DateShift::LunarToGregorian) {
    return "时间越界：这个农历日期是公历" + DateText(shifted) + "，公历年份须在1900-2050之间";
  }
  return "时间越界：23时起农历已算作次日（公历" + DateText(shifted) +
         "），超出1900-2050年；最晚可排2050年12月31日22时59分";
}

// The entered year decides the wording: 31 December 2050 at 23:10 becomes 1 January 2051, and as
// 2050 itself is allowed the message names the shifted date; an entered 2051 gets the plain year
// message.
bool MZhanXingEx::InChartYearsAfter(DateShift shift, const LunarDate& date) {
  if (InChartYears(date.year)) return true;
  error_message_ = InChartYears(birth_.year) ? ShiftedYearOutOfRangeError(shift, date) : kYearOutOfRangeError;
  return false;
}

MZhanXingEx::MZhanXingEx(ChartTextBox& text, ChartCanvas& canvas, std::string program_dir)
    : text_(text), canvas_(canvas), program_dir_(std::move(program_dir)) {}

// The text box is only borrowed and is cleared here, so it must outlive the engine.
MZhanXingEx::~MZhanXingEx() {
  pending_text_.clear();
  text_.Clear();
}

HouseInput MZhanXingEx::HouseInputs() const {
  return HouseInput{reference_moment_, chart_.bodies[kSun].longitude, birth_.longitude, birth_.latitude};
}

bool MZhanXingEx::SetMoments(const LunarDate& gregorian) {
  std::optional<DateTime> local = ToDateTime(gregorian);
  if (!local) {
    error_message_ = kNoSuchDateError;
    return false;
  }
  local_moment_ = *local;
  // Zone 8 adds nothing; 14:30 in zone -5 gains 13 hours and becomes 03:30 of the next day.
  reference_moment_ = local_moment_.AddHours(8 - birth_.zone);
  return true;
}

// The Chinese day begins at 23:00, so a birth in that hour takes the lunar
// date of the following day; the Gregorian member keeps the day entered.
bool MZhanXingEx::ConvertWorkingCopyToLunar() {
  CYiDate calendar;
  LunarDate working = gregorian_date_;
  if (working.hour == 23) calendar.NextSolarDay(working);
  if (!InChartYearsAfter(DateShift::ChineseDayAt23, working)) return false;
  // Overwrites the flag that came with the input: from here on it describes lunar_date_, so
  // LunarToSolar must have read the entered flag before this.
  birth_.leapMonth = calendar.SolarToLunar(working, lunar_date_) ? 1 : 0;
  return true;
}

bool MZhanXingEx::ResolveBirthMoment() {
  // No real longitude lies below -500, so such a value means no place was given, and 120 east, 30
  // north stands in for both coordinates.
  if (birth_.longitude < -500) {
    birth_.longitude = 120;
    birth_.latitude = 30;
  }
  error_message_.clear();
  CYiDate calendar;
  LunarDate entered{birth_.year, birth_.month, birth_.day, birth_.hour, birth_.minute};
  if (birth_.lunar) {
    Result<LunarDate> solar = calendar.LunarToSolar(entered, birth_.leapMonth != 0);
    if (!solar) {
      error_message_ = solar.message();
      return false;
    }
    gregorian_date_ = *solar;
    if (!InChartYearsAfter(DateShift::LunarToGregorian, gregorian_date_)) return false;
  } else {
    if (!calendar.IsValidSolarDate(entered)) {
      error_message_ = kNoSuchDateError;
      return false;
    }
    gregorian_date_ = entered;
  }
  return SetMoments(gregorian_date_) && ConvertWorkingCopyToLunar();
}

void MZhanXingEx::LoadSettings() {
  // Fixed settings win; otherwise the file is read again for each chart and transit, so an edit
  // takes effect at the next one.
  if (fixed_settings_) {
    settings_ = *fixed_settings_;
    return;
  }
  settings_ = LoadChartSettings(IniFile(ChartSettingsPath(program_dir_)));
}

// Needs the bodies' moment set: the solar-time option reads the Sun.
void MZhanXingEx::ComputePillars() {
  LunarDate day_moment = gregorian_date_;
  if (pillars_by_solar_time_ || settings_.pillars_by_solar_time) {
    // Four minutes of time per degree from the zone's meridian: 116.4 east in zone 8 gives (116.4
    // - 120) * 4 = -14.4 minutes before the equation of time is added. The sum is rounded to whole
    // seconds.
    const double minutes = (birth_.longitude - 15.0 * birth_.zone) * 4 + EquationOfTimeMinutes(astro_);
    day_moment = ToLunarDate(local_moment_.AddSeconds(std::llround(minutes * 60)));
  }
  pillars_ = ComputeFourPillars(ToLunarDate(reference_moment_), day_moment, true);
}

void MZhanXingEx::PlaceInHouse(ChartBody& body) const {
  HousePosition where = FindHouse(cusps_, body.longitude);
  body.house = where.house;
  body.degInHouse = where.degInHouse;
}

PreciseHouseInput MZhanXingEx::PreciseHouseInputs() const {
  const NutationAngles nutation = astro_.engine().last_nutation();
  // The position service's Julian day is the UTC+8 moment lowered by eight
  // hours, that is UT; no ΔT is applied anywhere in the program.
  return PreciseHouseInput{astro_.julian_day(), birth_.longitude, birth_.latitude, nutation.delta_psi,
                           nutation.delta_eps, astro_coord().MeanObliquity(astro_.julian_day())};
}

void MZhanXingEx::ComputeTraditionalAngles() {
  const HouseInput in = HouseInputs();
  ramc_ = ComputeRamc(in);
  bool ascendant_defined = false;
  chart_.ascendant.longitude = AscendantOfRamc(ramc_, in.geo_latitude, &ascendant_defined);
  chart_.midheaven.longitude = MidheavenOfRamc(ramc_);
  // Without a defined ascendant the houses get nullopt rather than the returned number, so
  // HousesOfRamc can tell the two cases apart.
  cusps_ = HousesOfRamc(ramc_, in.geo_latitude, chart_.midheaven.longitude,
                        ascendant_defined ? std::optional(chart_.ascendant.longitude) : std::nullopt);
}

void MZhanXingEx::ComputePreciseAnglesAndHouses() {
  const PreciseHouseInput in = PreciseHouseInputs();
  const PreciseAngles angles = ComputePreciseAngles(in);
  ramc_ = angles.ramc;
  chart_.ascendant.longitude = angles.ascendant;
  chart_.midheaven.longitude = angles.midheaven;
  cusps_ = ComputePreciseHouses(in, angles);
}

void MZhanXingEx::ComputeBodies() {
  astro_.SetMoment(ToCivilMoment(reference_moment_));
  // Set even when nothing is drawn, so a transit can follow a bare ComputeChart.
  mode_ = ChartMode::Natal;
  // The getters only read the last run, so all bodies come first; the
  // angles need the Sun's longitude.
  ReadBodies(chart_.bodies);
  precise_houses_ = force_precise_houses_ || settings_.precise_houses;
  if (precise_houses_) {
    ComputePreciseAnglesAndHouses();
  } else {
    ComputeTraditionalAngles();
  }
  SetSign(chart_.ascendant);
  SetSign(chart_.midheaven);
  chart_.cusps = cusps_.longitude;
  chart_.cusp_defined = cusps_.defined;
  // FindHouse reads cusps_, so placing has to wait until one of the two branches above has filled
  // it.
  PlaceInHouse(chart_.ascendant);
  PlaceInHouse(chart_.midheaven);
  for (ChartBody& body : chart_.bodies) PlaceInHouse(body);
}

void MZhanXingEx::DrawChart() {
  metrics_ = DrawWheelBase(canvas_, settings_, mode_);
  DrawZodiacRing(canvas_, metrics_, chart_, settings_);
  DrawNatalBodies(canvas_, metrics_, chart_);
  DrawHouseRing(canvas_, metrics_, chart_);
  HeaderData header{mode_, &birth_, gregorian_date_, lunar_date_, birth_.leapMonth != 0, pillars_, &chart_,
                    settings_.orb};
  DrawHeader(canvas_, metrics_, header);
}

void MZhanXingEx::WriteText() {
  InterpretationInput in{&chart_, lunar_date_.day, birth_.male != 0, birth_.bloodType, settings_.orb};
  WriteInterpretation(in, pending_text_);
  FlushText(text_, pending_text_);
}

bool MZhanXingEx::ComputeChart(const BirthRecord& birth) {
  birth_ = birth;
  FitBirthTexts(birth_);
  chart_ = ChartRecord{};
  birth_.zone = static_cast<std::int8_t>(ZoneHours(birth_.zone));
  if (!ResolveBirthMoment()) return false;
  // Settings must be in place before ComputeBodies, which picks the house rules from them, and
  // ComputePillars, which checks the solar-time switch.
  LoadSettings();
  ComputeBodies();
  ComputePillars();
  return true;
}

bool MZhanXingEx::ComputeNatal(const BirthRecord& birth) {
  if (!ComputeChart(birth)) return false;
  DrawChart();
  WriteText();
  return true;
}

void MZhanXingEx::ReadBodies(std::array<ChartBody, kBodyCount>& bodies) {
  astro_.GetSun(bodies[kSun].longitude, bodies[kSun].latitude);
  astro_.GetMoon(bodies[kMoon].longitude, bodies[kMoon].latitude);
  for (int i = 0; i < kPlanetCount; ++i) {
    // The service counts planets from 0, and their slots in the array follow on from kMercury
    // without a gap.
    ChartBody& planet = bodies[kMercury + i];
    astro_.GetPlanet(static_cast<std::uint8_t>(i), planet.longitude, planet.latitude);
  }
  astro_.GetLunarNodes(bodies[kAscendingNode].longitude, bodies[kDescendingNode].longitude, true);
  for (ChartBody& body : bodies) SetSign(body);
}

bool MZhanXingEx::ComputeTransit(const TransitMoment& when) {
  if (mode_ == ChartMode::None) {
    error_message_ = kNoNatalChartError;
    return false;
  }
  LunarDate date{when.year, when.month, when.day, when.hour, when.minute};
  std::optional<DateTime> local = ToDateTime(date);
  if (!CYiDate().IsValidSolarDate(date) || !local) {
    error_message_ = kNoSuchTransitDateError;
    return false;
  }
  const int zone = ZoneHours(when.zone);
  const DateTime moment = local->AddHours(8 - zone);
  // Both moments are on the UTC+8 scale, so births and transits from different zones compare
  // correctly; a transit at the very moment of birth is accepted.
  if (moment < reference_moment_) {
    error_message_ = kTransitBeforeBirthError;
    return false;
  }
  // The refusals all lie above this point, so a rejected date leaves the mode, settings and
  // picture as they were.
  error_message_.clear();
  LoadSettings();
  mode_ = ChartMode::Transit;
  DrawChart();

  int x = static_cast<int>(metrics_.cx + 0.28 * metrics_.W);
  int y = metrics_.cy + 15 * metrics_.ch;
  canvas_.SetFontName("宋体");
  canvas_.SetFontSize(9);
  canvas_.SetFontColor(kGreen);
  canvas_.TextOut(x, y, "流年盘(内圈):");
  y += metrics_.ch + 5;
  canvas_.TextOut(x, y, TransitDateLine(local->ShortDate(), when.hour, when.minute, zone));
  y += metrics_.ch + 5;

  // Moves astro_ from the birth to the transit moment. The bodies go into a local array, so chart_
  // stays natal for hover hints and further transits.
  astro_.SetMoment(ToCivilMoment(moment));
  std::array<ChartBody, kBodyCount> transit{};
  ReadBodies(transit);
  DrawTransitBodies(canvas_, metrics_, transit, chart_.ascendant.longitude, x, y);
  return true;
}

std::string MZhanXingEx::HoverText(int x, int y) const {
  if (mode_ == ChartMode::None) return kNoHint;
  // Qualified because the member of the same name hides the free function.
  return chengyao::HoverText(metrics_, chart_, x, y);
}

}  // namespace chengyao
