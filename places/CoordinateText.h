// Coordinates as text: degrees, a colon and minutes ("117:48"), east and
// north positive. A minus sign before the degrees makes the whole value
// negative, also when the degrees are zero ("-0:30" is -0.5 degrees).
//
// The city table stores a place as longitude and latitude joined by an
// asterisk, each part without zero padding: "117:48*25:42".
//
//   FormatCoordinate(117.8f)            // "117:48"
//   ParseCoordinate("-75:30")           // -75.5
//   ParsePlaceValue("117:48*25:42")     // {117.8, 25.7}
//   FormatPlaceValue(118, 5, 24, 30)    // "118:5*24:30"
#pragma once

#include <string>
#include <string_view>

#include "platform/Status.h"

namespace chengyao {

// Degrees (any sign) as coordinate text: the degrees truncated toward zero,
// "-" whenever the value is negative, then the minutes of the remainder
// rounded to the nearest integer with halves going down. Minutes that round
// up to 60 carry into the degrees, so the text always reads back.
std::string FormatCoordinate(double degrees);

// "D:M" with D and M decimal integers (optional sign on D) → D + M/60 with
// the sign of D. An error for text without a colon or with parts that are
// not integers. This reads stored values; typed input is read (and range
// checked) by the command line's ReadCoordinate and the panels' own rules.
Result<double> ParseCoordinate(std::string_view text);

// Longitude and latitude in degrees, stored as 32-bit floats as the place
// lists keep them.
struct PlaceCoordinates {
  float longitude = 0;  // degrees, east positive, -180..180
  float latitude = 0;   // degrees, north positive, -90..90
};

// "LON*LAT" as stored in the city table; an error when there is no "*", a
// part does not parse, or lies outside -180..180 (longitude), -90..90
// (latitude) or minutes 0..59.
Result<PlaceCoordinates> ParsePlaceValue(std::string_view value);

// The stored form "%d:%d*%d:%d".
std::string FormatPlaceValue(int lon_degrees, int lon_minutes, int lat_degrees, int lat_minutes);

// Splits text at the first occurrence of `separator`; `after` is empty and
// the result false when there is none.
bool SplitAtFirst(std::string_view text, char separator, std::string_view& before,
                  std::string_view& after);

}  // namespace chengyao
