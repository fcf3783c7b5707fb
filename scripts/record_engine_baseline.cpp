// Records the apparent places that MAstroPos gives for a fixed spread of
// moments over 1900-2050, as the baseline that astro/tests/baseline_test.cpp
// holds later versions of the engine to. Record it again only when a change
// of results is intended, and say so in the commit.
//
//   cmake --build build --target record_engine_baseline
//   build/bin/record_engine_baseline > astro/tests/data/engine_baseline.txt
#include <cstdint>
#include <cstdio>

#include "astro/Astropos.h"

int main() {
  constexpr int kMoments = 400;
  std::uint32_t state = 20240611u;
  auto next = [&state](std::uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::int32_t>((state >> 8) % range);
  };
  std::printf("# Apparent places from MAstroPos, degrees, %%.17g.\n");
  std::printf("# year month day hour minute (UTC+8), then longitude and latitude of\n");
  std::printf("# Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto.\n");
  chengyao::MAstroPos pos;
  for (int i = 0; i < kMoments; ++i) {
    // Even steps over the 151 years, a pseudo-random day and time in each step.
    const chengyao::CivilMoment m{1900 + (i * 151) / kMoments, 1 + next(12), 1 + next(28),
                                  next(24), next(60)};
    pos.SetMoment(m);
    double lon[10], lat[10];
    pos.GetSun(lon[0], lat[0]);
    pos.GetMoon(lon[1], lat[1]);
    for (std::uint8_t p = 0; p < 8; ++p) pos.GetPlanet(p, lon[2 + p], lat[2 + p]);
    std::printf("%d %d %d %d %d", m.year, m.month, m.day, m.hour, m.minute);
    for (int b = 0; b < 10; ++b) std::printf(" %.17g %.17g", lon[b], lat[b]);
    std::printf("\n");
  }
  return 0;
}
