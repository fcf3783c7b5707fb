// The 19 mean elements (planets, Moon, libration arguments, node) with their
// multiple angles, and the series of the Earth-Moon barycentre built on them.
//
// Element index (radians after reduction):
//   0 … 7  mean longitudes Mercury … Neptune   8  unused (no term refers to it)
//   9 D    10 F    11 l′    12 l    13 L (equinox of date)
//   14 … 16 libration arguments   17 Ω = L − F   18 node-related argument
// Series argument number m (1 … 19) means element m − 1.
//
//   astro_meanelements elements;
//   astro_barycentre barycentre;  // its table is compiled once a process
//   SphericalVector b = barycentre.Evaluate(elements, 2451545.0L);
//   // heliocentric, J2000 ecliptic: b.longitude rad, b.latitude rad, b.radius AU
#pragma once

#include "astro/Series.h"
#include "astro/SeriesProgram.h"
#include "astro/Class_sph.h"

namespace chengyao {

inline constexpr int kMeanElementCount = 19;

struct MeanElements {
  double element[kMeanElementCount] = {};  // radians
  long double earth_arcsec = 0.0L;  // element 2 in arc seconds
  long double f_arcsec = 0.0L;      // element 10 in arc seconds
  long double l_arcsec = 0.0L;      // element 13 in arc seconds
  // k = 1 … 31 for every element but 8, or up to the multiples asked for
  // with astro_meanelements::SetHarmonics.
  MultipleAngleTable<kMeanElementCount> angles;
};

class astro_meanelements {
 public:
  astro_meanelements();

  // Multiples k to form per element (0: none). By default 31 for every
  // element but 8; an owner whose series read fewer can ask for just those,
  // which leaves every value it reads as it was.
  void SetHarmonics(const int (&harmonics)[kMeanElementCount]);

  // Computes the elements for jd (Julian day). A repeated call for the same
  // jd reuses the values already formed; they depend on jd alone.
  const MeanElements& ComputeMeanElements(long double jd);
  const MeanElements& values() const { return values_; }
  // Forgets the last jd, so the next call computes afresh.
  void Invalidate() { valid_ = false; }

 private:
  MeanElements values_;
  int harmonics_[kMeanElementCount];
  long double jd_ = 0.0L;
  bool valid_ = false;
};

// The Earth-Moon barycentre series, compiled once: evaluating allocates nothing.
class astro_barycentre {
 public:
  astro_barycentre();
  // Heliocentric, mean ecliptic and equinox of J2000; elements are computed for jd.
  SphericalVector Evaluate(astro_meanelements& elements, long double jd);

 private:
  SeriesEvaluator series_;
};

// Earth-Moon barycentre, heliocentric, mean ecliptic and equinox of J2000
// (a one-off evaluation with a workspace of its own).
SphericalVector EvaluateBarycentreSeries(astro_meanelements& elements, long double jd);

}  // namespace chengyao
