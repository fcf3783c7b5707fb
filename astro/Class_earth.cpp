/*
 * Places the Earth by subtracting the Moon's share from the Earth-Moon barycentre; both series
 * read one set of mean elements, so those formed for the barycentre serve the Moon at the same jd.
 */
#include "astro/Class_earth.h"

#include <algorithm>

#include "astro/SeriesTables.h"
#include "astro/Class_vc.h"

namespace chengyao {

astro_earth::astro_earth(astro_coord& coord) : coord_(&coord), moon_(elements_) {
  int harmonics[kMeanElementCount] = {};
  for (std::span<const std::int32_t> terms :
       {kBarycentreTable.arguments, kMoonLongitudeRadiusTable.arguments,
        kMoonLatitudeTable.arguments}) {
    const TermListShape shape = DescribeTermList(terms);
    // Each element needs the largest multiple found in the three tables, or a series would read an
    // angle that was not formed. Term lists number arguments from 1, hence m − 1.
    for (int m = 1; m <= kMeanElementCount; ++m) {
      harmonics[m - 1] = std::max(harmonics[m - 1], shape.max_multiple[m]);
    }
  }
  elements_.SetHarmonics(harmonics);
}

RectVector astro_earth::EarthRect(long double jd) {
  const RectVector barycentre = ToRect(barycentre_.Evaluate(elements_, jd));
  // The lunar theory is referred to the equinox of date; the barycentre to J2000.
  const RectVector moon_of_date = ToRect(moon_.MoonPosition(jd));
  const RectVector moon_j2000 = ApplyInverse(coord_->PrecessionMatrix(jd), moon_of_date);
  return Subtract(barycentre, Divide(moon_j2000, kEarthMoonMassRatioPlusOne));
}

SphericalVector astro_earth::EarthPosition(long double jd) { return ToSpherical(EarthRect(jd)); }

}  // namespace chengyao
