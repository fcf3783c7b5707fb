/*
 * Checks the positions command from outside: the text table for a civil moment, the JSON for a
 * Julian day, and the refusal of bad arguments. The text test reads longitudes back with
 * LongitudeOf and compares them within a tolerance for each body, while the JSON test looks for
 * fixed pieces of the raw output.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/cli_tests/cli_runner.h"

namespace chengyao::test_support {
namespace {

// The longitude printed after a body name in the text output.
double LongitudeOf(const std::string& output, const std::string& name) {
  std::smatch match;
  // The name must start a line and be followed by two numbers with at least seven decimals each;
  // the first, group 2, is the longitude.
  const std::regex line("(^|\n)" + name + " +(-?[0-9]+\\.[0-9]{7,}) +(-?[0-9]+\\.[0-9]{7,})");
  // No expected longitude is near -1, so a missing row fails the comparison.
  if (!std::regex_search(output, match, line)) return -1.0;
  return std::stod(match[2]);
}

TEST(PositionsCli, MomentPrintsTheTwelveChartPoints) {
  CliRun run = RunCli("positions --moment \"2000-01-01 20:00\"");
  ASSERT_EQ(run.status, 0) << run.output;
  // The moment is read as UTC+8: 20:00 less 8 hours is 12:00 UT, the instant of JD 2451545.0.
  EXPECT_NE(run.output.find("JD 2451545.000000"), std::string::npos) << run.output;
  const struct {
    const char* name;
    double longitude, tolerance;
  } expected[] = {
      {"Sun", 280.3682, 5e-5},     {"Moon", 223.3149, 5e-5},       {"Mercury", 271.8881, 5e-5},
      {"Venus", 241.5649, 5e-5},   {"Mars", 327.9627, 5e-5},       {"Jupiter", 25.2530, 5e-5},
      {"Saturn", 40.3957, 5e-5},   {"Uranus", 314.8092, 5e-5},     {"Neptune", 303.1930, 5e-5},
      {"Pluto", 251.4547, 5e-5},   {"NorthNode", 124.9179259, 5e-8}, {"SouthNode", 304.9179259, 5e-8},
  };
  // The nodes are held to 5e-8 and lie opposite each other: 124.9179259 + 180 = 304.9179259.
  for (const auto& body : expected) {
    EXPECT_NEAR(LongitudeOf(run.output, body.name), body.longitude, body.tolerance) << body.name;
  }
}

TEST(PositionsCli, JulianDayJsonListsTheTenSlots) {
  CliRun run = RunCliStdout("positions --jd 2448908.5 --json");
  ASSERT_EQ(run.status, 0) << run.output;
  // The expected text breaks off inside the longitude, leaving its further digits open.
  EXPECT_EQ(run.output.rfind("{\"jd\":2448908.5,\"bodies\":[{\"name\":\"Sun\",\"lon\":199.90599", 0), 0u)
      << run.output;
  std::size_t names = 0;
  for (const char* name : {"Sun", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus",
                           "Neptune", "Pluto", "Moon"}) {
    // Each name found adds 1, however often it occurs; the order is not checked.
    names += run.output.find(std::string("\"name\":\"") + name + "\"") != std::string::npos;
  }
  EXPECT_EQ(names, 10u);
  EXPECT_EQ(run.output.find("NorthNode"), std::string::npos);
}

TEST(PositionsCli, BadArgumentsFailWithStatusTwo) {
  // Forms that strtod would accept, such as nan, 0x1p21 and a leading plus, are refused too, as is
  // giving both --moment and --jd.
  const char* cases[] = {
      "positions",
      "positions --moment \"2000-13-01 20:00\"",
      "positions --moment \"2000-01-01 24:00\"",
      "positions --moment 2000-01-01",
      "positions --moment \"2000-01-01 20:00\" --jd 2451545",
      "positions --jd abc",
      "positions --jd 1e300",
      "positions --jd nan",
      "positions --planet 3",
      "positions --moment \"2001-02-29 12:00\"",
      "positions --moment \"2000-02-30 12:00\"",
      "positions --moment \"2000-04-31 12:00\"",
      "positions --jd 0x1p21",
      "positions --jd +2451545",
      "positions --jd 2451545 extra",
  };
  for (const char* arguments : cases) {
    CliRun run = RunCli(arguments);
    EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
    EXPECT_NE(run.output.find("错误"), std::string::npos) << arguments << "\n" << run.output;
  }
}

}  // namespace
}  // namespace chengyao::test_support
