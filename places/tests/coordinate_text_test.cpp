/*
 * Pins the conversion between decimal degrees and the table's text of degrees, colon and minutes.
 * Both directions are checked against fixed pairs first. Whole place values, longitude and
 * latitude joined by an asterisk, are then parsed and formatted again, since text written by one
 * side must be readable by the other.
 */
#include "places/CoordinateText.h"

#include <gtest/gtest.h>

#include "platform/testing/StatusAssertions.h"

namespace chengyao {
namespace {

TEST(CoordinateText, FormatsTruncatedDegreesAndRoundedMinutes) {
  struct Case { double degrees; const char* text; };
  const Case cases[] = {
      {static_cast<float>(117 + 48 / 60.0), "117:48"},  // a 32-bit float reads back, not 117:47
      {120.0, "120:0"},
      {-75.5, "-75:30"},
      {-0.5, "-0:30"},                 // minus also when the degrees are 0
      {25.7, "25:42"},
      {10 + 30.5 / 60, "10:30"},       // a half minute goes down
      {10 + 30.51 / 60, "10:31"},
      {59.9999, "60:0"},               // 59:60 would not read back
  };
  // For 59.9999 the minutes are 0.9999 * 60 = 59.994, which round to 60 and must carry into the
  // degrees.
  for (const Case& c : cases) EXPECT_EQ(FormatCoordinate(c.degrees), c.text) << c.degrees;
}

TEST(CoordinateText, ParsesWithTheSignOfTheDegrees) {
  struct Case { const char* text; double degrees; };
  const Case cases[] = {
      {"117:48", 117.8}, {"-75:30", -75.5}, {"-0:30", -0.5}, {"120:00", 120.0}, {"30:00", 30.0},
  };
  for (const Case& c : cases) {
    Result<double> parsed = ParseCoordinate(c.text);
    ASSERT_OK(parsed) << c.text;
    EXPECT_NEAR(*parsed, c.degrees, 1e-9) << c.text;
  }
  // Both parts must be present, whole numbers, and joined by a colon.
  for (const char* bad : {"", "117", "117:", ":48", "11a:48", "117:4.8", "117 48"}) {
    EXPECT_NOT_OK(ParseCoordinate(bad)) << bad;
  }
}

TEST(CoordinateText, PlaceValueRoundTrip) {
  Result<PlaceCoordinates> fuzhou = ParsePlaceValue("117:48*25:42");
  ASSERT_OK(fuzhou);
  EXPECT_EQ(FormatCoordinate(fuzhou->longitude), "117:48");
  EXPECT_EQ(FormatCoordinate(fuzhou->latitude), "25:42");
  Result<PlaceCoordinates> west = ParsePlaceValue("-75:30*40:0");
  ASSERT_OK(west);
  EXPECT_FLOAT_EQ(west->longitude, -75.5f);
  EXPECT_EQ(FormatCoordinate(west->longitude), "-75:30");
  for (const char* bad : {"", "117:48", "117:48*", "117:48*x:1"}) EXPECT_NOT_OK(ParsePlaceValue(bad)) << bad;
  EXPECT_EQ(FormatPlaceValue(118, 5, 24, 30), "118:5*24:30");
  // The integer -0 is plain 0, so no minus appears; a text like -0:30 cannot come from these
  // arguments.
  EXPECT_EQ(FormatPlaceValue(-0, 30, -12, 0), "0:30*-12:0");
}

}  // namespace
}  // namespace chengyao
