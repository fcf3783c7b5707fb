// The whole position service against the recorded places of an earlier,
// plainer version of the engine (scripts/record_engine_baseline.cpp), over
// 400 moments from 1900 to 2050 and all ten bodies. Speed work on the series
// and the frame changes must leave every place where it was, to far below
// anything a chart can show.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "astro/Astropos.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

constexpr int kBodies = 10;
const char* const kBodyNames[kBodies] = {"Sun",     "Moon",   "Mercury", "Venus",   "Mars",
                                         "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto"};
// Arc seconds; the recorded places carry 17 significant digits.
constexpr double kToleranceArcSeconds = 0.001;

struct RecordedMoment {
  CivilMoment moment;
  double longitude[kBodies];
  double latitude[kBodies];
};

std::vector<RecordedMoment> ReadBaseline() {
  std::istringstream in(
      test_support::ReadFixture(test_support::SourceDir() + "/astro/tests/data/engine_baseline.txt"));
  std::vector<RecordedMoment> moments;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    RecordedMoment r{};
    CivilMoment& m = r.moment;
    fields >> m.year >> m.month >> m.day >> m.hour >> m.minute;
    for (int b = 0; b < kBodies; ++b) fields >> r.longitude[b] >> r.latitude[b];
    EXPECT_FALSE(fields.fail()) << line;
    moments.push_back(r);
  }
  return moments;
}

void ReadBodies(const MAstroPos& pos, double* longitude, double* latitude) {
  pos.GetSun(longitude[0], latitude[0]);
  pos.GetMoon(longitude[1], latitude[1]);
  for (std::uint8_t p = 0; p < 8; ++p) pos.GetPlanet(p, longitude[2 + p], latitude[2 + p]);
}

TEST(EngineBaseline, PlacesMatchTheRecordedEngine) {
  const std::vector<RecordedMoment> baseline = ReadBaseline();
  ASSERT_EQ(baseline.size(), 400u);
  double worst[kBodies] = {};
  MAstroPos pos;
  for (const RecordedMoment& r : baseline) {
    pos.SetMoment(r.moment);
    double longitude[kBodies], latitude[kBodies];
    ReadBodies(pos, longitude, latitude);
    for (int b = 0; b < kBodies; ++b) {
      const double dlon = std::remainder(longitude[b] - r.longitude[b], 360.0) * 3600.0;
      const double dlat = (latitude[b] - r.latitude[b]) * 3600.0;
      worst[b] = std::max({worst[b], std::abs(dlon), std::abs(dlat)});
    }
  }
  double overall = 0.0;
  for (int b = 0; b < kBodies; ++b) {
    std::printf("  %-8s worst difference %.3g\"\n", kBodyNames[b], worst[b]);
    EXPECT_LT(worst[b], kToleranceArcSeconds) << kBodyNames[b];
    overall = std::max(overall, worst[b]);
  }
  std::printf("  all bodies: worst difference %.3g\" over %zu moments\n", overall, baseline.size());
  ::testing::Test::RecordProperty("worst_difference_arcsec", std::to_string(overall));
}

}  // namespace
}  // namespace chengyao
