// The chart model: the birth data handed to the chart engine and the chart
// it computes.
//
// Body order (the index used by drawing, header, texts and string ids), by
// name in ChartBodyIndex:
//   0 Sun, 1 Moon, 2 Mercury … 9 Pluto, 10 ascending node, 11 descending node.
// Sign index = trunc(longitude / 30): 0 白羊 … 11 双鱼.
//
//   BirthRecord birth;
//   SetBirthName(birth, "李小龙");
//   birth.year = 1940; birth.month = 11; birth.day = 27; birth.hour = 7; ...
//   engine.ComputeNatal(birth);
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace chengyao {

// The index of each point in ChartRecord::bodies and in the body tables.
enum ChartBodyIndex : int {
  kSun = 0,
  kMoon,
  kMercury,
  kVenus,
  kMars,
  kJupiter,
  kSaturn,
  kUranus,
  kNeptune,
  kPluto,
  kAscendingNode,
  kDescendingNode,
};
inline constexpr int kBodyCount = kDescendingNode + 1;  // chart points, nodes included
inline constexpr int kAspectBodies = kPluto + 1;        // kSun … kPluto take part in aspects
inline constexpr int kPlanetCount = kPluto - kMercury + 1;  // GetPlanet 0 … 7
inline constexpr int kSignCount = 12;
inline constexpr int kHouseCount = 12;

// The birth data as the birth-data panel fills it. Texts are UTF-8 here; on
// disk and in the original layout they are GBK fields, so their length is
// bounded in GBK bytes (SetBirthName / SetBirthPlace cut to fit).
struct BirthRecord {
  static constexpr std::size_t kNameBytes = 9;    // char[10] with its NUL
  static constexpr std::size_t kPlaceBytes = 30;  // char[31] with its NUL

  std::string name;        // person's name
  std::int16_t year = 0;   // Gregorian year, or lunar year when `lunar`
  std::int16_t month = 0;  // 1..12 (lunar month number when `lunar`)
  std::int16_t day = 0;    // 1..31 (lunar day 1..30)
  std::int16_t hour = 0;   // 0..23, local civil time
  std::int16_t minute = 0; // 0..59
  std::int8_t zone = 8;    // ZoneCode 0..23; in the engine's copy: hours east of UTC
  std::uint8_t lunar = 0;      // 1 = year/month/day are a Chinese lunar date
  std::uint8_t leapMonth = 0;  // input: leap month; engine copy: leap flag of the lunar date
  std::uint8_t male = 1;       // 1 男命, 0 女命
  std::int16_t province = 0;   // panel list index (not used by the engine)
  std::int16_t city = 0;       // panel list index (not used by the engine)
  float longitude = -1000.0f;  // degrees east positive; below -500 = unknown place
  float latitude = 0.0f;       // degrees north positive
  std::uint8_t bloodType = 0;  // 0 A, 1 B, 2 AB, 3 O
  std::string place = "未知";  // header text: "省-市" or "未知"
};

// Cut to the record's field widths at a character boundary.
void SetBirthName(BirthRecord& birth, std::string_view utf8);
void SetBirthPlace(BirthRecord& birth, std::string_view utf8);
void FitBirthTexts(BirthRecord& birth);
// A Gregorian birth at a place (degrees east and north), zone code 8.
BirthRecord GregorianBirth(std::string_view name, int year, int month, int day, int hour, int minute,
                           float longitude, float latitude);

// One point of the chart.
struct ChartBody {
  double longitude = 0;      // ecliptic degrees, 0 <= λ < 360
  double latitude = 0;       // ecliptic degrees (0 for nodes and angles)
  std::uint8_t sign = 0;     // 0..11
  std::uint8_t house = 0;    // 0..11 (house 1 = 0)
  float degInSign = 0;       // longitude - 30 × sign
  float degInHouse = 0;      // degrees from the cusp of that house
};

struct ChartRecord {
  ChartBody midheaven;
  ChartBody ascendant;
  std::array<double, kHouseCount> cusps{};  // house 1 at index 0 … house 12 at 11, degrees
  // False for a cusp that has no value (latitudes beyond the polar circles,
  // where the semi-arcs are undefined); its entry in `cusps` is then 0.
  std::array<bool, kHouseCount> cusp_defined{};
  std::array<ChartBody, kBodyCount> bodies{};

  // Every cusp defined, so houses of bodies mean something.
  bool HousesAvailable() const;
};

// The second moment of a transit chart, as the transit dialog edits it: a
// Gregorian civil date and time of the chosen zone.
struct TransitMoment {
  std::int16_t year = 2000, month = 1, day = 1, hour = 0, minute = 0;
  std::uint8_t zone = 8;  // ZoneCode 0..23
  std::string place;      // shown with the transit moment
};

enum class ChartMode : std::uint8_t { None = 0, Natal = 1, Transit = 2 };

// Body, sign and aspect tables.
extern const std::array<const char*, kBodyCount> BodyNames;    // "太阳" … "降交点"
extern const std::array<const char*, kBodyCount> BodyGlyphs;   // "日" … "降"
extern const std::array<const char*, kBodyCount> BodyEnglishNames;  // "Sun" … "SouthNode"
extern const std::array<const char*, kSignCount> SignNames;    // "白羊" … "双鱼"
extern const std::array<std::uint8_t, kSignCount> SignRulers;  // body index of each sign's ruler
// Sign symbols of the Wingdings font: character codes 0x5E + sign index.
inline constexpr std::uint8_t ZodiacGlyph(int sign) { return static_cast<std::uint8_t>(0x5E + sign); }

// Sign index and degrees in sign of a longitude, as the chart stores them.
std::uint8_t SignOf(double longitude);
void SetSign(ChartBody& body);

}  // namespace chengyao
