/*
 * Converts between degrees and "degrees:minutes" text, and reads and writes the
 * "longitude*latitude" values built from it. Reading goes in layers: ParsePlaceValue splits at
 * '*', ParseStoredCoordinate checks the range of each half, and ParseCoordinate does the
 * conversion. A failure at any layer ends the parse and comes back as a message quoting the text
 * concerned.
 */
#include "places/CoordinateText.h"

#include <cmath>
#include <cstdlib>

#include "platform/IniFile.h"

namespace chengyao {
namespace {

// A whole decimal integer with an optional sign, nothing else.
bool ParseDecimal(std::string_view text, int& value) {
  // Checking the characters first means ParseIniInteger gets only an optional sign followed by
  // digits; a lone sign is refused.
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  if (digits.empty()) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return ParseIniInteger(std::string(text), value);
}

}  // namespace

// Later separators stay in after, so "1:2:3" leaves "2:3", which ParseDecimal then refuses. Both
// results are views into text and must not outlive it.
bool SplitAtFirst(std::string_view text, char separator, std::string_view& before,
                  std::string_view& after) {
  auto at = text.find(separator);
  if (at == std::string_view::npos) {
    before = text;
    after = {};
    return false;
  }
  before = text.substr(0, at);
  after = text.substr(at + 1);
  return true;
}

std::string FormatCoordinate(double degrees) {
  // The sign is kept apart because whole degrees lose it: -0.5 has 0 whole degrees and must print
  // as "-0:30".
  bool negative = degrees < 0;
  double magnitude = std::fabs(degrees);
  long whole = static_cast<long>(magnitude);
  double minutes = (magnitude - static_cast<double>(whole)) * 60.0;
  // Nearest minute, a half going down.
  long rounded = static_cast<long>(std::ceil(minutes - 0.5));
  // Rounding can reach a full degree: 29.9999 has 59.994 minutes, which round to 60 and carry to
  // give "30:0".
  if (rounded >= 60) {
    ++whole;
    rounded -= 60;
  }
  std::string text = negative ? "-" : "";
  return text + std::to_string(whole) + ":" + std::to_string(rounded);
}

Result<double> ParseCoordinate(std::string_view text) {
  std::string_view degrees_text, minutes_text;
  int degrees = 0, minutes = 0;
  if (!SplitAtFirst(text, ':', degrees_text, minutes_text) || !ParseDecimal(degrees_text, degrees) ||
      !ParseDecimal(minutes_text, minutes)) {
    return Result<double>::Error("“" + std::string(text) + "”不是“度:分”形式的整数");
  }
  // Minutes add to the size of the degrees before the sign is applied, so "-10:30" is -10.5, not
  // -9.5.
  double magnitude = std::abs(static_cast<double>(degrees)) + minutes / 60.0;
  // The sign is that of the degrees as written, so "-0:30" is negative.
  return degrees_text.front() == '-' ? -magnitude : magnitude;
}

namespace {

// A stored coordinate within -limit..limit degrees and minutes 0..59.
Result<double> ParseStoredCoordinate(std::string_view text, double limit) {
  Result<double> value = ParseCoordinate(text);
  if (!value) return value;
  std::string_view degrees_text, minutes_text;
  // ParseCoordinate returns only the sum, so the minutes are read again for their own check:
  // "10:75" would otherwise pass as 11.25. This second parse cannot fail, since the first
  // succeeded.
  SplitAtFirst(text, ':', degrees_text, minutes_text);
  int minutes = 0;
  ParseDecimal(minutes_text, minutes);
  if (minutes < 0 || minutes > 59 || std::fabs(*value) > limit) {
    return Result<double>::Error("“" + std::string(text) + "”超出范围（分为0至59，度数绝对值不超过" +
                                 std::to_string(static_cast<int>(limit)) + "）");
  }
  return value;
}

}  // namespace

Result<PlaceCoordinates> ParsePlaceValue(std::string_view value) {
  std::string_view longitude_text, latitude_text;
  if (!SplitAtFirst(value, '*', longitude_text, latitude_text)) {
    return Result<PlaceCoordinates>::Error("“" + std::string(value) + "”缺少分隔经度与纬度的“*”");
  }
  // A value out of range is damage, not a place: 2147483647:0 would
  // otherwise become a longitude of two thousand million degrees.
  Result<double> longitude = ParseStoredCoordinate(longitude_text, 180);
  if (!longitude) return Status::Error("经度" + longitude.message());
  Result<double> latitude = ParseStoredCoordinate(latitude_text, 90);
  if (!latitude) return Status::Error("纬度" + latitude.message());
  // For example, "119:18*26:4" gives longitude 119.3 and latitude about 26.067.
  return PlaceCoordinates{static_cast<float>(*longitude), static_cast<float>(*latitude)};
}

// Nothing is checked here; parts out of range produce text that ParsePlaceValue refuses.
std::string FormatPlaceValue(int lon_degrees, int lon_minutes, int lat_degrees, int lat_minutes) {
  return std::to_string(lon_degrees) + ":" + std::to_string(lon_minutes) + "*" +
         std::to_string(lat_degrees) + ":" + std::to_string(lat_minutes);
}

}  // namespace chengyao
