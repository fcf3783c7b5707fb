// The Earth: the Earth-Moon barycentre minus the Moon's share
// (1 / 82.300585 of the geocentric Moon), heliocentric, J2000 ecliptic.
//
// The Earth's object holds the mean elements and owns the one astro_moon of
// an engine, which reads the same elements.
//
//   astro_coord coord;
//   astro_earth earth(coord);
//   SphericalVector e = earth.EarthPosition(2451545.0L);  // lon, lat rad; radius AU
#pragma once

#include "astro/Class_coord.h"
#include "astro/Class_moon.h"
#include "astro/Class_planet.h"

namespace chengyao {

inline constexpr double kEarthMoonMassRatioPlusOne = 82.300585;

class astro_earth {
 public:
  // The element object forms only the multiples the barycentre and lunar
  // tables read (126 of the 18 × 31).
  explicit astro_earth(astro_coord& coord);
  astro_earth(const astro_earth&) = delete;
  astro_earth& operator=(const astro_earth&) = delete;

  SphericalVector EarthPosition(long double jd);
  // The same position in rectangular form (AU), as the reduction uses it.
  RectVector EarthRect(long double jd);

  astro_moon& moon() { return moon_; }
  astro_meanelements& elements() { return elements_; }

 private:
  astro_coord* coord_;
  astro_meanelements elements_;
  astro_barycentre barycentre_;
  astro_moon moon_;
};

}  // namespace chengyao
