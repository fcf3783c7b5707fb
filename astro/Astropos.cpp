/*
 * Turns a civil UTC+8 moment into two time counts and reads positions back in degrees. FixMoment
 * sets both counts; the engine then runs on julian_day_ and keeps its results, which ReadSlot
 * converts for the Sun, Moon and planet getters. The lunar nodes bypass the engine and come from
 * day_number_ alone, so they follow the new moment after either setter.
 */
#include "astro/Astropos.h"

#include <cmath>

#include "astro/Astromath.h"
#include "astro/Class_at.h"
#include "astro/Class_solar.h"

namespace chengyao {
namespace {

// Index of GetPlanet → body slot of the engine.
constexpr int kPlanetSlots[8] = {kMercurySlot, kVenusSlot,  kMarsSlot,    kJupiterSlot,
                                 kSaturnSlot,  kUranusSlot, kNeptuneSlot, kPlutoSlot};

// Not exactly one third: the value the node formula has always used.
constexpr double kDayNumberShift = 0.333333333;
constexpr double kNodeDegreesPerDay = 0.052953924;
constexpr double kNodeAt1900 = 259.06;

}  // namespace

// Whole turns are added or taken off one at a time, so −30 becomes 330 and 725 becomes 5.
double LongitudeDegrees(double radians) {
  double degrees = radians * 180.0 / kPi;
  // A non-finite value would never leave the loops below.
  if (!std::isfinite(degrees)) return degrees;
  while (degrees < 0.0) degrees += 360.0;
  while (degrees > 360.0) degrees -= 360.0;
  return degrees;
}

double LatitudeDegrees(double radians) { return radians * 180.0 / kPi; }

MAstroPos::MAstroPos() : engine_(std::make_unique<astro_solarsys>()) {}

// Defined here, where astro_solarsys is a complete type: the header only forward-declares it, and
// unique_ptr cannot delete an incomplete type.
MAstroPos::~MAstroPos() = default;

void MAstroPos::SetMoment(const CivilMoment& moment) {
  FixMoment(moment);
  engine_->Run(julian_day_);
}

void MAstroPos::SetMomentForSun(const CivilMoment& moment) {
  FixMoment(moment);
  engine_->RunSun(julian_day_);
}

// An hour of 3 goes to JulianDay as −5 and lands on the previous day without any change to the
// date fields.
void MAstroPos::FixMoment(const CivilMoment& moment) {
  day_number_ = DayNumber(moment.year, moment.month, moment.day, moment.hour, moment.minute) -
                kDayNumberShift;
  // UTC+8 to UT by lowering the hour; JulianDay takes a negative hour as it is.
  julian_day_ = JulianDay(static_cast<std::int16_t>(moment.year),
                          static_cast<std::int16_t>(moment.month),
                          static_cast<std::int16_t>(moment.day),
                          static_cast<std::int16_t>(moment.hour - 8),
                          static_cast<std::int16_t>(moment.minute), 0.0f);
}

void MAstroPos::ReadSlot(int slot, double& longitude, double& latitude) const {
  const SphericalVector& place = engine_->Apparent(slot);
  longitude = LongitudeDegrees(place.longitude);
  latitude = LatitudeDegrees(place.latitude);
}

void MAstroPos::GetSun(double& longitude, double& latitude) const {
  ReadSlot(kSunSlot, longitude, latitude);
}

void MAstroPos::GetMoon(double& longitude, double& latitude) const {
  ReadSlot(kMoonSlot, longitude, latitude);
}

void MAstroPos::GetPlanet(std::uint8_t index, double& longitude, double& latitude) const {
  if (index >= 8) {
    longitude = 0.0;
    latitude = 0.0;
    return;
  }
  ReadSlot(kPlanetSlots[index], longitude, latitude);
}

void MAstroPos::GetLunarNodes(double& first, double& second, bool north_first) const {
  const double n1900 = DayNumber(1900, 1, 1, 0, 0);
  // Whole days: the mean node moves in daily steps.
  const double days = std::trunc(day_number_ - n1900 + 1.0);
  // The node runs backwards, so its motion is subtracted. For 10000 days a is 529.53924, reduced
  // to 169.53924, which gives an ascending node of 89.52076 and a descending one of 269.52076.
  const double a = days * kNodeDegreesPerDay;
  double ascending = kNodeAt1900 - (a - 360.0 * std::floor(a / 360.0));
  if (ascending < 0.0) ascending += 360.0;
  const double descending = (ascending + 180.0) - 360.0 * std::floor((ascending + 180.0) / 360.0);
  first = north_first ? ascending : descending;
  second = north_first ? descending : ascending;
}

}  // namespace chengyao
