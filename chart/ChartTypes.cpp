/*
 * Holds the name tables, indexed by body or sign number, and the small helpers that fill a
 * BirthRecord or place a longitude in its sign.
 */
#include "chart/ChartTypes.h"

#include "platform/Gbk.h"

namespace chengyao {

const std::array<const char*, kBodyCount> BodyNames = {
    "太阳", "月亮", "水星", "金星", "火星", "木星", "土星", "天王星", "海王星", "冥王星", "升交点", "降交点"};
const std::array<const char*, kBodyCount> BodyGlyphs = {
    "日", "月", "水", "金", "火", "木", "土", "天", "海", "冥", "升", "降"};
const std::array<const char*, kBodyCount> BodyEnglishNames = {
    "Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
    "NorthNode", "SouthNode"};
const std::array<const char*, kSignCount> SignNames = {
    "白羊", "金牛", "双子", "巨蟹", "狮子", "处女", "天秤", "天蝎", "射手", "摩羯", "水瓶", "双鱼"};
// Indexed by sign and holding body indices: entry 1, 金牛, is kVenus, so BodyNames of it gives 金星.
const std::array<std::uint8_t, kSignCount> SignRulers = {
    kMars, kVenus, kMercury, kMoon, kSun, kMercury, kVenus, kPluto, kJupiter, kSaturn, kUranus, kNeptune};

// The numbers are narrowed to 16 bits without a range check. Fields with no parameter here, such
// as the place, keep the defaults of BirthRecord.
BirthRecord GregorianBirth(std::string_view name, int year, int month, int day, int hour, int minute,
                           float longitude, float latitude) {
  BirthRecord b;
  SetBirthName(b, name);
  b.year = static_cast<std::int16_t>(year);
  b.month = static_cast<std::int16_t>(month);
  b.day = static_cast<std::int16_t>(day);
  b.hour = static_cast<std::int16_t>(hour);
  b.minute = static_cast<std::int16_t>(minute);
  b.longitude = longitude;
  b.latitude = latitude;
  return b;
}

void SetBirthName(BirthRecord& birth, std::string_view utf8) {
  birth.name = CutToGbkBytes(utf8, BirthRecord::kNameBytes);
}

void SetBirthPlace(BirthRecord& birth, std::string_view utf8) {
  birth.place = CutToGbkBytes(utf8, BirthRecord::kPlaceBytes);
}

void FitBirthTexts(BirthRecord& birth) {
  // The temporary copy keeps the view from pointing into the very string being assigned.
  SetBirthName(birth, std::string(birth.name));
  SetBirthPlace(birth, std::string(birth.place));
}

// One undefined cusp is enough to make the houses unavailable as a whole.
bool ChartRecord::HousesAvailable() const {
  for (bool defined : cusp_defined) {
    if (!defined) return false;
  }
  return true;
}

namespace {
// trunc(λ / 30) as the chart takes it; 12 only for λ = 360 exactly.
int RawSign(double longitude) { return static_cast<int>(longitude * (1.0 / 30.0)); }
}  // namespace

std::uint8_t SignOf(double longitude) {
  // The position service may return exactly 360 (its range is closed):
  // that is 0° Aries, not a thirteenth sign.
  return static_cast<std::uint8_t>(RawSign(longitude) % kSignCount);
}

void SetSign(ChartBody& body) {
  body.sign = SignOf(body.longitude);
  // Uses the raw quotient, not body.sign: for 360 it is 12 and leaves 0 degrees, where the wrapped
  // sign 0 would leave 360. A longitude of 56.5 gives sign 1 and 26.5 degrees. The longitude must
  // already lie in 0 to 360, since nothing here normalises it.
  body.degInSign = static_cast<float>(body.longitude - 30.0 * RawSign(body.longitude));
}

}  // namespace chengyao
