// MAstroPos: the position service, the one door from the chart engine to the
// astronomy. Fix a moment with SetMoment, then read, in degrees, the apparent
// geocentric ecliptic longitude and latitude (true equinox, mean ecliptic of
// date) of the Sun, the Moon and Mercury … Pluto, and the mean lunar nodes.
//
//   MAstroPos pos;
//   pos.SetMoment(CivilMoment{2000, 1, 1, 20, 0});  // UTC+8; JD 2451545.0
//   double lon, lat;
//   pos.GetSun(lon, lat);         // lon in [0, 360], lat in degrees
//   pos.GetPlanet(3, lon, lat);   // index 0 … 7 = Mercury … Pluto (3 = Jupiter)
//   double north, south;
//   pos.GetLunarNodes(north, south, true);
//
// Time: the moment is civil time of UTC+8; the Julian day is formed with the
// hour lowered by 8 and used directly as dynamical time (no ΔT). Dates are
// not validated: an impossible date goes through the formulas as it stands.
// The getters must not be called before the first SetMoment.
#pragma once

#include <cstdint>
#include <memory>

namespace chengyao {

class astro_solarsys;

// Civil date and time of the fixed zone UTC+8. month 1..12, day 1..31,
// hour 0..23, minute 0..59; seconds are not carried.
struct CivilMoment {
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
  std::int32_t hour;
  std::int32_t minute;
};

// Engine longitude (radians) to degrees in [0, 360] (exactly 360 is kept).
double LongitudeDegrees(double radians);
// Engine latitude (radians) to degrees, not normalised.
double LatitudeDegrees(double radians);

class MAstroPos {
 public:
  MAstroPos();
  virtual ~MAstroPos();
  MAstroPos(const MAstroPos&) = delete;
  MAstroPos& operator=(const MAstroPos&) = delete;

  // Fixes the moment and runs the engine for its Julian day.
  void SetMoment(const CivilMoment& moment);
  // The same for the Sun alone (GetSun and the nutation), several times
  // faster: the other bodies are left as an earlier moment set them.
  void SetMomentForSun(const CivilMoment& moment);

  // Degrees: longitude in [0, 360], latitude unnormalised.
  void GetSun(double& longitude, double& latitude) const;
  void GetMoon(double& longitude, double& latitude) const;
  // index 0 … 7 = Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune,
  // Pluto; any other index gives (0.0, 0.0).
  void GetPlanet(std::uint8_t index, double& longitude, double& latitude) const;
  // Mean ascending and descending node longitudes (degrees, [0, 360)), in
  // that order when north_first is true, exchanged otherwise.
  void GetLunarNodes(double& first, double& second, bool north_first) const;

  // The day number (days, minus 0.333333333) and the Julian day of the last moment.
  double day_number() const { return day_number_; }
  long double julian_day() const { return julian_day_; }
  const astro_solarsys& engine() const { return *engine_; }

 private:
  void ReadSlot(int slot, double& longitude, double& latitude) const;
  void FixMoment(const CivilMoment& moment);

  double day_number_ = 0.0;
  long double julian_day_ = 0.0L;
  std::unique_ptr<astro_solarsys> engine_;
};

}  // namespace chengyao
