/*
 * Checks the precise house rules against outside values and the traditional rules against recorded
 * ones. The fixture tests run whole births through the engine and compare its chart with a
 * reference table, or the two sets of rules with each other. The PreciseHouseRules tests call
 * ComputePreciseAngles and then ComputePreciseHouses directly, in that order because the houses
 * need the angles. The last test leaves the precise rules off and compares picture and numbers
 * with stored charts, bit for bit on x86-64 and within a small tolerance on any processor.
 */
#include "chart/PreciseHouses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "chart/Zhanxing.h"
#include "platform/RecordingCanvas.h"
#include "platform/RichTextBox.h"
#include "platform/testing/TempDir.h"

namespace chengyao {
namespace {

// One arc second in degrees, the unit of the chart's angles; a limit of two is about 0.00056°.
constexpr double kArcSecond = 1.0 / 3600;

// The difference is wrapped before the absolute value is taken, so 359.9° and 0.1° count as 0.2°
// apart, not 359.8°.
double Separation(double a, double b) { return std::fabs(Wrap180(a - b)); }

// Zones east of Greenwich keep their hours, and western ones continue after 12: -1 becomes 13 and
// -5 becomes 17. Code 12 therefore means UTC+12.
std::int8_t ZoneCodeOf(int hours) { return static_cast<std::int8_t>(hours >= 0 ? hours : 12 - hours); }

// One row of the reference file, with the fields in file order. The zone is in signed hours, not
// yet a zone code, and cusps[0] belongs to the first house.
struct ReferenceChart {
  int year, month, day, hour, minute, zone;
  double lon, lat, asc, mc;
  double cusps[12];
};

// Values worked out by scripts/precise_houses_reference.py from ERFA's
// sidereal time, nutation and obliquity, each angle found by bisection on
// its defining condition.
std::vector<ReferenceChart> LoadReference() {
  // Without the variable the path is taken from the current directory. A file that cannot be
  // opened gives no rows, which the callers catch through the row count or the range check of
  // at().
  const char* source = std::getenv("CHENGYAO_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/chart/tests/data/precise_houses_reference.txt");
  std::vector<ReferenceChart> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ReferenceChart r{};
    fields >> r.year >> r.month >> r.day >> r.hour >> r.minute >> r.zone >> r.lon >> r.lat >> r.asc >> r.mc;
    for (double& c : r.cusps) fields >> c;
    rows.push_back(r);
  }
  return rows;
}

class PreciseHouses : public ::testing::Test {
 protected:
  // The coordinates are narrowed to float, which moves a longitude by at most about 0.03 arc
  // seconds, far below the two allowed.
  BirthRecord Birth(const ReferenceChart& r) {
    BirthRecord b = GregorianBirth("精确", r.year, r.month, r.day, r.hour, r.minute, static_cast<float>(r.lon),
                                   static_cast<float>(r.lat));
    b.zone = ZoneCodeOf(r.zone);
    return b;
  }
  test_support::TempDir home_;
  RichTextBox text_;
  RecordingCanvas canvas_;
  // Declared last because its initialiser uses the three members above, and members are built in
  // the order of declaration.
  MZhanXingEx engine_{text_, canvas_, home_.path() + "/"};
};

TEST_F(PreciseHouses, AnglesAndCuspsAgreeWithAnIndependentComputationWithinTwoArcSeconds) {
  const std::vector<ReferenceChart> rows = LoadReference();
  ASSERT_GE(rows.size(), 12u);
  engine_.ForcePreciseHouses(true);
  double worst = 0;
  for (const ReferenceChart& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.year << "-" << r.month << "-" << r.day << " " << r.hour << ":"
                                    << r.minute << " at " << r.lon << ", " << r.lat);
    ASSERT_TRUE(engine_.ComputeChart(Birth(r))) << engine_.ErrorMessage();
    ASSERT_TRUE(engine_.precise_houses());
    const ChartRecord& c = engine_.chart();
    EXPECT_LT(Separation(c.ascendant.longitude, r.asc), 2 * kArcSecond);
    EXPECT_LT(Separation(c.midheaven.longitude, r.mc), 2 * kArcSecond);
    for (int i = 0; i < 12; ++i) {
      ASSERT_TRUE(c.cusp_defined[i]) << "house " << i + 1;
      EXPECT_LT(Separation(c.cusps[i], r.cusps[i]), 2 * kArcSecond) << "house " << i + 1;
      worst = std::fmax(worst, Separation(c.cusps[i], r.cusps[i]));
    }
  }
  std::cout << "worst cusp difference: " << worst * 3600 << "\"\n";
}

TEST_F(PreciseHouses, TheSettingInSetIniChoosesTheRulesAndTheDefaultStaysTraditional) {
  // at() throws if the table has fewer than seven rows, so a missing file cannot lead to a read
  // past the end.
  const ReferenceChart r = LoadReference().at(6);
  ASSERT_TRUE(engine_.ComputeChart(Birth(r)));
  EXPECT_FALSE(engine_.precise_houses());
  const double traditional = engine_.chart().ascendant.longitude;
  // The traditional ascendant must miss the reference by more than 10 arc seconds; otherwise the
  // check within 2 arc seconds below could pass without any change of rules.
  EXPECT_GT(Separation(traditional, r.asc), 10 * kArcSecond);

  test_support::WriteFixture(home_.File("skydat/set.ini"), "[pan]\r\njingque=1\r\n");
  // The same engine is used again after the file is written, so this also shows that the setting
  // is read anew for a chart, not just at construction.
  ASSERT_TRUE(engine_.ComputeChart(Birth(r)));
  EXPECT_TRUE(engine_.precise_houses());
  EXPECT_LT(Separation(engine_.chart().ascendant.longitude, r.asc), 2 * kArcSecond);

  test_support::WriteFixture(home_.File("skydat/set.ini"), "[pan]\r\njingque=0\r\n");
  ASSERT_TRUE(engine_.ComputeChart(Birth(r)));
  // Compared exactly: after switching back, the same birth must give the identical double, with
  // nothing left from the precise run.
  EXPECT_EQ(engine_.chart().ascendant.longitude, traditional);
}

TEST_F(PreciseHouses, TheTraditionalRulesStayWithinThreeQuartersOfADegreeOfThePreciseOnesInChina) {
  // 1,000 births spread over China and 1920–2040; the traditional rules'
  // approximations (Sun's right ascension with cos ε = 0.9175, a yearly
  // equation-of-time table, whole minutes, ε = 23.44°) cost a few tenths of
  // a degree at most.
  std::uint32_t seed = 12345;
  auto next = [&seed](int n) {
    // The fixed seed repeats the same births on every run. The low bits of a generator modulo 2^32
    // have short periods, so the lowest eight are shifted out before the remainder is taken.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  double worst_asc = 0, worst_mc = 0;
  for (int i = 0; i < 1000; ++i) {
    ReferenceChart r{};
    r.year = 1920 + next(121);
    r.month = 1 + next(12);
    // Days stop at 28 so that the date exists in any month.
    r.day = 1 + next(28);
    r.hour = next(24);
    r.minute = next(60);
    r.zone = 8;
    // Longitudes run from 75 to 124.99 and latitudes from 18 to 50.99, in steps of a hundredth of
    // a degree.
    r.lon = 75 + next(5000) / 100.0;
    r.lat = 18 + next(3300) / 100.0;
    engine_.ForcePreciseHouses(false);
    ASSERT_TRUE(engine_.ComputeChart(Birth(r)));
    // A copy is needed here, because the same engine computes the precise chart before the two are
    // compared.
    const ChartRecord traditional = engine_.chart();
    engine_.ForcePreciseHouses(true);
    ASSERT_TRUE(engine_.ComputeChart(Birth(r)));
    worst_asc = std::fmax(worst_asc, Separation(traditional.ascendant.longitude, engine_.chart().ascendant.longitude));
    worst_mc = std::fmax(worst_mc, Separation(traditional.midheaven.longitude, engine_.chart().midheaven.longitude));
  }
  std::cout << "largest difference, ascendant " << worst_asc << "°, midheaven " << worst_mc << "°\n";
  EXPECT_LT(worst_asc, 0.75);
  EXPECT_LT(worst_mc, 0.75);
}

TEST(PreciseHouseRules, SiderealTimeAtJ2000AndTheEquator) {
  // GMST at 2000-01-01 12:00 UT is 280.46061837°.
  EXPECT_NEAR(GreenwichMeanSiderealTime(2451545.0L), 280.46061837, 1e-9);
  // On the equator every semi-arc is 90°, so the intermediate cusps sit at
  // right ascensions RAMC + 30, 60, 120, 150.
  PreciseHouseInput in{2451545.0L, 0, 0, 0, 0, 23.4392911 * M_PI / 180};
  PreciseAngles angles = ComputePreciseAngles(in);
  HouseCusps cusps = ComputePreciseHouses(in, angles);
  const double eps = angles.obliquity * M_PI / 180;
  // Right ascension of a point on the ecliptic. atan2 keeps the quadrant, which a plain arctangent
  // of the quotient would lose: a longitude of 90° gives 90° again.
  auto ra = [eps](double lambda) {
    double l = lambda * M_PI / 180;
    return Reduce360(std::atan2(std::sin(l) * std::cos(eps), std::cos(l)) * 180 / M_PI);
  };
  // Indices count from zero, so 10, 11, 1 and 2 are the eleventh, twelfth, second and third
  // houses. The angles themselves, at offsets 0 and 90, are left out.
  const int houses[4] = {10, 11, 1, 2};
  const double offsets[4] = {30, 60, 120, 150};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(Separation(ra(cusps.longitude[houses[k]]), angles.ramc + offsets[k]), 0, 1e-9) << k;
  }
}

TEST(PreciseHouseRules, BeyondThePolarCircleCuspsAreMarkedUndefinedNotNaN) {
  PreciseHouseInput in{2451545.0L, 0, 80, 0, 0, 23.4392911 * M_PI / 180};
  // At latitude 80° some parts of the ecliptic never rise or set. Stepping the longitude by 15°
  // runs through 24 sidereal times, so different cusps get the chance to fail.
  for (double lon = 0; lon < 360; lon += 15) {
    in.geo_longitude = lon;
    PreciseAngles angles = ComputePreciseAngles(in);
    HouseCusps cusps = ComputePreciseHouses(in, angles);
    // Index 9 is the tenth house, whose cusp is the midheaven; it exists at any sidereal time.
    EXPECT_TRUE(cusps.defined[9]);
    for (int i = 0; i < 12; ++i) {
      EXPECT_TRUE(std::isfinite(cusps.longitude[i]));
      if (!cusps.defined[i]) {
        EXPECT_EQ(cusps.longitude[i], 0);
      }
      // Opposite cusps are defined or undefined together, for example 1 with 7 and 10 with 4.
      EXPECT_EQ(cusps.defined[i], cusps.defined[(i + 6) % 12]);
    }
  }
}


// FNV-1a over every drawing operation (the header prints every position,
// angle and cusp) and the chart record's longitudes; the interpretation text
// follows from those and the text library.
struct Fnv {
  // The starting value is part of the recorded digests; with another one none of them would match.
  std::uint64_t h = 1469598103934665603ull;
  void Mix(const std::string& s) {
    // Bytes are taken as unsigned because the texts hold UTF-8 bytes above 0x7F, which a signed
    // char would extend into the upper bits. The product wraps modulo 2^64, as the hash requires.
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  }
};

void MixPicture(Fnv& fnv, const RecordingCanvas& canvas) {
  for (const RecordingCanvas::Operation& op : canvas.operations()) {
    std::ostringstream line;
    // Blanks keep neighbouring fields apart, so 1 and 23 do not hash like 12 and 3. Order and
    // format of the fields are fixed by the recorded digests.
    line << op.kind << ' ' << op.x1 << ' ' << op.y1 << ' ' << op.x2 << ' ' << op.y2 << ' ' << op.text << ' '
         << op.pen << ' ' << op.brush << ' ' << op.font_color << ' ' << op.font_name << ' ' << op.font_size
         << ' ' << op.from_x << ' ' << op.from_y << '\n';
    fnv.Mix(line.str());
  }
}

std::uint64_t PictureDigest(const RecordingCanvas& canvas) {
  Fnv fnv;
  MixPicture(fnv, canvas);
  return fnv.h;
}

// Its one call is compiled only for x86-64, so elsewhere the function stands without a use.
[[maybe_unused]] std::uint64_t Digest(const RecordingCanvas& canvas, const ChartRecord& chart) {
  Fnv fnv;
  MixPicture(fnv, canvas);
  std::ostringstream numbers;
  // Seventeen significant digits tell any two different doubles apart, so a change in the last bit
  // changes the digest.
  numbers.precision(17);
  numbers << chart.ascendant.longitude << ' ' << chart.midheaven.longitude;
  for (double c : chart.cusps) numbers << ' ' << c;
  // The house is cast to int so that it is printed as a number; a one-byte integer would go out as
  // a character.
  for (const ChartBody& b : chart.bodies) numbers << ' ' << b.longitude << ' ' << int(b.house) << ' ' << b.degInHouse;
  fnv.Mix(numbers.str());
  return fnv.h;
}

// The same charts as numbers, recorded from the x86-64 build whose charts
// give the digests below bit for bit: per line the year, the picture's
// digest, ascendant, midheaven, the twelve cusps, then longitude, house and
// degrees in the house of each body.
struct RecordedChart {
  int year = 0;
  std::uint64_t picture = 0;
  double ascendant = 0, midheaven = 0;
  double cusps[12] = {};
  double longitude[kBodyCount] = {};
  int house[kBodyCount] = {};
  double deg_in_house[kBodyCount] = {};
};

std::vector<RecordedChart> LoadRecordedCharts() {
  std::istringstream in(
      test_support::ReadFixture(test_support::SourceDir() + "/chart/tests/data/traditional_charts.txt"));
  std::vector<RecordedChart> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    RecordedChart r;
    fields >> r.year >> r.picture >> r.ascendant >> r.midheaven;
    for (double& c : r.cusps) fields >> c;
    for (int i = 0; i < kBodyCount; ++i) fields >> r.longitude[i] >> r.house[i] >> r.deg_in_house[i];
    // A short or malformed line is reported with its text; the row is still added, so the rest of
    // the file is read too.
    EXPECT_FALSE(fields.fail()) << line;
    rows.push_back(r);
  }
  return rows;
}

// Another processor (arm64, with its own long double and libm) places the
// bodies within about 1e-8" of x86-64: the picture must be the same, the
// numbers the same within kPortableArcSeconds (degrees in the house are
// single precision: within one float step at 30°).
constexpr double kPortableArcSeconds = 1e-6;
constexpr double kFloatStepAt30Degrees = 4e-6;

void ExpectSameChart(const RecordedChart& r, const RecordingCanvas& canvas, const ChartRecord& chart) {
  EXPECT_EQ(PictureDigest(canvas), r.picture) << r.year;
  // About 2.8e-10 degrees. EXPECT is used throughout, so one run lists each value that differs.
  const double tolerance = kPortableArcSeconds * kArcSecond;
  EXPECT_NEAR(Separation(chart.ascendant.longitude, r.ascendant), 0, tolerance) << r.year;
  EXPECT_NEAR(Separation(chart.midheaven.longitude, r.midheaven), 0, tolerance) << r.year;
  for (int i = 0; i < 12; ++i) {
    EXPECT_NEAR(Separation(chart.cusps[i], r.cusps[i]), 0, tolerance) << r.year << " cusp " << i;
  }
  for (int i = 0; i < kBodyCount; ++i) {
    const ChartBody& b = chart.bodies[i];
    EXPECT_NEAR(Separation(b.longitude, r.longitude[i]), 0, tolerance) << r.year << " body " << i;
    EXPECT_EQ(int(b.house), r.house[i]) << r.year << " body " << i;
    EXPECT_NEAR(b.degInHouse, r.deg_in_house[i], kFloatStepAt30Degrees) << r.year << " body " << i;
  }
}

TEST(PreciseHouseRules, WithTheSettingOffTheChartIsTheOneTheTraditionalRulesAlwaysGave) {
  // Digests recorded before the precise rules existed: the whole picture
  // and chart of three births, a polar one among them.
  struct Case {
    int y, mo, d, h, mi;
    float lon, lat;
    std::uint64_t digest;
  } cases[] = {
      {1990, 5, 17, 14, 30, 119.3f, 26.08f, 11396964872901264477ull},
      {1949, 10, 1, 15, 0, 116.38f, 39.9f, 12629674089455895713ull},
      {2012, 6, 30, 18, 5, 25.0f, 70.0f, 3068404478279486168ull},
  };
  const std::vector<RecordedChart> recorded = LoadRecordedCharts();
  // The rows are matched to the cases by index, so the counts must agree here and the years below.
  ASSERT_EQ(recorded.size(), std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    test_support::TempDir home;
    RichTextBox text;
    RecordingCanvas canvas;
    MZhanXingEx engine(text, canvas, home.path() + "/");
    // A new home directory holds no set.ini, which leaves the traditional rules in force.
    // ComputeNatal is called because the digest needs the drawn picture as well as the chart.
    ASSERT_TRUE(engine.ComputeNatal(GregorianBirth("对照", c.y, c.mo, c.d, c.h, c.mi, c.lon, c.lat)));
#if defined(__x86_64__)
    EXPECT_EQ(Digest(canvas, engine.chart()), c.digest) << c.y;
#endif
    ASSERT_EQ(recorded[k].year, c.y);
    ExpectSameChart(recorded[k], canvas, engine.chart());
  }
}

}  // namespace
}  // namespace chengyao
