#include "astro/Class_earth.h"

#include "astro/Class_vc.h"

namespace chengyao {

SphericalVector astro_earth::EarthPosition(long double jd) {
  const RectVector barycentre = ToRect(barycentre_.Evaluate(elements_, jd));
  // The lunar theory is referred to the equinox of date; the barycentre to J2000.
  EpochPosition moon{jd, moon_.MoonPosition(jd)};
  const RectVector moon_j2000 = ToRect(coord_->PrecessToJ2000(moon));
  return ToSpherical(Subtract(barycentre, Divide(moon_j2000, kEarthMoonMassRatioPlusOne)));
}

}  // namespace chengyao
