// Frame changes: precession between the equinox of J2000.0 and that of a
// date (by rotating the ecliptic: node W and inclination i of the moving
// ecliptic plus the general precession pA), the mean obliquity of the
// ecliptic (Williams 1994), the IAU 1980 nutation and the rotations between
// ecliptic and equatorial coordinates.
//
// Positions travel as EpochPosition: an epoch (Julian day) and an ecliptic
// SphericalVector referred to the mean ecliptic and equinox of that epoch.
//
//   astro_coord coord;
//   EpochPosition p{2451545.0L, planet};
//   SphericalVector of_date = coord.PrecessToDate(p, jd);  // p.epoch is now jd
//   SphericalVector apparent = coord.Nutate(p);            // + Δψ in longitude
//
// astro_coord keeps the precession angles and the nutation of the last date
// it was asked for; they depend on that date alone and are reused for every
// position of the same date.
#pragma once

#include <array>

#include "astro/Rotation.h"
#include "astro/Class_sph.h"

namespace chengyao {

struct EpochPosition {
  long double epoch = 2451545.0L;  // Julian day of the equinox and ecliptic
  SphericalVector position;        // longitude, latitude (rad), radius (AU or 1)
};

struct NutationAngles {
  double delta_psi = 0.0;  // nutation in longitude, radians
  double delta_eps = 0.0;  // nutation in obliquity, radians
};

// The five fundamental arguments l, l′, F, D, Ω of the nutation series at
// T Julian centuries from J2000, in arc seconds (before the conversion to radians).
std::array<long double, 5> NutationArgumentsArcSeconds(long double t);

// Rotations about the x axis by the obliquity eps (radians).
RectVector EclipticToEquatorial(const RectVector& v, double eps);
RectVector EquatorialToEcliptic(const RectVector& v, double eps);

class astro_coord {
 public:
  // direction +1: from the equinox of `date` to J2000; −1: from J2000 to the
  // equinox of `date`. A date of exactly 2451545.0 changes nothing.
  void Precess(EpochPosition& p, long double date, int direction);
  SphericalVector PrecessToJ2000(EpochPosition& p);
  SphericalVector PrecessToDate(EpochPosition& p, long double date);
  // The same precession from J2000 to the mean equinox of `date` as a rotation
  // of rectangular vectors (ApplyInverse goes back to J2000); identity at J2000.
  const RotationMatrix& PrecessionMatrix(long double date);

  double MeanObliquity(long double jd);   // ε₀, radians
  NutationAngles Nutation(long double jd);
  // (longitude + Δψ, latitude, radius) with the nutation of p.epoch.
  SphericalVector Nutate(const EpochPosition& p);
  // Right ascension, declination (rad) and radius with ε₀ of p.epoch.
  SphericalVector ToEquatorialMean(const EpochPosition& p);

  double last_mean_obliquity() const { return eps0_; }
  NutationAngles last_nutation() const { return nutation_; }
  // Forgets the cached precession angles and nutation.
  void Invalidate() {
    precession_valid_ = false;
    nutation_valid_ = false;
  }

 private:
  struct PrecessionAngles {
    double pa = 0.0;  // general precession in longitude, radians
    double w = 0.0;   // node of the moving ecliptic, radians
    double sin_i = 0.0, cos_i = 1.0;
    RotationMatrix to_date;  // Rz(W + pA) · Rx(i) · Rz(−W)
  };
  const PrecessionAngles& AnglesFor(long double date);

  PrecessionAngles precession_;
  RotationMatrix identity_;
  long double precession_date_ = 0.0L;
  bool precession_valid_ = false;
  NutationAngles nutation_;
  long double nutation_date_ = 0.0L;
  bool nutation_valid_ = false;
  double eps0_ = 0.0;
  // sin/cos of k × argument, k = 1 … 8, for l, l′, F, D, Ω.
  double nutation_sines_[5][8] = {};
  double nutation_cosines_[5][8] = {};
};

}  // namespace chengyao
